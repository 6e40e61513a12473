/*
 * Fills a zoomable grid page with every rover in the document's rover list, using the shared
 * point-row columns. HandlesCommand claims the NCN, HTML and text exports and the zoom controls in
 * addition to the base commands. IsCommandEnabled decides, per id, whether rows, a selection or
 * nothing is needed. HandleCommand runs the page's own commands and passes every other id to
 * HandleGridTool. The antenna-height command edits the selected points through the antenna dialog
 * and then refills the rover grid.
 */
#include "CTumNoktaView.h"
#include "CGridCtrl.h"
#include <QHeaderView>
#include "CRoverGridView.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include "GridCommandIds.h"
#include "UserPrompt.h"
#include "MatchReportCommands.h"
#include "PointRowFill.h"
#include "CRoverAntenDlg.h"
#include "CommandIds.h"
#include <QDialog>

CTumNoktaView::CTumNoktaView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("AllPointsView"));
    CreateGrid(true);
    CRoverGridView::InsertPointRowColumns(*Grid(), QString::fromUtf8("Nokta Adı"));
    UsePointRowCells(*Grid());
    // Column widths follow the first rows of a fill; thousands of rows would each be measured otherwise.
    Grid()->horizontalHeader()->setResizeContentsPrecision(100);
    // Zoom runs from 10% to 400%.
    Grid()->SetZoomRange(0.1, 4.0);
}

void CTumNoktaView::FillGrid() {
    // An empty filter keeps every rover, and -1 asks for no row icon.
    FillPointRows(*Grid(), Doc().m_rovers, {}, -1);
    UpdateFlags();
}

void CTumNoktaView::UpdateFlags() {
    m_bCmdFlag1 = Grid()->GetRowCount() > 0;
    // Both flags mean only that the grid has rows.
    m_bCmdFlag2 = m_bCmdFlag1;
}

QList<int> CTumNoktaView::ContextMenuCommands() const {
    return {GridCmd::kCopy,      GridCmd::kSelectAll,     GridCmd::kExportExcel, GridCmd::kSeparator,
            GridCmd::kFind,      GridCmd::kColumnChooser, GridCmd::kFixAntennaHeights};
}

bool CTumNoktaView::HandlesCommand(int id) const {
    switch (id) {
    case Cmd::kExportNcn:
    case Cmd::kExportHtml:
    case Cmd::kExportTxt:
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
    case Cmd::kExportNcn:
    case Cmd::kExportHtml:
    case Cmd::kExportTxt:
        // The exports are enabled only while rows are selected.
        return OnUpdateNeedSelection();
    case GridCmd::kFixAntennaHeights:
        // Changing the antenna height of no point would only drop the matches.
        return Grid()->HasSelection();
    case GridCmd::kFind:
        return OnUpdateFind();
    case GridCmd::kColumnChooser:
    case GridCmd::kZoomPane:
    case GridCmd::kZoomSlider:
        // The column chooser and zoom controls are always available.
        return true;
    default:
        return false;
    }
}

QString CTumNoktaView::CommandText(int id) const {
    // Only the Excel command gets its own text on this page.
    if (id == GridCmd::kExportExcel) return QString::fromUtf8("TKGM Excel Formatında Yaz");
    return CGridViewBase::CommandText(id);
}

bool CTumNoktaView::HandleCommand(int id) {
    switch (id) {
    case GridCmd::kExportExcel:
        WriteMatchReport(*this, ReportKind::AllPoints);
        return true;
    case GridCmd::kFixAntennaHeights:
        OnFixAntennaHeights();
        return true;
    case Cmd::kExportNcn:
        OnExportNcn();
        return true;
    case Cmd::kExportHtml:
        OnExportHtml();
        return true;
    case Cmd::kExportTxt:
        OnExportTxt();
        return true;
    default:
        // Ids this page does not run itself go to the grid tools.
        return HandleGridTool(id);
    }
}

void CTumNoktaView::OnFixAntennaHeights() {
    std::vector<int> ids;
    // Rover ids are collected rather than row numbers, because the edit rebuilds this page and
    // renumbers its rows.
    for (int row : Grid()->SelectedRows()) ids.push_back(Grid()->RowId(row));
    if (ids.empty()) return;
    // The edit resets the matching and rebuilds this page.
    if (!CRoverAntenDlg::SetAntennaHeights(Doc(), ids, this)) return;
    // The rover grid may show some of the changed points.
    if (IDocumentViews* views = Doc().Views()) views->FillRoverRows(nullptr);
}

bool CTumNoktaView::OnExportNcn() {
    // An empty rover list gives false without asking for a path.
    if (Doc().m_rovers.empty()) return false;
    const QString path = AskNcnPath();
    // An empty path (the user cancelled) gives false before anything is written.
    return !path.isEmpty() && Doc().WriteAllRoversNcn(path.toStdString());
}

bool CTumNoktaView::OnExportHtml() {
    if (Doc().m_rovers.empty()) return false;
    return ExportGridHtml();
}

bool CTumNoktaView::OnExportTxt() {
    // The point list text file holds the NCN lines of every point.
    if (Doc().m_rovers.empty()) return false;
    const QString path = AskTextPath();
    // This uses the same writer as the NCN export; only the file dialog that asks for the path
    // differs.
    return !path.isEmpty() && Doc().WriteAllRoversNcn(path.toStdString());
}
