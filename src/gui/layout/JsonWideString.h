#pragma once
// Reading a text member of a layout node.

#include <json/value.h>

#include <string>

namespace gui::layout {

// The named member's text when value is an object holding that member as a
// string; empty text for anything else (no object, no such member, a member of
// another type, text that is no valid UTF-8). Changes nothing.
[[nodiscard]] std::wstring getJsonWideString(const Json::Value& value, const std::wstring& name);

}  // namespace gui::layout
