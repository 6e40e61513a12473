/*
 * Shows the reference points of one job in a grid, a row per point keyed by its ID, and fills the
 * rover grid pane from the selected row. FillReferences lists either the radio references, with
 * corrected values and colours (green processed, red corrected but not processed), or the one
 * network reference. Context-menu commands go through IsCommandEnabled and HandleCommand to the On
 * handlers, which call the document and then repaint the row. Rows hold IDs, so a handler looks a
 * point up again after the document may have changed it; UpdateFlags recomputes the four command
 * flags after every fill and selection change.
 */
#include "CBaseGridView.h"
#include "CBasePointOptDlg.h"
#include "CGPSBaseNokta.h"
#include "CGridCtrl.h"
#include "CJobHeader.h"
#include "CRoverGridView.h"
#include "CVemiraGNSSDoc.h"
#include "GridCommandIds.h"
#include "NumberText.h"
#include "UserPrompt.h"

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }
QString Fixed(double v, int decimals) { return QString::fromStdString(FormatFixed(v, decimals)); }

// The name shown for a reference point: a depth-sounder point carries a suffix.
QString DisplayName(const CGPSBaseNokta& base, const std::string& name) {
    // The suffix is added for display only; the stored name is unchanged.
    return base.m_bDepthSounder ? Text(name + "_DerinlikÖlçer") : Text(name);
}

}  // namespace

CBaseGridView::CBaseGridView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("BaseGridView"));
    CreateGrid(false);
    Grid()->InsertColumn(QString::fromUtf8("Referans Adı"), 100);
    Grid()->InsertColumn(QString::fromUtf8("Sağa"), 90);
    Grid()->InsertColumn(QString::fromUtf8("Yukarı"), 90);
    Grid()->InsertColumn(QString::fromUtf8("Elipsoit Yüksekliği"), 80);
    Grid()->InsertColumn(QString::fromUtf8("Anten Yüksekliği"), 80);
    // A long reference name leaves the coordinates and heights in view where the pane has room for them.
    Grid()->SetCutColumnsLeaveRoom(true);
}

CRoverGridView* CBaseGridView::RoverView() const {
    if (m_pRoverView) return m_pRoverView;
    // The set rover view first, else splitter pane 2 when it is a CRoverGridView; null otherwise.
    return qobject_cast<CRoverGridView*>(SplitterPane(2));
}

void CBaseGridView::FillRtkReferences(const CJobHeader& job) {
    CGridCtrl* grid = Grid();
    grid->RemoveAll();
    for (CGPSBaseNokta* base : job.m_bases) {
        if (!base) continue;
        // A corrected point not yet processed shows its corrected values; a processed one shows
        // its own values in green, even when also marked modified.
        const bool pending = base->m_bModified && !base->m_bProcessed;
        std::vector<QVariant> cells(COLUMN_COUNT);
        if (pending) {
            cells[COL_NAME] = Text(base->m_strCorrName);
            cells[COL_EASTING] = Fixed(base->m_dCorrEasting, 3);
            cells[COL_NORTHING] = Fixed(base->m_dCorrNorthing, 3);
            cells[COL_HEIGHT] = Fixed(base->m_fCorrHeight, 3);
            cells[COL_ANTENNA_HEIGHT] = Fixed(base->m_fCorrAntennaHeight, 3);
        } else {
            cells[COL_NAME] = DisplayName(*base, base->m_strName);
            cells[COL_EASTING] = Fixed(base->m_dEasting, 3);
            cells[COL_NORTHING] = Fixed(base->m_dNorthing, 3);
            cells[COL_HEIGHT] = Fixed(base->m_fHeight, 3);
            cells[COL_ANTENNA_HEIGHT] = Fixed(base->m_fAntennaHeight, 3);
        }
        const int row = grid->AddRow(base->m_nID, cells, COL_NAME, ICON_REFERENCE);
        if (base->m_bProcessed)
            grid->SetRowColor(row, kRowGreen);
        else if (pending)
            grid->SetRowColor(row, kRowRed);
    }
    grid->FitColumnsToContents();
    UpdateFlags();
}

void CBaseGridView::FillCorsReferences(const CJobHeader& job) {
    CGridCtrl* grid = Grid();
    grid->RemoveAll();
    for (CGPSBaseNokta* base : job.m_bases) {
        // Only the first network point is listed, with its name alone and no row colour.
        if (!base || !base->m_bCors) continue;
        std::vector<QVariant> cells(COLUMN_COUNT);
        cells[COL_NAME] = DisplayName(*base, base->m_strName);
        grid->AddRow(base->m_nID, cells, COL_NAME, ICON_REFERENCE);
        break;
    }
    UpdateFlags();
}

void CBaseGridView::FillReferences(const CJobHeader& job) {
    // A job whose link could not be determined is shown like a radio job.
    if (job.m_nLinkType == LINK_NETWORK)
        FillCorsReferences(job);
    else
        FillRtkReferences(job);
}

