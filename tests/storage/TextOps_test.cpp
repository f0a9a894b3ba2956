/*
 * Covers the small text helpers: lower-casing, splitting, cutting at a set of characters,
 * replacing a character and escaping file names. Each is called on its own with literal input and
 * compared with the whole result, so the tests share no state and can run in any order.
 */
#include "storage/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace storage;

TEST(TextOps, LowerCasesOnlyAsciiLetters)
{
    // The characters @ and [ are the direct neighbours of A and Z, so a range one too wide would
    // change them.
    EXPECT_EQ(toLowerText(L"ABC xyz 09[@]"), L"abc xyz 09[@]");
    // Below 256 but outside 'A'..'Z', and from 256 up: unchanged.
    EXPECT_EQ(toLowerText(L"\u00C0\u00C9\u00DE \u0391\u03A9 \u0130"), L"\u00C0\u00C9\u00DE \u0391\u03A9 \u0130");
    EXPECT_EQ(toLowerText(std::wstring(L"A\0B", 3)), std::wstring(L"a\0b", 3));
}

TEST(TextOps, SplitsKeepingEmptyPieces)
{
    using Pieces = std::vector<std::wstring>;
    struct Case {
        const wchar_t* text;
        const wchar_t* delimiter;
        bool skip;
        Pieces pieces;
    };
    // The skip flag drops only an empty last piece; empty pieces at the front or in the middle
    // stay. Matching runs from the left, so a:::b splits at the first two colons and leaves ":b".
    const Case cases[] = {
        {L"a,,b", L",", false, {L"a", L"", L"b"}},
        {L"a,,b", L",", true, {L"a", L"", L"b"}},
        {L"a,", L",", false, {L"a", L""}},
        {L"a,", L",", true, {L"a"}},
        {L",a", L",", true, {L"", L"a"}},
        {L",", L",", true, {L""}},
        {L"", L",", false, {L""}},
        {L"", L",", true, {}},
        {L"abc", L",", true, {L"abc"}},
        {L"a::b:c::", L"::", true, {L"a", L"b:c"}},
        {L"a:::b", L"::", false, {L"a", L":b"}},
        {L"a,b", L"", false, {L"a,b"}},  // an empty delimiter never matches
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitText(c.text, c.delimiter, c.skip), c.pieces)
            << "'" << testing::PrintToString(std::wstring(c.text)) << "' skip=" << c.skip;
    }
}

TEST(TextOps, TruncatesBeforeTheEarliestOfTheSet)
{
    // The dot comes second in the set but first in the text, and the position in the text decides.
    EXPECT_EQ(truncateAtAnyOf(L"name.ext;v2", L";."), L"name");
    EXPECT_EQ(truncateAtAnyOf(L"name.ext;v2", L";"), L"name.ext");
    EXPECT_EQ(truncateAtAnyOf(L"name", L";."), L"name");
    EXPECT_EQ(truncateAtAnyOf(L";name", L";"), L"");
    EXPECT_EQ(truncateAtAnyOf(L"name", L""), L"name");
    // A null set is treated like an empty one: nothing is cut.
    EXPECT_EQ(truncateAtAnyOf(L"name", nullptr), L"name");
}

TEST(TextOps, ReplacesEveryOccurrence)
{
    EXPECT_EQ(replaceChar(L"\\a\\b\\", L'\\', L'/'), L"/a/b/");
    EXPECT_EQ(replaceChar(L"abc", L'x', L'y'), L"abc");
}

TEST(TextOps, EscapesFileNameCharacters)
{
    EXPECT_EQ(escapeFileName(L"a/b_c"), L"a_2Fb_c");
    EXPECT_EQ(escapeFileName(L"\t\"*/:<>?\\|"), L"_09_22_2A_2F_3A_3C_3E_3F_5C_7C");
    // Everything else is copied, the underscore and other punctuation too.
    EXPECT_EQ(escapeFileName(L"Printer (2) _x_ #1 \u00E9.json"), L"Printer (2) _x_ #1 \u00E9.json");
    // A zero passes through unchanged here; escapeStoreFolderName is the one that turns it into
    // _00.
    EXPECT_EQ(escapeFileName(std::wstring(L"a\0b", 3)), std::wstring(L"a\0b", 3));
    EXPECT_EQ(escapeFileName(L""), L"");
}
