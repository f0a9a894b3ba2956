#include "platform/HtmlHelp.h"

#include <atomic>

namespace platform {

namespace {

using HtmlHelpEntry = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// By its full path in the system folder: a bare name would let a file of that
// name in the host's folder or the current folder be loaded in its place.
HtmlHelpEntry loadHtmlHelp() noexcept
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    std::wstring path;
    try {
        path.assign(folder, length);
        path += L"\\hhctrl.ocx";
    } catch (...) {
        return nullptr;
    }
    // Never freed, see the header.
    HMODULE library = LoadLibraryW(path.c_str());
    return library != nullptr ? reinterpret_cast<HtmlHelpEntry>(GetProcAddress(library, "HtmlHelpW")) : nullptr;
}

HWND systemHtmlHelp(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data) noexcept
{
    static const HtmlHelpEntry entry = loadHtmlHelp();
    return entry != nullptr ? entry(owner, file, command, data) : nullptr;
}

std::atomic<HtmlHelpFunction> installed{&systemHtmlHelp};

}  // namespace

HWND showHtmlHelp(HWND owner, const std::wstring& file, UINT command, DWORD_PTR data) noexcept
{
    return installed.load()(owner, file.c_str(), command, data);
}

HtmlHelpFunction setHtmlHelpFunction(HtmlHelpFunction function) noexcept
{
    return installed.exchange(function != nullptr ? function : &systemHtmlHelp);
}

}  // namespace platform
