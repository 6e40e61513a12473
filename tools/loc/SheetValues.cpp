/*
 * Holds sheet values in a grid of rows that grows on demand, and picks the workbook reader by file
 * extension once the path names an existing regular file.
 */
#include "SheetValues.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

// Negative indexes are dropped. Otherwise both the row list and the row grow: Set(4, 2) on an
// empty sheet makes 5 rows, gives row 4 three cells and leaves rows 0 to 3 with none.
void SheetValues::Set(int row, int col, SheetCell cell) {
    if (row < 0 || col < 0) return;
    if (static_cast<size_t>(row) >= m_rows.size()) m_rows.resize(static_cast<size_t>(row) + 1);
    std::vector<SheetCell>& r = m_rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= r.size()) r.resize(static_cast<size_t>(col) + 1);
    r[static_cast<size_t>(col)] = std::move(cell);
}

const SheetCell& SheetValues::At(int row, int col) const {
    // One shared empty cell is returned for every position not stored, so the reference stays
    // valid for the program's life.
    static const SheetCell empty;
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= m_rows.size()) return empty;
    const std::vector<SheetCell>& r = m_rows[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < r.size() ? r[static_cast<size_t>(col)] : empty;
}

bool ReadFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    std::string ext;
    // The extension is taken only from the last path component, so a dot before the last slash, as
    // in "a.b/file", gives none.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != ".xls" && ext != ".xlsx") {
        error = "yalnızca Excel dosyaları (*.xls, *.xlsx) okunabilir";
        return false;
    }
    if (std::error_code ec; !std::filesystem::is_regular_file(path, ec)) {
        // The reason comes from standard errno texts: an existing path that is not a regular file
        // reads as a directory, and anything else reads as missing.
        error = std::filesystem::exists(path, ec) ? std::strerror(EISDIR) : std::strerror(ENOENT);
        return false;
    }
    if (ext == ".xls") return ReadXlsFirstSheetValues(path, columns, values, error);
    return ReadXlsxFirstSheetValues(path, columns, values, error);
}
