/*
 * Checks names level by level before they become part of a path; the folder check splits on both
 * separators and passes each piece to isPlainFileLevel.
 */
#include "storage/PlainFileNames.h"

#include "storage/StoreNames.h"

#include <cwchar>

namespace storage {

bool isPlainFileLevel(const std::wstring& name)
{
    if (name.empty() || name.back() == L'.' || name.back() == L' ') {
        return false;
    }
    for (wchar_t c : name) {
        if (c < 0x20 || std::wcschr(L"\\/:*?\"<>|", c) != nullptr) {
            return false;
        }
    }
    return !isDeviceName(name);
}

bool isPlainRelativeFolder(const std::wstring& folder)
{
    std::size_t start = 0;
    while (start < folder.size()) {
        const std::size_t end = folder.find_first_of(L"\\/", start);
        const std::size_t stop = end == std::wstring::npos ? folder.size() : end;
        if (!isPlainFileLevel(folder.substr(start, stop - start))) {
            return false;
        }
        // Steps over the separator, so "a\b\" ends cleanly, while "a\\b" or a leading "\" yields
        // an empty level and fails.
        start = stop + 1;
    }
    return true;
}

}  // namespace storage
