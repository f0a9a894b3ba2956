/*
 * Pins the conversion of a zero-terminated UTF-8 string to wide text: decoding stops at the first
 * zero byte, a null pointer reads as empty, and one malformed sequence anywhere discards the whole
 * text.
 */
#include "stampsheet/gui/Utf8CString.h"

#include <gtest/gtest.h>

using stampsheet::gui::utf8CStringToWide;

TEST(Utf8CStringToWide, DecodesUpToTheFirstZeroByte)
{
    EXPECT_EQ(utf8CStringToWide("overlay"), L"overlay");
    EXPECT_EQ(utf8CStringToWide("h\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80"), L"h\u00e9 \u65e5 \U0001F600");
    const char twoStrings[] = "first\0second";
    EXPECT_EQ(utf8CStringToWide(twoStrings), L"first");
    EXPECT_EQ(utf8CStringToWide(""), L"");
    EXPECT_EQ(utf8CStringToWide(nullptr), L"");
}

TEST(Utf8CStringToWide, AnyInvalidSequenceGivesEmptyText)
{
    for (const char* text : {"ab\xFF", "\xC3", "\x80x", "a\xC3(b"}) {
        EXPECT_EQ(utf8CStringToWide(text), L"") << text;
    }
}
