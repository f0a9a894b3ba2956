/*
 * Exercises an ordered table of text rows in which the first cell is the key. Adding and updating
 * give the row's index, or -1 for a refusal that must leave the table unchanged; lookups go by key
 * and column name. Removing a row closes the gap, so an index holds only until an earlier row
 * goes. Columns registered as page ranges add a further rule, checked across rows: no page may be
 * claimed twice, except by neighbours with identical text.
 */
#include "plugin/RowTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace plugin;

namespace {

using Keys = std::vector<std::wstring>;
using Rows = std::vector<RowCells>;

// A table of named overlays: a name and a form path.
RowTable overlayTable(const Rows& rows)
{
    // A refused set-up row is reported with its cells, so a later mismatch can be traced to the
    // data rather than to the call under test.
    RowTable table({L"name", L"path"});
    for (const RowCells& row : rows) {
        EXPECT_GE(table.addRow(row), 0) << testing::PrintToString(row);
    }
    return table;
}

}  // namespace

TEST(RowTable, AddsRowsKeyedByTheirFirstCell)
{
    RowTable table({L"name", L"path"});
    EXPECT_EQ(table.getColumnNames(), (Keys{L"name", L"path"}));
    EXPECT_EQ(table.addRow({L"a", L"C:\\forms\\a.ppo"}), 0);
    EXPECT_EQ(table.addRow({L"x:y", L"q;r"}), 1);
    // A plain key that reads like an escape is another key.
    EXPECT_EQ(table.addRow({L"x\\cy", L"s"}), 2);

    // The third key is the text x\cy. If ':' were stored as \c without also escaping backslashes,
    // it would be the same as x:y and be refused as a duplicate.
    EXPECT_EQ(table.getRowKeys(), (Keys{L"a", L"x:y", L"x\\cy"}));
    EXPECT_EQ(table.getRows(), (Rows{{L"a", L"C:\\forms\\a.ppo"}, {L"x:y", L"q;r"}, {L"x\\cy", L"s"}}));
    EXPECT_EQ(table.getRow(L"x:y"), (RowCells{L"x:y", L"q;r"}));
    // The part before a ':' is not a key by itself, so this finds no row and gives an empty one.
    EXPECT_EQ(table.getRow(L"x"), RowCells{});
    EXPECT_EQ(table.getCell(L"path", L"a"), L"C:\\forms\\a.ppo");
    EXPECT_EQ(table.getCell(L"path", L"x\\cy"), L"s");
    // An unknown column and an unknown key both give an empty text, so a caller cannot tell them
    // from a cell that is empty.
    EXPECT_EQ(table.getCell(L"size", L"a"), L"");
    EXPECT_EQ(table.getCell(L"path", L"b"), L"");
}

TEST(RowTable, RefusedRowsLeaveTheTableAsItWas)
{
    const RowCells refused[] = {
        {L"a", L"other"},        // the key of a row
        {L"x:y", L"other"},      // also when it holds ':' or ';'
        {L"", L"p"},             // an empty key
        {L"b"},                  // a cell too few
        {L"b", L"p", L"extra"},  // a cell too many
    };
    RowTable table = overlayTable({{L"a", L"p"}, {L"x:y", L"q"}});
    for (const RowCells& row : refused) {
        EXPECT_EQ(table.addRow(row), -1) << testing::PrintToString(row);
    }
    // Compares whole rows, so it would also notice a changed cell or order, not just an extra row.
    EXPECT_EQ(table.getRows(), (Rows{{L"a", L"p"}, {L"x:y", L"q"}}));
}

TEST(RowTable, EmptyCellListWithoutColumnsThrows)
{
    // With no columns, an empty cell list has the right length, 0 of 0, and so gets past the cell
    // count to the exception.
    RowTable table({});
    try {
        (void)table.addRow({});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error : Empty row info");
    }
    // There is no row "a", yet this throws instead of giving -1: the empty list is noticed before
    // the row is looked up.
    EXPECT_THROW((void)table.updateRow(L"a", {}), std::runtime_error);
    // Refusals that come first still refuse quietly.
    EXPECT_EQ(table.updateRow(L"", {}), -1);
    // One cell for no columns is a wrong count, which is an ordinary refusal.
    EXPECT_EQ(table.addRow({L"a"}), -1);
    EXPECT_TRUE(table.getRows().empty());
}

