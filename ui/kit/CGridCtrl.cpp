#include "CGridCtrl.h"
#include "CGridRowDelegate.h"
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

QColor ColorFromColorRef(uint32_t colorRef) {
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}

uint32_t ColorRefFromColor(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
           (static_cast<uint32_t>(colour.blue()) << 16);
}

namespace {

QIcon ReferenceIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(8, 2);
    tri.lineTo(14.5, 14);
    tri.lineTo(1.5, 14);
    tri.closeSubpath();
    p.setPen(QPen(QColor(0, 100, 0), 1));
    p.setBrush(QColor(0, 180, 0));
    p.drawPath(tri);
    return QIcon(pm);
}

QIcon RoverIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return QIcon(pm);
}

QIcon JobIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    page.moveTo(3, 1.5);
    page.lineTo(10, 1.5);
    page.lineTo(13, 4.5);
    page.lineTo(13, 14.5);
    page.lineTo(3, 14.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QPen(QColor(40, 80, 160), 1));
    for (int y = 6; y <= 12; y += 2) p.drawLine(QPointF(5, y), QPointF(11, y));
    return QIcon(pm);
}

}  // namespace

const std::vector<QIcon>& CGridCtrl::Icons() {
    static const std::vector<QIcon> icons{ReferenceIcon(), RoverIcon(), JobIcon()};
    return icons;
}

CGridCtrl::CGridCtrl(QWidget* parent) : QTableView(parent) {
    setModel(&m_model);
    setItemDelegate(new CGridRowDelegate(this));
    m_model.SetIcons(Icons());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::NoContextMenu);  // the owning view shows its menu
    setIconSize(QSize(16, 16));
    setWordWrap(false);
    setAlternatingRowColors(false);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A text cut by its column's limit ends in an ellipsis; its tooltip shows it whole.
    setTextElideMode(Qt::ElideRight);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CGridCtrl::GridSelChanged);
}

int CGridCtrl::InsertColumn(const QString& title, int width, Qt::Alignment alignment) {
    CGridModel::Column column;
    column.title = title;
    column.width = width;
    column.alignment = alignment | Qt::AlignVCenter;
    const int at = m_model.AddColumn(column);
    horizontalHeader()->resizeSection(at, width);
    WidenToTitle(at);
    return at;
}

void CGridCtrl::SetScale(double scale) {
    scale = std::clamp(scale, std::min(m_zoomMin, m_zoomMax), std::max(m_zoomMin, m_zoomMax));
    if (!(scale > 0) || scale == m_scale) return;
    if (m_scale == 1.0) m_baseFont = font();
    const double ratio = scale / m_scale;
    QFont scaled = m_baseFont;
    if (m_baseFont.pointSizeF() > 0) scaled.setPointSizeF(std::max(1.0, m_baseFont.pointSizeF() * scale));
    else scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(m_baseFont.pixelSize() * scale))));
    setFont(scaled);
    horizontalHeader()->setFont(scaled);
    verticalHeader()->setDefaultSectionSize(std::max(4, static_cast<int>(std::lround(20 * scale))));
    const int icon = std::max(4, static_cast<int>(std::lround(16 * scale)));
    setIconSize(QSize(icon, icon));
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < GetColumnCount(); ++c) {
        const bool hidden = header->isSectionHidden(c);
        if (hidden) header->showSection(c);
        const int before = header->sectionSize(c);
        const int after = std::max(4, static_cast<int>(std::lround(before * ratio)));
        header->resizeSection(c, after);
        // A fitted column stays the grid's to size, at the new scale.
        if (FittedColumn& fit = FitOf(c); fit.given == before) {
            fit.given = after;
            fit.wanted = static_cast<int>(std::lround(fit.wanted * ratio));
            fit.base = static_cast<int>(std::lround(fit.base * ratio));
        }
        if (hidden) header->hideSection(c);
    }
    m_scale = scale;
    // Text does not shrink in proportion to its font (hinting, smallest sizes): the scaled columns are
    // widened to what the scaled text needs, so that no value hides behind an ellipsis at any zoom.
    FitColumnsToContents();
}

