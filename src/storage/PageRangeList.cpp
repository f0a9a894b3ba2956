// Reading, writing and joining page selections. Out of memory is the only
// exception; the list given in stays as it was then.

#include "storage/PageRangeList.h"

#include "storage/TextUtils.h"

#include <boost/xpressive/xpressive.hpp>

#include <algorithm>
#include <iterator>
#include <map>

namespace storage {

namespace {

namespace xp = boost::xpressive;

// One item: a number, or two numbers joined by '-'. Digits are spelt [0-9]
// and not \d: the regex traits count several hundred other characters as
// digits (superscripts, full-width and Arabic-Indic digits), which do not
// read as page numbers. Nine digits at most keep every number below 2^32.
const xp::wsregex& itemPattern()
{
    static const xp::wsregex pattern =
        xp::wsregex::compile(L"^\\s*([0-9]{1,9})\\s*$|(?:^\\s*([0-9]{1,9})\\s*-\\s*([0-9]{1,9}))\\s*$");
    return pattern;
}

std::uint32_t readNumber(const xp::wssub_match& digits)
{
    std::uint32_t value = 0;
    for (auto c = digits.first; c != digits.second; ++c) {
        value = value * 10 + static_cast<std::uint32_t>(*c - L'0');
    }
    return value;
}

// Applied in this order, so that inverted bounds force every number to the
// highest page rather than to either bound by chance.
std::uint32_t forceIntoBounds(std::uint32_t page, const PageRangeList& list)
{
    if (page < list.lowestPage) {
        page = list.lowestPage;
    }
    if (page > list.highestPage) {
        page = list.highestPage;
    }
    return page;
}

}  // namespace

void parsePageRanges(PageRangeList& list, const std::wstring& text)
{
    // Accepted ranges by first page: they never overlap, so the only one
    // that can share a page with a new range is the last one starting at or
    // before the new range's last page. A map keeps that check logarithmic
    // for texts with many items.
    std::map<std::uint32_t, std::uint32_t> accepted;
    xp::wsmatch match;
    for (const std::wstring& piece : splitText(text, L",", false)) {
        if (!xp::regex_match(piece, match, itemPattern())) {
            list.ranges.clear();
            return;
        }
        PageRange range;
        if (match[1].matched) {
            range.first = range.last = forceIntoBounds(readNumber(match[1]), list);
        } else {
            const std::uint32_t a = forceIntoBounds(readNumber(match[2]), list);
            const std::uint32_t b = forceIntoBounds(readNumber(match[3]), list);
            range.first = std::min(a, b);
            range.last = std::max(a, b);
        }
        if (range.first == 0) {
            continue;  // also covers last == 0, as first <= last
        }
        auto after = accepted.upper_bound(range.last);
        if (after != accepted.begin() && std::prev(after)->second >= range.first) {
            continue;
        }
        accepted.emplace_hint(after, range.first, range.last);
    }
    std::vector<PageRange> ranges;
    ranges.reserve(accepted.size());
    for (const auto& [first, last] : accepted) {
        ranges.push_back({first, last});
    }
    list.ranges.swap(ranges);
}

std::wstring formatPageRange(const PageRange& range)
{
    if (range.first == range.last) {
        return std::to_wstring(range.first);
    }
    return std::to_wstring(range.first) + L"-" + std::to_wstring(range.last);
}

std::wstring formatPageRanges(const PageRangeList& list)
{
    std::wstring text;
    for (const PageRange& range : list.ranges) {
        if (!text.empty()) {
            text += L", ";
        }
        text += formatPageRange(range);
    }
    return text;
}

std::wstring normalizePageRanges(const std::wstring& text, std::uint32_t lowestPage, std::uint32_t highestPage)
{
    PageRangeList list;
    list.lowestPage = lowestPage;
    list.highestPage = highestPage;
    parsePageRanges(list, text);
    return formatPageRanges(list);
}

bool pageRangesOverlap(const PageRangeList& a, const PageRangeList& b)
{
    auto i = a.ranges.begin();
    auto j = b.ranges.begin();
    while (i != a.ranges.end() && j != b.ranges.end()) {
        if (i->first <= j->last && j->first <= i->last) {
            return true;
        }
        // The range that ends first cannot meet anything further on in the
        // other list.
        if (i->last < j->last) {
            ++i;
        } else {
            ++j;
        }
    }
    return false;
}

void mergePageRanges(PageRangeList& into, const PageRangeList& other)
{
    std::vector<PageRange> all;
    all.reserve(into.ranges.size() + other.ranges.size());
    all.insert(all.end(), into.ranges.begin(), into.ranges.end());
    all.insert(all.end(), other.ranges.begin(), other.ranges.end());
    std::sort(all.begin(), all.end(), [](const PageRange& x, const PageRange& y) { return x.first < y.first; });

    std::vector<PageRange> joined;
    for (const PageRange& range : all) {
        // Starts inside the current range or right after it. Written
        // without last + 1, which would wrap round to 0 at page 4294967295.
        if (!joined.empty() && (range.first <= joined.back().last || range.first - joined.back().last == 1)) {
            joined.back().last = std::max(joined.back().last, range.last);
        } else {
            joined.push_back(range);
        }
    }
    into.ranges.swap(joined);
}

}  // namespace storage
