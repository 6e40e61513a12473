/*
 * Builds a grid of panes as one vertical splitter holding one horizontal splitter per row, each
 * row starting filled with placeholder widgets named "emptyPane" so every (row, column) slot
 * exists from the start. SetPane swaps a slot's widget for a new window, and pane reports only
 * real windows. SetColumnInfo only stores widths; RecalcLayout applies them to every row alike.
 * Once RecalcLayout has run, each resize repeats it.
 */
#include "CUsefulSplitterWnd.h"
#include <QSplitterHandle>
#include <QVBoxLayout>
#include <algorithm>

// Rows and columns are clamped to at least 1, so index m_columns - 1 in RecalcLayout is always
// valid; each column defaults to ideal 100 and minimum 10.
CUsefulSplitterWnd::CUsefulSplitterWnd(int rows, int columns, QWidget* parent)
    : QWidget(parent), m_rows(std::max(1, rows)), m_columns(std::max(1, columns)),
      m_ideal(m_columns, 100), m_minimum(m_columns, 10) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_vertical = new QSplitter(Qt::Vertical, this);
    m_vertical->setChildrenCollapsible(false);
    m_vertical->setHandleWidth(4);
    layout->addWidget(m_vertical);
    for (int r = 0; r < m_rows; ++r) {
        auto* row = new QSplitter(Qt::Horizontal, m_vertical);
        row->setChildrenCollapsible(false);
        row->setHandleWidth(4);
        for (int c = 0; c < m_columns; ++c) {
            auto* empty = new QWidget(row);
            // The name is the only mark that tells a placeholder from a window set later with
            // SetPane.
            empty->setObjectName("emptyPane");
            row->addWidget(empty);
        }
        m_vertical->addWidget(row);
        m_rowSplitters.push_back(row);
        connect(row, &QSplitter::splitterMoved, this, &CUsefulSplitterWnd::BarMoved);
    }
}

QSplitter* CUsefulSplitterWnd::Row(int row) const {
    if (row < 0 || row >= m_rows) return nullptr;
    return m_rowSplitters[row];
}

void CUsefulSplitterWnd::SetPane(int row, int column, QWidget* window) {
    QSplitter* r = Row(row);
    if (!r || !window || column < 0 || column >= m_columns) return;
    QWidget* old = r->widget(column);
    r->replaceWidget(column, window);
    // The replaced widget is deleted from the event loop, not at once; passing the window already
    // in the slot must not delete it.
    if (old && old != window) old->deleteLater();
    // The minimum width is only ever lowered to the column's minimum, so the column can shrink
    // that far.
    window->setMinimumWidth(std::min(window->minimumWidth(), m_minimum[column]));
}

QWidget* CUsefulSplitterWnd::pane(int row, int column) const {
    QSplitter* r = Row(row);
    if (!r || column < 0 || column >= m_columns) return nullptr;
    QWidget* w = r->widget(column);
    return w && w->objectName() != QLatin1String("emptyPane") ? w : nullptr;
}

void CUsefulSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
    if (column < 0 || column >= m_columns) return;
    m_ideal[column] = ideal;
    m_minimum[column] = minimum;
}

void CUsefulSplitterWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes reflow the columns only after a first explicit RecalcLayout.
    if (m_layoutRequested) RecalcLayout();
}

void CUsefulSplitterWnd::RecalcLayout() {
    m_layoutRequested = true;
    for (QSplitter* r : m_rowSplitters) {
        // The room left for the panes: with width 604, 3 columns and 4-pixel handles, 604 - 8 =
        // 596; ideals 100 and 150 leave 346 for the last column.
        const int total = std::max(0, r->width() - r->handleWidth() * (m_columns - 1));
        QList<int> sizes;
        int used = 0;
        for (int c = 0; c < m_columns - 1; ++c) {
            const int w = std::max(m_ideal[c], m_minimum[c]);
            sizes << w;
            used += w;
        }
        // The last column takes the remainder, but never less than its minimum, even when the
        // other columns already use the whole width.
        sizes << std::max(m_minimum[m_columns - 1], total - used);
        for (int c = 0; c < m_columns; ++c)
            if (QWidget* w = r->widget(c)) w->setMinimumWidth(std::min(w->minimumWidth(), m_minimum[c]));
        r->setSizes(sizes);
    }
}

std::vector<int> CUsefulSplitterWnd::ColumnWidths() const {
    std::vector<int> out;
    if (m_rowSplitters.empty()) return out;
    // Only the first row is read: RecalcLayout sizes all rows alike, but a bar dragged in one row
    // moves only that row.
    for (int s : m_rowSplitters.front()->sizes()) out.push_back(s);
    return out;
}

void CUsefulSplitterWnd::SetLock(bool locked) {
    m_locked = locked;
    for (QSplitter* r : m_rowSplitters) {
        // Starts at 1 because QSplitter never shows the handle before the first widget.
        for (int i = 1; i < r->count(); ++i) {
            QSplitterHandle* h = r->handle(i);
            h->setEnabled(!locked);
            if (locked) h->setCursor(Qt::ArrowCursor);
            else h->unsetCursor();
        }
    }
}
