#include "storage/TextUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace storage;

namespace {

// The cases count one byte per character, as code page 1252 does.
class FitToByteLength1252 : public testing::Test {
protected:
    void SetUp() override
    {
        if (uiLanguageCodePage() != 1252) {
            GTEST_SKIP() << "the UI language's code page is " << uiLanguageCodePage() << ", not 1252";
        }
    }
};

struct Case {
    const wchar_t* text;
    const wchar_t* previous;
    std::size_t limit;
    const wchar_t* fitted;
    std::size_t removed;
};

void expectFits(const Case& c)
{
    std::wstring text = c.text;
    EXPECT_EQ(fitToByteLength(text, c.previous, c.limit), c.removed) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(text, c.fitted) << testing::PrintToString(std::wstring(c.text));
}

}  // namespace

TEST_F(FitToByteLength1252, ShortensWhatWasTypedInFrontOfTheTail)
{
    const Case cases[] = {
        {L"aXYZb", L"ab", 3, L"aXb", 2},    // Z, then Y
        {L"abc", L"ab", 3, L"abc", 0},      // fits already
        {L"", L"ab", 0, L"", 0},            // the empty text always fits
        {L"hello", L"", 3, L"hel", 2},      // nothing in common: cut from the end
        {L"abXY", L"ab", 3, L"abX", 1},     // typed at the end
        {L"XYab", L"ab", 1, L"ab", 2},      // everything typed goes, still too long
        {L"cd", L"abcd", 1, L"cd", 0},      // only a tail of the previous text
        {L"a\u3042b", L"ab", 2, L"ab", 1},  // an unmappable character still takes a byte
    };
    for (const Case& c : cases) {
        expectFits(c);
    }
}

TEST_F(FitToByteLength1252, KeepsLineEndsAndSurrogatePairsWhole)
{
    const Case cases[] = {
        {L"a\r\nb", L"ab", 2, L"ab", 2},  // CR LF goes as one
        {L"a\nb", L"ab", 2, L"ab", 1},
        {L"a\rb", L"ab", 2, L"ab", 1},
        {L"a\n\rb", L"ab", 3, L"a\nb", 1},  // LF CR is no line end
        // The pair takes two bytes ("??"); removing only its low half would fit.
        {L"a\U0001F600b", L"ab", 3, L"ab", 2},
        // U+1F600 and U+1F200 share their low surrogate: the tail must not
        // begin inside the pair.
        {L"ab\U0001F600", L"\U0001F200", 2, L"ab", 2},
    };
    for (const Case& c : cases) {
        expectFits(c);
    }
}
