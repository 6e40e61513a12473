/*
 * Implements the grid's table model over held rows or a row source, with empty cells falling back
 * to a cell source. Every read goes through RowRef, which returns a held row or builds the
 * source's row into the caller's scratch row. Every change to rows first calls HoldSourceRows, so
 * edits and appends always land in m_rows. The display role formats numbers independently of the
 * locale, while the edit role hands back the raw value. Columns, icons and the cell source outlive
 * RemoveAll and SetRowSource.
 */
#include "CGridModel.h"
#include <charconv>
#include <stdexcept>

namespace {

// std::to_chars without a precision writes the shortest text that reads back to the same number,
// so 0.1f shows as 0.1, not 0.100000001. Any other value, text included, passes unchanged.
QVariant DisplayText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Float: {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value.toFloat());
        return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
    }
    case QMetaType::Double: {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value.toDouble());
        return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
    }
    case QMetaType::Int:
        return QString::number(value.toInt());
    default:
        return value;
    }
}

}  // namespace

// A row's own valid cell wins. An invalid or missing one, as in a cell-less row from AddRows or a
// column added after the row, asks the cell source; without a source the cell is empty.
QVariant CGridModel::CellValue(int rowIndex, const Row& row, size_t column) const {
    if (column < row.cells.size() && row.cells[column].isValid()) return row.cells[column];
    if (m_cellSource) return m_cellSource(rowIndex, row, static_cast<int>(column));
    return {};
}

CGridModel::CGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int CGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return m_rowSource ? m_nSourceRows : static_cast<int>(m_rows.size());
}

const CGridModel::Row& CGridModel::RowRef(int row, Row& scratch) const {
    // With a source, the returned reference points into scratch and lasts only as long as the
    // caller's scratch does.
    if (!m_rowSource) return m_rows.at(static_cast<size_t>(row));
    scratch = m_rowSource(row);
    return scratch;
}

CGridModel::Row CGridModel::RowAt(int row) const {
    if (row < 0 || row >= rowCount()) throw std::out_of_range("CGridModel::RowAt");
    Row scratch;
    return RowRef(row, scratch);
}

int CGridModel::RowId(int row) const {
    if (row < 0 || row >= rowCount()) return -1;
    Row scratch;
    return RowRef(row, scratch).id;
}

void CGridModel::SetRowSource(int count, RowSource source) {
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    // A null source or a count of 0 or less leaves the model empty with no source. The held rows'
    // memory is released either way.
    m_rowSource = source && count > 0 ? std::move(source) : RowSource();
    m_nSourceRows = m_rowSource ? count : 0;
    endResetModel();
}

void CGridModel::HoldSourceRows() {
    if (!m_rowSource) return;
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(m_nSourceRows));
    // Calls the source once for each row, so the first change to a source-backed grid builds every
    // row record at once.
    for (int r = 0; r < m_nSourceRows; ++r) rows.push_back(m_rowSource(r));
    // The same rows, now held: the views see no change of rows.
    m_rowSource = RowSource();
    m_nSourceRows = 0;
    m_rows = std::move(rows);
}

int CGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant CGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    Row scratch;
    const Row& row = RowRef(index.row(), scratch);
    const size_t col = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Numbers are shown in the C locale, whatever the user's locale would make of them.
        return DisplayText(CellValue(index.row(), row, col));
    case Qt::EditRole:
        return CellValue(index.row(), row, col);
    case Qt::DecorationRole:
        if (row.iconColumn == index.column() && row.icon >= 0 && row.icon < static_cast<int>(m_icons.size()))
            return m_icons[static_cast<size_t>(row.icon)];
        return {};
    case Qt::BackgroundRole:
        if (row.background) return *row.background;
        return {};
    case Qt::ForegroundRole:
        // A cell's own valid colour comes before the row's black; an invalid QColor stored by
        // SetCellTextColor clears it.
        if (col < row.textColors.size() && row.textColors[col].isValid()) return row.textColors[col];
        // Coloured rows keep black text, whatever the style's window text colour.
        if (row.background) return QColor(Qt::black);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[col].alignment);
    case Qt::UserRole:
        return row.id;
    default:
        return {};
    }
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole) return m_columns[static_cast<size_t>(section)].title;
        // Titles are always left-aligned, whatever alignment the column's cells use.
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return {};
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int CGridModel::AddColumn(const Column& column) {
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    m_columns.push_back(column);
    // Held rows gain an invalid cell, which CellValue sends to the cell source. Source rows are
    // left alone, since CellValue checks the cell count.
    for (Row& row : m_rows) row.cells.resize(m_columns.size());
    endInsertColumns();
    return at;
}

void CGridModel::SetColumnTitle(int column, const QString& title) {
    if (column < 0 || column >= columnCount()) return;
    m_columns[static_cast<size_t>(column)].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void CGridModel::RemoveAll() {
    beginResetModel();
    m_rows.clear();
    m_rowSource = RowSource();
    m_nSourceRows = 0;
    endResetModel();
}

int CGridModel::AddRow(Row row) {
    // Takes the source's rows in first, so the new row follows them as a held row and rowCount
    // equals m_rows.size().
    HoldSourceRows();
    row.cells.resize(m_columns.size());
    const int at = rowCount();
    beginInsertRows({}, at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
    return at;
}

void CGridModel::SetCell(int row, int column, const QVariant& value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    HoldSourceRows();
    std::vector<QVariant>& cells = m_rows[static_cast<size_t>(row)].cells;
    // A row without cells of its own gets invalid ones here, so its other cells still come from
    // the cell source.
    if (cells.size() < m_columns.size()) cells.resize(m_columns.size());
    cells[static_cast<size_t>(column)] = value;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

void CGridModel::SetRowBackground(int row, const std::optional<QColor>& colour) {
    if (row < 0 || row >= rowCount()) return;
    HoldSourceRows();
    m_rows[static_cast<size_t>(row)].background = colour;
    // Both roles change because a coloured row's text turns black; nullopt returns the row to the
    // default background.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

void CGridModel::SetCellTextColor(int row, int column, const QColor& colour) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    HoldSourceRows();
    std::vector<QColor>& colours = m_rows[static_cast<size_t>(row)].textColors;
    if (colours.size() <= static_cast<size_t>(column)) colours.resize(static_cast<size_t>(column) + 1);
    colours[static_cast<size_t>(column)] = colour;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::ForegroundRole});
}

void CGridModel::AddRows(std::vector<Row> rows) {
    if (rows.empty()) return;
    HoldSourceRows();
    const int at = rowCount();
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    m_rows.reserve(m_rows.size() + rows.size());
    for (Row& row : rows) {
        // A row arriving without cells stays without them, so all its cells come from the cell
        // source and a large fill stores no values. Any other row is padded or cut to the column
        // count.
        if (!row.cells.empty()) row.cells.resize(m_columns.size());
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
}