TEST(RowTable, UpdatesARowInPlace)
{
    RowTable table = overlayTable({{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}});
    // The row may keep its own key; only the key of another row is a duplicate. The rename on the
    // next line keeps the position as well, so both give index 1.
    EXPECT_EQ(table.updateRow(L"b", {L"b", L"new"}), 1);
    EXPECT_EQ(table.updateRow(L"b", {L"b:2", L"renamed"}), 1);
    EXPECT_EQ(table.getRowKeys(), (Keys{L"a", L"b:2", L"c"}));
    EXPECT_EQ(table.getRow(L"b:2"), (RowCells{L"b:2", L"renamed"}));
    // After the rename the old key finds nothing.
    EXPECT_EQ(table.getRow(L"b"), RowCells{});

    struct Refused {
        const wchar_t* key;
        RowCells cells;
    };
    const Refused refused[] = {
        {L"b:2", {L"c", L"x"}},      // the key of another row
        {L"missing", {L"m", L"x"}},  // no such row
        {L"", {L"m", L"x"}},         // an empty key
        {L"a", {L"", L"x"}},         // an empty new key
        {L"a", {L"a"}},              // a cell too few
        {L"a", {L"a", L"x", L"y"}},  // a cell too many
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(table.updateRow(r.key, r.cells), -1) << testing::PrintToString(std::wstring(r.key));
    }
    EXPECT_EQ(table.getRows(), (Rows{{L"a", L"1"}, {L"b:2", L"renamed"}, {L"c", L"3"}}));
}

TEST(RowTable, RemovesRowsAndTheLaterOnesMoveUp)
{
    RowTable empty({L"name", L"path"});
    EXPECT_FALSE(empty.removeRow(L"a"));
    EXPECT_FALSE(empty.removeRow(L""));

    RowTable table = overlayTable({{L"a", L"1"}, {L"b;", L"2"}, {L"c", L"3"}});
    // True does not mean that a row was removed: an unknown key in a table with rows gives true as
    // well. False comes from an empty key or an empty table.
    EXPECT_TRUE(table.removeRow(L"zz"));
    EXPECT_FALSE(table.removeRow(L""));
    EXPECT_EQ(table.getRowKeys(), (Keys{L"a", L"b;", L"c"}));

    EXPECT_TRUE(table.removeRow(L"b;"));
    EXPECT_EQ(table.getRowKeys(), (Keys{L"a", L"c"}));
    // "c" had index 2 and moves to 1 once "b;" is gone. The removed key is free again, and its new
    // row goes to the end, at index 2.
    EXPECT_EQ(table.updateRow(L"c", {L"c", L"3"}), 1);
    EXPECT_EQ(table.addRow({L"b;", L"2"}), 2);
}

TEST(RowTable, ColumnValuesGiveRunsOfEqualNeighboursOnce)
{
    RowTable table = overlayTable({{L"a", L"p:1"}, {L"b", L"p:1"}, {L"c", L"q"}, {L"d", L"p:1"}, {L"e", L"p:1"}});
    // Only neighbours are merged: p:1, p:1, q, p:1, p:1 becomes p:1, q, p:1. The result is not a
    // list of distinct values.
    EXPECT_EQ(table.getColumnValues(L"path"), (Keys{L"p:1", L"q", L"p:1"}));
    EXPECT_EQ(table.getColumnValues(L"name"), (Keys{L"a", L"b", L"c", L"d", L"e"}));
    EXPECT_EQ(table.getColumnValues(L"size"), Keys{});
}

