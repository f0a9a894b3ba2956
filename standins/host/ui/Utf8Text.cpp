/*
 * Converts between UTF-16 and UTF-8 by calling the Windows conversion twice, first to measure and
 * then to fill.
 */
#include "Utf8Text.h"

#include <windows.h>

namespace standin {

std::string toUtf8(const std::wstring& text)
{
    // The conversion treats a length of zero as an error, so empty text is answered beforehand.
    if (text.empty()) {
        return {};
    }
    // The explicit length keeps embedded nulls and leaves the terminator out of the count: "ä" is
    // one unit here and measures 2 bytes.
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring toWide(const std::string& text)
{
    if (text.empty()) {
        return {};
    }
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

}  // namespace standin
