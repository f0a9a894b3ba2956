#pragma once
// JSON text built by hand, without the JSON library: escaping a wide text for
// the inside of a JSON string, and the flat object text in which the dialog
// layer hands a set of named text values to other components.

#include <map>
#include <string>

namespace storage {

// Backspace, tab, line feed, form feed, carriage return, '"', '/' and '\'
// become two-character escapes; every other character, other control
// characters and non-ASCII ones included, is copied as it is. No "\u" forms,
// no surrounding quotes.
[[nodiscard]] std::wstring escapeJsonText(const std::wstring& text);

// The escaping used for the values of toJsonObjectText.
[[nodiscard]] std::wstring escapeJson(const std::wstring& text);

// {"name":"value",...} in map order. Names are copied unescaped (they are
// setting keys, which never need escaping); values are escaped. An empty map
// gives empty text rather than "{}", which readers of this text take as "no
// values".
[[nodiscard]] std::wstring toJsonObjectText(std::map<std::wstring, std::wstring> values);

}  // namespace storage
