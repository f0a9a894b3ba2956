#pragma once
// The controls of a "pickone" setting named like the node, each bound by a
// PickOneCoordinator through the value adapter of its kind:
//   Gui::RadioButtons::Feature  a framed group ("x", "y", "width", "height")
//                               with one radio button per member of
//                               "members" (member key -> "x", "y", "width",
//                               each taken from the member before when
//                               absent; a member placed where the one before
//                               is gets no button), made at build time for
//                               the choices the setting has then, each with
//                               its own balloon; a locked choice's button is
//                               shown disabled
//   Gui::ComboBox::Feature      a drop-down list ("x", "y", "width"; 22
//                               high) of the available choices, with a
//                               caption
//   Gui::CheckBox::Feature      a check box ("x", "y", "width"; as high as
//                               its caption's lines need) for a setting of
//                               two values: "pickone_name_on" when checked,
//                               "pickone_name_off" when not ("on" and "off"
//                               unless given)
// Children, balloon and icon (a toggle icon, which steps to the next choice)
// as every feature has them.

#include "gui/layout/Feature.h"
#include "gui/layout/ParameterReaders.h"

// Each throws std::runtime_error "Not Found : ScreenContext." without a
// "context", "Not Found : Screen." for a balloon without a "screen", and
// what the create functions throw.
namespace gui::layout::Gui::RadioButtons {

class Feature : public BasicFeature {
public:
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}
    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<Feature>(name, params);
    }
};

}  // namespace gui::layout::Gui::RadioButtons

namespace gui::layout::Gui::ComboBox {

class Feature : public BasicFeature {
public:
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}
    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<Feature>(name, params);
    }
};

}  // namespace gui::layout::Gui::ComboBox

namespace gui::layout::Gui::CheckBox {

class Feature : public BasicFeature {
public:
    void build(const std::wstring& name, const ParameterHash& params) override;
    void link(const ParameterHash&) override {}
    [[nodiscard]] static std::shared_ptr<gui::layout::Feature> create(const std::wstring& name,
                                                                      const ParameterHash& params)
    {
        return createFeature<Feature>(name, params);
    }
};

}  // namespace gui::layout::Gui::CheckBox
