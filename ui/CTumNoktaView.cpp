#include "CTumNoktaView.h"
#include "CGridCtrl.h"
#include <QHeaderView>
#include "CRoverGridView.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include "GridCommandIds.h"
#include "MatchReportCommands.h"
#include "PointRowFill.h"
#include "RoverPointEdits.h"

CTumNoktaView::CTumNoktaView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("AllPointsView"));
    CreateGrid(true);
    CRoverGridView::InsertPointRowColumns(*Grid(), QString::fromUtf8("Nokta Adı"));
    UsePointRowCells(*Grid());
    // Column widths follow the first rows of a fill; thousands of rows would each be measured otherwise.
    Grid()->horizontalHeader()->setResizeContentsPrecision(100);
    Grid()->SetZoomRange(0.1, 4.0);
}

void CTumNoktaView::FillGrid() {
    FillPointRows(*Grid(), Doc().m_rovers, {}, -1);
    UpdateFlags();
}

void CTumNoktaView::UpdateFlags() {
    m_bCmdFlag1 = Grid()->GetRowCount() > 0;
    m_bCmdFlag2 = m_bCmdFlag1;
}

QList<int> CTumNoktaView::ContextMenuCommands() const {
    return {GridCmd::kCopy,      GridCmd::kSelectAll,     GridCmd::kExportExcel, GridCmd::kSeparator,
            GridCmd::kFind,      GridCmd::kColumnChooser, GridCmd::kFixAntennaHeights};
}

bool CTumNoktaView::HandlesCommand(int id) const {
    switch (id) {
    case GridCmd::kExportNcnSelected:
    case GridCmd::kExportPointsHtml:
    case GridCmd::kExportPointsTxt:
    case GridCmd::kZoomPane:
    case GridCmd::kZoomSlider:
        return true;
    default:
        return CGridViewBase::HandlesCommand(id);
    }
}

bool CTumNoktaView::IsCommandEnabled(int id) const {
    switch (id) {
    case GridCmd::kCopy:
    case GridCmd::kSelectAll:
        return OnUpdateNeedRows();
    case GridCmd::kExportExcel:
    case GridCmd::kExportNcnSelected:
    case GridCmd::kExportPointsHtml:
    case GridCmd::kExportPointsTxt:
        return OnUpdateNeedSelection();
    case GridCmd::kFixAntennaHeights:
        // Changing the antenna height of no point would only drop the matches.
        return Grid()->HasSelection();
    case GridCmd::kFind:
        return Grid()->GetRowCount() > 0;
    case GridCmd::kColumnChooser:
    case GridCmd::kZoomPane:
    case GridCmd::kZoomSlider:
        return true;
    default:
        return false;
    }
}

QString CTumNoktaView::CommandText(int id) const {
    if (id == GridCmd::kExportExcel) return QString::fromUtf8("TKGM Excel Formatında Yaz");
    return CGridViewBase::CommandText(id);
}

bool CTumNoktaView::HandleCommand(int id) {
    switch (id) {
    case GridCmd::kExportExcel:
        WriteMatchReport(*this, MatchReportKind::AllPoints);
        return true;
    case GridCmd::kFixAntennaHeights:
        OnFixAntennaHeights();
        return true;
    case GridCmd::kExportPointsTxt:
        OnExportTxt();
        return true;
    default:
        return CGridViewBase::HandleCommand(id);
    }
}

void CTumNoktaView::OnFixAntennaHeights() {
    const std::optional<float> height = AskAntennaHeight(this);
    if (!height) return;
    if (!Doc().ConfirmDiscardMatches()) return;
    std::vector<int> ids;
    for (int row : Grid()->SelectedRows()) ids.push_back(Grid()->RowId(row));
    for (int id : ids)
        if (CGPSNokta* rover = FindLiveRover(Doc(), id)) ChangeRoverAntennaHeight(*rover, *height);
    // The rover grid may show some of the changed points.
    if (IDocumentViews* views = Doc().Views()) views->FillRoverRows(nullptr);
    Doc().ResetMatching();
}

void CTumNoktaView::OnExportTxt() { WritePointListText(*this); }
