// The table model behind every grid control: columns with title, width and alignment, and rows that each
// carry the id of the object they show, their cell values, an optional icon cell and a background colour.
// A list too long to hold a row record each (millions of matched pairs) is shown through a row source
// instead: the model knows only the number of rows and asks the source for a row when it needs one.
#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int width = 100;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    struct Row {
        int id = 0;                       // the object id the row shows
        std::vector<QVariant> cells;      // one per column; QString, int or float
        int iconColumn = -1;              // cell that shows the icon, -1 none
        int icon = -1;                    // index into the icon list
        std::optional<QColor> background; // unset: the grid's default background
        std::vector<QColor> textColors;   // a cell's own text colour by column; invalid or absent: none
        const void* object = nullptr;     // what the cell source reads; valid until the grid's next fill
    };
    // Cells computed when they are shown: a cell that holds no value of its own asks the source (row
    // index, row, column). A view fills thousands of rows this way without formatting them all.
    using CellSource = std::function<QVariant(int rowIndex, const Row& row, int column)>;
    // The row at an index of a row source, made when it is asked for (its cells usually from the cell
    // source).
    using RowSource = std::function<Row(int rowIndex)>;

    explicit CGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int AddColumn(const Column& column);
    const Column& ColumnAt(int column) const { return m_columns.at(column); }
    void SetColumnTitle(int column, const QString& title);
    void SetIcons(const std::vector<QIcon>& icons) { m_icons = icons; }
    void SetCellSource(CellSource source) { m_cellSource = std::move(source); }

    void RemoveAll();
    int AddRow(Row row);
    // A copy of the row (made by the row source when there is one).
    Row RowAt(int row) const;
    int RowId(int row) const;
    // Shows `count` rows of the source in place of the rows held so far. Changing a row, or adding rows,
    // first takes the source's rows in as rows of the model's own; RemoveAll drops the source.
    void SetRowSource(int count, RowSource source);
    void SetCell(int row, int column, const QVariant& value);
    void SetRowBackground(int row, const std::optional<QColor>& colour);
    void SetCellTextColor(int row, int column, const QColor& colour);
    // Appends many rows with one insertion; rows without cells take theirs from the cell source.
    void AddRows(std::vector<Row> rows);

private:
    QVariant CellValue(int rowIndex, const Row& row, size_t column) const;
    // The row held, or the source's row made into `scratch`.
    const Row& RowRef(int row, Row& scratch) const;
    // Takes a row source's rows in as rows of the model's own.
    void HoldSourceRows();

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    RowSource m_rowSource;
    int m_nSourceRows = 0;
    std::vector<QIcon> m_icons;
    CellSource m_cellSource;
};
