#pragma once
// "Gui::SpinBox::Feature": a number box with up and down arrows, bound to
// the "range" setting named like the node. Layout keys "x", "y", "width"
// (the height is always 22 units); caption, children, balloon and icon as
// every feature has them. The spin box does not take part in the screen's
// OK check.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

namespace gui::layout::Gui::SpinBox {

class Feature : public BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context", "Not Found : Screen." for a balloon without a "screen", and
    // what the create functions throw.
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}

    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<Feature>(name, params);
    }
};

}  // namespace gui::layout::Gui::SpinBox
