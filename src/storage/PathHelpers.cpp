/*
 * Works on paths as text alone, without asking the file system whether anything exists.
 * toFolderPath unifies the separators before it adds the last one, so a path ending in '/' does
 * not end up with two.
 */
#include "storage/PathHelpers.h"

#include "storage/TextUtils.h"

#include <algorithm>

namespace storage {

std::wstring normalizeSeparators(const std::wstring& path, wchar_t separator)
{
    std::wstring result = path;
    if (separator == L'/') {
        std::replace(result.begin(), result.end(), L'\\', L'/');
    } else if (separator == L'\\') {
        std::replace(result.begin(), result.end(), L'/', L'\\');
    }
    return result;
}

std::wstring addTrailingChar(const std::wstring& text, wchar_t character)
{
    // Empty text stays empty: a lone '\' would mean the root of the current drive.
    if (text.empty() || text.back() == character) {
        return text;
    }
    return text + character;
}

std::wstring toFolderPath(const std::wstring& path)
{
    return addTrailingChar(normalizeSeparators(path, L'\\'), L'\\');
}

std::pair<std::wstring, std::wstring> splitPath(const std::wstring& path)
{
    // Only '\' divides, and it goes to neither part: C:\drv\a.txt gives "C:\drv" and "a.txt".
    std::size_t last = path.rfind(L'\\');
    if (last == std::wstring::npos) {
        return {std::wstring(), path};
    }
    return {path.substr(0, last), path.substr(last + 1)};
}

bool isNetworkSharePath(const std::wstring& path)
{
    const auto isSeparator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    static const std::wstring longUncPrefix = L"\\\\?\\UNC\\";
    std::wstring rest;
    // The "UNC" of the long form is a name the system looks up ignoring case.
    if (startsWithIgnoringCase(path, longUncPrefix)) {
        rest = path.substr(longUncPrefix.size());
    } else if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
        if (path.size() >= 4 && (path[2] == L'?' || path[2] == L'.') && isSeparator(path[3])) {
            return false;
        }
        rest = path.substr(2);
    } else {
        return false;
    }
    const auto serverEnd = std::find_if(rest.begin(), rest.end(), isSeparator);
    if (serverEnd == rest.begin() || serverEnd == rest.end()) {
        return false;
    }
    const auto share = serverEnd + 1;
    return share != rest.end() && !isSeparator(*share);
}

}  // namespace storage
