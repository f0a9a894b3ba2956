#pragma once
// Wide text out of JSON documents: a text member of an object, and the text of
// a string element handed over as a C string. The layout code and the overlay
// dialogs know them under their own names (gui/layout/JsonWideString.h,
// stampsheet/gui/Utf8CString.h).

#include <json/value.h>

#include <string>

namespace storage {

// The named member's text when value is an object holding that member as a
// string; empty text for anything else (no object, no such member, a member of
// another type, text that is no valid UTF-8). Changes nothing.
[[nodiscard]] std::wstring getJsonWideString(const Json::Value& value, const std::wstring& name);

// The UTF-8 bytes up to the first zero byte as wide text; empty text for a
// null pointer and for any invalid byte sequence.
[[nodiscard]] std::wstring utf8CStringToWide(const char* text);

}  // namespace storage
