// Libraries that take the place of the common controls and the theme library
// in the theme function tests, because the system's own common controls
// never report version 6 under Wine. Built as:
// - comctl_v6_standin.dll (COMMON_CONTROLS_STANDIN): DllGetVersion gives 6.0;
// - uxtheme_standin.dll: the four theme functions;
// - uxtheme_nomargins_standin.dll (WITHOUT_MARGINS): the same without
//   GetThemeMargins.
// Every load, free and call is appended to the process environment variable
// THEME_STANDIN_LOG, which outlives the library between the loads of the
// code under test. THEME_STANDIN_NO_THEME makes OpenThemeData find no theme,
// THEME_STANDIN_FAIL makes the theme calls answer E_FAIL.

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

const wchar_t kLog[] = L"THEME_STANDIN_LOG";

void record(const std::wstring& entry)
{
    wchar_t old[4096] = {};
    const DWORD length = GetEnvironmentVariableW(kLog, old, 4096);
    std::wstring text = length > 0 && length < 4096 ? std::wstring(old) + L";" : std::wstring();
    SetEnvironmentVariableW(kLog, (text + entry).c_str());
}

#ifndef COMMON_CONTROLS_STANDIN
bool isSet(const wchar_t* name)
{
    return GetEnvironmentVariableW(name, nullptr, 0) > 0;
}

HRESULT answer()
{
    return isSet(L"THEME_STANDIN_FAIL") ? E_FAIL : S_OK;
}

int themeObject = 0;  // the theme handle handed out
#endif

// The system's records, declared here because the system headers declare the
// functions below as imports.
struct VersionInfo {
    DWORD cbSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformID;
};
struct Margins {
    int left, right, top, bottom;
};

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        record(L"load");
    } else if (reason == DLL_PROCESS_DETACH) {
        record(L"free");
    }
    return TRUE;
}

#ifdef COMMON_CONTROLS_STANDIN

extern "C" __declspec(dllexport) HRESULT CALLBACK DllGetVersion(VersionInfo* info)
{
    record(L"DllGetVersion(" + std::to_wstring(info->cbSize) + L")");
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 0;
    return S_OK;
}

#else

extern "C" __declspec(dllexport) HRESULT WINAPI EnableThemeDialogTexture(HWND, DWORD flags)
{
    record(L"EnableThemeDialogTexture(" + std::to_wstring(flags) + L")");
    return answer();
}

extern "C" __declspec(dllexport) HANDLE WINAPI OpenThemeData(HWND, LPCWSTR classList)
{
    record(std::wstring(L"OpenThemeData(") + (classList ? classList : L"(null)") + L")");
    return isSet(L"THEME_STANDIN_NO_THEME") ? nullptr : &themeObject;
}

extern "C" __declspec(dllexport) HRESULT WINAPI CloseThemeData(HANDLE theme)
{
    record(theme == &themeObject ? L"CloseThemeData" : L"CloseThemeData(other)");
    return S_OK;
}

#ifndef WITHOUT_MARGINS
extern "C" __declspec(dllexport) HRESULT WINAPI
    GetThemeMargins(HANDLE theme, HDC, int part, int state, int property, LPCRECT, Margins* margins)
{
    record(L"GetThemeMargins(" + std::wstring(theme == &themeObject ? L"theme" : L"other") + L"," +
           std::to_wstring(part) + L"," + std::to_wstring(state) + L"," + std::to_wstring(property) + L")");
    if (answer() == S_OK) {
        *margins = Margins{3, 4, 5, 6};
    }
    return answer();
}
#endif

#endif