TEST(RowTable, RowsMayNotClaimOnePageTwice)
{
    struct Case {
        std::vector<const wchar_t*> pages;  // one row each, added in order
        int refusedRow;                     // -1 when every row is taken
    };
    // In the last case 2, 9 encloses 3-8 without touching it, and so does 1, 10; only 5 falls
    // inside 3-8, so row 3 is refused. The range up to 999999999 is far too long to compare page
    // by page in reasonable time.
    const Case cases[] = {
        {{L"1-3", L"3-5"}, 1},
        {{L"1-3", L"4-5"}, -1},
        {{L"1-3", L"1-3"}, -1},  // neighbours with the very same text count once
        {{L"1-3", L"4", L"1-3"}, 2},
        {{L"1-3", L"2, 7"}, 1},
        {{L"4-5", L"1-3", L"6"}, -1},
        {{L"1-999999999", L"999999999"}, 1},
        {{L"", L"", L"x", L"1-3"}, -1},  // no pages in empty or malformed texts
        {{L"2, 9", L"3-8", L"1, 10", L"5"}, 3},
    };
    for (const Case& c : cases) {
        RowTable table({L"name", L"pages"});
        // Registered before the first row, so each addRow below is checked against the rows
        // already there.
        table.addPageRangeColumn(L"pages");
        int refused = -1;
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            if (table.addRow({L"row" + std::to_wstring(i), c.pages[i]}) == -1) {
                refused = static_cast<int>(i);
                break;
            }
        }
        EXPECT_EQ(refused, c.refusedRow) << testing::PrintToString(c.pages);
        if (refused >= 0) {
            // Rows before the refused one stay and the refused one does not: a refusal at index 2
            // leaves two rows, which still pass the check on their own.
            EXPECT_EQ(table.getRowKeys().size(), static_cast<std::size_t>(refused));
            EXPECT_TRUE(table.checkPageRanges());
        }
    }
}

TEST(RowTable, CollidingUpdateIsTakenBack)
{
    RowTable table({L"name", L"pages"});
    table.addPageRangeColumn(L"pages");
    // Registering the column a second time must change nothing: the rows below are taken as if it
    // had been registered once.
    table.addPageRangeColumn(L"pages");
    ASSERT_EQ(table.addRow({L"a", L"1-3"}), 0);
    ASSERT_EQ(table.addRow({L"b", L"4-5"}), 1);
    ASSERT_EQ(table.addRow({L"c", L"9"}), 2);

    EXPECT_EQ(table.updateRow(L"b", {L"b", L"2"}), -1);
    EXPECT_EQ(table.updateRow(L"b", {L"renamed", L"9-10"}), -1);
    EXPECT_EQ(table.getRows(), (Rows{{L"a", L"1-3"}, {L"b", L"4-5"}, {L"c", L"9"}}));

    EXPECT_EQ(table.updateRow(L"b", {L"renamed", L"1-3"}), 1);  // next to a's same text
    // Makes a run of three equal neighbours, which still counts as one claim.
    EXPECT_EQ(table.updateRow(L"c", {L"c", L"1-3"}), 2);
    // Page 4 itself is free. The collision is between a and c, whose equal texts would no longer
    // be neighbours, so an update has to be checked against the whole table and not just the
    // changed row.
    EXPECT_EQ(table.updateRow(L"renamed", {L"renamed", L"4"}), -1);  // splits the run
    EXPECT_EQ(table.getRows(), (Rows{{L"a", L"1-3"}, {L"renamed", L"1-3"}, {L"c", L"1-3"}}));
}

TEST(RowTable, EveryAcceptedRowHasAnIndexThatFits)
{
    RowTable table({L"name"});
    for (int i = 0; i < 32768; ++i) {
        // An ASSERT, so that a first wrong index ends the test instead of repeating the failure
        // for thousands of rows.
        ASSERT_EQ(table.addRow({std::to_wstring(i)}), i);
    }
    // Index 32768 would wrap round to -32768, and 65535 to -1.
    EXPECT_EQ(table.addRow({L"one more"}), -1);
    EXPECT_EQ(table.getRowKeys().size(), 32768u);
    // A full table refuses new rows only; the row at the highest index can still be changed.
    EXPECT_EQ(table.updateRow(L"32767", {L"last"}), 32767);
    // Leaves 32767 rows at indexes 0 to 32766, so the next row gets 32767, the last index that
    // fits.
    EXPECT_TRUE(table.removeRow(L"0"));
    EXPECT_EQ(table.addRow({L"one more"}), 32767);
}
