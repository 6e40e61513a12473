/*
 * Builds a modeless find dialog over one grid and searches the grid's cells for a text. The
 * constructor lays out the text field, the case option, the up/down choice and the buttons. The
 * find button stays disabled until the field holds text, and as the default button it also answers
 * Enter. FindNext treats the visible cells, in visual column order, as one ring of row-by-column
 * positions. It remembers its last hit, so a repeated search moves on from it while that hit's row
 * is still the grid's current row.
 */
#include "CGridFindDialog.h"
#include "CGridCtrl.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CGridFindDialog::CGridFindDialog(CGridCtrl& grid, QWidget* parent) : QDialog(parent), m_grid(&grid) {
    setWindowTitle(QString::fromUtf8("Bul"));
    setObjectName(QStringLiteral("GridFindDialog"));
    setModal(false);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QString::fromUtf8("Aranan:"), this));
    m_pText = new QLineEdit(this);
    m_pText->setMinimumWidth(180);
    line->addWidget(m_pText);
    left->addLayout(line);
    auto* options = new QHBoxLayout;
    m_pCase = new QCheckBox(QString::fromUtf8("Büyük/küçük harf duyarlı"), this);
    options->addWidget(m_pCase);
    auto* direction = new QGroupBox(QString::fromUtf8("Yön"), this);
    auto* dl = new QHBoxLayout(direction);
    m_pUp = new QRadioButton(QString::fromUtf8("Yukarı"), direction);
    m_pDown = new QRadioButton(QString::fromUtf8("Aşağı"), direction);
    m_pDown->setChecked(true);
    dl->addWidget(m_pUp);
    dl->addWidget(m_pDown);
    options->addWidget(direction);
    left->addLayout(options);
    outer->addLayout(left);
    auto* buttons = new QVBoxLayout;
    m_pFind = new QPushButton(QString::fromUtf8("Sonrakini Bul"), this);
    m_pFind->setDefault(true);
    auto* close = new QPushButton(QString::fromUtf8("Kapat"), this);
    buttons->addWidget(m_pFind);
    buttons->addWidget(close);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(m_pFind, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pText, &QLineEdit::textChanged, this, [this](const QString& t) { m_pFind->setEnabled(!t.isEmpty()); });
    m_pFind->setEnabled(false);
}

bool CGridFindDialog::FindNext() {
    CGridCtrl* grid = m_grid;
    const QString text = m_pText->text();
    // The grid is held through a QPointer, so a grid destroyed while the dialog is open reads as
    // null here and the search does nothing.
    if (!grid || text.isEmpty()) return false;
    const int rows = grid->GetRowCount();
    const std::vector<int> columns = grid->VisibleColumns(true);
    if (rows == 0 || columns.empty()) {
        if (notFound) notFound(text);
        return false;
    }
    const Qt::CaseSensitivity cs = m_pCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool up = m_pUp->isChecked();
    const int cells = rows * static_cast<int>(columns.size());
    // The position after the last hit (or the current row), walking in visual column order.
    int start = -1;
    const int current = grid->CurrentRow();
    // The last hit counts only while its row is still current; once the user moves the selection,
    // the search starts from the new current row instead.
    if (m_lastRow == current && m_lastRow >= 0) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == m_lastColumn) start = m_lastRow * static_cast<int>(columns.size()) + static_cast<int>(i);
    } else if (current >= 0) {
        // Down begins at the current row's first cell, up at the previous row's last cell. With 3
        // visible columns and row 2 current, down gives start 5, and its first step lands on
        // position 6, which is row 2, column 0. Up gives start 6, and its first step lands on 5,
        // which is row 1's last column. With no current row, a down search begins at position 0.
        start = up ? current * static_cast<int>(columns.size()) : current * static_cast<int>(columns.size()) - 1;
    }
    // Steps 1 through cells visit each position once, with the start itself last, so a text found
    // only once is found again on the next search.
    for (int step = 1; step <= cells; ++step) {
        int pos = up ? start - step : start + step;
        // Wraps both ways: with 6 cells, -1 becomes 5 and 6 becomes 0.
        pos = ((pos % cells) + cells) % cells;
        const int row = pos / static_cast<int>(columns.size());
        const int column = columns[static_cast<size_t>(pos % static_cast<int>(columns.size()))];
        if (grid->CellText(row, column).contains(text, cs)) {
            // Selecting the row makes it current, which keeps the last-hit check true for the next
            // search.
            grid->SelectSingleRow(row);
            grid->scrollTo(grid->Model().index(row, column));
            m_lastRow = row;
            m_lastColumn = column;
            return true;
        }
    }
    if (notFound) notFound(text);
    return false;
}