void CBaseGridView::ShowCorrectedReferenceRow(CGPSBaseNokta& base, int row) {
    CGridCtrl* grid = Grid();
    // A depth-sounder point keeps its own name with the suffix instead of the corrected name.
    grid->SetCellValue(row, COL_NAME, base.m_bDepthSounder ? DisplayName(base, base.m_strName)
                                                           : Text(base.m_strCorrName));
    grid->SetCellValue(row, COL_EASTING, Fixed(base.m_dCorrEasting, 3));
    grid->SetCellValue(row, COL_NORTHING, Fixed(base.m_dCorrNorthing, 3));
    grid->SetCellValue(row, COL_HEIGHT, Fixed(base.m_fCorrHeight, 3));
    grid->SetCellValue(row, COL_ANTENNA_HEIGHT, Fixed(base.m_fCorrAntennaHeight, 3));
    grid->SetRowColor(row, kRowRed);
    // The view itself marks the point corrected; ShowReferenceRow clears the mark.
    base.m_bModified = true;
}

void CBaseGridView::ShowReferenceRow(CGPSBaseNokta& base, int row) {
    CGridCtrl* grid = Grid();
    grid->SetCellValue(row, COL_NAME, DisplayName(base, base.m_strName));
    grid->SetCellValue(row, COL_EASTING, Fixed(base.m_dEasting, 3));
    grid->SetCellValue(row, COL_NORTHING, Fixed(base.m_dNorthing, 3));
    grid->SetCellValue(row, COL_HEIGHT, Fixed(base.m_fHeight, 3));
    grid->SetCellValue(row, COL_ANTENNA_HEIGHT, Fixed(base.m_fAntennaHeight, 3));
    grid->SetRowColor(row, kRowWhite);
    base.m_bModified = false;
}

CGPSBaseNokta* CBaseGridView::CurrentBase() const {
    const int row = Grid()->CurrentRow();
    // Null with no current row or when the row's ID is no longer in the document.
    if (row < 0) return nullptr;
    return Doc().FindBaseById(Grid()->RowId(row));
}

CJobHeader* CBaseGridView::ListedJob() const {
    if (Grid()->GetRowCount() == 0) return nullptr;
    // The job is found from the first row's ID; each fill lists the points of one job.
    return Doc().FindJobOfBase(Grid()->RowId(0));
}

void CBaseGridView::UpdateFlags() {
    const CGridCtrl* grid = Grid();
    // Flag 1: a non-network point is selected; 2: that point is corrected; 3: the listed job is
    // not a network job; 4: some point of that job is corrected.
    m_bCmdFlag1 = m_bCmdFlag2 = m_bCmdFlag3 = m_bCmdFlag4 = false;
    if (grid->HasSelection()) {
        if (const CGPSBaseNokta* base = CurrentBase(); base && !base->m_bCors) {
            m_bCmdFlag1 = true;
            m_bCmdFlag2 = base->m_bModified;
        }
    }
    if (const CJobHeader* job = ListedJob()) {
        m_bCmdFlag3 = job->m_nLinkType != LINK_NETWORK;
        for (const CGPSBaseNokta* base : job->m_bases)
            if (base && base->m_bModified) m_bCmdFlag4 = true;
    }
}

void CBaseGridView::OnGridSelChanged() {
    // Runs before the selection test, so the flags are cleared too when the selection goes.
    UpdateFlags();
    if (!Grid()->HasSelection()) return;
    const CGPSBaseNokta* base = CurrentBase();
    if (!base) {
        EmptyRoverGrid();  // never another point's rovers
        return;
    }
    if (CRoverGridView* rovers = RoverView()) {
        // The rover view's base ID is set before its rows are filled.
        rovers->m_nBaseID = base->m_nID;
        rovers->FillRows(base);
    }
}

void CBaseGridView::EmptyRoverGrid() {
    if (CRoverGridView* rovers = RoverView()) rovers->ClearGrid();
}

QList<int> CBaseGridView::ContextMenuCommands() const {
    return {GridCmd::kCorrectReference, GridCmd::kProcessReference, GridCmd::kProcessAllReferences,
            GridCmd::kMergeReferences, GridCmd::kSeparator, GridCmd::kResetReference};
}

bool CBaseGridView::IsCommandEnabled(int id) const {
    switch (id) {
    case GridCmd::kCorrectReference:
    case GridCmd::kResetReference:
        return OnUpdateNeedSelection();
    case GridCmd::kProcessReference:
        return OnUpdateProcessSelectedReference();
    case GridCmd::kMergeReferences:
        return OnUpdateNeedThirdFlag();
    case GridCmd::kProcessAllReferences:
        return OnUpdateProcessAllReferences();
    default:
        // Unknown IDs are disabled here, and HandleCommand returns false for them.
        return false;
    }
}

bool CBaseGridView::HandleCommand(int id) {
    switch (id) {
    case GridCmd::kCorrectReference: OnCorrectReference(); return true;
    case GridCmd::kProcessReference: OnProcessReference(); return true;
    case GridCmd::kProcessAllReferences: OnProcessAllReferences(); return true;
    case GridCmd::kMergeReferences: OnMergeReferences(); return true;
    case GridCmd::kResetReference: OnResetReference(); return true;
    default: return false;
    }
}

