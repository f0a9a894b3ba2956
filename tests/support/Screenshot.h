#pragma once
// Screenshots of the windows that tests show, for a person to look at: the
// window's pixels as the screen shows them (BitBlt from its window DC; Wine
// draws nothing for PrintWindow), saved as PNG under screenshots\ of the
// build folder.

#include <windows.h>

#include <string>

namespace testing_support {

// Pumps the thread's messages briefly so the window is painted, then saves it
// as <build>\screenshots\<name>.png. The path, or empty on failure.
std::wstring saveWindowScreenshot(HWND window, const std::wstring& name);

}  // namespace testing_support
