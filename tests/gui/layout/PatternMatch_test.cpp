/*
 * Checks a table of type names against patterns, and that malformed patterns throw. The whole name
 * has to match, letter case included.
 */
#include "gui/layout/PatternMatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

using gui::layout::matchesPattern;

TEST(MatchesPattern, MatchesTheWholeTypeNameOnly)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
        bool matches;
    };
    // Most rows differ from a match in one respect: a prefix before the pattern, a rest after it,
    // the case of a letter, or a missing "::". In the "a\nb" row the dot does not stand for a line
    // break.
    const Case cases[] = {
        {L"DI::Set::Hash", L"DI::Set.*", true},
        {L"DI::Set::Array", L"DI::Set.*", true},
        {L"DI::Set::Hash", L"DI::Set", false},
        {L"DI::Set::Array", L"DI::Set", false},
        {L"Gui::PushButton::StpShtAdd", L"Gui::PushButton::.*", true},
        {L"Gui::PushButton::Ok", L"Gui::PushButton::.*", true},
        {L"Gui::StpShtNameList::Feature", L"Gui::PushButton::.*", false},
        {L"Gui::PushButton", L"Gui::PushButton::.*", false},
        {L"Gui::PushButtonOk", L"Gui::PushButton::.*", false},
        {L"My::Gui::Line", L"Gui::.*", false},
        {L"gui::Line", L"Gui::.*", false},
        {L"DI::Integer", L"DI::Integer", true},
        {L"DI::IntegerX", L"DI::Integer", false},
        {L"#Undefined#", L"Gui::.*", false},
        {L"a\nb", L"a.b", false},
        {L"", L"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesPattern(c.text, c.pattern), c.matches)
            << testing::PrintToString(std::wstring(c.text)) << " against " << testing::PrintToString(std::wstring(c.pattern));
    }
}

TEST(MatchesPattern, APatternThatIsNoExpressionThrows)
{
    // An unclosed group, and below it a repetition with nothing to repeat. EXPECT_THROW also
    // accepts types derived from std::runtime_error, as std::regex_error is.
    EXPECT_THROW((void)matchesPattern(L"Gui::Line", L"Gui::(Line"), std::runtime_error);
    EXPECT_THROW((void)matchesPattern(L"Gui::Line", L"*"), std::runtime_error);
}
