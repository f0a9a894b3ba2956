#pragma once
// A push button whose click runs its command: the coordinator given at
// creation (a CommandInvoker, or another coordinator whose action is the
// command).

#include "gui/controls/Component.h"

namespace gui::controls {

class PushButtonComponent : public Component {
public:
    PushButtonComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                        const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                        std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                        std::uint16_t controlId);
    ~PushButtonComponent() override;

    // BN_CLICKED: the dialog's focus moves to the button, the command runs,
    // and when it left the button disabled or hidden the focus moves on.
    void onCommand(std::uint16_t notification) override;
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"PushButtonComponent"; }

protected:
    // The button window with these styles added to the push button's own.
    HWND createButtonWindow(DWORD extraStyle);
};

// controlId 0xFFFF takes one from the pool; any other is used as it is
// (IDOK and IDCANCEL for the dialog's OK and Cancel buttons).
[[nodiscard]] std::shared_ptr<PushButtonComponent>
createPushButtonComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                          const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                          const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                          std::uint16_t controlId);

// The id a button's create function gives it: the pool's for 0xFFFF.
[[nodiscard]] std::uint16_t buttonControlId(ControlIdPool* pool, std::uint16_t requested);

}  // namespace gui::controls
