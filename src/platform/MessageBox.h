#pragma once
// Every message box of the plug-in goes through one replaceable function, so
// that tests can answer the box and see what it said, and so that nothing
// modal blocks a run that cannot show one.

#include <windows.h>

#include <string>

namespace platform {

// Shows a box and answers the button chosen (IDOK, IDYES, ...), or 0 when no
// box could be shown. Must not throw.
using MessageBoxFunction = int (*)(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) noexcept;

// Through the installed function; MessageBoxW unless replaced.
int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) noexcept;

// Installs the function for the whole process and gives the one it replaces;
// null restores MessageBoxW.
MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function) noexcept;

}  // namespace platform
