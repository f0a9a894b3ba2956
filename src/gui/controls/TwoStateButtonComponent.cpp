/*
 * Creates a check box or radio button and passes changes of its state on to the coordinator. There
 * are two ways in: a user's click arrives as a notification in onCommand after the control has
 * changed itself, while toggle makes the change in code and then reports it the same way. The
 * checked state is read from the window each time and not kept in a member, so the window must
 * exist before the state is set or read.
 */
#include "gui/controls/TwoStateButtonComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"
#include "gui/framework/HostText.h"

namespace gui::controls {

namespace {

constexpr std::uint32_t radioStyleBits = 0x1 | 0x8;
constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

}  // namespace

TwoStateButtonComponent::TwoStateButtonComponent(std::wstring name, const gui::framework::ControlRect& rect,
                                                 HWND parentWindow,
                                                 const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                                 std::shared_ptr<ControlIdPool> idPool,
                                                 gui::framework::UiHost* metadata, std::uint16_t controlId)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId)
{
    buttonWording_ = true;
}

TwoStateButtonComponent::~TwoStateButtonComponent() = default;

void TwoStateButtonComponent::onCommand(std::uint16_t notification)
{
    try {
        // The coordinator is held weakly; locking it keeps it alive for the call, and once it is
        // gone a click does nothing here.
        const std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock();
        if (notification == BN_CLICKED && coordinator) {
            coordinator->onAction();
            registerRect(true);
        }
    } catch (...) {
    }
}

HWND TwoStateButtonComponent::createControlWindow()
{
    // Both kinds are automatic, so Windows changes the state itself before BN_CLICKED arrives.
    // Only the check box gets WS_GROUP: on each radio button it would start a new group and break
    // their mutual exclusion.
    const DWORD kind = (rect_.style & radioStyleBits) != 0 ? BS_AUTORADIOBUTTON : (WS_GROUP | BS_AUTOCHECKBOX);
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Button", label_.c_str(), rect_.style | childStyle | kind, rect_.x,
                           rect_.y, rect_.width, rect_.height, parentWindow_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
}

// The window is created here if need be, so a caption can be set before anything else has made it.
// Missing or empty wording falls back to the component's name.
void TwoStateButtonComponent::setCaption(const std::wstring& key)
{
    try {
        createWindowOnDemand();
        subclassForListeners();
        std::wstring text;
        if (metadata_) {
            if (gui::framework::HostWordingTable* wording = metadata_->wording()) {
                text = gui::framework::copyHostText(wording->text(key.c_str(), name_.c_str(), 2));
            }
        }
        if (window_) {
            SetWindowTextW(window_, (text.empty() ? name_ : text).c_str());
        }
    } catch (...) {
    }
}

// BM_SETCHECK raises no BN_CLICKED, so onCommand does not run and the coordinator hears nothing of
// this change.
void TwoStateButtonComponent::check()
{
    SendMessageW(window_, BM_SETCHECK, BST_CHECKED, 0);
    registerRect(true);
}

void TwoStateButtonComponent::uncheck()
{
    SendMessageW(window_, BM_SETCHECK, BST_UNCHECKED, 0);
    registerRect(true);
}

bool TwoStateButtonComponent::isChecked()
{
    // Comparing with BST_UNCHECKED and not with BST_CHECKED is what makes the indeterminate state
    // count as checked.
    return IsDlgButtonChecked(parentWindow_, controlId_) != BST_UNCHECKED;
}

void TwoStateButtonComponent::toggle()
{
    try {
        const std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock();
        if (!coordinator || !isShownEnabled()) {
            return;
        }
        if (isChecked()) {
            uncheck();
        } else {
            check();
            setFocus();
        }
        // Called last, so that a coordinator asking for the value already gets the new state. For
        // an unchecked box the order is check, focus, action.
        coordinator->onAction();
    } catch (...) {
    }
}

std::shared_ptr<TwoStateButtonComponent>
createTwoStateButtonComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                              const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                              const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata)
{
    return createShared<TwoStateButtonComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                                 allocateControlId(idPool.get()));
}

}  // namespace gui::controls
