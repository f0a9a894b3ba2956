#pragma once
// Visual styles of the common controls, used only when the system offers
// them and without a load-time dependency on the theme library: each function
// loads the libraries it needs by name and frees them before it returns.
// None of them throws; a missing or old library gives 0, false or E_FAIL.
// Called on the user-interface thread.

#include <windows.h>

#include <uxtheme.h>  // MARGINS only; nothing of the library is linked

namespace gui::framework {

// The major version that the common-controls library reports through
// DllGetVersion; 0 when the library or the function is missing or the call
// fails. Under Wine the library answers 5 even where a manifest gave the
// window classes of version 6.
[[nodiscard]] int getCommonControlsVersion() noexcept;

// Switches the themed tab texture on for the dialog (EnableThemeDialogTexture
// with ETDT_ENABLETAB); true exactly when that answered S_OK. Below version 6
// false, without loading the theme library.
[[nodiscard]] bool enableDialogTheme(HWND dialog) noexcept;

// The content margins of a themed push button of the window. The class list,
// part, state and property arguments are not used: the margins asked for are
// always those of the class "Button", BP_PUSHBUTTON, PBS_NORMAL and
// TMT_CONTENTMARGINS, which is what the buttons pass. E_FAIL below version 6
// (the theme library is then not loaded), when the theme library or one of
// its functions is missing (margins are then not written) and when the window
// has no theme.
[[nodiscard]] HRESULT getButtonThemeMargins(HWND window, const wchar_t* classList, HDC dc, int part, int state,
                                            int property, const RECT* rect, MARGINS* margins) noexcept;

// The names under which the libraries are loaded; tests point them at
// libraries of their own, because the system's own common controls never
// report version 6 under Wine. The texts must outlive their use.
struct ThemeLibraryNames {
    const wchar_t* commonControls = L"comctl32.dll";
    const wchar_t* theme = L"UxTheme.DLL";
};

// Installs the names for the whole process and gives the ones replaced.
ThemeLibraryNames setThemeLibraryNames(const ThemeLibraryNames& names) noexcept;

}  // namespace gui::framework
