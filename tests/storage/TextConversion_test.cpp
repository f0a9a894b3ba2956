/*
 * Tests the conversions between wide text and UTF-8 or a given code page, and the table that picks
 * a code page for a UI language. The UTF-8 functions are strict about most malformed input and
 * then return nothing at all, while the code page functions replace what they cannot map and stop
 * at the first zero. Expected bytes are spelled out as numbers, so the results do not depend on
 * the encoding of the source file.
 */
#include "storage/TextUtils.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace storage;

namespace {

// Takes unsigned values so that bytes from 0x80 up can be listed without a narrowing error, and
// keeps zeros, because the length comes from the list.
std::string bytes(std::initializer_list<unsigned char> list)
{
    return std::string(list.begin(), list.end());
}

}  // namespace

TEST(Utf8, EncodesAndDecodesEachSequenceLength)
{
    // Holds string objects, not pointers, so that the case with an embedded zero keeps all three
    // of its characters.
    struct Case {
        std::wstring wide;
        std::string utf8;
    };
    // The cases sit on both sides of each length change: 7F/80, 7FF/800 and FFFF/10000. For
    // example, 20AC splits into the bits 0010, 000010 and 101100, which gives E2 82 AC. From 10000
    // up, the wide side is a surrogate pair.
    const Case cases[] = {
        {L"", ""},
        {L"Az", "Az"},
        {L"\u007F", bytes({0x7F})},
        {L"\u0080", bytes({0xC2, 0x80})},
        {L"\u00E9", bytes({0xC3, 0xA9})},
        {L"\u07FF", bytes({0xDF, 0xBF})},
        {L"\u0800", bytes({0xE0, 0xA0, 0x80})},
        {L"\u20AC", bytes({0xE2, 0x82, 0xAC})},
        {L"\uFFFF", bytes({0xEF, 0xBF, 0xBF})},
        {L"\U00010000", bytes({0xF0, 0x90, 0x80, 0x80})},
        {L"\U0001F600", bytes({0xF0, 0x9F, 0x98, 0x80})},
        {L"\U0010FFFF", bytes({0xF4, 0x8F, 0xBF, 0xBF})},
        {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
        {L"x\u00E9\u20AC\U0001F600y", bytes({'x', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 'y'})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wideToUtf8(c.wide), c.utf8) << testing::PrintToString(c.wide);
        EXPECT_EQ(utf8ToWide(c.utf8), c.wide) << testing::PrintToString(c.utf8);
    }
}

TEST(Utf8, BrokenSurrogatesGiveNoUtf8AtAll)
{
    // Lone surrogates are written with \x because a universal character name may not denote one.
    const std::wstring broken[] = {
        L"ab\xDC00",        // low without high
        L"ab\xD800",        // high at the end
        L"ab\xD800z",       // high followed by an ordinary character
        L"ab\xD800\xD800",  // high followed by high
        L"\xDE00\xD83D",    // a pair in the wrong order
    };
    for (const std::wstring& text : broken) {
        // The sound "ab" in front of the fault is dropped too, so a caller never gets half a text.
        EXPECT_EQ(wideToUtf8(text), "") << testing::PrintToString(text);
    }
}

TEST(Utf8, OneBadByteGivesNoTextAtAll)
{
    // The overlong forms hold values that fit a shorter sequence: E0 9F BF would be 7FF, which
    // takes two bytes, and F0 8F BF BF would be FFFF, which takes three.
    const std::string broken[] = {
        bytes({'a', 'b', 0x80, 'c'}),  // continuation byte where a sequence starts
        bytes({0xBF}),
        bytes({0xC0, 0x80}),  // overlong lead bytes
        bytes({0xC1, 0xBF}),
        bytes({0xE0, 0x9F, 0xBF}),        // overlong three-byte form
        bytes({0xF0, 0x8F, 0xBF, 0xBF}),  // overlong four-byte form
        bytes({0xF8, 0x88, 0x80, 0x80}),  // no such lead bytes
        bytes({'a', 0xFF}),
        bytes({0xC3, 0x28}),  // following byte not 80..BF
        bytes({0xE2, 0x82, 'x'}),
        bytes({'a', 0xC3}),  // cut off by the end
        bytes({0xE2, 0x82}),
        bytes({0xF0, 0x9F, 0x98}),
    };
    for (const std::string& text : broken) {
        EXPECT_EQ(utf8ToWide(text), L"") << testing::PrintToString(text);
    }
}

TEST(Utf8, DecodesFormsThatAreNotRejected)
{
    // A three-byte surrogate and a lead byte above F4 are taken as they come.
    EXPECT_EQ(utf8ToWide(bytes({'a', 0xED, 0xA0, 0x80})), L"a\xD800");
    // F5 80 80 80 is 140000 hex. Less 10000 that leaves 130000, whose upper part 4C0 added to D800
    // gives DCC0, and whose lower ten bits are zero, giving DC00.
    EXPECT_EQ(utf8ToWide(bytes({0xF5, 0x80, 0x80, 0x80})), L"\xDCC0\xDC00");
}

TEST(CodePages, ConvertUpToTheFirstZero)
{
    EXPECT_EQ(multiByteToWide(bytes({'a', 0x80, 0xE9}), 1252), L"a\u20AC\u00E9");
    EXPECT_EQ(wideToMultiByte(L"a\u20AC\u00E9", 1252), bytes({'a', 0x80, 0xE9}));
    // In code page 932 the bytes 82 A0 are one character, so three bytes become two wide
    // characters and go back to three.
    EXPECT_EQ(multiByteToWide(bytes({0x82, 0xA0, 'x'}), 932), L"\u3042x");
    EXPECT_EQ(wideToMultiByte(L"\u3042x", 932), bytes({0x82, 0xA0, 'x'}));
    EXPECT_EQ(multiByteToWide(bytes({0x80}), 862), L"\u05D0");

    // The length 5 puts the zero inside the string, so it is the conversion that stops there and
    // not the constructor of the argument.
    EXPECT_EQ(multiByteToWide(std::string("ab\0cd", 5), 1252), L"ab");
    EXPECT_EQ(wideToMultiByte(std::wstring(L"ab\0cd", 5), 1252), "ab");
    EXPECT_EQ(multiByteToWide(std::string("\0a", 2), 1252), L"");
    EXPECT_EQ(multiByteToWide("", 1252), L"");
    EXPECT_EQ(wideToMultiByte(L"", 1252), "");
}

TEST(CodePages, UnmappableCharactersBecomeTheSystemDefault)
{
    // The Japanese letter has no place in 1252 and comes back as a question mark; the text around
    // it is kept.
    EXPECT_EQ(wideToMultiByte(L"a\u3042b", 1252), "a?b");
}

TEST(CodePages, UiLanguageTable)
{
    struct Group {
        int codePage;
        std::vector<LANGID> languages;
    };
    // Grouped by the expected code page, with the languages that share it. The last group shows
    // that 1252 is also the answer for a language the table does not know, including 0 and FFFF.
    const Group groups[] = {
        {932, {0x0411}},
        {936, {0x0804, 0x1004}},
        {949, {0x0412}},
        {950, {0x0404, 0x0C04, 0x1404}},
        {874, {0x041E}},
        {862, {0x040D}},
        {1250, {0x0405, 0x040E, 0x0415, 0x041B}},
        {1251, {0x0419, 0x0422, 0x0819}},
        {1253, {0x0408}},
        {1254, {0x041F}},
        {1256,
         {0x0401, 0x0429, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001, 0x2401, 0x2801, 0x2C01, 0x3001,
          0x3401, 0x3801, 0x3C01, 0x4001}},
        {1257, {0x0425}},
        {1258, {0x042A}},
        {65001, {0x0418, 0x0818}},
        // Not in the table: German, English, French, Brazilian, Spanish,
        // neutral and a Chinese variant that is not listed.
        {1252, {0x0407, 0x0409, 0x0809, 0x040C, 0x0416, 0x0C0A, 0x0000, 0x0010, 0x0004, 0xFFFF}},
    };
    for (const Group& group : groups) {
        for (LANGID language : group.languages) {
            EXPECT_EQ(codePageOfLanguage(language), group.codePage) << std::hex << language;
        }
    }
    // The language of the machine is not known here, so the result is compared with the table's
    // answer for it and not with a fixed number.
    EXPECT_EQ(uiLanguageCodePage(), codePageOfLanguage(GetUserDefaultUILanguage()));
}
