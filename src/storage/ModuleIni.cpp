/*
 * Derives file names from a module's path and reads values from the ini file named after it. The
 * text functions cut the path at its last '\' or '.', or by fixed character counts; the module
 * functions ask Windows for the path anew, keep nothing and hand it to them. Empty text is the one
 * sign of failure and passes down the chain: no path gives no folder, no ini path and so no value.
 */
#include "storage/ModuleIni.h"

namespace storage {

namespace {

constexpr DWORD kPathChars = 260;
constexpr DWORD kValueChars = 260;
constexpr std::size_t kSiblingCut = 7;  // "dui.dll" of abcdui.dll
const wchar_t kFallbackIniName[] = L"tvkazzcl.ini";

}  // namespace

std::wstring folderOfPath(const std::wstring& path) noexcept
{
    try {
        const auto slash = path.find_last_of(L'\\');
        return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    } catch (...) {
        return {};
    }
}

std::wstring fileTitleOfPath(const std::wstring& path) noexcept
{
    try {
        const auto slash = path.find_last_of(L'\\');
        return slash == std::wstring::npos ? path : path.substr(slash + 1);
    } catch (...) {
        return {};
    }
}

std::wstring baseNameOfPath(const std::wstring& path) noexcept
{
    try {
        std::wstring title = fileTitleOfPath(path);
        const auto dot = title.find_last_of(L'.');
        // Only the title was searched, so a dot in a folder name does not count. Without the test,
        // substr(0, npos) would return the whole title.
        return dot == std::wstring::npos ? std::wstring() : title.substr(0, dot);
    } catch (...) {
        return {};
    }
}

std::wstring iniFilePathOfPath(const std::wstring& path) noexcept
{
    try {
        const std::wstring folder = folderOfPath(path);
        if (folder.empty()) {
            return {};
        }
        const std::wstring base = baseNameOfPath(path);
        // With 0 or 1 characters the subtraction below would wrap round; with 2 nothing of the
        // name would remain before "cl.ini".
        if (base.size() < 3) {
            return folder + kFallbackIniName;
        }
        return folder + base.substr(0, base.size() - 2) + L"cl.ini";
    } catch (...) {
        return {};
    }
}

std::wstring siblingFileNameOfPath(const std::wstring& path, const std::wstring& stem,
                                   const std::wstring& extension) noexcept
{
    try {
        if (stem.empty() || extension.empty() || path.size() < kSiblingCut) {
            return {};
        }
        // The cut counts characters and looks for no '\' or '.', so the folder stays whole only
        // when the file title has at least 7 characters.
        return path.substr(0, path.size() - kSiblingCut) + stem + L"." + extension;
    } catch (...) {
        return {};
    }
}

std::wstring moduleFileName(HMODULE module) noexcept
{
    try {
        wchar_t path[kPathChars];
        const DWORD length = GetModuleFileNameW(module, path, kPathChars);
        // A path that does not fit is cut and reported with the buffer size as its length, hence
        // >= and not a test for 0 alone.
        if (length == 0 || length >= kPathChars) {
            return {};
        }
        return std::wstring(path, length);
    } catch (...) {
        return {};
    }
}

std::wstring moduleFolder(HMODULE module) noexcept
{
    return folderOfPath(moduleFileName(module));
}

std::wstring moduleFileTitle(HMODULE module) noexcept
{
    return fileTitleOfPath(moduleFileName(module));
}

std::wstring moduleBaseName(HMODULE module) noexcept
{
    return baseNameOfPath(moduleFileName(module));
}

std::wstring iniFilePath(HMODULE module) noexcept
{
    // For a null handle Windows would give the path of the process's executable, and the ini name
    // would come from that.
    if (!module) {
        return {};
    }
    return iniFilePathOfPath(moduleFileName(module));
}

std::wstring makeSiblingFileName(HMODULE module, const std::wstring& stem, const std::wstring& extension) noexcept
{
    if (!module) {
        return {};
    }
    return siblingFileNameOfPath(moduleFileName(module), stem, extension);
}

std::wstring readIniString(HMODULE module, const std::wstring& key, const std::wstring& section) noexcept
{
    try {
        if (!module || key.empty()) {
            return {};
        }
        const std::wstring ini = iniFilePath(module);
        if (ini.empty()) {
            return {};
        }
        wchar_t value[kValueChars] = {};
        const DWORD length =
            GetPrivateProfileStringW(section.c_str(), key.c_str(), nullptr, value, kValueChars, ini.c_str());
        return std::wstring(value, length);
    } catch (...) {
        return {};
    }
}

std::wstring readIniPath(HMODULE module, const std::wstring& key, const std::wstring& section) noexcept
{
    try {
        if (!module || key.empty()) {
            return {};
        }
        // A module path too long for moduleFileName empties both halves, so the value does not
        // come back without its folder.
        return moduleFolder(module) + readIniString(module, key, section);
    } catch (...) {
        return {};
    }
}

}  // namespace storage
