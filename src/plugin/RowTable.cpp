/*
 * Keeps rows of text cells in order, each row found by its first cell. Keys and cells are held
 * escaped: callers pass and receive plain text, and every lookup escapes the key first. Adding and
 * updating put the new row into the table, test the page-range columns over the whole table, and
 * take the change back if the test fails or throws. The three calls that change rows first fill in
 * missing column names from the column definition; the const readers do not, so until then they
 * may find no columns.
 */
#include "plugin/RowTable.h"

#include "storage/PageRangeList.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace plugin {

namespace {

// One row more and the index of an accepted row would wrap round to a
// negative value, the last one of them to -1.
static_assert(RowTable::kMaxRows == static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) + 1);

// The bounds within which page-range cells are read.
constexpr std::uint32_t kLowestPage = 1;
constexpr std::uint32_t kHighestPage = 999999999;

RowCells escapeCells(const RowCells& cells)
{
    RowCells escaped;
    escaped.reserve(cells.size());
    for (const std::wstring& cell : cells) {
        escaped.push_back(escapeRowCell(cell));
    }
    return escaped;
}

RowCells unescapeCells(const RowCells& cells)
{
    RowCells plain;
    plain.reserve(cells.size());
    for (const std::wstring& cell : cells) {
        plain.push_back(unescapeRowCell(cell));
    }
    return plain;
}

// Reached only when the table has no columns: the size comparison before each call lets an empty
// row through in no other case.
[[noreturn]] void throwEmptyRow()
{
    throw std::runtime_error("Error : Empty row info");
}

}  // namespace

RowTable::RowTable(std::vector<std::wstring> columnNames) : columnNames_(std::move(columnNames)) {}

// Rows already present are not tested here; the next add or update does that. A name that matches
// no column yields no values and so restricts nothing.
void RowTable::addPageRangeColumn(const std::wstring& column)
{
    pageRangeColumns_.insert(column);
}

std::int16_t RowTable::addRow(const RowCells& cells)
{
    parseColumnDefinition();
    if (rows_.size() >= maxRows_ || rows_.size() >= kMaxRows || cells.size() != columnNames_.size()) {
        return -1;
    }
    if (cells.empty()) {
        throwEmptyRow();
    }
    Row row{escapeRowCell(cells.front()), escapeCells(cells)};
    if (cells.front().empty() || findRow(row.key) != rows_.end()) {
        return -1;
    }

    // The check reads rows_ itself, so the row has to be in the table before it can be tested.
    rows_.push_back(std::move(row));
    bool accepted = false;
    try {
        accepted = checkPageRanges();
    } catch (...) {
        rows_.pop_back();
        throw;
    }
    if (!accepted) {
        rows_.pop_back();
        return -1;
    }
    return indexOf(rows_.end() - 1);
}

std::int16_t RowTable::updateRow(const std::wstring& key, const RowCells& cells)
{
    parseColumnDefinition();
    if (cells.size() != columnNames_.size() || key.empty()) {
        return -1;
    }
    if (cells.empty()) {
        throwEmptyRow();
    }
    if (cells.front().empty()) {
        return -1;
    }
    const auto old = findRow(escapeRowCell(key));
    Row replacement{escapeRowCell(cells.front()), escapeCells(cells)};
    const auto other = findRow(replacement.key);
    // Finding the row itself under the new key is fine. With rows A and B, A may become A or C,
    // but not B.
    if (old == rows_.end() || (other != rows_.end() && other != old)) {
        return -1;
    }

    // After the swap `replacement` holds the row as it was, to put back.
    Row& target = rows_[static_cast<std::size_t>(old - rows_.begin())];
    // Swapping in place keeps the row's position and leaves `old` valid for the index returned
    // below.
    std::swap(target, replacement);
    bool accepted = false;
    try {
        accepted = checkPageRanges();
    } catch (...) {
        std::swap(target, replacement);
        throw;
    }
    if (!accepted) {
        std::swap(target, replacement);
        return -1;
    }
    return indexOf(old);
}

