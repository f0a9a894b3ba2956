/*
 * Compiles the pattern into a regular expression and tests the text against it, letting a compile
 * error reach the caller.
 */
#include "gui/layout/PatternMatch.h"

#include <boost/xpressive/xpressive.hpp>

namespace gui::layout {

bool matchesPattern(const std::wstring& text, const std::wstring& pattern)
{
    namespace xp = boost::xpressive;
    const xp::wsregex expression = xp::wsregex::compile(pattern, xp::regex_constants::not_dot_newline);
    return xp::regex_match(text, expression);
}

}  // namespace gui::layout
