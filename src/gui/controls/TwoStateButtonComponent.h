#pragma once
// A check box, or inside a radio-button group an automatic radio button,
// whose checked state is the value of a two-state setting. The state lives in
// the control only. A user's click and toggle tell the coordinator; check and
// uncheck do not. It is the box of a TwoStateAdapter.

#include "gui/controls/Component.h"
#include "gui/controls/TwoStateAdapter.h"

namespace gui::controls {

class TwoStateButtonComponent : public Component, public TwoStateBox {
public:
    TwoStateButtonComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                            const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                            std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                            std::uint16_t controlId);
    ~TwoStateButtonComponent() override;

    // BN_CLICKED: the coordinator's action.
    void onCommand(std::uint16_t notification) override;
    // A radio style (bit 0x1 or 0x8 of the layout style) gives an automatic
    // radio button; any other a check box that starts a group.
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"TwoStateButtonComponent"; }

    // The window text: the caption wording of key for the component's name,
    // else the name.
    virtual void setCaption(const std::wstring& key);
    void check() override;
    void uncheck() override;
    // An indeterminate box counts as checked.
    [[nodiscard]] bool isChecked() override;
    // Flips a box shown enabled (focusing it when it becomes checked) and
    // tells the coordinator; nothing for a box not shown enabled.
    void toggle() override;
};

// The id comes from the pool.
[[nodiscard]] std::shared_ptr<TwoStateButtonComponent>
createTwoStateButtonComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                              const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                              const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata);

}  // namespace gui::controls
