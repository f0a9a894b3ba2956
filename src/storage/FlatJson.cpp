/*
 * Builds JSON text by plain concatenation. toJsonObjectText quotes each pair and passes the
 * values, but not the names, through escapeJson, which hands them to escapeJsonText.
 */
#include "storage/FlatJson.h"

#include <utility>

namespace storage {

std::wstring escapeJsonText(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        // Stays 0 for a character that needs no escape, so a zero character in the text is copied
        // as it is.
        wchar_t escape = 0;
        switch (c) {
        case L'\b':
            escape = L'b';
            break;
        case L'\t':
            escape = L't';
            break;
        case L'\n':
            escape = L'n';
            break;
        case L'\f':
            escape = L'f';
            break;
        case L'\r':
            escape = L'r';
            break;
        case L'"':
        case L'/':
        case L'\\':
            escape = c;
            break;
        default:
            break;
        }
        // The text a/b becomes a\/b, one unit longer for each escaped character.
        if (escape != 0) {
            out += L'\\';
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring escapeJson(const std::wstring& text)
{
    return escapeJsonText(text);
}

std::wstring toJsonObjectText(std::map<std::wstring, std::wstring> values)
{
    std::wstring text = L"{";
    for (const auto& [name, value] : values) {
        text += L'"';
        text += name;
        text += L"\":\"";
        text += escapeJson(value);
        // Each pair ends with a comma. One pair a = x gives {"a":"x", and the steps after the loop
        // turn that comma into the closing brace.
        text += L"\",";
    }
    // Drops the comma after the last pair, or the brace itself for no pairs.
    text.pop_back();
    if (!text.empty()) {
        text += L'}';
    }
    return text;
}

}  // namespace storage
