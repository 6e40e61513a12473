/*
 * Paints a fixed picture of a worksheet: a grey band of column letters A to G across the top, row
 * numbers 1 to 5 down the left, light grey grid lines, and the rows of kCells in black. Column
 * widths are kWidths scaled to the widget's width and rows divide its height evenly, so the
 * picture fills whatever size the dialog gives it.
 */
#include "CLocExampleSheet.h"
#include <QPainter>

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 5;
// Relative widths of the row-number column and columns A to G.
constexpr double kWidths[kColumns + 1] = {0.45, 1.45, 1.45, 1.6, 1.05, 1.45, 1.6, 1.2};

// Row 0 is the title, rows 1 and 2 are headers and rows 3 and 4 are sample points; an empty string
// leaves the cell blank.
const char* const kCells[kRows][kColumns] = {
    {"ÖRNEK VERİ TİPİ", "", "", "", "", "", ""},
    {"", "ITRF", "", "Elipsoit", "ED50", "", "Ortometrik"},
    {"NOKTA NO", "Y", "X", "H_elips", "Y", "X", "H_Ort."},
    {"N1", "458123.456", "4412345.678", "85.123", "458345.120", "4412150.330", "58.210"},
    {"N2", "459010.020", "4413001.500", "91.870", "459231.700", "4412806.150", "64.955"},
};

} // namespace

CLocExampleSheet::CLocExampleSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CLocExampleSheet"));
}

void CLocExampleSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Shrinking by one pixel keeps the last grid lines, drawn at area.right() and area.bottom(),
    // inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0, 0, -1, -1);
    p.fillRect(area, Qt::white);
    double total = 0;
    for (double w : kWidths) total += w;
    const double rowHeight = area.height() / (kRows + 1);
    double xs[kColumns + 2];
    xs[0] = area.left();
    // xs holds nine edges: xs[0] is the left side, xs[1] ends the number column and xs[c + 2] ends
    // column c. The widths sum to 10.25, so the number column takes 0.45 / 10.25, about 4.4% of
    // the width, and the last edge lands on area.right().
    for (int c = 0; c <= kColumns; ++c) xs[c + 1] = xs[c] + area.width() * kWidths[c] / total;

    QFont font = p.font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    p.setFont(font);
    const QColor headerFill(0xE8, 0xE8, 0xE8);
    // Column letters and row numbers, as a spreadsheet shows them.
    p.fillRect(QRectF(area.left(), area.top(), area.width(), rowHeight), headerFill);
    p.fillRect(QRectF(area.left(), area.top(), xs[1] - xs[0], area.height()), headerFill);
    p.setPen(Qt::darkGray);
    for (int c = 0; c < kColumns; ++c)
        p.drawText(QRectF(xs[c + 1], area.top(), xs[c + 2] - xs[c + 1], rowHeight), Qt::AlignCenter,
                   QString(QChar('A' + c)));
    for (int r = 0; r < kRows; ++r)
        p.drawText(QRectF(xs[0], area.top() + (r + 1) * rowHeight, xs[1] - xs[0], rowHeight), Qt::AlignCenter,
                   QString::number(r + 1));
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int r = 0; r <= kRows + 1; ++r)
        p.drawLine(QPointF(area.left(), area.top() + r * rowHeight), QPointF(area.right(), area.top() + r * rowHeight));
    for (int c = 0; c <= kColumns + 1; ++c) p.drawLine(QPointF(xs[c], area.top()), QPointF(xs[c], area.bottom()));

    p.setPen(Qt::black);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QString text = QString::fromUtf8(kCells[r][c]);
            if (text.isEmpty()) continue;
            QFont cellFont = font;
            // Rows 0 to 2 (the title and both header rows) are bold, while the point rows are
            // plain.
            cellFont.setBold(r < 3);
            p.setFont(cellFont);
            // The title and the two-column labels run over their neighbours.
            const bool wide = r < 2;
            // In the first two rows the text box runs to the sheet's right edge instead of the
            // cell's, so the title and the group labels are not clipped.
            const double right = wide ? area.right() : xs[c + 2];
            const QRectF cell(xs[c + 1] + 2, area.top() + (r + 1) * rowHeight, right - xs[c + 1] - 4, rowHeight);
            // Point values (rows 3 and 4, past the name column) align right like numbers in a
            // spreadsheet; the 2-pixel insets keep text off the grid lines.
            p.drawText(cell, Qt::AlignVCenter | (r >= 3 && c > 0 ? Qt::AlignRight : Qt::AlignLeft), text);
        }
    }
}
