#pragma once
// The plain buttons of a dialog, by layout type:
//   Gui::PushButton::Pure    an invoker without a command of its own: a click
//                            runs only the layout's "actions"; reads
//                            "balloon_mode" ("manual", "none", else automatic)
//   Gui::PushButton::Ok      id IDOK, the default button: the screen's OK,
//                            whose answer decides whether the actions follow
//   Gui::PushButton::Cancel  id IDCANCEL: the screen's close handler, so that
//                            the button, Escape and the close box all close
//                            the dialog restoring its values, with the
//                            layout's actions run first
//   Gui::PushButton::Help    id IDHELP: the screen's help
// OK, Cancel and Help need a "screen" of the type "Screen::Dialog" and build
// no button without one. Their commands hold the screen weakly.

#include "gui/layout/PushButtonFeature.h"

namespace gui::layout::Gui::PushButton {

class Pure : public PushButtonFeature {
public:
    bool buildCommand(const std::wstring& name, const ParameterHash& params) override;
    [[nodiscard]] static std::shared_ptr<Feature> create(const std::wstring& name, const ParameterHash& params)
    {
        return createFeature<Pure>(name, params);
    }
};

class Ok : public PushButtonFeature {
public:
    bool buildCommand(const std::wstring& name, const ParameterHash& params) override;
    [[nodiscard]] static std::shared_ptr<Feature> create(const std::wstring& name, const ParameterHash& params)
    {
        return createFeature<Ok>(name, params);
    }
};

class Cancel : public PushButtonFeature {
public:
    bool buildCommand(const std::wstring& name, const ParameterHash& params) override;
    [[nodiscard]] static std::shared_ptr<Feature> create(const std::wstring& name, const ParameterHash& params)
    {
        return createFeature<Cancel>(name, params);
    }
};

class Help : public PushButtonFeature {
public:
    bool buildCommand(const std::wstring& name, const ParameterHash& params) override;
    [[nodiscard]] static std::shared_ptr<Feature> create(const std::wstring& name, const ParameterHash& params)
    {
        return createFeature<Help>(name, params);
    }
};

}  // namespace gui::layout::Gui::PushButton
