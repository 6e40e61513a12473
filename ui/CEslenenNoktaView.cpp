/*
 * Lists matched pairs in a virtual grid. Fill stores only the running index of each listed pair,
 * together with the document's limits at that moment. The grid asks PairRow for a row's id,
 * colours and pair pointer, and it asks the static cell source for each cell's text from that
 * pointer. One class serves both pages; m_bBeyondLimits chooses what Refill lists. The context
 * menu and ribbon commands go through IsCommandEnabled, CommandText and HandleCommand, and any
 * command not handled here falls back to the base grid tools.
 */
#include "CEslenenNoktaView.h"
#include "CEslesenNokta.h"
#include "CGridCtrl.h"
#include <QHeaderView>
#include "CVemiraGNSSDoc.h"
#include "DurationText.h"
#include "GridCommandIds.h"
#include "MatchLimits.h"
#include "MatchReportCommands.h"
#include "NumberText.h"
#include <algorithm>

namespace {

struct ColumnLayout {
    const char* title;
    int width;
};

// The order must match the Column enum, because the constructor inserts the columns in this order.
constexpr ColumnLayout kColumns[CEslenenNoktaView::COLUMN_COUNT] = {
    {"Sıra", 30},
    {"1.Oturum", 60},
    {"2.Oturum", 60},
    {"Epok(1.Oturum)", 70},
    {"Epok(2.Oturum)", 70},
    {"FARK-Sağa Değer(m)", 80},
    {"FARK-Yukarı Değer(m)", 80},
    {"FARK-Elipsoit H.(m)", 90},
    {"FARK-Oturum Zamanı(saat)", 120},
};

constexpr uint32_t kRedText = 0x0000FF;  // RGB 255, 0, 0

QString Fixed3(double v) { return QString::fromStdString(FormatFixed(v, 3)); }

}  // namespace

CEslenenNoktaView::CEslenenNoktaView(CVemiraGNSSDoc& doc, bool beyondLimits, QWidget* parent)
    : CGridViewBase(doc, parent), m_bBeyondLimits(beyondLimits) {
    setObjectName(beyondLimits ? QStringLiteral("BeyondLimitsView") : QStringLiteral("AllMatchesView"));
    CreateGrid(false);
    for (const ColumnLayout& c : kColumns) Grid()->InsertColumn(QString::fromUtf8(c.title), c.width, Qt::AlignRight);
    // Column widths follow the first rows of a fill; thousands of rows would each be measured otherwise.
    Grid()->horizontalHeader()->setResizeContentsPrecision(100);
    // The source is stateless: it gets the pair through row.object, which PairRow set, and it
    // shows an empty cell when the pair is no longer in the document.
    Grid()->Model().SetCellSource([](int rowIndex, const CGridModel::Row& row, int column) -> QVariant {
        const auto* pair = static_cast<const CEslesenNokta*>(row.object);
        return pair ? PairCell(rowIndex, *pair, column) : QVariant();
    });
}

QString CEslenenNoktaView::FormatDuration(float hours) { return QString::fromStdString(::FormatDuration(hours)); }

void CEslenenNoktaView::FillAllMatches() { Fill(false); }

void CEslenenNoktaView::FillMatchesBeyondTolerance() { Fill(true); }

void CEslenenNoktaView::Refill() { Fill(m_bBeyondLimits); }

void CEslenenNoktaView::Fill(bool beyondOnly) {
    CGridCtrl* grid = Grid();
    grid->RemoveAll();
    // The rows are the pairs' indexes only; each row's cells, marks and shading are made from its pair when
    // the grid shows the row, with the limits of this fill.
    const MatchList& pairs = Doc().m_matches;
    m_limits = MatchLimitsOf(Doc());
    // Swapping with an empty vector frees the previous fill's memory instead of only clearing it.
    std::vector<int>().swap(m_pairIndexes);
    const auto listed = [&](const CEslesenNokta& m) { return !beyondOnly || CheckMatchLimits(m, m_limits).Any(); };
    // The pairs are counted first so that the reserve is exact and the push loop never
    // reallocates.
    m_pairIndexes.reserve(static_cast<size_t>(std::count_if(pairs.begin(), pairs.end(), listed)));
    for (const CEslesenNokta& m : pairs)
        if (listed(m)) m_pairIndexes.push_back(m.m_nIndex);
    // The row source only captures this; rows are built when shown, from m_pairIndexes and
    // m_limits.
    grid->Model().SetRowSource(static_cast<int>(m_pairIndexes.size()), [this](int r) { return PairRow(r); });
    grid->FitColumnsToContents();
    // The first pair is the selected one, so that cancelling acts on the row the user sees marked. The grid
    // takes the keyboard focus, with pairs or without, so that the keys and the ribbon's commands reach this
    // page without a click; a page filled before it is shown (matching switches to it afterwards) takes it
    // when shown.
    m_bFocusWhenShown = !isVisible();
    if (isVisible()) grid->setFocus();
    // The selection is made after the rows are set, because an empty grid has no row 0.
    if (grid->GetRowCount() > 0) grid->SelectSingleRow(0);
    // Refreshes the command flags for the new rows and selection.
    UpdateFlags();
}

