#pragma once
// The JSON texts the plug-in hands to the host's value table, read as the host
// reads them: members and elements that are not texts are skipped, and a text
// that does not parse (the empty text among them) names nothing.

#include <string>
#include <utility>
#include <vector>

namespace standin {

[[nodiscard]] std::vector<std::pair<std::wstring, std::wstring>> parseJsonTextObject(const wchar_t* json);
[[nodiscard]] std::vector<std::wstring> parseJsonTextArray(const wchar_t* json);

}  // namespace standin
