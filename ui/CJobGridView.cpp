/*
 * Shows one row per open job of the document and drives the reference-point and rover grids beside
 * it. FillJobs rebuilds every row from the document's job list, and ShowJobRow repaints a single
 * row after a zone change; both take their text from JobCells, so a row reads the same either way.
 * Rows carry job ids rather than pointers, so each command looks its job up again through the
 * document, and after a modal dialog or a zone change it looks the job up once more. UpdateFlags
 * sets the three command flags from the selection and the row count, and IsCommandEnabled answers
 * through the base class's OnUpdateNeed helpers.
 */
#include "CJobGridView.h"
#include "CBaseGridView.h"
#include "CGridCtrl.h"
#include "CJobGridOptDlg.h"
#include "CJobHeader.h"
#include "DialogRunner.h"
#include "CRoverGridView.h"
#include "CVemiraGNSSDoc.h"
#include "GridCommandIds.h"
#include "NumberText.h"

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

enum Column { COL_START = 0, COL_NAME, COL_DATUM, COL_MERIDIAN, COLUMN_COUNT };

// A pending zone change puts an asterisk after both the job's name and its meridian. The meridian
// is printed to whole degrees, so a pending 33.0 shows "33*" and a settled 27.0 shows "27".
std::vector<QVariant> JobCells(const CJobHeader& job) {
    std::vector<QVariant> cells(COLUMN_COUNT);
    const bool pending = job.m_bZoneChangePending;
    cells[COL_START] = Text(job.m_strStartTime);
    cells[COL_NAME] = Text(pending ? job.m_strName + "*" : job.m_strName);
    cells[COL_DATUM] = Text(job.m_datumZone.m_strDatumName);
    cells[COL_MERIDIAN] = QString::fromStdString(
        FormatC(pending ? "%.0f*" : "%.0f", static_cast<double>(job.m_datumZone.m_fCentralMeridian)));
    return cells;
}

}  // namespace

// The columns must be inserted in the order of the Column enum, because JobCells and ShowJobRow
// address cells by those enum values.
CJobGridView::CJobGridView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("JobGridView"));
    CreateGrid(false);
    Grid()->InsertColumn(QString::fromUtf8("Ölçü Başlangıcı"), 100);
    Grid()->InsertColumn(QString::fromUtf8("İş Adı"), 100);
    Grid()->InsertColumn(QString::fromUtf8("Datum"), 100, Qt::AlignRight);
    Grid()->InsertColumn(QString::fromUtf8("Dilim Orta M."), 100, Qt::AlignRight);
}

int CJobGridView::LastMainColumn() const { return COL_MERIDIAN; }

// The rover view is also handed on to the base view. A null baseView is stored as is, so BaseView
// falls back to the splitter pane.
void CJobGridView::SetPeerViews(CBaseGridView* baseView, CRoverGridView* roverView) {
    m_pBaseView = baseView;
    m_pRoverView = roverView;
    if (baseView) baseView->SetRoverView(roverView);
}

CBaseGridView* CJobGridView::BaseView() const {
    // An explicit peer wins; otherwise pane 1 of the splitter is used, and qobject_cast yields
    // nullptr when that pane is missing or of another type.
    if (m_pBaseView) return m_pBaseView;
    return qobject_cast<CBaseGridView*>(SplitterPane(1));
}

CRoverGridView* CJobGridView::RoverView() const {
    if (m_pRoverView) return m_pRoverView;
    return qobject_cast<CRoverGridView*>(SplitterPane(2));
}

void CJobGridView::ClearJobViews() {
    ClearGrid();
    if (CBaseGridView* bases = BaseView()) bases->ClearGrid();
    if (CRoverGridView* rovers = RoverView()) rovers->ClearGrid();
}

