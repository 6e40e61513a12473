// The grid control of every list view: a QTableView over our own CGridModel. Whole rows are selected,
// several rows at once; each row carries the id of the object it shows. Row colours are given as Windows
// colour values 0x00BBGGRR, as the rest of the program states them. Columns show their titles whole and
// widen to their contents up to a share of the grid's width; a longer text is shown cut, with an ellipsis,
// and whole in the cell's tooltip.
#pragma once
#include "CGridModel.h"
#include <QTableView>
#include <cstdint>
#include <optional>
#include <vector>

// Row colours (0x00BBGGRR).
constexpr uint32_t kRowGreen = 0x00FF00;        // processed reference correction
constexpr uint32_t kRowRed = 0x0000FF;          // pending correction or pending zone change
constexpr uint32_t kRowWhite = 0xFFFFFF;        // after a reset or a repaint without pending change
constexpr uint32_t kRowLightYellow = 0x96FFFF;  // matched pair of a group

// Icons of the grid's icon strip.
enum GridIcon { ICON_REFERENCE = 0, ICON_ROVER = 1, ICON_JOB = 2 };

QColor ColorFromColorRef(uint32_t colorRef);
uint32_t ColorRefFromColor(const QColor& colour);

class CGridCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CGridCtrl(QWidget* parent = nullptr);

    CGridModel& Model() { return m_model; }
    const CGridModel& Model() const { return m_model; }

    // Columns.
    int InsertColumn(const QString& title, int width, Qt::Alignment alignment = Qt::AlignLeft);
    int GetColumnCount() const { return m_model.columnCount(); }
    void SetColumnTitle(int column, const QString& title);
    QString ColumnTitle(int column) const;
    void SetColumnVisible(int column, bool visible);
    bool IsColumnVisible(int column) const;
    // Lets the user drag header items to reorder columns.
    void SetHeaderReorder(bool enabled);
    void SetZoomRange(double minimum, double maximum) { m_zoomMin = minimum; m_zoomMax = maximum; }
    double ZoomMin() const { return m_zoomMin; }
    double ZoomMax() const { return m_zoomMax; }
    // Scales text, row heights, icons and column widths, and widens a column whose scaled text would not
    // fit; the scale is kept within the zoom range (a grid without a range stays at 1).
    void SetScale(double scale);
    double Scale() const { return m_scale; }
    // The width a pane needs to show every visible column from the left edge through the given one (with the
    // grid's frame and a vertical scroll bar); 0 for a column the grid does not have. Uncut, a column cut at
    // its limit counts as wide as its contents want.
    int WidthThroughColumn(int column, bool uncut = false) const;
    // The visible columns, in the order the header shows them (visual) or by index.
    std::vector<int> VisibleColumns(bool visualOrder) const;

    // Rows.
    void RemoveAll();                      // clears the selection and reports the selection change
    // Widens the columns whose cells do not fit (called once a fill is complete), each up to its limit
    // (FittedColumnLimit). A column wider than its contents, or made wider by the user, stays; a fitted column
    // follows its limit when the grid is shown or its width changes, until the user resizes it.
    void FitColumnsToContents();
    // The widest a fitted column grows: a third of the grid's width, and never narrower than its title, so
    // that one long text (a point name of 199 letters) leaves the other columns in view. A grid whose columns
    // should all be seen (SetCutColumnsLeaveRoom) keeps a cut column narrower where the other visible
    // columns would not fit beside it. No limit while the grid is not shown: its width means nothing yet.
    int FittedColumnLimit(int column) const;
    static constexpr int kFittedColumnShare = 3;  // the limit is the grid's width divided by this
    void SetCutColumnsLeaveRoom(bool leaveRoom) { m_bLeaveRoom = leaveRoom; }
    // Whether a cell's text is wider than its column: the grid then shows it elided and whole as the cell's
    // tooltip. The cell's value (copies, exports) is never cut.
    bool IsCellCut(int row, int column) const;
    int AddRow(int id, const std::vector<QVariant>& cells, int iconColumn = -1, int icon = -1);
    int GetRowCount() const { return m_model.rowCount(); }
    int RowId(int row) const;              // the object id of a row; -1 outside the grid
    int FindRowById(int id) const;         // first row with that id, -1 when none
    void SetCellValue(int row, int column, const QVariant& value);
    QString CellText(int row, int column) const;
    QVariant CellValue(int row, int column) const;
    void SetRowColor(int row, uint32_t colorRef);
    std::optional<uint32_t> RowColor(int row) const;
    // A cell's own text colour (0x00BBGGRR); nullopt when the cell has none.
    void SetCellTextColor(int row, int column, uint32_t colorRef);
    std::optional<uint32_t> CellTextColor(int row, int column) const;
    // Appends many prepared rows at once (a fill of thousands of rows).
    void AddRows(std::vector<CGridModel::Row> rows) { m_model.AddRows(std::move(rows)); }

    // Selection.
    int SelectedRangeCount() const;
    bool HasSelection() const { return SelectedRangeCount() > 0; }
    // The focused row of the selection; -1 when there is none.
    int CurrentRow() const;
    // The selected rows: selected ranges in the order they were selected, rows top to bottom in a range,
    // each row once.
    std::vector<int> SelectedRows() const;
    // Selects one row and makes it current (replacing the selection); -1 clears the selection.
    void SelectSingleRow(int row);
    // Adds a row to the selection (as a Ctrl+click does) and makes it current.
    void AddRowToSelection(int row);

    static const std::vector<QIcon>& Icons();

    // Where a context menu opened from the keyboard shows, in screen coordinates: at the left edge below the
    // current row, or at the top left of the rows when no current row is in sight.
    QPoint KeyboardMenuPos() const;

signals:
    // Every change of the selection, including the one made by RemoveAll.
    void GridSelChanged();
    // The copy key (Ctrl+C, Ctrl+Insert) was pressed in the grid; the owning view copies what the grid
    // shows, as its "Kopyala" does.
    void CopyRequested();
    // Shift+F10 (the desktop's key for the context menu where the keyboard has no Menu key) sends the grid
    // a keyboard context-menu event, as the Menu key does; the grid has no menu of its own, so the event
    // goes on to the owning view.

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A column the grid fitted: the width its contents want, the width it was given (-1 when the column was
    // never fitted, or the user has resized it since) and the width it had before its first fit.
    struct FittedColumn {
        int wanted = 0;
        int given = -1;
        int base = 0;
    };
    FittedColumn& FitOf(int column);
    // Shows a visible column's title whole.
    void WidenToTitle(int column);
    // A fitted column whose width the user left takes its new limit.
    void ApplyColumnLimits();

    CGridModel m_model;
    std::vector<FittedColumn> m_fits;
    bool m_bLeaveRoom = false;
    double m_zoomMin = 1.0;
    double m_zoomMax = 1.0;
    double m_scale = 1.0;
    QFont m_baseFont;
};
