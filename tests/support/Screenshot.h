#pragma once
// PNG screenshots of windows, for looking at what a dialog test showed.

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// The folder the screenshots go to: <build>/screenshots/, the build folder
// being the one above the test program's bin folder. Made when missing.
[[nodiscard]] std::wstring screenshotFolder();

// Pumps the window's messages briefly so that it has painted, copies its
// pixels (frame included, BitBlt from GetWindowDC) and saves them as a 24-bit
// PNG named name + ".png" in the screenshot folder. Answers the file's path,
// or empty when nothing could be saved.
std::wstring saveScreenshot(HWND window, const std::wstring& name);

// The same for several windows in one picture, each at its place on the
// screen and later ones over earlier ones (a message box over its dialog),
// in the smallest rectangle holding them all. Empty when a window is gone.
std::wstring saveScreenshotOfWindows(const std::vector<HWND>& windows, const std::wstring& name);

}  // namespace testing_support
