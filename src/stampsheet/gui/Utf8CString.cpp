/*
 * Turns UTF-8 C strings into wide text; a null pointer gives an empty string.
 */
#include "stampsheet/gui/Utf8CString.h"

#include "storage/TextUtils.h"

namespace stampsheet::gui {

std::wstring utf8CStringToWide(const char* text)
{
    if (text == nullptr) {
        return {};
    }
    return storage::utf8ToWide(text);
}

}  // namespace stampsheet::gui
