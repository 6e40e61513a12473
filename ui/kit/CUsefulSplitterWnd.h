// A static splitter of fixed rows and columns whose panes are addressed as (row, column). It can be locked
// against resizing: the bars then neither move nor show the resize cursor.
#pragma once
#include <QSplitter>
#include <QWidget>
#include <vector>

class CUsefulSplitterWnd : public QWidget {
    Q_OBJECT
public:
    CUsefulSplitterWnd(int rows, int columns, QWidget* parent = nullptr);

    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    // Places a window in a pane; it replaces nothing and takes ownership.
    void SetPane(int row, int column, QWidget* window);
    // The pane's window, or nullptr.
    QWidget* pane(int row, int column) const;
    QWidget* GetPane(int row, int column) const { return pane(row, column); }

    // Ideal and minimum width of a column; applied by RecalcLayout.
    void SetColumnInfo(int column, int ideal, int minimum);
    // Lays the columns out from their ideal widths: every column but the last gets its ideal width (at
    // least its minimum), the last the rest.
    void RecalcLayout();
    // Current column widths in pixels.
    std::vector<int> ColumnWidths() const;

    void SetLock(bool locked);
    bool IsLocked() const { return m_locked; }

signals:
    // The user dragged a bar (a layout set by the program does not count).
    void BarMoved();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSplitter* Row(int row) const;

    int m_rows;
    int m_columns;
    bool m_locked = false;
    bool m_layoutRequested = false;  // a layout was asked for; it follows every resize from then on
    QSplitter* m_vertical = nullptr;
    std::vector<QSplitter*> m_rowSplitters;
    std::vector<int> m_ideal;
    std::vector<int> m_minimum;
};
