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

namespace {

struct ColumnLayout {
    const char* title;
    int width;
};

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
}

QString CEslenenNoktaView::FormatDuration(float hours) { return QString::fromStdString(::FormatDuration(hours)); }

void CEslenenNoktaView::FillAllMatches() { Fill(false); }

void CEslenenNoktaView::FillMatchesBeyondTolerance() { Fill(true); }

void CEslenenNoktaView::Refill() { Fill(m_bBeyondLimits); }

void CEslenenNoktaView::Fill(bool beyondOnly) {
    CGridCtrl* grid = Grid();
    grid->RemoveAll();
    const MatchLimits limits = MatchLimitsOf(Doc());
    const QColor red = ColorFromColorRef(kRedText);
    const QColor yellow = ColorFromColorRef(kRowLightYellow);
    std::vector<CGridModel::Row> rows;
    rows.reserve(Doc().m_matches.size());
    int number = 1;
    for (const CEslesenNokta* m : Doc().m_matches) {
        if (!m) continue;
        const MatchLimitMarks marks = CheckMatchLimits(*m, limits);
        if (beyondOnly && !marks.Any()) continue;
        CGridModel::Row row;
        row.id = m->m_nIndex;
        row.cells = {number++,
                     QString::fromStdString(m->m_strName1),
                     QString::fromStdString(m->m_strName2),
                     m->m_nEpochs1,
                     m->m_nEpochs2,
                     Fixed3(m->m_dDE),
                     Fixed3(m->m_dDN),
                     Fixed3(m->m_dDH),
                     FormatDuration(static_cast<float>(m->m_dHours))};
        row.iconColumn = COL_NAME1;
        row.icon = ICON_ROVER;
        if (marks.Any()) {
            row.textColors.resize(COLUMN_COUNT);
            if (marks.easting) row.textColors[COL_DE] = red;
            if (marks.northing) row.textColors[COL_DN] = red;
            if (marks.height) row.textColors[COL_DH] = red;
            if (marks.time) row.textColors[COL_HOURS] = red;
        }
        if (m->m_nGroup != kNoMatchGroup) row.background = yellow;
        rows.push_back(std::move(row));
    }
    grid->AddRows(std::move(rows));
    grid->FitColumnsToContents();
    // The first pair is the selected one, so that cancelling acts on the row the user sees marked.
    if (grid->GetRowCount() > 0) {
        if (isVisible()) grid->setFocus();
        grid->SelectSingleRow(0);
    }
    UpdateFlags();
}

void CEslenenNoktaView::UpdateFlags() {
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
        WriteMatchReport(*this, MatchReportKind::Tkgm);
        return true;
    default:
        return CGridViewBase::HandleCommand(id);
    }
}

void CEslenenNoktaView::OnCancelMatch() {
    const int row = Grid()->CurrentRow();
    if (row < 0) return;
    Doc().DeleteMatch(Grid()->RowId(row));
}
