#pragma once
// Text of JSON string elements handed over as C strings.

#include <string>

namespace stampsheet::gui {

// The UTF-8 bytes up to the first zero byte as wide text; empty text for a
// null pointer and for any invalid byte sequence.
[[nodiscard]] std::wstring utf8CStringToWide(const char* text);

}  // namespace stampsheet::gui