void CJobGridView::FillJobs() {
    ClearJobViews();
    // Null entries in the job list are skipped. Each row's id is the job's m_nID, which CurrentJob
    // and SelectedJobIds read back.
    for (const CJobHeader* job : Doc().m_jobs) {
        if (!job) continue;
        const int row = Grid()->AddRow(job->m_nID, JobCells(*job), COL_NAME, ICON_JOB);
        if (job->m_bZoneChangePending) Grid()->SetRowColor(row, kRowRed);
    }
    Grid()->FitColumnsToContents();
    UpdateFlags();
}

void CJobGridView::ShowJobRow(const CJobHeader& job, int row) {
    const std::vector<QVariant> cells = JobCells(job);
    // The start column is left as it is; only the name through the meridian are rewritten.
    for (int c = COL_NAME; c < COLUMN_COUNT; ++c) Grid()->SetCellValue(row, c, cells[static_cast<size_t>(c)]);
    // The colour is set both ways, so a row that was red turns white again once its zone change is
    // applied or cancelled.
    Grid()->SetRowColor(row, job.m_bZoneChangePending ? kRowRed : kRowWhite);
}

CJobHeader* CJobGridView::CurrentJob() const {
    const int row = Grid()->CurrentRow();
    // Returns null both when there is no current row and when the row's id no longer matches any
    // job.
    if (row < 0) return nullptr;
    return Doc().FindJobById(Grid()->RowId(row));
}

std::vector<int> CJobGridView::SelectedJobIds() const {
    std::vector<int> ids;
    for (int row : Grid()->SelectedRows()) ids.push_back(Grid()->RowId(row));
    return ids;
}

void CJobGridView::UpdateFlags() {
    m_bCmdFlag1 = Grid()->HasSelection();
    const CJobHeader* job = m_bCmdFlag1 ? CurrentJob() : nullptr;
    // Flag 2 is set only when there is a selection and its current job has a pending zone change.
    m_bCmdFlag2 = job && job->m_bZoneChangePending;
    m_bCmdFlag3 = Grid()->GetRowCount() > 0;
}

void CJobGridView::FillReferencesOf(const CJobHeader& job) {
    if (CBaseGridView* bases = BaseView()) bases->FillReferences(job);
    // The rover grid is emptied rather than filled: choosing a job shows only its reference
    // points.
    if (CRoverGridView* rovers = RoverView()) rovers->ClearGrid();
}

void CJobGridView::OnGridSelChanged() {
    // Flags are updated first, so they are also right when the selection has just been cleared; in
    // that case the peer grids keep their contents.
    UpdateFlags();
    if (!Grid()->HasSelection()) return;
    if (const CJobHeader* job = CurrentJob()) {
        FillReferencesOf(*job);
        return;
    }
    // A row whose job is gone: show no reference points rather than another job's.
    if (CBaseGridView* bases = BaseView()) bases->ClearGrid();
    if (CRoverGridView* rovers = RoverView()) rovers->ClearGrid();
}

QList<int> CJobGridView::ContextMenuCommands() const {
    return {GridCmd::kShowJobsInCad, GridCmd::kShowJobsOnMap, GridCmd::kWriteJobsKml, GridCmd::kSeparator,
            GridCmd::kChangeZone, GridCmd::kApplyZoneChange, GridCmd::kSeparator, GridCmd::kCloseJob,
            GridCmd::kCloseAllJobs, GridCmd::kSeparator, GridCmd::kReloadJob};
}

bool CJobGridView::IsCommandEnabled(int id) const {
    switch (id) {
    case GridCmd::kShowJobsInCad:
    case GridCmd::kShowJobsOnMap:
    case GridCmd::kCloseJob:
    case GridCmd::kChangeZone:
    case GridCmd::kReloadJob:
    case GridCmd::kWriteJobsKml:
        return OnUpdateNeedSelection();
    case GridCmd::kApplyZoneChange:
        return OnUpdateNeedRows();
    case GridCmd::kCloseAllJobs:
        return OnUpdateNeedThirdFlag();
    default:
        return false;
    }
}

