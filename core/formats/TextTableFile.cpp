/*
 * Lays a PointTable out as fixed-width text, converting each cell to code page 1254 before padding
 * it, and passes the bytes to WriteFileStaged.
 */
#include "TextTableFile.h"
#include "StagedFile.h"
#include "TextCodec.h"

namespace {

constexpr size_t kCellWidth = 15;

void AppendCell(std::string& line, const std::string& utf8) {
    const std::string cell = EncodeCp1254(utf8);  // one byte per character
    line += cell;
    // Example: a 4-byte cell gets 11 blanks, and a 20-byte cell gets 1.
    line.append(cell.size() < kCellWidth ? kCellWidth - cell.size() : 1, ' ');
}

}  // namespace

std::string TextTableText(const PointTable& table) {
    std::string text;
    if (table.rows.empty()) return text;
    for (const std::string& title : table.titles) AppendCell(text, title);
    text += "\r\n\r\n";
    for (const auto& row : table.rows) {
        // Short rows are padded with empty cells, and texts beyond the title count are dropped.
        for (size_t c = 0; c < table.titles.size(); ++c) AppendCell(text, c < row.size() ? row[c] : std::string());
        text += "\r\n";
    }
    return text;
}

bool WriteTextTableFile(const std::string& path, const PointTable& table, std::string& error) {
    return WriteFileStaged(path, TextTableText(table), error);
}
