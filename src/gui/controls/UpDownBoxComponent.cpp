/*
 * Joins an up-down control and a number edit box into one component. The edit box holds the
 * number; the arrows only deliver a change, which step adds to that number, limits to the range
 * and writes back to both. Calls that move, show, hide, disable or commit the component go to its
 * own window first and then to the edit box. Window creation runs the other way round, because the
 * up-down control needs the edit's window as its buddy.
 */
#include "gui/controls/UpDownBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace gui::controls {

using gui::framework::ControlRect;

UpDownBoxComponent::UpDownBoxComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                       const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                       std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                       std::uint16_t controlId, std::shared_ptr<ValueEditBoxComponent> edit)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId),
      edit_(std::move(edit))
{
    // The other methods use edit_ without a test, so a missing edit box is refused here.
    if (!edit_) {
        throw std::invalid_argument("edit is NULL.");
    }
}

bool UpDownBoxComponent::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    try {
        // A message the base class has answered reaches neither the arrows nor the edit box.
        if (Component::onParentMessage(window, message, wParam, lParam, result)) {
            return true;
        }
        if (message == WM_NOTIFY && wParam == controlId_ && lParam) {
            // UDN_DELTAPOS comes before the control changes its position, with the current
            // position and the intended change.
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            if (change->hdr.code == UDN_DELTAPOS) {
                step(change->iPos, change->iDelta);
                result = 0;
                return true;
            }
        }
        return edit_->onParentMessage(window, message, wParam, lParam, result);
    } catch (...) {
        // An exception must not pass through the window procedure into Windows; the message counts
        // as not handled instead.
        return false;
    }
}

void UpDownBoxComponent::realize()
{
    Component::realize();
    edit_->realize();
    label_.clear();
    if (window_) {
        SetWindowTextW(window_, L"");
        // Aligned to its buddy, the control took a width of its own at the
        // buddy's right edge, over the buddy's border; the rectangle follows
        // it there, so that a later move keeps it in that place.
        RECT placed;
        if (windowRectInParent(placed)) {
            rect_.x = placed.left;
            rect_.width = placed.right - placed.left;
        }
    }
}

void UpDownBoxComponent::moveBy(std::int32_t dx, std::int32_t dy)
{
    Component::moveBy(dx, dy);
    edit_->moveBy(dx, dy);
}

void UpDownBoxComponent::createWindowOnDemand()
{
    // The edit goes first: createControlWindow attaches a buddy only if the edit's window already
    // exists.
    edit_->createWindowOnDemand();
    Component::createWindowOnDemand();
}

void UpDownBoxComponent::deactivate()
{
    Component::deactivate();
    edit_->deactivate();
}

void UpDownBoxComponent::hide()
{
    Component::hide();
    edit_->hide();
}

void UpDownBoxComponent::show()
{
    Component::show();
    edit_->show();
}

void UpDownBoxComponent::showDisabled(bool flag)
{
    Component::showDisabled(flag);
    edit_->showDisabled(flag);
}

void UpDownBoxComponent::commit()
{
    Component::commit();
    edit_->commit();
}

HWND UpDownBoxComponent::createControlWindow()
{
    // UDS_ALIGNRIGHT puts the arrows at the buddy's right edge and narrows the buddy to make room;
    // UDS_ARROWKEYS lets the up and down keys step the number.
    HWND control = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, UPDOWN_CLASSW, label_.c_str(),
                                   rect_.style | WS_CHILD | WS_VISIBLE | WS_BORDER | UDS_ARROWKEYS | UDS_ALIGNRIGHT,
                                   rect_.x, rect_.y, rect_.width, rect_.height, parentWindow_,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
    if (control && edit_->getHwnd()) {
        SendMessageW(control, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_->getHwnd()), 0);
    }
    return control;
}

// The smallest rectangle around both windows: an edit from 10 to 90 and arrows from 88 to 106
// across give 10 to 106.
RECT UpDownBoxComponent::getExtent()
{
    const RECT own = Component::getExtent();
    const RECT other = edit_->getExtent();
    return RECT{std::min(own.left, other.left), std::min(own.top, other.top), std::max(own.right, other.right),
                std::max(own.bottom, other.bottom)};
}

std::wstring UpDownBoxComponent::nameOfWindow(HWND window)
{
    std::wstring name = Component::nameOfWindow(window);
    // Either window leads to a name; the edit box is asked only when the base class finds none.
    return name.empty() ? edit_->nameOfWindow(window) : name;
}

// The command is attached to both windows, so the key works whichever of them has the focus.
void UpDownBoxComponent::addMessageListener(MessagePredicate predicate,
                                            const std::shared_ptr<gui::framework::CommandInvoker>& command)
{
    Component::addMessageListener(predicate, command);
    edit_->addMessageListener(predicate, command);
}

// The position reported by the control is ignored: the edit's number is the starting point, so a
// number typed since the last step counts. With a maximum of 100, a number of 98 and a delta of 5
// give 103, which is cut to 100.
void UpDownBoxComponent::step(std::int32_t, std::int32_t delta)
{
    // In 32 bits the sum at a range end near the type's limits would wrap
    // round to the other end.
    const std::int64_t target = static_cast<std::int64_t>(edit_->getNumber()) + delta;
    const NumberFormat& format = edit_->format();
    const std::int64_t clamped =
        target < format.minimum ? format.minimum : std::min<std::int64_t>(target, format.maximum);
    setNumber(static_cast<std::int32_t>(clamped));
    if (std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock()) {
        // The number is already stored when the coordinator is told. The selection follows, so
        // that typing replaces the whole number.
        coordinator->onAction();
        edit_->selectAll();
    }
}

// The limits may come in either order: 10 and 0 become 0 to 10. Sorting also fixes the direction,
// because an up-down control whose upper limit lies below its lower one counts down on the up
// arrow.
void UpDownBoxComponent::setRange(std::int32_t a, std::int32_t b, std::int32_t decimals)
{
    const std::int32_t low = std::min(a, b);
    const std::int32_t high = std::max(a, b);
    if (window_) {
        SendMessageW(window_, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
    }
    edit_->setRange(low, high, decimals);
}

std::int32_t UpDownBoxComponent::getNumber()
{
    return edit_->getNumber();
}

// Keeps the control's position in line with the edit box; before the window exists only the edit
// box takes the value.
void UpDownBoxComponent::setNumber(std::int32_t value)
{
    if (window_) {
        SendMessageW(window_, UDM_SETPOS32, 0, static_cast<LPARAM>(value));
    }
    edit_->setNumber(value);
}

std::shared_ptr<UpDownBoxComponent> createUpDownBoxComponent(const std::wstring& name, const ControlRect& rect,
                                                             HWND parentWindow,
                                                             const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                                             const std::shared_ptr<ControlIdPool>& idPool,
                                                             gui::framework::UiHost* metadata)
{
    // The up-down control's id comes first, then the number box's.
    const std::uint16_t controlId = allocateControlId(idPool.get());
    // Both parts get the same name and rectangle, but only the edit box receives the layout's
    // style.
    std::shared_ptr<ValueEditBoxComponent> edit =
        createValueEditBoxComponent(name, rect, parentWindow, coordinator, idPool, metadata);
    // The same place and size, without the layout's style and background.
    return createShared<UpDownBoxComponent>(name, ControlRect(rect.x, rect.y, rect.width, rect.height), parentWindow,
                                            coordinator, idPool, metadata, controlId, std::move(edit));
}

}  // namespace gui::controls