int CGridCtrl::WidthThroughColumn(int column, bool uncut) const {
    if (column < 0 || column >= GetColumnCount()) return 0;
    const QHeaderView* header = horizontalHeader();
    int width = 0;
    for (int i = 0; i <= header->visualIndex(column); ++i) {
        const int c = header->logicalIndex(i);
        if (c < 0 || isColumnHidden(c)) continue;
        const size_t at = static_cast<size_t>(c);
        const bool fitted = uncut && at < m_fits.size() && m_fits[at].given == columnWidth(c);
        width += fitted ? std::max(columnWidth(c), m_fits[at].wanted) : columnWidth(c);
    }
    // The frame on both sides and the vertical scroll bar, which appears once the rows outgrow the pane.
    return width + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

std::vector<int> CGridCtrl::VisibleColumns(bool visualOrder) const {
    std::vector<int> columns;
    const QHeaderView* header = horizontalHeader();
    for (int i = 0; i < GetColumnCount(); ++i) {
        const int c = visualOrder ? header->logicalIndex(i) : i;
        if (c >= 0 && !isColumnHidden(c)) columns.push_back(c);
    }
    return columns;
}

void CGridCtrl::SetColumnTitle(int column, const QString& title) {
    m_model.SetColumnTitle(column, title);
    WidenToTitle(column);
}

void CGridCtrl::WidenToTitle(int column) {
    if (column < 0 || column >= GetColumnCount() || isColumnHidden(column)) return;
    const int title = horizontalHeader()->sectionSizeHint(column);
    if (columnWidth(column) < title) setColumnWidth(column, title);
}

QString CGridCtrl::ColumnTitle(int column) const {
    return m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void CGridCtrl::SetColumnVisible(int column, bool visible) {
    setColumnHidden(column, !visible);
    if (visible) WidenToTitle(column);
}

bool CGridCtrl::IsColumnVisible(int column) const { return !isColumnHidden(column); }

void CGridCtrl::SetHeaderReorder(bool enabled) { horizontalHeader()->setSectionsMovable(enabled); }

void CGridCtrl::RemoveAll() {
    m_model.RemoveAll();
    // A model reset clears the selection without a selection signal; report it like any other change.
    emit GridSelChanged();
}

void CGridCtrl::FitColumnsToContents() {
    // Columns only grow, up to their limit: neither a number nor a column title is shown cut off, a width the
    // user chose wider stays, and one long text does not push the other columns out of view.
    // The view measures the rows in sight; the last row is measured too, since it holds the widest running
    // number ("Sıra" 99928 of 100,000 rows) while the first rows are in sight.
    const int last = GetRowCount() - 1;
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        int need = std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
        if (last >= 0) need = std::max(need, sizeHintForIndex(m_model.index(last, c)).width() + (showGrid() ? 1 : 0));
        FittedColumn& fit = FitOf(c);
        const int width = columnWidth(c);
        const bool fitted = fit.given == width;
        // A fitted column the user left remembers what the earlier fills needed and the width it had before.
        const int base = fitted ? fit.base : width;
        if (fitted) need = std::max(need, fit.wanted);
        const int target = std::max(base, std::min(need, FittedColumnLimit(c)));
        if (target != width) setColumnWidth(c, target);
        fit = FittedColumn{need, target, base};
    }
}

int CGridCtrl::FittedColumnLimit(int column) const {
    // A grid not on the screen has no width of its own yet (a page never shown, a hidden one): its columns
    // are cut once it is shown.
    if (!isVisible()) return std::numeric_limits<int>::max();
    int limit = width() / kFittedColumnShare;
    if (m_bLeaveRoom) {
        // What is left beside the other visible columns, the grid's frame and a vertical scroll bar.
        int others = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        for (int c : VisibleColumns(false))
            if (c != column) others += columnWidth(c);
        limit = std::min(limit, width() - others);
    }
    return std::max(horizontalHeader()->sectionSizeHint(column), limit);
}

CGridCtrl::FittedColumn& CGridCtrl::FitOf(int column) {
    if (static_cast<size_t>(column) >= m_fits.size()) m_fits.resize(static_cast<size_t>(column) + 1);
    return m_fits[static_cast<size_t>(column)];
}

void CGridCtrl::ApplyColumnLimits() {
    for (int c = 0; c < GetColumnCount() && static_cast<size_t>(c) < m_fits.size(); ++c) {
        FittedColumn& fit = m_fits[static_cast<size_t>(c)];
        if (fit.given < 0 || isColumnHidden(c)) continue;
        if (columnWidth(c) != fit.given) {
            fit = {};  // the user has sized it
            continue;
        }
        const int target = std::max(fit.base, std::min(fit.wanted, FittedColumnLimit(c)));
        if (target == fit.given) continue;
        fit.given = target;
        setColumnWidth(c, target);
    }
}

bool CGridCtrl::IsCellCut(int row, int column) const {
    const QModelIndex index = m_model.index(row, column);
    if (!index.isValid() || isColumnHidden(column)) return false;
    // The measure the fit uses: a column fitted to its contents cuts none of them.
    return sizeHintForIndex(index).width() + (showGrid() ? 1 : 0) > columnWidth(column);
}

void CGridCtrl::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) ApplyColumnLimits();
}