// True also when no row has the key; false means an empty key or a table already down to
// keptRows_. That limit is a count, not a set of protected rows: with a limit of 2, any one of
// three rows can go, then none.
bool RowTable::removeRow(const std::wstring& key)
{
    parseColumnDefinition();
    if (rows_.size() <= keptRows_ || key.empty()) {
        return false;
    }
    const auto row = findRow(escapeRowCell(key));
    if (row != rows_.end()) {
        rows_.erase(row);
    }
    return true;
}

std::vector<std::wstring> RowTable::getColumnNames() const
{
    return columnNames_;
}

std::vector<RowCells> RowTable::getRows() const
{
    std::vector<RowCells> rows;
    rows.reserve(rows_.size());
    for (const Row& row : rows_) {
        rows.push_back(unescapeCells(row.cells));
    }
    return rows;
}

RowCells RowTable::getRow(const std::wstring& key) const
{
    const auto row = findRow(escapeRowCell(key));
    return row == rows_.end() ? RowCells{} : unescapeCells(row->cells);
}

// An unknown column, an unknown key and an empty cell all give empty text.
std::wstring RowTable::getCell(const std::wstring& column, const std::wstring& key) const
{
    const auto name = std::find(columnNames_.begin(), columnNames_.end(), column);
    const auto row = findRow(escapeRowCell(key));
    if (name == columnNames_.end() || row == rows_.end()) {
        return {};
    }
    return unescapeRowCell(row->cells.at(static_cast<std::size_t>(name - columnNames_.begin())));
}

std::vector<std::wstring> RowTable::getRowKeys() const
{
    std::vector<std::wstring> keys;
    keys.reserve(rows_.size());
    for (const Row& row : rows_) {
        keys.push_back(unescapeRowCell(row.key));
    }
    return keys;
}

std::vector<std::wstring> RowTable::getColumnValues(const std::wstring& column) const
{
    std::vector<std::wstring> values;
    const auto name = std::find(columnNames_.begin(), columnNames_.end(), column);
    if (name == columnNames_.end()) {
        return values;
    }
    const auto i = static_cast<std::size_t>(name - columnNames_.begin());
    for (const Row& row : rows_) {
        if (row.cells.size() <= i) {
            continue;
        }
        std::wstring value = unescapeRowCell(row.cells[i]);
        // Only neighbours are folded: a, a, b, a gives a, b, a.
        if (values.empty() || values.back() != value) {
            values.push_back(std::move(value));
        }
    }
    return values;
}

// Names already present win, so a later change of the definition has no effect. "name:pages;rest"
// gives the columns name and pages.
void RowTable::parseColumnDefinition()
{
    if (columnNames_.empty()) {
        columnNames_ = storage::splitText(storage::truncateAtAnyOf(columnDefinition_, L";"), L":", true);
    }
}

bool RowTable::checkPageRanges() const
{
    for (const std::wstring& column : pageRangeColumns_) {
        // Claimed pages start afresh for each column, so ranges may overlap across columns but not
        // within one. Neighbouring rows with identical text arrive as one value and do not clash.
        storage::PageRangeList claimed{{}, kLowestPage, kHighestPage};
        for (const std::wstring& value : getColumnValues(column)) {
            storage::PageRangeList ranges{{}, kLowestPage, kHighestPage};
            storage::parsePageRanges(ranges, value);
            if (storage::pageRangesOverlap(claimed, ranges)) {
                return false;
            }
            storage::mergePageRanges(claimed, ranges);
        }
    }
    return true;
}

// Expects an escaped key and compares it exactly, case included.
std::vector<RowTable::Row>::const_iterator RowTable::findRow(const std::wstring& escapedKey) const
{
    return std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.key == escapedKey; });
}

std::int16_t RowTable::indexOf(std::vector<Row>::const_iterator row) const
{
    // Never more than kMaxRows rows, so the index fits.
    return static_cast<std::int16_t>(row - rows_.begin());
}

}  // namespace plugin
