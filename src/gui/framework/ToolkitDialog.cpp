#include "gui/framework/ToolkitDialog.h"

#include <atomic>

namespace gui::framework {

namespace {

// The dialog screens are not there yet: no dialog is shown.
void builtInToolkitDialog(const std::wstring&, const ScreenEnvironment&, HWND) {}

std::atomic<ToolkitDialogFunction> installed{&builtInToolkitDialog};

}  // namespace

void runToolkitDialog(const std::wstring& name, const ScreenEnvironment& environment, HWND parent)
{
    installed.load()(name, environment, parent);
}

ToolkitDialogFunction setToolkitDialogFunction(ToolkitDialogFunction function) noexcept
{
    return installed.exchange(function != nullptr ? function : &builtInToolkitDialog);
}

}  // namespace gui::framework
