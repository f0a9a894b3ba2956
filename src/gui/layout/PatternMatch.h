#pragma once
// Whole-text matching of a type name against a pattern, as the layout code
// recognises value kinds ("DI::Set.*") and feature families ("Gui::.*").

#include <string>

namespace gui::layout {

// True when the whole text matches the pattern, read as an ECMAScript-style
// regular expression, case-sensitive ("." does not match a line feed). The
// pattern is compiled on every call. A pattern that is no valid expression
// throws boost::xpressive::regex_error (a std::runtime_error).
[[nodiscard]] bool matchesPattern(const std::wstring& text, const std::wstring& pattern);

}  // namespace gui::layout