void CGridCtrl::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    ApplyColumnLimits();
}

int CGridCtrl::AddRow(int id, const std::vector<QVariant>& cells, int iconColumn, int icon) {
    CGridModel::Row row;
    row.id = id;
    row.cells = cells;
    row.iconColumn = iconColumn;
    row.icon = icon;
    return m_model.AddRow(std::move(row));
}

int CGridCtrl::RowId(int row) const { return m_model.RowId(row); }

int CGridCtrl::FindRowById(int id) const {
    for (int r = 0; r < GetRowCount(); ++r)
        if (m_model.RowId(r) == id) return r;
    return -1;
}

void CGridCtrl::SetCellValue(int row, int column, const QVariant& value) { m_model.SetCell(row, column, value); }

QString CGridCtrl::CellText(int row, int column) const { return CellValue(row, column).toString(); }

QVariant CGridCtrl::CellValue(int row, int column) const {
    return m_model.data(m_model.index(row, column), Qt::DisplayRole);
}

void CGridCtrl::SetRowColor(int row, uint32_t colorRef) {
    m_model.SetRowBackground(row, ColorFromColorRef(colorRef));
}

std::optional<uint32_t> CGridCtrl::RowColor(int row) const {
    if (row < 0 || row >= GetRowCount()) return std::nullopt;
    const auto bg = m_model.RowAt(row).background;
    if (!bg) return std::nullopt;
    return ColorRefFromColor(*bg);
}

void CGridCtrl::SetCellTextColor(int row, int column, uint32_t colorRef) {
    m_model.SetCellTextColor(row, column, ColorFromColorRef(colorRef));
}

std::optional<uint32_t> CGridCtrl::CellTextColor(int row, int column) const {
    if (row < 0 || row >= GetRowCount() || column < 0) return std::nullopt;
    const auto colours = m_model.RowAt(row).textColors;
    if (static_cast<size_t>(column) >= colours.size() || !colours[static_cast<size_t>(column)].isValid())
        return std::nullopt;
    return ColorRefFromColor(colours[static_cast<size_t>(column)]);
}

int CGridCtrl::SelectedRangeCount() const {
    return selectionModel() ? static_cast<int>(selectionModel()->selection().size()) : 0;
}

int CGridCtrl::CurrentRow() const {
    if (!HasSelection()) return -1;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && current.row() < GetRowCount() && selectionModel()->isRowSelected(current.row(), {}))
        return current.row();
    // No focused row, or the focused row was taken out of the selection (Ctrl+click): the first selected one.
    const auto rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> CGridCtrl::SelectedRows() const {
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    std::set<int> seen;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (r < GetRowCount() && seen.insert(r).second) rows.push_back(r);
    }
    return rows;
}

void CGridCtrl::SelectSingleRow(int row) {
    if (row < 0 || row >= GetRowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(m_model.index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CGridCtrl::AddRowToSelection(int row) {
    if (row < 0 || row >= GetRowCount()) return;
    selectionModel()->setCurrentIndex(m_model.index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    // The table view would copy the current cell's text alone.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        emit CopyRequested();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        const QPoint global = KeyboardMenuPos();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, mapFromGlobal(global), global, event->modifiers());
        QCoreApplication::sendEvent(this, &menu);
        return;
    }
    QTableView::keyPressEvent(event);
}

QPoint CGridCtrl::KeyboardMenuPos() const {
    // Rows are selected whole: the menu stands at the left edge, just below the current row when shown.
    int y = 0;
    if (const QModelIndex current = currentIndex(); current.isValid()) {
        const int top = rowViewportPosition(current.row());
        if (top >= 0 && top < viewport()->height()) y = std::min(viewport()->height() - 1, top + rowHeight(current.row()));
    }
    return viewport()->mapToGlobal(QPoint(0, y));
}
