#include "platform/HostText.h"

#include <cstddef>

namespace platform {

std::wstring copyHostText(const wchar_t* text)
{
    if (!text) {
        return {};
    }
    // Volatile, so that the loop stays ours and is not turned into wcslen.
    const volatile wchar_t* characters = text;
    std::size_t length = 0;
    while (characters[length] != L'\0') {
        ++length;
    }
    return std::wstring(text, length);
}

}  // namespace platform
