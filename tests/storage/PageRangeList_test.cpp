/*
 * Takes page range lists through parsing, writing, overlap checks and merging, mostly with tables
 * of inputs and expected ranges. Parsing forces the numbers into the list's bounds, leaves out
 * items that meet an earlier one and sorts the rest, while writing takes the list as it stands.
 * The checks on overlap and merging build their lists directly, so they do not depend on the
 * parser.
 */
#include "storage/PageRangeList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace storage;

namespace {

using Ranges = std::vector<PageRange>;

// The largest number that nine digits can write, which is as many as the grammar accepts.
constexpr std::uint32_t kMaxPage = 999999999;
// The largest 32-bit value; adding one to it wraps round to 0.
constexpr std::uint32_t kTop = 4294967295u;

// Sets the ranges as given, without sorting or checking them against the bounds, so a test can
// also build lists that the parser would not produce.
PageRangeList listOf(Ranges ranges, std::uint32_t lowest = 1, std::uint32_t highest = kMaxPage)
{
    PageRangeList list;
    list.ranges = std::move(ranges);
    list.lowestPage = lowest;
    list.highestPage = highest;
    return list;
}

Ranges parse(const std::wstring& text, std::uint32_t lowest = 1, std::uint32_t highest = kMaxPage)
{
    PageRangeList list = listOf({}, lowest, highest);
    parsePageRanges(list, text);
    return list.ranges;
}

}  // namespace

namespace storage {
// Has to be in the namespace of PageRange, because googletest finds it there through the type of
// its argument. Failed comparisons then show pages and not raw bytes.
void PrintTo(const PageRange& range, std::ostream* out)
{
    *out << "(" << range.first << "," << range.last << ")";
}
}  // namespace storage

