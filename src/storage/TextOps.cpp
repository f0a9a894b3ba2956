// Small operations on wide text: lower-casing, splitting, cutting, replacing
// and escaping names for the file system. Each gives what it has built so far
// when memory runs out.

#include "storage/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <cwchar>

namespace storage {

std::wstring toLowerText(const std::wstring& text)
{
    std::wstring lower;
    try {
        lower.reserve(text.size());
        for (wchar_t c : text) {
            // Only the C library's single-byte table applies; in the C
            // locale that changes 'A'..'Z' and nothing else.
            lower.push_back(c < 256 ? static_cast<wchar_t>(std::tolower(static_cast<int>(c))) : c);
        }
    } catch (...) {
    }
    return lower;
}

std::vector<std::wstring> splitText(const std::wstring& text, const std::wstring& delimiter, bool skipTrailingEmpty)
{
    std::vector<std::wstring> pieces;
    try {
        std::size_t start = 0;
        if (!delimiter.empty()) {
            for (std::size_t found; (found = text.find(delimiter, start)) != std::wstring::npos;
                 start = found + delimiter.size()) {
                pieces.push_back(text.substr(start, found - start));
            }
        }
        // An empty delimiter never matches: the whole text is the last piece.
        if (start < text.size() || !skipTrailingEmpty) {
            pieces.push_back(text.substr(start));
        }
    } catch (...) {
    }
    return pieces;
}

std::wstring truncateAtAnyOf(const std::wstring& text, const wchar_t* characters)
{
    std::wstring cut;
    try {
        const std::size_t end = characters ? text.find_first_of(characters) : std::wstring::npos;
        cut = text.substr(0, end);
    } catch (...) {
    }
    return cut;
}

std::wstring replaceChar(const std::wstring& text, wchar_t from, wchar_t to)
{
    std::wstring replaced;
    try {
        replaced = text;
        std::replace(replaced.begin(), replaced.end(), from, to);
    } catch (...) {
    }
    return replaced;
}

std::wstring escapeFileName(const std::wstring& text)
{
    static const wchar_t escaped[] = L"\t\"*/:<>?\\|";
    static const wchar_t hex[] = L"0123456789ABCDEF";
    std::wstring name;
    try {
        name.reserve(text.size());
        for (wchar_t c : text) {
            if (c != L'\0' && std::wcschr(escaped, c)) {
                name.push_back(L'_');
                name.push_back(hex[(c >> 4) & 0xF]);
                name.push_back(hex[c & 0xF]);
            } else {
                name.push_back(c);
            }
        }
    } catch (...) {
    }
    return name;
}

}  // namespace storage
