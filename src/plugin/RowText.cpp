/*
 * Turns plain cells into row text and back: a list text is cut into rows, each row into cells, and
 * escapes are undone last, cell by cell.
 */
#include "plugin/RowText.h"

#include "storage/TextUtils.h"

namespace plugin {

std::wstring escapeRowCell(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L':':
            escaped += L"\\c";
            break;
        case L';':
            escaped += L"\\r";
            break;
        case L'\\':
            escaped += L"\\\\";
            break;
        default:
            escaped.push_back(c);
            break;
        }
    }
    return escaped;
}

std::wstring unescapeRowCell(const std::wstring& text)
{
    std::wstring plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\') {
            plain.push_back(text[i]);
            continue;
        }
        // Steps onto the character after the '\' so that the two are consumed as one pair. The
        // three characters \\c thus become \c and not a '\' followed by ':'.
        if (++i == text.size()) {
            break;
        }
        switch (text[i]) {
        case L'\\':
            plain.push_back(L'\\');
            break;
        case L'c':
            plain.push_back(L':');
            break;
        case L'r':
            plain.push_back(L';');
            break;
        default:
            break;
        }
    }
    return plain;
}

RowCells parseRowText(const std::wstring& text)
{
    // The split must come before unescaping, while a raw ':' can only be a separator: "a\cb:c;"
    // gives "a:b" and "c". Without a ';' rfind returns npos and the whole text is kept.
    RowCells cells = storage::splitText(text.substr(0, text.rfind(L';')), L":", false);
    for (std::wstring& cell : cells) {
        cell = unescapeRowCell(cell);
    }
    return cells;
}

std::vector<RowCells> parseRowListText(const std::wstring& text)
{
    std::vector<RowCells> rows;
    for (const std::wstring& rowText : storage::splitText(text, L";", true)) {
        rows.push_back(parseRowText(rowText));
    }
    return rows;
}

}  // namespace plugin
