#pragma once
// Page selections held as text ("1-3, 5"): reading them into sorted lists of
// page ranges forced into bounds, writing a list back in its normal form, and
// joining lists.
//
// A list is always a few (first, last) pairs, never one entry per page, so a
// selection such as 1-999999999 costs no more than 1-3. A malformed text is
// no error: it reads as an empty list.

#include <cstdint>
#include <string>
#include <vector>

namespace storage {

// The pages first to last, both included; first <= last.
struct PageRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

inline bool operator==(const PageRange& a, const PageRange& b)
{
    return a.first == b.first && a.last == b.last;
}
inline bool operator!=(const PageRange& a, const PageRange& b)
{
    return !(a == b);
}

struct PageRangeList {
    // Sorted by first page. A parsed or merged list has no two ranges that
    // share a page.
    std::vector<PageRange> ranges;
    // The bounds into which parsed page numbers are forced.
    std::uint32_t lowestPage = 0;
    std::uint32_t highestPage = 0;
};

// Replaces the list's ranges with those of the comma-separated text, keeping
// its bounds. Each item is a number of 1 to 9 ASCII digits or two of them
// joined by '-', with optional white space around each. One malformed item
// (an empty one included, so also an empty text) leaves the list empty. An
// item that shares a page with an earlier one is left out; numbers beyond a
// bound become the bound; 7-3 is read as 3-7; a range on page 0 (only
// possible with a lowest page of 0) is left out.
void parsePageRanges(PageRangeList& list, const std::wstring& text);

// "5" for a single page, "1-3" otherwise.
[[nodiscard]] std::wstring formatPageRange(const PageRange& range);

// The ranges in list order joined by ", "; empty text for no ranges.
[[nodiscard]] std::wstring formatPageRanges(const PageRangeList& list);

// The text parsed within the bounds and written back: "5, 1-3" gives
// "1-3, 5"; a text with a malformed item gives empty text.
[[nodiscard]] std::wstring normalizePageRanges(const std::wstring& text, std::uint32_t lowestPage,
                                               std::uint32_t highestPage);

// Whether some page lies in a range of both lists. Both must be sorted by
// first page without overlaps inside either one, as parsed and merged lists
// are.
[[nodiscard]] bool pageRangesOverlap(const PageRangeList& a, const PageRangeList& b);

// Makes `into` hold every page of both lists, sorted, with ranges that
// overlap or touch (3 then 4) joined into one. The bounds of `into` stay.
// Meant for lists that share no page, but gives the union for any two.
void mergePageRanges(PageRangeList& into, const PageRangeList& other);

}  // namespace storage
