/*
 * Checks the writer for a flat JSON object of text pairs. toJsonObjectText writes the pairs in the
 * order of their names and escapes the values as escapeJsonText does, while names are copied as
 * they are. An empty map gives empty text, so a caller can't count on getting an object back.
 */
#include "storage/FlatJson.h"

#include <gtest/gtest.h>

using namespace storage;

TEST(EscapeJsonText, EscapesTheEightCharactersAndCopiesEverythingElse)
{
    struct Case {
        std::wstring text;
        std::wstring escaped;
    };
    const Case cases[] = {
        {L"", L""},
        {L"a\tb/c", L"a\\tb\\/c"},
        {L"\b\f\n\r", L"\\b\\f\\n\\r"},
        {L"say \"hi\" \\ bye", L"say \\\"hi\\\" \\\\ bye"},
        // Other control characters and non-ASCII text pass unchanged: no \u forms.
        {std::wstring(L"\x01\x1f") + L"\u00e9\u65e5\u2028", std::wstring(L"\x01\x1f") + L"\u00e9\u65e5\u2028"},
        {L"'single'", L"'single'"},
    };
    for (const Case& c : cases) {
        // Both functions must agree on the whole table.
        EXPECT_EQ(escapeJsonText(c.text), c.escaped) << c.escaped;
        EXPECT_EQ(escapeJson(c.text), c.escaped) << c.escaped;
    }
}

TEST(ToJsonObjectText, EmptyMapGivesEmptyTextNotBraces)
{
    EXPECT_EQ(toJsonObjectText({}), L"");
}

TEST(ToJsonObjectText, WritesPairsInMapOrderWithEscapedValues)
{
    // Given b first, written a first: the map decides the order, not the caller.
    EXPECT_EQ(toJsonObjectText({{L"b", L"y\"z"}, {L"a", L"x"}}), L"{\"a\":\"x\",\"b\":\"y\\\"z\"}");
    EXPECT_EQ(toJsonObjectText({{L"only", L""}}), L"{\"only\":\"\"}");
    EXPECT_EQ(toJsonObjectText({{L"path", L"C:\\a/b"}}), L"{\"path\":\"C:\\\\a\\/b\"}");
}

TEST(ToJsonObjectText, OrdersNamesByCodeUnitsAndCopiesThemUnescaped)
{
    // 'B' (66) sorts before 'a' (97), U+00E9 after 'z'.
    EXPECT_EQ(toJsonObjectText({{L"a", L"1"}, {L"\u00e9", L"2"}, {L"B", L"3"}}),
              L"{\"B\":\"3\",\"a\":\"1\",\"\u00e9\":\"2\"}");
    EXPECT_EQ(toJsonObjectText({{L"q\"n", L"v"}}), L"{\"q\"n\":\"v\"}");
}
