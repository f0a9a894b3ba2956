#pragma once
// The row text format of table cells: cells joined by ':' and each row closed
// by ';', with ':' written "\c", ';' written "\r" and '\' written "\\" inside
// a cell. A row table keeps its cells escaped this way; setting texts of the
// host's table items come in this format.

#include <string>
#include <vector>

namespace plugin {

using RowCells = std::vector<std::wstring>;

[[nodiscard]] std::wstring escapeRowCell(const std::wstring& text);

// The inverse of escapeRowCell. A '\' before any character other than '\',
// 'c' or 'r' is dropped together with that character; a '\' at the end is
// dropped.
[[nodiscard]] std::wstring unescapeRowCell(const std::wstring& text);

// The cells of one row text, unescaped. Whatever follows the last ';' is
// ignored; empty cells are kept, a last one after a trailing ':' too, so an
// empty text is one empty cell.
[[nodiscard]] RowCells parseRowText(const std::wstring& text);

// The rows of a list of row texts. An empty text gives no rows; an empty row
// text between two ';' gives a row of one empty cell.
[[nodiscard]] std::vector<RowCells> parseRowListText(const std::wstring& text);

}  // namespace plugin
