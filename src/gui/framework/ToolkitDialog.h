#pragma once
// Opens a dialog screen of the toolkit by name, modally, for a screen that
// asks for a screen which is not another plug-in's (see PluginScreenName.h).
// It goes through one replaceable function, so that tests can see which
// screen was asked for without a window, and so that the screen kinds can
// give the real one.

#include "gui/framework/ScreenEnvironment.h"

#include <windows.h>

#include <string>

namespace gui::framework {

// Runs the dialog screen of that name on the environment, owned by parent,
// until it ends. May throw; the screens guard the call.
using ToolkitDialogFunction = void (*)(const std::wstring& name, const ScreenEnvironment& environment, HWND parent);

// Through the installed function.
void runToolkitDialog(const std::wstring& name, const ScreenEnvironment& environment, HWND parent);

// Installs the function for the whole process and gives the one it replaces;
// null restores the built-in one.
ToolkitDialogFunction setToolkitDialogFunction(ToolkitDialogFunction function) noexcept;

}  // namespace gui::framework
