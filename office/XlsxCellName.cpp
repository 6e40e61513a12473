/*
 * Converts between A1 cell names and 1-based row and column numbers within the sheet limits, and
 * parses the plain decimal numbers a workbook writes. Each function refuses a value outside the
 * sheet rather than clamping it.
 */
#include "XlsxCellName.h"

std::string XlsxColumnName(int column) {
    if (column < 1 || column > kXlsxMaxColumns) return {};
    std::string letters;
    while (column > 0) {
        // Bijective base 26: subtracting 1 first makes Z (26) a digit rather than a carry. Column
        // 28 gives rest 1 ("B") and leaves 1, which gives rest 0 ("A"), so the name is "AB".
        const int rest = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

std::string XlsxCellName(int row, int column) {
    if (row < 1 || row > kXlsxMaxRows) return {};
    std::string name = XlsxColumnName(column);
    if (name.empty()) return {};
    return name + std::to_string(row);
}

bool ParseXlsxCellName(std::string_view name, int& row, int& column) {
    size_t i = 0;
    if (i < name.size() && name[i] == '$') ++i;
    long long c = 0;
    const size_t lettersStart = i;
    for (; i < name.size(); ++i) {
        char ch = name[i];
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') break;
        c = c * 26 + (ch - 'A' + 1);
        // Checked after each letter, so a long run of letters cannot overflow c; "XFE" is 16385
        // and fails here.
        if (c > kXlsxMaxColumns) return false;
    }
    if (i == lettersStart) return false;
    if (i < name.size() && name[i] == '$') ++i;
    long long r = 0;
    const size_t digitsStart = i;
    for (; i < name.size(); ++i) {
        const char ch = name[i];
        if (ch < '0' || ch > '9') return false;
        r = r * 10 + (ch - '0');
        if (r > kXlsxMaxRows) return false;
    }
    // A name without digits and row 0 ("A0") are refused; a "$" after the digits already failed as
    // a non-digit.
    if (i == digitsStart || r < 1) return false;
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
}

bool ParseXlsxWholeNumber(std::string_view text, unsigned long long max, unsigned long long& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    unsigned long long v = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return false;
        const unsigned digit = static_cast<unsigned>(ch - '0');
        // The two checks keep v*10+digit within max without overflow: with max 300, v=30 passes,
        // and 300 followed by digit 1 fails because 1 > 300-300.
        if (v > max / 10) return false;
        v *= 10;
        if (digit > max - v) return false;
        v += digit;
    }
    value = v;
    return true;
}
