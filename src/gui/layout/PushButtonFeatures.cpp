#include "gui/layout/PushButtonFeatures.h"

#include "gui/layout/CommandBinding.h"
#include "gui/layout/MemberCallback.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout::Gui::PushButton {

using gui::framework::CommandBindingBase;
using gui::framework::Screen;

bool Pure::buildCommand(const std::wstring& name, const ParameterHash& params)
{
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const bool held = holdCommandInvoker(name, *links, nullptr);
    readBalloonMode(params);
    return held;
}

bool Ok::buildCommand(const std::wstring& name, const ParameterHash& params)
{
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::shared_ptr<Screen> screen = screenParameter(params, L"Screen::Dialog");
    if (!screen) {
        return false;
    }
    // The screen's own answer: the actions run only after an OK that ended
    // the dialog.
    controlId_ = IDOK;
    extraStyle_ = BS_DEFPUSHBUTTON;
    return holdCommandInvoker(name, *links, keep(makeMemberCommand(screen, &Screen::onOk)));
}

bool Cancel::buildCommand(const std::wstring& name, const ParameterHash& params)
{
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::shared_ptr<Screen::Dialog> dialog = dialogScreenParameter(params);
    if (!dialog) {
        return false;
    }
    // The dialog answers IDCANCEL (this button, Escape) by closing, and runs
    // its close handler before it rolls back: the handler is this binding,
    // with the layout's actions chained behind it.
    const std::shared_ptr<CommandBindingBase> binding =
        keep(bindCommandCallback(dialog, &Screen::Dialog::queryClose));
    if (binding) {
        dialog->setCloseHandler(binding);
    }
    controlId_ = IDCANCEL;
    return holdCommandInvoker(name, *links, binding);
}

bool Help::buildCommand(const std::wstring& name, const ParameterHash& params)
{
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::shared_ptr<Screen> screen = screenParameter(params, L"Screen::Dialog");
    if (!screen) {
        return false;
    }
    controlId_ = IDHELP;
    return holdCommandInvoker(name, *links, keep(bindCommandCallback(screen, &Screen::onHelp)));
}

}  // namespace gui::layout::Gui::PushButton
