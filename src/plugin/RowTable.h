#pragma once
// An in-memory table of text cells: named columns and an ordered list of
// rows, each keyed by its first cell. The plug-in object keeps its overlay
// entries in one, one row per entry keyed by the entry name.
//
// Callers give and get plain cell texts; the table holds them in the escaped
// row-text form (plugin/RowText.h) and compares keys in that form. Every row
// has as many cells as there are columns, keys are unique and never empty,
// and rows keep the order in which they were added.
//
// A change the table refuses returns -1 or false and leaves the table as it
// was; nothing is reported beyond that result.

#include "plugin/RowText.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace plugin {

class RowTable {
public:
    // The most rows a table holds: indexes 0 to 32767, so that every index
    // fits the 16-bit results below and no accepted row is reported as -1.
    // Lists that feed a table need read no further than this.
    static constexpr std::size_t kMaxRows = 32768;

    explicit RowTable(std::vector<std::wstring> columnNames);
    virtual ~RowTable() = default;

    // Marks a column whose cells are page selections ("1-3, 5"): from then
    // on no two rows may claim one page in it, except that neighbouring rows
    // with the very same text count once. A name already marked is ignored.
    virtual void addPageRangeColumn(const std::wstring& column);

    // Appends a row; gives its index, or -1 when the cell count does not
    // match the columns, the first cell is empty or already some row's key,
    // the table is full, or its page selections collide with another row's.
    // Throws std::runtime_error "Error : Empty row info" for an empty cell
    // list in a table without columns.
    std::int16_t addRow(const RowCells& cells);

    // Replaces the cells of the row with this key, which takes the first of
    // the new cells as its key and keeps its place; gives its index, or -1
    // when there is no such row, the new key belongs to another row, or for
    // the reasons addRow gives. Throws as addRow does.
    std::int16_t updateRow(const std::wstring& key, const RowCells& cells);

    // False when the table holds no more than its kept rows, or for an empty
    // key; true otherwise, also when no row has the key.
    bool removeRow(const std::wstring& key);

    [[nodiscard]] std::vector<std::wstring> getColumnNames() const;
    [[nodiscard]] std::vector<RowCells> getRows() const;
    // Empty when there is no such row.
    [[nodiscard]] RowCells getRow(const std::wstring& key) const;
    // Empty text when the column or the row is missing.
    [[nodiscard]] std::wstring getCell(const std::wstring& column, const std::wstring& key) const;
    [[nodiscard]] std::vector<std::wstring> getRowKeys() const;
    // The column's cells in row order, each run of equal neighbouring values
    // given once; empty for a column the table does not have.
    [[nodiscard]] std::vector<std::wstring> getColumnValues(const std::wstring& column) const;

    // Takes the column names from the column definition text when the table
    // has none. Tables are made with their names, so this changes nothing in
    // them.
    void parseColumnDefinition();

    // Whether no two rows claim one page in any page-range column.
    [[nodiscard]] bool checkPageRanges() const;

    // Rows can be removed only while the table holds more than this many;
    // callers that copy rows into a table clear it first only when this is 0.
    [[nodiscard]] std::uint32_t keptRows() const noexcept { return keptRows_; }

private:
    struct Row {
        std::wstring key;  // escaped, equal to cells[0]
        RowCells cells;    // escaped
    };

    [[nodiscard]] std::vector<Row>::const_iterator findRow(const std::wstring& escapedKey) const;
    [[nodiscard]] std::int16_t indexOf(std::vector<Row>::const_iterator row) const;

    std::wstring columnDefinition_;  // a row text of column names
    std::vector<std::wstring> columnNames_;
    std::set<std::wstring> pageRangeColumns_;
    std::vector<Row> rows_;
    std::uint32_t maxRows_ = 4294967295u;
    std::uint32_t keptRows_ = 0;
};

}  // namespace plugin