void CBaseGridView::OnCorrectReference() {
    CGPSBaseNokta* base = CurrentBase();
    if (!base || base->m_bCors) return;
    const int baseId = base->m_nID;
    CBasePointOptDlg dialog(Doc(), this);
    dialog.SetFromReference(*base);
    // The document's antenna is set before the dialog opens, to the corrected antenna of a
    // corrected point, else its own, and stays set when the dialog is cancelled.
    Doc().m_selectedAntenna = base->m_bModified ? base->m_corrAnten : base->m_anten;
    // Nothing is recorded when the dialog is cancelled or reports no change.
    if (dialog.DoModal() != QDialog::Accepted || !dialog.m_bChanged) return;
    // The point may have gone while the dialog was open.
    base = Doc().FindBaseById(baseId);
    if (!base) return;
    const auto result = Doc().RecordBaseCorrection(baseId, dialog.m_strName, dialog.m_dEasting,
                                                   dialog.m_dNorthing, dialog.m_fHeight, dialog.m_fAntennaHeight,
                                                   dialog.m_nMeasure, Doc().m_selectedAntenna);
    // Two refusals are told to the user; any other result but Recorded ends silently.
    if (result == CVemiraGNSSDoc::BaseCorrectionResult::InvalidValue) {
        Doc().Prompt().Error("Girilen değerlerden biri geçersiz; düzeltme kaydedilmedi.");
        return;
    }
    if (result == CVemiraGNSSDoc::BaseCorrectionResult::NoPhaseHeight) {
        Doc().Prompt().Error("Eğik anten yüksekliği anten yarıçapından küçük olduğu için faz merkezi yüksekliği "
                             "hesaplanamıyor; düzeltme kaydedilmedi.");
        return;
    }
    if (result != CVemiraGNSSDoc::BaseCorrectionResult::Recorded) return;
    // The row is looked up by ID rather than taken from the selection.
    const int row = Grid()->FindRowById(baseId);
    if (row >= 0) ShowCorrectedReferenceRow(*base, row);
}

void CBaseGridView::OnProcessReference() {
    const CGPSBaseNokta* base = CurrentBase();
    if (!base) return;
    const int baseId = base->m_nID;
    // Only a Done result turns the row green and refills the rovers.
    if (Doc().ProcessBase(baseId) != CVemiraGNSSDoc::BaseCommandResult::Done) return;
    const int row = Grid()->FindRowById(baseId);
    if (row >= 0) Grid()->SetRowColor(row, kRowGreen);
    RefillRovers(baseId);
}

void CBaseGridView::OnProcessAllReferences() {
    const CJobHeader* job = ListedJob();
    if (!job) return;
    std::vector<int> pending;
    // The corrected points are noted before the call; afterwards only those that are processed and
    // no longer corrected turn green.
    for (const CGPSBaseNokta* base : job->m_bases)
        if (base && base->m_bModified) pending.push_back(base->m_nID);
    // A count of 0 or less leaves the grid as it was.
    if (Doc().ProcessAllBases(job->m_nID) <= 0) return;
    for (int id : pending) {
        const CGPSBaseNokta* base = Doc().FindBaseById(id);
        if (!base || !base->m_bProcessed || base->m_bModified) continue;
        // Every row with the ID is coloured, not just the first.
        for (int row = 0; row < Grid()->GetRowCount(); ++row)
            if (Grid()->RowId(row) == id) Grid()->SetRowColor(row, kRowGreen);
    }
    // The rover grid is emptied rather than refilled for one point.
    EmptyRoverGrid();
}

void CBaseGridView::OnMergeReferences() {
    CJobHeader* job = ListedJob();
    if (!job) return;
    // Returns without merging when ConfirmDiscardMatches is false.
    if (!Doc().ConfirmDiscardMatches()) return;
    Doc().MergeDuplicateBases(job);
    // The list is rebuilt from the job after the merge rather than patched row by row; then the
    // rovers are emptied and the matching reset.
    FillReferences(*job);
    EmptyRoverGrid();
    Doc().ResetMatching();
}

void CBaseGridView::OnResetReference() {
    CGPSBaseNokta* base = CurrentBase();
    if (!base || base->m_bCors) return;
    const int baseId = base->m_nID;
    if (Doc().ResetBase(baseId) != CVemiraGNSSDoc::BaseCommandResult::Done) return;
    // Looked up again after the reset; ShowReferenceRow shows its own values in white and clears
    // the corrected mark.
    base = Doc().FindBaseById(baseId);
    const int row = Grid()->FindRowById(baseId);
    if (base && row >= 0) ShowReferenceRow(*base, row);
    RefillRovers(baseId);
}

void CBaseGridView::RefillRovers(int baseId) {
    CRoverGridView* rovers = RoverView();
    const CGPSBaseNokta* base = Doc().FindBaseById(baseId);
    // Does nothing without a rover view or when the point is gone.
    if (!rovers || !base) return;
    rovers->m_nBaseID = baseId;
    rovers->FillRows(base);
}
