#pragma once
// The screen a window holds, and the property sheet a screen's window sits
// in.
//
// A dialog window keeps its screen in GWLP_USERDATA. Other windows keep
// anything there (the host's pages and sheets, controls, other programs'
// windows), so a screen is read only from a window that attachScreen marked
// as holding one; every other window holds none.

#include <windows.h>

namespace gui::framework {

class Screen;

// Stores screen in the window's GWLP_USERDATA and marks the window. A null
// screen detaches.
void attachScreen(HWND window, Screen* screen) noexcept;
// Removes the mark and clears GWLP_USERDATA; call it before the window is
// destroyed (by WM_NCDESTROY at the latest).
void detachScreen(HWND window) noexcept;
// The screen of a marked window whose GWLP_USERDATA still holds it; null for
// any other window.
[[nodiscard]] Screen* screenOfWindow(HWND window) noexcept;

// The property page window a screen's window belongs to: the window itself
// for a "PropertyPage" screen, the host page of a "SubScreen" (followed on),
// null otherwise. Kind names compare exactly.
[[nodiscard]] HWND findPropertyPage(HWND window);
// Tells the sheet of the page the window belongs to that something changed
// (PSM_CHANGED); nothing when it belongs to none.
void notifySheetChanged(HWND window);

}  // namespace gui::framework
