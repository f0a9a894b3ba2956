#pragma once
// "Control::DisplaySwitch": displays one group of controls by the value of
// the setting "target" (the node's name unless given). "members" maps each
// value to its group: a "Gui::" node, or a hash whose "display" is one;
// "@otherwise" stands for every other value; anything else is a value
// without a group. The feature makes no control and has no result; its
// DisplaySwitcher does the switching.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

namespace gui::layout {
class DisplaySwitcher;
}

namespace gui::layout::Control {

class DisplaySwitch : public BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context" (nothing is built then).
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}

    [[nodiscard]] const std::shared_ptr<DisplaySwitcher>& switcher() const noexcept { return switcher_; }

    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<DisplaySwitch>(name, params);
    }

private:
    std::shared_ptr<DisplaySwitcher> switcher_;
};

}  // namespace gui::layout::Control
