/*
 * Builds a fresh grid workbook and fills its first sheet from a PointTable: the titles go into row
 * 1, then each table row follows, and each cell's text decides whether it becomes an integer, a
 * decimal with a matching format, framed text or an empty framed cell. The longest text seen in
 * each column sets that column's width at the end.
 */
#include "PointTableWorkbook.h"
#include "ReportTemplates.h"
#include "XlsxWorkbook.h"
#include <algorithm>
#include <charconv>

namespace {

// The number of decimals of a plain decimal number text; -1 when the text is no such number.
int PlainDecimals(const std::string& t) {
    // Examples: "-12.50" skips the sign, finds 2 integer digits and the fraction "50", and returns
    // 2. "007" returns -1 because of the leading zero, "1." returns -1 because the fraction is
    // empty, and "" returns -1 because there are no digits.
    size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0;
    const size_t intStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    const size_t intDigits = i - intStart;
    // Allowing at most 15 integer digits keeps an integer text within long long and within the
    // integers a double holds exactly.
    if (intDigits == 0 || intDigits > 15 || (intDigits > 1 && t[intStart] == '0')) return -1;
    if (i == t.size()) return 0;
    if (t[i] != '.') return -1;
    const size_t fracStart = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i != t.size() || i == fracStart) return -1;
    return static_cast<int>(i - fracStart);
}

// Characters a bold column title needs beyond its own count to stand whole in its column.
constexpr size_t kTitleMargin = 3;

size_t CharacterCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Writes the table into the first sheet of the workbook, starting at row 1.
void FillPointTableSheet(XlsxWorkbook& book, const PointTable& table) {
    // Every column starts at a width of 8 characters.
    std::vector<size_t> longest(table.titles.size(), 8);
    for (size_t c = 0; c < table.titles.size(); ++c) {
        book.SetText(1, static_cast<int>(c + 1), table.titles[c], kReportStyleHeader);
        // Example: "Nokta Adı" is 9 characters, plus the margin of 3, giving 12.
        longest[c] = std::max(longest[c], CharacterCount(table.titles[c]) + kTitleMargin);
    }
    int row = 2;
    for (const auto& cells : table.rows) {
        for (size_t c = 0; c < table.titles.size(); ++c) {
            const int column = static_cast<int>(c + 1);
            if (c >= cells.size()) {
                book.SetStyle(row, column, kReportStyleCell);  // a short row still gets its frame
                continue;
            }
            const std::string& text = cells[c];
            const int decimals = PlainDecimals(text);
            if (decimals == 0) {
                long long v = 0;
                // The from_chars result is not checked because PlainDecimals has already accepted
                // the whole text as digits.
                std::from_chars(text.data(), text.data() + text.size(), v);
                book.SetInteger(row, column, v, kReportStyleCell);
            } else if (decimals > 0) {
                double v = 0;
                std::from_chars(text.data(), text.data() + text.size(), v);
                // Only 3 or 6 decimals get a fixed number format; "1.25" is written with the
                // General cell style.
                const int style = decimals == 3   ? kReportStyleMetres
                                  : decimals == 6 ? kReportStyleDegrees
                                                  : kReportStyleCell;
                book.SetDouble(row, column, v, style);
            } else if (!text.empty()) {
                book.SetText(row, column, text, kReportStyleCell);
            } else {
                book.SetStyle(row, column, kReportStyleCell);
            }
            // The byte size is never smaller than the character count, so the UTF-8 count is taken
            // only when the byte size could raise the width; the +1 is a margin.
            if (text.size() + 1 > longest[c]) longest[c] = std::max(longest[c], CharacterCount(text) + 1);
        }
        ++row;
    }
    for (size_t c = 0; c < longest.size(); ++c)
        book.SetColumnWidth(static_cast<int>(c + 1), static_cast<double>(std::min<size_t>(longest[c], 60)));
}

}  // namespace

bool WritePointTableWorkbook(const std::string& path, const PointTable& table, std::string& error) {
    XlsxWorkbook book;
    if (!OpenGridWorkbook(book, error)) return false;
    FillPointTableSheet(book, table);
    return book.SaveAs(path, error);
}