void CEslenenNoktaView::showEvent(QShowEvent* event) {
    CGridViewBase::showEvent(event);
    if (m_bFocusWhenShown) Grid()->setFocus();
    // The flag is cleared so that only the first show after a hidden fill takes the focus.
    m_bFocusWhenShown = false;
}

CGridModel::Row CEslenenNoktaView::PairRow(int rowIndex) const {
    CGridModel::Row row;
    // An index outside the list gives a default row.
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= m_pairIndexes.size()) return row;
    row.id = m_pairIndexes[static_cast<size_t>(rowIndex)];
    row.iconColumn = COL_NAME1;
    row.icon = ICON_ROVER;
    // The row id is the pair's running index, and the pair is looked up again each time, so a pair
    // deleted since the fill gives a row with a null object and no marks.
    const CEslesenNokta* m = Doc().FindMatch(row.id);
    row.object = m;
    if (!m) return row;
    // The marks use the limits of the last fill, not the document's present limits, until Refill
    // runs.
    const MatchLimitMarks marks = CheckMatchLimits(*m, m_limits);
    if (marks.Any()) {
        const QColor red = ColorFromColorRef(kRedText);
        // The per-column colours are allocated only for rows that break a limit; all other rows
        // keep the default colour.
        row.textColors.resize(COLUMN_COUNT);
        if (marks.easting) row.textColors[COL_DE] = red;
        if (marks.northing) row.textColors[COL_DN] = red;
        if (marks.height) row.textColors[COL_DH] = red;
        if (marks.time) row.textColors[COL_HOURS] = red;
    }
    // A pair that belongs to a group gets the light-yellow background.
    if (m->m_nGroup != kNoMatchGroup) row.background = ColorFromColorRef(kRowLightYellow);
    return row;
}

QVariant CEslenenNoktaView::PairCell(int rowIndex, const CEslesenNokta& m, int column) {
    switch (column) {
    // This is the position in the list, not the pair's index: row 0 shows 1, even on the
    // beyond-limits page.
    case COL_NUMBER: return rowIndex + 1;
    case COL_NAME1: return QString::fromStdString(m.Name1());
    case COL_NAME2: return QString::fromStdString(m.Name2());
    case COL_EPOCHS1: return m.Epochs1();
    case COL_EPOCHS2: return m.Epochs2();
    case COL_DE: return Fixed3(m.DE());
    case COL_DN: return Fixed3(m.DN());
    case COL_DH: return Fixed3(m.DH());
    case COL_HOURS: return FormatDuration(static_cast<float>(m.Hours()));
    default: return {};
    }
}

void CEslenenNoktaView::UpdateFlags() {
    // Flag 1 follows the selection and flag 2 follows whether there are any rows;
    // OnUpdateNeedSelection and OnUpdateNeedRows are the checks used below.
    m_bCmdFlag1 = Grid()->HasSelection();
    m_bCmdFlag2 = Grid()->GetRowCount() > 0;
}

QList<int> CEslenenNoktaView::ContextMenuCommands() const {
    return {GridCmd::kCopy, GridCmd::kSelectAll, GridCmd::kSeparator, GridCmd::kCancelMatch,
            GridCmd::kExportMatchesTkgm};
}

bool CEslenenNoktaView::IsCommandEnabled(int id) const {
    switch (id) {
    case GridCmd::kCancelMatch:
        // Cancelling needs a selected pair, while copy, select-all and export only need rows.
        return OnUpdateNeedSelection();
    case GridCmd::kExportMatchesTkgm:
    case GridCmd::kCopy:
    case GridCmd::kSelectAll:
        return OnUpdateNeedRows();
    default:
        return false;
    }
}

QString CEslenenNoktaView::CommandText(int id) const {
    switch (id) {
    case GridCmd::kCancelMatch: return QString::fromUtf8("Seçili Eşleşmeyi İptal Et");
    case GridCmd::kExportMatchesTkgm: return QString::fromUtf8("Eşleşmeleri TKGM Excel formatında Yaz");
    default: return CGridViewBase::CommandText(id);
    }
}

bool CEslenenNoktaView::HandleCommand(int id) {
    switch (id) {
    case GridCmd::kCancelMatch:
        OnCancelMatch();
        return true;
    case GridCmd::kExportMatchesTkgm:
        WriteMatchReport(*this, ReportKind::Tkgm);
        return true;
    default:
        // Any command not handled here is passed to the base grid tools.
        return HandleGridTool(id);
    }
}

void CEslenenNoktaView::OnCancelMatch() {
    // The current row's id is the pair's running index, which is what DeleteMatch receives; with
    // no current row nothing happens.
    const int row = Grid()->CurrentRow();
    if (row < 0) return;
    Doc().DeleteMatch(Grid()->RowId(row));
}
