#include "storage/PathHelpers.h"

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
    std::size_t last = path.rfind(L'\\');
    if (last == std::wstring::npos) {
        return {std::wstring(), path};
    }
    return {path.substr(0, last), path.substr(last + 1)};
}

}  // namespace storage