bool CJobGridView::HandleCommand(int id) {
    switch (id) {
    case GridCmd::kShowJobsInCad: OnShowJobsInCad(); return true;
    case GridCmd::kShowJobsOnMap: OnShowJobsOnMap(); return true;
    case GridCmd::kWriteJobsKml: OnWriteJobsKml(); return true;
    case GridCmd::kChangeZone: OnChangeZone(); return true;
    case GridCmd::kApplyZoneChange: OnApplyZoneChange(); return true;
    case GridCmd::kCloseJob: OnCloseJob(); return true;
    case GridCmd::kCloseAllJobs: OnCloseAllJobs(); return true;
    case GridCmd::kReloadJob: OnReloadJob(); return true;
    default: return false;
    }
}

void CJobGridView::OnShowJobsInCad() {
    const std::vector<int> ids = SelectedJobIds();
    if (!ids.empty()) Doc().DrawJobsInCadView(ids);
}

void CJobGridView::OnShowJobsOnMap() {
    const std::vector<int> ids = SelectedJobIds();
    if (!ids.empty()) Doc().WriteMapDataFiles(ids);
}

void CJobGridView::OnWriteJobsKml() {
    const std::vector<int> ids = SelectedJobIds();
    if (ids.empty()) return;
    // Nothing is asked when no job is selected; a cancelled dialog gives an empty path, and
    // nothing is written.
    const QString path = DialogRunner().GetSaveFileName(
        this, QString::fromUtf8("KML DOSYASI OLARAK KAYDET"),
        QString::fromUtf8("KML Dosyaları (*.kml);;All Files (*)"), QStringLiteral("kml"));
    if (path.isEmpty()) return;
    Doc().ExportKml(path.toStdString(), ids);
}

void CJobGridView::OnChangeZone() {
    CJobHeader* job = CurrentJob();
    if (!job) return;
    const int jobId = job->m_nID;
    CJobGridOptDlg dialog(Doc().m_datumZones, this);
    // With a pending change the dialog proposes the earlier chosen target, so reopening it shows
    // that choice rather than the zone in force.
    dialog.m_targetZone = job->m_bZoneChangePending ? job->m_targetDatumZone : job->m_datumZone;
    dialog.m_currentZone = job->m_datumZone;
    if (dialog.DoModal() != QDialog::Accepted) return;
    job = Doc().FindJobById(jobId);  // the job may have gone while the dialog was open
    if (!job) return;
    // Accepting without a change leaves the job as it is but clears flag 2.
    if (!dialog.m_bChanged) {
        m_bCmdFlag2 = false;
        return;
    }
    job->m_targetDatumZone = dialog.m_targetZone;
    // Choosing the zone in force again cancels a pending change: with zone 5 in force and 6
    // pending, choosing 5 gives false, and the row turns white.
    job->m_bZoneChangePending = dialog.m_targetZone.m_nID != job->m_datumZone.m_nID;
    m_bCmdFlag2 = job->m_bZoneChangePending;
    const int row = Grid()->FindRowById(jobId);
    if (row >= 0) ShowJobRow(*job, row);
}

void CJobGridView::OnApplyZoneChange() {
    CJobHeader* job = CurrentJob();
    if (!job || !job->m_bZoneChangePending) return;
    const int jobId = job->m_nID;
    // The document may replace or drop the job while applying, so it is found again by id
    // afterwards. A failed apply returns with the view unchanged.
    if (!Doc().ApplyJobZoneChange(job)) return;
    job = Doc().FindJobById(jobId);
    // Flag 2 is cleared even when the job is gone after the apply.
    m_bCmdFlag2 = false;
    if (!job) return;
    const int row = Grid()->FindRowById(jobId);
    if (row >= 0) ShowJobRow(*job, row);
    FillReferencesOf(*job);
}

void CJobGridView::OnCloseJob() {
    const CJobHeader* job = CurrentJob();
    if (job) Doc().CloseJob(job->m_nID);
}

void CJobGridView::OnCloseAllJobs() { Doc().CloseAllJobs(); }

void CJobGridView::OnReloadJob() {
    const CJobHeader* job = CurrentJob();
    if (job) Doc().ReloadJob(job->m_nID);
}
