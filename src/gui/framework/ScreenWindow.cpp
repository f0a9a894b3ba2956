/*
 * Ties a Screen pointer to a window by storing it twice, in GWLP_USERDATA and in a window
 * property, and reads it back only while the two agree. The window does not own the screen, so
 * detachScreen has to run before the screen is destroyed. The page search and the sheet notice
 * build on this lookup.
 */
#include "gui/framework/ScreenWindow.h"

#include "gui/framework/Screen.h"

#include <prsht.h>

#include <set>

namespace gui::framework {

namespace {

// The mark: a window property holding the same pointer as GWLP_USERDATA.
constexpr const wchar_t* screenProperty = L"StampSheet.Screen";

}  // namespace

void attachScreen(HWND window, Screen* screen) noexcept
{
    if (!window) {
        return;
    }
    if (!screen) {
        detachScreen(window);
        return;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(screen));
    SetPropW(window, screenProperty, screen);
}

void detachScreen(HWND window) noexcept
{
    // RemovePropW returns null for an unmarked window, so GWLP_USERDATA that belongs to someone
    // else is left untouched.
    if (window && RemovePropW(window, screenProperty)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
}

Screen* screenOfWindow(HWND window) noexcept
{
    if (!window) {
        return nullptr;
    }
    void* marked = GetPropW(window, screenProperty);
    if (!marked || reinterpret_cast<LONG_PTR>(marked) != GetWindowLongPtrW(window, GWLP_USERDATA)) {
        return nullptr;
    }
    return static_cast<Screen*>(marked);
}

HWND findPropertyPage(HWND window)
{
    // Sub-screens that name each other as host page would never end: each
    // window is visited once.
    std::set<HWND> visited;
    while (Screen* screen = screenOfWindow(window)) {
        if (!visited.insert(window).second) {
            return nullptr;
        }
        const std::wstring kind = screen->kindName();
        if (kind == L"PropertyPage") {
            return window;
        }
        if (kind != L"SubScreen") {
            return nullptr;
        }
        // For a sub-screen whose host page is a "PropertyPage" window, the second pass returns
        // that window. A null host page ends the loop, because no screen is found for it.
        window = screen->hostPageWindow();
    }
    return nullptr;
}

void notifySheetChanged(HWND window)
{
    if (HWND page = findPropertyPage(window)) {
        SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    }
}

}  // namespace gui::framework
