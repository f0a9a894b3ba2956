#pragma once
// Every HTML Help call of the plug-in goes through one replaceable function,
// so that tests can see which file and topic were asked for, and so that no
// help window opens in a run that cannot show one.
//
// The system's HtmlHelpW lives in hhctrl.ocx, which the plug-in loads from
// the system folder at the first call (never at load time: a host without
// HTML Help still loads the plug-in). It stays loaded for the life of the
// process, as the help windows it opens belong to it.

#include <windows.h>

#include <string>

namespace platform {

// HH_DISPLAY_TOPIC: data is 0 and file is "<help file>::<topic>".
inline constexpr UINT kHtmlHelpDisplayTopic = 0x0000;

// Answers as HtmlHelpW does: the help window, or null. Must not throw.
using HtmlHelpFunction = HWND (*)(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data) noexcept;

// Through the installed function; HtmlHelpW unless replaced. Null when
// hhctrl.ocx or its HtmlHelpW cannot be had.
HWND showHtmlHelp(HWND owner, const std::wstring& file, UINT command, DWORD_PTR data) noexcept;

// Installs the function for the whole process and gives the one it replaces;
// null restores HtmlHelpW.
HtmlHelpFunction setHtmlHelpFunction(HtmlHelpFunction function) noexcept;

}  // namespace platform
