#pragma once
// "Gui::GroupBox": a titled frame over "x", "y", "width", "height" that
// holds the components of its children; without a size (or with "label"
// false) a plain container that only groups them. The title follows the
// caption rules of gui/layout/LabelBuilding.h ("label" hash "text", else the
// wording of "display_name" or of the node's name).

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

namespace gui::layout::Gui {

class GroupBox : public BasicFeature {
public:
    // Throws std::runtime_error "Not Found : ScreenContext." without a
    // "context".
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}

    [[nodiscard]] static std::shared_ptr<Feature> create(const std::wstring& name, const ParameterHash& params)
    {
        return createFeature<GroupBox>(name, params);
    }
};

}  // namespace gui::layout::Gui
