/*
 * Checks the escaping of single cells and the splitting of row text into cells and rows. Tables
 * pair each input with its expected result, and a failing row prints its text. Within a row ':'
 * separates cells and ';' ends the row, so a cell that holds either character has to be escaped
 * first; the parsers undo the escaping cell by cell.
 */
#include "plugin/RowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plugin;

TEST(RowText, EscapesTheThreeSpecialCharacters)
{
    EXPECT_EQ(escapeRowCell(L"a:b;c\\d"), L"a\\cb\\rc\\\\d");
    EXPECT_EQ(unescapeRowCell(L"a\\cb\\rc\\\\d"), L"a:b;c\\d");
    // 'c' and 'r' stand for themselves, and a carriage return is no ';'.
    EXPECT_EQ(escapeRowCell(L"cr\r\n"), L"cr\r\n");
    EXPECT_EQ(escapeRowCell(L""), L"");

    // Texts that already look like escapes must survive the round trip: a backslash followed by
    // 'c' has its backslash doubled, so it does not come back as ':'.
    const std::wstring awkward[] = {L"\\c", L"\\\\r", L":;\\", L"\\", L"x\\", L"::;;"};
    for (const std::wstring& text : awkward) {
        EXPECT_EQ(unescapeRowCell(escapeRowCell(text)), text) << testing::PrintToString(text);
    }
}

TEST(RowText, UnescapingDropsUnknownAndUnfinishedEscapes)
{
    struct Case {
        const wchar_t* escaped;
        const wchar_t* plain;
    };
    const Case cases[] = {
        {L"a\\xb", L"ab"},        {L"ab\\", L"ab"}, {L"\\", L""},
        {L"\\\\\\", L"\\"},       {L"\\C\\R", L""},  // the letters are lower case only
        {L"\\\\c", L"\\c"},                          // the character after '\' is used up
        {L"a:b;c", L"a:b;c"},                        // unescaped specials are copied
        {L"\\\\\\c\\r", L"\\:;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unescapeRowCell(c.escaped), c.plain) << testing::PrintToString(std::wstring(c.escaped));
    }
}

TEST(RowText, ParsesOneRow)
{
    using Cells = RowCells;
    struct Case {
        const wchar_t* text;
        Cells cells;
    };
    const Case cases[] = {
        {L"a:b;c", {L"a", L"b"}},
        {L"a:b:", {L"a", L"b", L""}},
        {L"", {L""}},
        {L";", {L""}},
        {L"a:b", {L"a", L"b"}},
        {L"::", {L"", L"", L""}},
        {L"a;b;c", {L"a;b"}},  // cut before the last ';' only
        {L"x\\cy:\\\\:\\r;", {L"x:y", L"\\", L";"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseRowText(c.text), c.cells) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(RowText, ParsesAListOfRows)
{
    using Rows = std::vector<RowCells>;
    EXPECT_EQ(parseRowListText(L"a:b;c:d;"), (Rows{{L"a", L"b"}, {L"c", L"d"}}));
    EXPECT_EQ(parseRowListText(L"a:b;;c"), (Rows{{L"a", L"b"}, {L""}, {L"c"}}));
    // Empty text gives no rows here, while parseRowText turns it into one empty cell.
    EXPECT_EQ(parseRowListText(L""), Rows{});
    EXPECT_EQ(parseRowListText(L";"), (Rows{{L""}}));
    // Cutting comes before unescaping, so the escaped ';' in the first cell does not end the row.
    EXPECT_EQ(parseRowListText(L"n\\ca\\rme:1-3\\c5;"), (Rows{{L"n:a;me", L"1-3:5"}}));
}
