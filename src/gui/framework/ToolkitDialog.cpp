/*
 * Forwards each request for a toolkit dialog to the function held in one process-wide atomic
 * pointer, which at first is the built-in one that runs a real dialog.
 */
#include "gui/framework/ToolkitDialog.h"

#include "gui/controls/SharedCreation.h"
#include "gui/framework/DialogScreen.h"

#include <atomic>

namespace gui::framework {

namespace {

// A dialog screen of the name on the environment, run modally over the
// parent.
void builtInToolkitDialog(const std::wstring& name, const ScreenEnvironment& environment, HWND parent)
{
    const std::shared_ptr<Screen::Dialog> dialog =
        gui::controls::makeSharedOrThrow(new Screen::Dialog(name, environment, parent, 0));
    dialog->runModal();
}

std::atomic<ToolkitDialogFunction> installed{&builtInToolkitDialog};

}  // namespace

void runToolkitDialog(const std::wstring& name, const ScreenEnvironment& environment, HWND parent)
{
    installed.load()(name, environment, parent);
}

ToolkitDialogFunction setToolkitDialogFunction(ToolkitDialogFunction function) noexcept
{
    // Null is replaced before it is stored, so installed never holds null and runToolkitDialog can
    // call it untested.
    return installed.exchange(function != nullptr ? function : &builtInToolkitDialog);
}

}  // namespace gui::framework
