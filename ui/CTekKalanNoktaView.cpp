#include "CTekKalanNoktaView.h"
#include "CGridCtrl.h"
#include <QHeaderView>
#include "CRoverGridView.h"
#include "CVemiraGNSSDoc.h"
#include "GridCommandIds.h"
#include "MatchReportCommands.h"
#include "PointRowFill.h"
#include "CRoverPointOptDlg.h"
#include <QDialog>

CTekKalanNoktaView::CTekKalanNoktaView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("UnmatchedView"));
    CreateGrid(false);
    CRoverGridView::InsertPointRowColumns(*Grid(), QString::fromUtf8("Eşleşmeyen Nokta Adı"));
    UsePointRowCells(*Grid());
    // Column widths follow the first rows of a fill; thousands of rows would each be measured otherwise.
    Grid()->horizontalHeader()->setResizeContentsPrecision(100);
}

void CTekKalanNoktaView::FillGrid() {
    FillPointRows(*Grid(), Doc().m_rovers, [](const CGPSNokta& r) { return !r.m_bMatched; }, ICON_ROVER);
    UpdateFlags();
}

void CTekKalanNoktaView::UpdateFlags() {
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
        return OnUpdateNeedRows();
    default:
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
        WriteMatchReport(*this, ReportKind::Unmatched);
        return true;
    default:
        return HandleGridTool(id);
    }
}

void CTekKalanNoktaView::OnPointProperties() {
    const int row = Grid()->CurrentRow();
    if (row < 0) return;
    const int id = Grid()->RowId(row);
    const CGPSNokta* rover = Doc().FindLiveRover(id);
    if (!rover) return;
    CRoverPointOptDlg dialog(Doc().Prompt(), this);
    dialog.m_strName = rover->m_strName;
    dialog.m_dEasting = rover->m_dEasting;
    dialog.m_dNorthing = rover->m_dNorthing;
    dialog.m_fHeight = rover->m_fHeight;
    dialog.m_fAntennaHeight = rover->m_fAntennaHeight;
    dialog.m_bMatchesExist = !Doc().m_matches.empty();
    dialog.antennaCheck = [this, id](float height) {
        const CGPSNokta* r = Doc().FindLiveRover(id);
        return r ? CVemiraGNSSDoc::AntennaHeightRefusal(*r, height) : std::string();
    };
    if (dialog.DoModal() != QDialog::Accepted) return;
    // The edit resets the matching, which empties this page; the points come back with the next matching.
    Doc().EditRoverProperties(id, dialog.m_strName, dialog.m_fAntennaHeight);
}
