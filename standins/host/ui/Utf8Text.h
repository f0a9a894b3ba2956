#pragma once
// UTF-16 to UTF-8 and back, for the JSON texts and the call descriptions.

#include <string>

namespace standin {

[[nodiscard]] std::string toUtf8(const std::wstring& text);
[[nodiscard]] std::wstring toWide(const std::string& text);

}  // namespace standin
