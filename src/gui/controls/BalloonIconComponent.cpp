/*
 * Puts an image button on a parent window, which is asked to draw it. realize creates the window
 * through the base and installs the hand cursor; after that, WM_DRAWITEM reaches onParentMessage,
 * clicks reach onCommand, and the target's WM_SIZE leads to alignToTarget. The control id ties the
 * window to its draw records. manual_ is fixed at construction and decides which of the showing
 * methods act.
 */
#include "gui/controls/BalloonIconComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/Coordinator.h"
#include "gui/layout/CommandBinding.h"

namespace gui::controls {

namespace {

// WS_CHILD WS_VISIBLE WS_GROUP WS_TABSTOP BS_NOTIFY BS_OWNERDRAW
constexpr DWORD kBalloonStyle = 0x5003400B;

// The range is closed and runs from WM_MOUSEMOVE (0x200) to WM_RBUTTONDBLCLK (0x206), so left and
// right button messages match, while middle button and wheel messages do not.
bool isCursorOrMouseMessage(UINT message, WPARAM, LPARAM)
{
    return message == WM_SETCURSOR || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK);
}

bool isSizeMessage(UINT message, WPARAM, LPARAM)
{
    return message == WM_SIZE;
}

}  // namespace

BalloonIconComponent::BalloonIconComponent(std::wstring name, const gui::framework::ControlRect& rect,
                                           HWND parentWindow,
                                           const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                           std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                           std::uint16_t controlId, std::shared_ptr<storage::LocalStorage> storage,
                                           bool manual)
    : ImageBoxComponent(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId,
                        std::move(storage), true, L"balloon", true, false),
      manual_(manual)
{
}

BalloonIconComponent::~BalloonIconComponent() = default;

HWND BalloonIconComponent::createControlWindow()
{
    // For a child window the menu argument carries the control id, which onParentMessage later
    // compares with CtlID. The style in rect_ can add to the fixed bits but not remove them.
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Button", L"", rect_.style | kBalloonStyle, rect_.x, rect_.y,
                           rect_.width, rect_.height, parentWindow_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
}

void BalloonIconComponent::realize()
{
    ImageBoxComponent::realize();
    // A second call must not add another listener. cursorListened_ is set at the very end, so a
    // call that stopped for want of a window or an owner can be repeated.
    if (!getHwnd() || cursorListened_) {
        return;
    }
    const auto icon = std::static_pointer_cast<BalloonIconComponent>(self());
    if (!icon) {
        return;
    }
    // The command holds the icon weakly: the icon owns its window's
    // listeners, which must not keep it alive.
    addMessageListener(
        &isCursorOrMouseMessage,
        gui::framework::createCommandInvoker(
            name_, nullptr, gui::layout::bindCommandCallback(icon, &BalloonIconComponent::setHandCursor)));
    swallowMessage(WM_SETCURSOR);
    cursorListened_ = true;
}

bool BalloonIconComponent::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    try {
        if (Component::onParentMessage(window, message, wParam, lParam, result)) {
            return true;
        }
        if (message != WM_DRAWITEM || lParam == 0) {
            return false;
        }
        const auto* record = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The parent gets WM_DRAWITEM for its other owner-drawn children too; their records are
        // left to them.
        if (record->CtlID != controlId_) {
            return false;
        }
        if (!drawn_) {
            // The flag flips before the work is done, so even if drawing throws, the next message
            // takes the erasing turn.
            drawn_ = true;
            drawContents(record->hDC);
            drawFocus(*record);
        } else {
            drawn_ = false;
            registerRect(true);
        }
        result = TRUE;
        return true;
    } catch (...) {
    }
    return false;
}

void BalloonIconComponent::onCommand(std::uint16_t notification)
{
    if (notification != BN_CLICKED) {
        return;
    }
    if (const std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock()) {
        coordinator->onAction();
    }
}

void BalloonIconComponent::show()
{
    if (!manual_) {
        hide();
    }
}

// Showing goes through the base's show, because the override in this class hides the icon in
// automatic mode.
void BalloonIconComponent::showDisabled(bool flag)
{
    if (flag) {
        hide();
    } else if (!manual_) {
        // Enabled: the icon stays clickable while its neighbours are not.
        Component::show();
    }
}

void BalloonIconComponent::showManual()
{
    if (manual_) {
        Component::show();
    }
}

void BalloonIconComponent::hideManual()
{
    if (manual_) {
        hide();
    }
}

void BalloonIconComponent::attachTarget(const std::shared_ptr<Component>& target)
{
    target_ = target;
    const auto icon = std::static_pointer_cast<BalloonIconComponent>(self());
    if (!target_ || !icon) {
        return;
    }
    // The icon owns the target strongly, so the listener left there must hold the icon weakly, or
    // the two would keep each other alive. Nothing is aligned here; that waits for the target's
    // next WM_SIZE.
    target_->addMessageListener(
        &isSizeMessage,
        gui::framework::createCommandInvoker(
            name_, nullptr, gui::layout::bindCommandCallback(icon, &BalloonIconComponent::alignToTarget)));
}

// DrawFocusRect inverts pixels, so a second call on the same rectangle would remove it again. The
// erasing turn between two drawings prevents that.
void BalloonIconComponent::drawFocus(const DRAWITEMSTRUCT& record)
{
    if ((record.itemState & ODS_FOCUS) != 0) {
        RECT client{};
        GetClientRect(record.hwndItem, &client);
        DrawFocusRect(record.hDC, &client);
    }
}

void BalloonIconComponent::setHandCursor()
{
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
}

void BalloonIconComponent::alignToTarget()
{
    if (!target_) {
        return;
    }
    const RECT extent = target_->getExtent();
    // Makes both centres equal. For a target from 100 to 124 and an icon 16 high, y is (224 - 16)
    // / 2 = 104; an icon at 100 is then moved by 4, since moveBy takes a distance.
    const int y = (extent.top + extent.bottom - rect_.height) / 2;
    if (y != rect_.y) {
        moveBy(0, y - rect_.y);
    }
}

std::shared_ptr<BalloonIconComponent>
createBalloonIconComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                           const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                           const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                           const std::shared_ptr<storage::LocalStorage>& storage, bool manual)
{
    auto icon = createShared<BalloonIconComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                                   allocateControlId(idPool.get()), storage, manual);
    if (icon) {
        icon->setMargin(1);
    }
    return icon;
}

}  // namespace gui::controls
