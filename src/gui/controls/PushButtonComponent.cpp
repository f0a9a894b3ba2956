/*
 * Runs the coordinator's action when the native button reports a click, and creates that button's
 * window. The coordinator is held weakly and locked for the length of one click, so a click that
 * comes after the coordinator is gone does nothing. The create function settles the control id
 * before construction, and the window later carries this id.
 */
#include "gui/controls/PushButtonComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/GuiContainer.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"

namespace gui::controls {

PushButtonComponent::PushButtonComponent(std::wstring name, const gui::framework::ControlRect& rect,
                                         HWND parentWindow,
                                         const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                         std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                         std::uint16_t controlId)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId)
{
    buttonWording_ = true;
}

PushButtonComponent::~PushButtonComponent() = default;

void PushButtonComponent::onCommand(std::uint16_t notification)
{
    // An exception from the command ends here, and the focus step behind it is then skipped.
    try {
        // The command may drop the last other owner of this button.
        const std::shared_ptr<Component> keep = self();
        // The locked pointer keeps the coordinator alive until this function returns, even if its
        // own action drops the other owners.
        const std::shared_ptr<gui::framework::Coordinator> command = coordinator_.lock();
        if (notification != BN_CLICKED || !command) {
            return;
        }
        // The focus first: a control that checks its input when it loses
        // the focus does so before the command runs.
        SendMessageW(parentWindow_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window_), TRUE);
        command->onAction();
        // Asked only after the action, because the action itself may disable or hide this button;
        // the focus would otherwise stay on a control that takes no input.
        if (!isShownEnabled()) {
            if (const std::shared_ptr<GuiContainer> parent = getParent()) {
                parent->focusNext(keep);
            }
        }
    } catch (...) {
    }
}

HWND PushButtonComponent::createButtonWindow(DWORD extraStyle)
{
    // The layout's style can add bits but not clear the fixed ones. For a child window the menu
    // argument carries the control id.
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Button", label_.c_str(),
                           rect_.style | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | extraStyle, rect_.x, rect_.y,
                           rect_.width, rect_.height, parentWindow_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
}

HWND PushButtonComponent::createControlWindow()
{
    return createButtonWindow(0);
}

std::uint16_t buttonControlId(ControlIdPool* pool, std::uint16_t requested)
{
    // A request such as IDOK comes back unchanged, without touching the pool.
    return requested == ControlIdPool::noId ? allocateControlId(pool) : requested;
}

std::shared_ptr<PushButtonComponent>
createPushButtonComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                          const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                          const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                          std::uint16_t controlId)
{
    return createShared<PushButtonComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                             buttonControlId(idPool.get(), controlId));
}

}  // namespace gui::controls
