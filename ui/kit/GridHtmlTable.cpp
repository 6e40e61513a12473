/*
 * Writes chosen grid rows as one HTML document holding a single bordered table, ending lines with
 * CRLF. A header row holds the visible column titles, then each requested row follows with its
 * escaped cell texts. Colours are written several ways at once (style, bgcolor, font) so that
 * different spreadsheet imports each find one.
 */
#include "GridHtmlTable.h"
#include "CGridCtrl.h"

namespace {

void AppendEscaped(QString& out, const QString& text) {
    // An empty cell gets a non-breaking space, so the cell still holds content.
    if (text.isEmpty()) {
        out += QStringLiteral("&nbsp;");
        return;
    }
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        // Carriage returns are dropped and line feeds become breaks, so "a\r\nb" gives "a<br>b"
        // with a single break.
        case u'\r': break;
        case u'\n': out += QStringLiteral("<br>"); break;
        default: out += c;
        }
    }
}

// QColor names colours as "#rrggbb"; upper-casing gives, for example, "#FF0000".
QString Hex(uint32_t colorRef) { return ColorFromColorRef(colorRef).name(QColor::HexRgb).toUpper(); }

// The opening tag of a cell. Its colours are in a style attribute, which spreadsheets that read CSS take,
// and once more as the bgcolor attribute, which LibreOffice Calc's HTML import reads instead.
QString CellStart(const CGridCtrl& grid, int row, int column) {
    QString style;
    const auto text = grid.CellTextColor(row, column);
    // The background comes from the row, so every cell of a row shares it, while the text colour
    // is per cell; an empty value writes no attribute.
    const auto background = grid.RowColor(row);
    if (text) style += QStringLiteral("color:") + Hex(*text) + u';';
    if (background) style += QStringLiteral("background-color:") + Hex(*background) + u';';
    QString tag = QStringLiteral("<td");
    if (!style.isEmpty()) tag += QStringLiteral(" style=\"") + style + u'"';
    if (background) tag += QStringLiteral(" bgcolor=\"") + Hex(*background) + u'"';
    return tag + u'>';
}

}  // namespace

QString GridHtmlTable(const CGridCtrl& grid, const std::vector<int>& rows) {
    const std::vector<int> columns = grid.VisibleColumns(true);
    QString html = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n"
                                  "<body>\r\n<table border=\"1\">\r\n<tr>");
    for (int c : columns) {
        html += QStringLiteral("<th>");
        AppendEscaped(html, grid.ColumnTitle(c));
        html += QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>\r\n");
    for (int r : rows) {
        // Row indices outside the grid are skipped silently; the others keep the given order, and
        // a repeated index writes its row again.
        if (r < 0 || r >= grid.GetRowCount()) continue;
        html += QStringLiteral("<tr>");
        for (int c : columns) {
            html += CellStart(grid, r, c);
            // The text colour once more as a font element, for the same import.
            const auto colour = grid.CellTextColor(r, c);
            if (colour) html += QStringLiteral("<font color=\"") + Hex(*colour) + QStringLiteral("\">");
            AppendEscaped(html, grid.CellText(r, c));
            if (colour) html += QStringLiteral("</font>");
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\r\n");
    }
    html += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return html;
}