TEST(PageRangeList, ReadsItemsOfTheGrammarAndWritesTheNormalForm)
{
    struct Case {
        const wchar_t* text;
        // Empty text here means that the input was rejected as a whole.
        const wchar_t* normal;
    };
    const Case cases[] = {
        {L"1-3,5", L"1-3, 5"},
        {L"1-3 , 5", L"1-3, 5"},
        {L" 1 -\t3 ,\n5 ", L"1-3, 5"},
        {L"5, 1-3", L"1-3, 5"},
        {L"3-1", L"1-3"},
        {L"4-5, 1-3", L"1-3, 4-5"},  // touching items stay apart
        {L"7-7", L"7"},
        {L"999999999", L"999999999"},
        {L"000000012", L"12"},  // nine digits, leading zeros included
        {L"1-999999999", L"1-999999999"},
        // Not the grammar: nothing at all is kept, not even the good items.
        {L"", L""},
        {L"1,,3", L""},
        {L",1", L""},
        {L"1,", L""},
        {L"1-3, x", L""},
        {L"1234567890", L""},
        {L"0000000001", L""},
        {L"+1", L""},
        {L"-1", L""},
        {L"1-", L""},
        {L"1--3", L""},
        {L"1-2-3", L""},
        {L"1 2", L""},
        {L"1a", L""},
        {L"1;2", L""},
        // Digits other than ASCII ones are no page numbers.
        {L"\uFF11", L""},
        {L"\u0661-\u0663", L""},
        {L"\u00B2", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalizePageRanges(c.text, 1, kMaxPage), c.normal) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(PageRangeList, LeavesOutItemsThatShareAPageWithEarlierOnes)
{
    EXPECT_EQ(parse(L"2-4, 3"), (Ranges{{2, 4}}));
    // The earlier item wins even when it is the smaller one: 2-4 is left out whole and not cut
    // down to 2 and 4.
    EXPECT_EQ(parse(L"3, 2-4"), (Ranges{{3, 3}}));
    EXPECT_EQ(parse(L"1-3, 3-5"), (Ranges{{1, 3}}));
    EXPECT_EQ(parse(L"3-5, 1-3"), (Ranges{{3, 5}}));
    EXPECT_EQ(parse(L"10-20, 1-30, 15"), (Ranges{{10, 20}}));
    // Checked against every accepted range, not only the last or the nearest.
    EXPECT_EQ(parse(L"50, 10-12, 30, 11, 49-51, 29-31, 20"), (Ranges{{10, 12}, {20, 20}, {30, 30}, {50, 50}}));
    EXPECT_EQ(parse(L"5, 5, 5"), (Ranges{{5, 5}}));
}

TEST(PageRangeList, ForcesNumbersIntoTheBounds)
{
    // Bounds are applied before items are compared. Within 1..10 the item 11-12 becomes page 10
    // and stays beside 3. An item left out claims no pages: in "0-3, 2" the first goes because of
    // page 0, and 2 is still accepted.
    struct Case {
        const wchar_t* text;
        std::uint32_t lowest;
        std::uint32_t highest;
        Ranges ranges;
    };
    const Case cases[] = {
        {L"0-20", 1, 10, {{1, 10}}},
        {L"0", 1, 10, {{1, 1}}},
        {L"15", 1, 10, {{10, 10}}},
        {L"11-12, 3", 1, 10, {{3, 3}, {10, 10}}},
        {L"5-20, 12", 1, 10, {{5, 10}}},  // 12 becomes 10, which 5-10 has
        {L"1-3", 5, 10, {{5, 5}}},
        // Page 0 is possible only with a lowest page of 0 and is left out,
        // also as one end of a range.
        {L"0", 0, 10, {}},
        {L"0-3, 2", 0, 10, {{2, 2}}},
        // Above nine digits only through the bounds; no wrap-around.
        {L"1-2", kTop, kTop, {{kTop, kTop}}},
        // Inverted bounds: every number ends at the highest page.
        {L"1, 20", 10, 5, {{5, 5}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.text, c.lowest, c.highest), c.ranges)
            << testing::PrintToString(std::wstring(c.text)) << " in " << c.lowest << ".." << c.highest;
    }
    // Both ends are raised to the lowest page, 4294967294, so the range is written as a single
    // number.
    EXPECT_EQ(normalizePageRanges(L"1-2", kTop - 1, kTop), L"4294967294");
}

TEST(PageRangeList, ParseReplacesTheRangesAndKeepsTheBounds)
{
    PageRangeList list = listOf({{1, 2}, {8, 9}}, 3, 40);
    // 50 is above the highest page and becomes 40. The ranges from before are gone and not added
    // to.
    parsePageRanges(list, L"7, 50");
    EXPECT_EQ(list.ranges, (Ranges{{7, 7}, {40, 40}}));
    EXPECT_EQ(list.lowestPage, 3u);
    EXPECT_EQ(list.highestPage, 40u);
    // Text that does not parse empties the list; neither the old ranges nor the good item 7 are
    // kept.
    parsePageRanges(list, L"7,x");
    EXPECT_TRUE(list.ranges.empty());
}

TEST(PageRangeList, WritesRangesInListOrder)
{
    EXPECT_EQ(formatPageRange({5, 5}), L"5");
    EXPECT_EQ(formatPageRange({1, 3}), L"1-3");
    // Writing has no limit of nine digits, so this text could not be read back by the parser.
    EXPECT_EQ(formatPageRange({1000000, kTop}), L"1000000-4294967295");
    EXPECT_EQ(formatPageRanges(listOf({})), L"");
    // The order of the list is kept; sorting is the parser's work.
    EXPECT_EQ(formatPageRanges(listOf({{9, 9}, {1, 4}})), L"9, 1-4");
}

TEST(PageRangeList, FindsSharedPages)
{
    struct Case {
        Ranges a;
        Ranges b;
        // One common page is enough: 1-3 and 3-5 share page 3, while 1-3 and 4-5 only touch.
        bool overlap;
    };
    const Case cases[] = {
        {{{1, 3}}, {{3, 5}}, true},
        {{{1, 3}}, {{4, 5}}, false},
        {{{5, 5}}, {{1, 10}}, true},
        {{}, {{1, 10}}, false},
        {{{1, 2}, {10, 20}}, {{3, 9}}, false},
        {{{1, 2}, {10, 20}}, {{3, 9}, {15, 15}}, true},
        {{{1, 2}, {4, 5}, {7, 8}}, {{3, 3}, {6, 6}, {9, 1000}}, false},
        {{{1, 999999999}}, {{999999999, 999999999}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pageRangesOverlap(listOf(c.a), listOf(c.b)), c.overlap)
            << testing::PrintToString(c.a) << " and " << testing::PrintToString(c.b);
        // The answer must not depend on which list comes first.
        EXPECT_EQ(pageRangesOverlap(listOf(c.b), listOf(c.a)), c.overlap);
    }
}

TEST(PageRangeList, MergeJoinsTouchingRangesFromEitherList)
{
    struct Case {
        Ranges into;
        Ranges other;
        Ranges merged;
    };
    // Ranges join when one begins right after the other ends: 1-3 and 4-6 give 1-6, but 1-3 and
    // 5-6 stay apart because page 4 is missing. The parser, by contrast, leaves touching items
    // separate.
    const Case cases[] = {
        {{{1, 3}, {10, 12}}, {{4, 6}}, {{1, 6}, {10, 12}}},
        {{{5, 6}}, {{1, 4}}, {{1, 6}}},
        {{{1, 3}}, {{5, 6}}, {{1, 3}, {5, 6}}},
        {{{1, 2}, {7, 8}}, {{3, 4}, {5, 6}}, {{1, 8}}},
        {{}, {}, {}},
        {{}, {{2, 3}}, {{2, 3}}},
        {{{2, 3}}, {}, {{2, 3}}},
        // Lists that share pages still give their union.
        {{{1, 5}}, {{3, 8}}, {{1, 8}}},
        {{{1, 10}}, {{2, 3}}, {{1, 10}}},
        {{{4, 4}}, {{4, 9}}, {{4, 9}}},
        // A range ending on the top page absorbs what follows it; its last
        // page plus one must not wrap round to 0.
        {{{1, kTop}}, {{5, 6}}, {{1, kTop}}},
        {{{kTop - 1, kTop}}, {{1, 1}}, {{1, 1}, {kTop - 1, kTop}}},
        {{{1, 999999999}}, {}, {{1, 999999999}}},
    };
    for (const Case& c : cases) {
        // The bounds 2..50 are narrower than many of the ranges and differ from those of the other
        // list. This shows that merging neither forces pages into the bounds nor takes over the
        // other list's.
        PageRangeList into = listOf(c.into, 2, 50);
        mergePageRanges(into, listOf(c.other));
        EXPECT_EQ(into.ranges, c.merged) << testing::PrintToString(c.into) << " + " << testing::PrintToString(c.other);
        EXPECT_EQ(into.lowestPage, 2u);
        EXPECT_EQ(into.highestPage, 50u);
    }
}
