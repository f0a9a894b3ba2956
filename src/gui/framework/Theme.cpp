/*
 * Reaches the system's theming functions through pointers looked up at run time, so the program
 * also starts where they do not exist. Both theme calls go through loadThemeLibrary, which asks
 * getCommonControlsVersion first and gives an empty module when that is too low. They keep the
 * module in a local for as long as they use its functions. The library names are process-wide
 * state, read afresh at each load.
 */
#include "gui/framework/Theme.h"

#include "platform/Unique.h"

#include <shlwapi.h>  // DLLVERSIONINFO, DLLGETVERSIONPROC

#include <atomic>

namespace gui::framework {

namespace {

static_assert(sizeof(DLLVERSIONINFO) == 20, "DllGetVersion takes the 20-byte record");

constexpr int kThemedVersion = 6;
constexpr int kPushButtonPart = 1;             // BP_PUSHBUTTON
constexpr int kNormalState = 1;                // PBS_NORMAL
constexpr int kContentMarginsProperty = 3602;  // TMT_CONTENTMARGINS
constexpr DWORD kEnableTab = 6;                // ETDT_ENABLETAB

using EnableThemeDialogTextureFunction = HRESULT(WINAPI*)(HWND, DWORD);
using OpenThemeDataFunction = HANDLE(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFunction = HRESULT(WINAPI*)(HANDLE);
using GetThemeMarginsFunction = HRESULT(WINAPI*)(HANDLE, HDC, int, int, int, LPCRECT, MARGINS*);

// Each name is swapped atomically, but not the two as a pair. Only the pointers are held, never
// the texts.
std::atomic<const wchar_t*> commonControlsName{ThemeLibraryNames{}.commonControls};
std::atomic<const wchar_t*> themeName{ThemeLibraryNames{}.theme};

template <typename Function>
Function lookUp(const platform::UniqueModule& library, const char* name) noexcept
{
    // The cast checks nothing: Function has to match the export's signature and calling
    // convention. The pointer holds only while the library stays loaded.
    return reinterpret_cast<Function>(GetProcAddress(library.get(), name));
}

// The theme library, loaded only where the common controls have themes.
platform::UniqueModule loadThemeLibrary() noexcept
{
    // An unknown version counts as 0, so it ends here just as version 5 does.
    if (getCommonControlsVersion() < kThemedVersion) {
        return {};
    }
    return platform::UniqueModule(LoadLibraryW(themeName.load()));
}

}  // namespace

ThemeLibraryNames setThemeLibraryNames(const ThemeLibraryNames& names) noexcept
{
    ThemeLibraryNames previous;
    previous.commonControls = commonControlsName.exchange(names.commonControls);
    previous.theme = themeName.exchange(names.theme);
    return previous;
}

int getCommonControlsVersion() noexcept
{
    const platform::UniqueModule library(LoadLibraryW(commonControlsName.load()));
    if (!library) {
        return 0;
    }
    const auto getVersion = lookUp<DLLGETVERSIONPROC>(library, "DllGetVersion");
    if (getVersion == nullptr) {
        return 0;
    }
    DLLVERSIONINFO info{};
    // DllGetVersion tells from cbSize which record it was given, so the size is set before the
    // call.
    info.cbSize = sizeof info;
    return getVersion(&info) == S_OK ? static_cast<int>(info.dwMajorVersion) : 0;
}

bool enableDialogTheme(HWND dialog) noexcept
{
    const platform::UniqueModule library = loadThemeLibrary();
    if (!library) {
        return false;
    }
    const auto enable = lookUp<EnableThemeDialogTextureFunction>(library, "EnableThemeDialogTexture");
    return enable != nullptr && enable(dialog, kEnableTab) == S_OK;
}

HRESULT getButtonThemeMargins(HWND window, const wchar_t*, HDC dc, int, int, int, const RECT* rect,
                              MARGINS* margins) noexcept
{
    const platform::UniqueModule library = loadThemeLibrary();
    if (!library) {
        return E_FAIL;
    }
    const auto openTheme = lookUp<OpenThemeDataFunction>(library, "OpenThemeData");
    const auto closeTheme = lookUp<CloseThemeDataFunction>(library, "CloseThemeData");
    const auto getMargins = lookUp<GetThemeMarginsFunction>(library, "GetThemeMargins");
    // All three are tested before the first is called, so no theme is opened that could not be
    // closed again.
    if (openTheme == nullptr || closeTheme == nullptr || getMargins == nullptr) {
        return E_FAIL;
    }
    HANDLE theme = openTheme(window, L"Button");
    if (theme == nullptr) {
        return E_FAIL;
    }
    // The result is kept rather than returned at once, so that the theme is closed on failure too,
    // and while the library is still loaded.
    const HRESULT result = getMargins(theme, dc, kPushButtonPart, kNormalState, kContentMarginsProperty, rect, margins);
    closeTheme(theme);
    return result;
}

}  // namespace gui::framework
