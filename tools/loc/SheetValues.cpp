#include "SheetValues.h"
#include <algorithm>
#include <cctype>

void SheetValues::Set(int row, int col, SheetCell cell) {
    if (row < 0 || col < 0) return;
    if (static_cast<size_t>(row) >= m_rows.size()) m_rows.resize(static_cast<size_t>(row) + 1);
    std::vector<SheetCell>& r = m_rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= r.size()) r.resize(static_cast<size_t>(col) + 1);
    r[static_cast<size_t>(col)] = std::move(cell);
}

const SheetCell& SheetValues::At(int row, int col) const {
    static const SheetCell empty;
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= m_rows.size()) return empty;
    const std::vector<SheetCell>& r = m_rows[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < r.size() ? r[static_cast<size_t>(col)] : empty;
}

std::string SheetCellName(int row, int col) {
    std::string letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

bool ReadFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    std::string ext;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".xls") return ReadXlsFirstSheet(path, columns, values, error);
    if (ext == ".xlsx") return ReadXlsxFirstSheet(path, columns, values, error);
    error = "yalnızca Excel dosyaları (*.xls, *.xlsx) okunabilir";
    return false;
}
