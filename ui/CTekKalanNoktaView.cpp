/*
 * Fills a grid page with the document's rovers whose matched flag is false, using the shared
 * point-row columns and cells. Its commands are copy, select all, point properties and the
 * unmatched-points Excel report; every other id goes to the base view. Editing a point's
 * properties refreshes its row and then resets the document's matching.
 */
#include "CTekKalanNoktaView.h"
#include "CGridCtrl.h"
#include <QHeaderView>
#include "CRoverGridView.h"
#include "CVemiraGNSSDoc.h"
#include "GridCommandIds.h"
#include "MatchReportCommands.h"
#include "PointRowFill.h"
#include "RoverPointEdits.h"

CTekKalanNoktaView::CTekKalanNoktaView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("UnmatchedView"));
    CreateGrid(false);
    CRoverGridView::InsertPointRowColumns(*Grid(), QString::fromUtf8("Eşleşmeyen Nokta Adı"));
    UsePointRowCells(*Grid());
    // Column widths follow the first rows of a fill; thousands of rows would each be measured otherwise.
    Grid()->horizontalHeader()->setResizeContentsPrecision(100);
}

void CTekKalanNoktaView::FillGrid() {
    // The filter keeps only rovers whose m_bMatched is false, and each row gets the rover icon.
    FillPointRows(*Grid(), Doc().m_rovers, [](const CGPSNokta& r) { return !r.m_bMatched; }, ICON_ROVER);
    UpdateFlags();
}

void CTekKalanNoktaView::UpdateFlags() {
    // Flag 1 follows the selection, and flag 2 follows whether the grid has any rows.
    m_bCmdFlag1 = Grid()->HasSelection();
    m_bCmdFlag2 = Grid()->GetRowCount() > 0;
}

QList<int> CTekKalanNoktaView::ContextMenuCommands() const {
    return {GridCmd::kCopy, GridCmd::kSelectAll, GridCmd::kSeparator, GridCmd::kPointProperties,
            GridCmd::kExportUnmatchedExcel};
}

bool CTekKalanNoktaView::IsCommandEnabled(int id) const {
    switch (id) {
    case GridCmd::kPointProperties:
        return OnUpdateNeedSelection();
    case GridCmd::kCopy:
    case GridCmd::kSelectAll:
    case GridCmd::kExportUnmatchedExcel:
        // Copy, select all and the export only need the grid to have rows.
        return OnUpdateNeedRows();
    default:
        // Ids the page does not list are disabled.
        return false;
    }
}

QString CTekKalanNoktaView::CommandText(int id) const {
    switch (id) {
    case GridCmd::kPointProperties: return QString::fromUtf8("Nokta Özellikleri");
    case GridCmd::kExportUnmatchedExcel: return QString::fromUtf8("Excel Yaz");
    default: return CGridViewBase::CommandText(id);
    }
}

bool CTekKalanNoktaView::HandleCommand(int id) {
    switch (id) {
    case GridCmd::kPointProperties:
        OnPointProperties();
        return true;
    case GridCmd::kExportUnmatchedExcel:
        WriteMatchReport(*this, MatchReportKind::Unmatched);
        return true;
    default:
        return CGridViewBase::HandleCommand(id);
    }
}

void CTekKalanNoktaView::OnPointProperties() {
    const int row = Grid()->CurrentRow();
    // The result is negative when no row is current, and then nothing happens.
    if (row < 0) return;
    const int id = Grid()->RowId(row);
    // The row's id is looked up again in the document; if no live rover has that id, nothing is
    // changed.
    CGPSNokta* rover = FindLiveRover(Doc(), id);
    if (!rover) return;
    // When the edit is cancelled or refused, the row and the matching are left as they were.
    if (!EditRoverPointProperties(Doc(), *rover, this)) return;
    // Only the two edited cells are rewritten instead of refilling the grid.
    Grid()->SetCellValue(row, CRoverGridView::COL_NAME, QString::fromStdString(rover->m_strName));
    Grid()->SetCellValue(row, CRoverGridView::COL_ANTENNA_HEIGHT, rover->m_fAntennaHeight);
    // A changed name or antenna height affects the matching results, so they are dropped.
    Doc().ResetMatching();
}
