// The job grid: its rows, what selecting a job lists, the enabling of its commands, the zone change and
// its "Proses", the selected ids handed to the KML export, and closing.
#include "CJobGridOptDlg.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace gridtest;

namespace {

// The order here decides which character of an Enabled string stands for which command, so
// reordering it means rewriting every expected pattern such as "11110111".
const std::vector<int> kJobCommands = {GridCmd::kShowJobsInCad, GridCmd::kShowJobsOnMap, GridCmd::kWriteJobsKml,
                                       GridCmd::kChangeZone,    GridCmd::kApplyZoneChange, GridCmd::kCloseJob,
                                       GridCmd::kCloseAllJobs,  GridCmd::kReloadJob};

// Builds one character per id, '1' when the view reports the command enabled and '0' otherwise, so
// a whole enabling state compares as one string and a mismatch shows every command at once; three
// ids of which only the second is enabled give "010".
std::string Enabled(const CGridViewBase& view, const std::vector<int>& ids) {
    std::string s;
    for (int id : ids) s += view.IsCommandEnabled(id) ? '1' : '0';
    return s;
}

// The index of the zone's entry in the zone change dialog's list.
int EntryOf(const CJobGridOptDlg& dlg, int zoneId) {
    // Yields -1 when no zone has the id, and findText also yields -1 when the zone's name is not
    // in the list.
    const DatumZone* zone = FindDatumZoneById(zoneId);
    return zone ? dlg.ZoneList()->findText(QString::fromStdString(zone->m_strName)) : -1;
}

}  // namespace

TEST(JobGrid, RowsShowEachJobAndSelectingListsItsReferencePoints) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    ASSERT_TRUE(page.Open(SampleJob("network.rw5")));
    ASSERT_EQ(page.JobGrid().GetRowCount(), 2);
    const CJobHeader* radio = page.doc->m_jobs[0];
    const CJobHeader* network = page.doc->m_jobs[1];
    // Row 0 holds the job opened first, so rows follow the order of m_jobs.
    EXPECT_EQ(page.JobGrid().RowId(0), radio->m_nID);
    // Columns 0 to 3 hold start time, name, datum name and central meridian, the meridian printed
    // with no decimals, so a meridian of 33.0 reads "33".
    EXPECT_EQ(page.JobGrid().CellText(0, 0).toStdString(), radio->m_strStartTime);
    EXPECT_EQ(page.JobGrid().CellText(0, 1).toStdString(), radio->m_strName);
    EXPECT_EQ(page.JobGrid().CellText(0, 2).toStdString(), radio->m_datumZone.m_strDatumName);
    EXPECT_EQ(page.JobGrid().CellText(0, 3).toStdString(),
              FormatC("%.0f", static_cast<double>(radio->m_datumZone.m_fCentralMeridian)));
    // A freshly opened job carries no row color at all, unlike the white set after "Proses"
    // further down.
    EXPECT_FALSE(page.JobGrid().RowColor(0).has_value());
    // Masking off the vertical flags leaves only the horizontal alignment, so the check holds
    // whatever vertical alignment the column uses.
    EXPECT_EQ(page.JobGrid().Model().ColumnAt(3).alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // A radio job lists all its reference points; the rover grid is emptied.
    page.SelectJob(radio->m_nID);
    // One row per entry of m_bases means every reference point of the radio job is listed.
    ASSERT_EQ(page.BaseGrid().GetRowCount(), static_cast<int>(radio->m_bases.size()));
    // Selecting a reference point fills the rover grid, which the next job selection must empty.
    page.SelectBase(radio->m_bases[0]->m_nID);
    EXPECT_GT(page.RoverGrid().GetRowCount(), 0);

    // A network job lists its "$CORS$" point with only the name filled; the rovers of the radio job go.
    page.SelectJob(network->m_nID);
    // The rovers go because they belonged to a reference point of the job no longer selected.
    EXPECT_EQ(page.RoverGrid().GetRowCount(), 0);
    ASSERT_EQ(page.BaseGrid().GetRowCount(), 1);
    // The row id is a point id, so the document looks the point up to check its flag rather than
    // trusting the grid's text.
    const CGPSBaseNokta* cors = page.doc->FindBaseById(page.BaseGrid().RowId(0));
    ASSERT_NE(cors, nullptr);
    EXPECT_TRUE(cors->m_bCors);
    EXPECT_EQ(page.BaseGrid().CellText(0, 0).toStdString(), cors->m_strName);
    // Column 1, which holds the easting for ordinary reference points as the zone change test
    // reads it, stays empty for the CORS point.
    EXPECT_TRUE(page.BaseGrid().CellText(0, 1).isEmpty());
    // Rovers still list under the CORS point once it is selected, as under any reference point.
    page.SelectBase(cors->m_nID);
    EXPECT_GT(page.RoverGrid().GetRowCount(), 0);
}

TEST(JobGrid, JobWithUndeterminedLinkIsListedLikeARadioJob) {
    JobPage page;
    // Opening the network file first puts the network job at index 0 and the job whose link type
    // is overwritten at index 1.
    ASSERT_TRUE(page.Open(SampleJob("network.rw5")));
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    CJobHeader* undetermined = page.doc->m_jobs[1];
    // The link type is changed after opening, so only the way the grid lists the job is exercised,
    // not how the file was read.
    undetermined->m_nLinkType = LINK_UNDETERMINED;
    // Selecting the network job first leaves its single CORS row in the base grid, so the later
    // count proves a replacement rather than a first fill.
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    ASSERT_EQ(page.BaseGrid().GetRowCount(), 1);
    // Selecting it replaces the other job's reference points with its own.
    page.SelectJob(undetermined->m_nID);
    ASSERT_EQ(page.BaseGrid().GetRowCount(), static_cast<int>(undetermined->m_bases.size()));
    // Each listed row must belong to the undetermined job, so no row of the network job may
    // remain.
    for (int row = 0; row < page.BaseGrid().GetRowCount(); ++row)
        EXPECT_EQ(page.doc->FindJobOfBase(page.BaseGrid().RowId(row)), undetermined);
    EXPECT_TRUE(page.bases->IsCommandEnabled(GridCmd::kMergeReferences));
}

TEST(JobGrid, EnablingFollowsRowsSelectionAndPendingZoneChange) {
    JobPage page;
    // Order of kJobCommands: CAD, map, KML, zone change, "Proses", close, close all, reload.
    EXPECT_EQ(Enabled(*page.jobs, kJobCommands), "00000000") << "empty grid";
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    // Only close all, the seventh character, is on before any row is selected.
    EXPECT_EQ(Enabled(*page.jobs, kJobCommands), "00000010") << "rows, nothing selected";
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    // Everything but "Proses" turns on once a job is selected, since no zone change is pending
    // yet.
    EXPECT_EQ(Enabled(*page.jobs, kJobCommands), "11110111") << "a job selected";
    // The flag is set on the document directly, so UpdateFlags must be called for the view to
    // recompute its enabling; without it the previous pattern would remain.
    page.doc->m_jobs[0]->m_bZoneChangePending = true;
    page.jobs->UpdateFlags();
    EXPECT_EQ(Enabled(*page.jobs, kJobCommands), "11111111") << "selected job with a pending zone change";
    // Passing -1 clears the selection and the enabling falls back to the rows-only pattern.
    page.JobGrid().SelectSingleRow(-1);
    EXPECT_EQ(Enabled(*page.jobs, kJobCommands), "00000010") << "selection cleared";

    // The context menu carries the same enabling, in the menu's order with its separators.
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    // The unique_ptr deletes the menu when the test ends.
    std::unique_ptr<QMenu> menu(page.jobs->BuildContextMenu(nullptr));
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "+" : "."));
    EXPECT_EQ(items.join('|').toStdString(),
              "Seçili İşleri Grafik Çizimde Göster+|Seçili İşleri Haritada Göster+|"
              "Seçili İşleri KML olarak Yaz...+|-|Dilim Değişimi...+|Proses+|-|Seçili İşi kaldır+|"
              "Tüm İşleri Kaldır+|-|Seçili İşin orjinal (ilk) değerlerini Yükle+");
}

TEST(JobGrid, ZoneChangeToAnotherZoneIsPendingUntilProses) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    CJobHeader* job = page.doc->m_jobs[0];
    const DatumZone original = job->m_datumZone;
    // Another zone of the same datum and width.
    const DatumZone* other = nullptr;
    // The last matching zone in the table wins; any zone of the same datum and width other than
    // the job's own will do.
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_nDatum == original.m_nDatum && z.m_nZoneWidth == original.m_nZoneWidth && z.m_nID != original.m_nID)
            other = &z;
    ASSERT_NE(other, nullptr);
    page.SelectJob(job->m_nID);
    // The id and the easting are taken before the change so that after "Proses" the base row can
    // be found and the move proven.
    const int firstBase = job->m_bases[0]->m_nID;
    const double eastingBefore = job->m_bases[0]->m_dEasting;

    // Each flag starts at the opposite of its expected value, so a script that never ran fails the
    // checks.
    bool okAtOpen = true, okAfterChange = false, okBackAtInitial = true;
    // The script is queued before ExecuteCommand and runs when the zone change dialog opens; its
    // last setCurrentIndex leaves the other zone chosen when the runner closes the dialog.
    page.runner.Then<CJobGridOptDlg>([&](CJobGridOptDlg& dlg) {
        // OK starts disabled because the list opens on the job's own zone.
        okAtOpen = dlg.OkButton()->isEnabled();
        dlg.ZoneList()->setCurrentIndex(EntryOf(dlg, other->m_nID));
        okAfterChange = dlg.OkButton()->isEnabled();
        // m_nInitialSel is the index the list opened on; going back to it disables OK again.
        dlg.ZoneList()->setCurrentIndex(dlg.m_nInitialSel);
        okBackAtInitial = dlg.OkButton()->isEnabled();
        dlg.ZoneList()->setCurrentIndex(EntryOf(dlg, other->m_nID));
    });
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kChangeZone));
    EXPECT_FALSE(okAtOpen);
    EXPECT_TRUE(okAfterChange);
    EXPECT_FALSE(okBackAtInitial);
    const int row = page.JobGrid().FindRowById(job->m_nID);
    // The choice is kept as m_targetDatumZone with the pending flag set, while m_datumZone stays
    // the original until "Proses".
    EXPECT_TRUE(job->m_bZoneChangePending);
    EXPECT_EQ(job->m_targetDatumZone.m_nID, other->m_nID);
    EXPECT_EQ(job->m_datumZone, original) << "nothing moves before Proses";
    // A pending change paints the row red and appends "*" to the name and the meridian, the
    // meridian still showing the original zone's value, so meridian 33 reads "33*".
    EXPECT_EQ(page.JobGrid().RowColor(row), kRowRed);
    EXPECT_EQ(page.JobGrid().CellText(row, 1).toStdString(), job->m_strName + "*");
    EXPECT_EQ(page.JobGrid().CellText(row, 3).toStdString(),
              FormatC("%.0f*", static_cast<double>(original.m_fCentralMeridian)));
    EXPECT_TRUE(page.jobs->IsCommandEnabled(GridCmd::kApplyZoneChange)) << "flags recomputed after the command";

    // The pending change survives a refill of the grid.
    page.jobs->FillJobs();
    EXPECT_EQ(page.JobGrid().RowColor(0), kRowRed);
    EXPECT_EQ(page.JobGrid().CellText(0, 1).toStdString(), job->m_strName + "*");

    // "Proses" applies it: white row without "*", points moved, reference points listed again.
    page.SelectJob(job->m_nID);
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kApplyZoneChange));
    EXPECT_FALSE(job->m_bZoneChangePending);
    EXPECT_EQ(job->m_datumZone.m_nID, other->m_nID);
    EXPECT_EQ(page.JobGrid().RowColor(0), kRowWhite);
    EXPECT_EQ(page.JobGrid().CellText(0, 1).toStdString(), job->m_strName);
    EXPECT_EQ(page.JobGrid().CellText(0, 3).toStdString(),
              FormatC("%.0f", static_cast<double>(other->m_fCentralMeridian)));
    // Moving the points to another central meridian changes their easting.
    EXPECT_NE(job->m_bases[0]->m_dEasting, eastingBefore);
    const int baseRow = page.BaseGrid().FindRowById(firstBase);
    ASSERT_GE(baseRow, 0);
    // The base grid shows the new easting with three decimals, proving the reference points were
    // listed again from the moved values.
    EXPECT_EQ(page.BaseGrid().CellText(baseRow, 1).toStdString(), FormatFixed(job->m_bases[0]->m_dEasting, 3));
    EXPECT_FALSE(page.jobs->IsCommandEnabled(GridCmd::kApplyZoneChange));
}

TEST(JobGrid, ChoosingTheJobsOwnZoneAgainClearsThePendingChange) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    CJobHeader* job = page.doc->m_jobs[0];
    const int ownZone = job->m_datumZone.m_nID;
    int otherZone = 0;
    // Any zone of the same datum other than the job's own serves; the zone width is not compared
    // here.
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_nDatum == job->m_datumZone.m_nDatum && z.m_nID != ownZone) otherZone = z.m_nID;
    page.SelectJob(job->m_nID);
    // The first run leaves a change to otherZone pending.
    page.runner.Then<CJobGridOptDlg>([&](CJobGridOptDlg& d) { d.ZoneList()->setCurrentIndex(EntryOf(d, otherZone)); });
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kChangeZone));
    ASSERT_TRUE(job->m_bZoneChangePending);

    // The dialog now proposes the pending target; choosing the zone in force clears the change.
    int proposed = -1;
    // The second run reads which target the dialog proposes, then picks the zone already in force.
    page.runner.Then<CJobGridOptDlg>([&](CJobGridOptDlg& d) {
        proposed = d.m_targetZone.m_nID;
        d.ZoneList()->setCurrentIndex(EntryOf(d, ownZone));
    });
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kChangeZone));
    EXPECT_EQ(proposed, otherZone);
    // Choosing the zone in force clears the flag instead of leaving a change to itself pending, so
    // the row turns white and loses its "*".
    EXPECT_FALSE(job->m_bZoneChangePending);
    EXPECT_EQ(page.JobGrid().RowColor(0), kRowWhite);
    EXPECT_EQ(page.JobGrid().CellText(0, 1).toStdString(), job->m_strName);
    EXPECT_FALSE(page.jobs->IsCommandEnabled(GridCmd::kApplyZoneChange));

    // Cancel changes nothing.
    page.runner.ThenCancel();
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kChangeZone));
    EXPECT_FALSE(job->m_bZoneChangePending);
    EXPECT_EQ(job->m_datumZone.m_nID, ownZone);
}

TEST(JobGrid, KmlExportReceivesEverySelectedJobInSelectionOrder) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    ASSERT_TRUE(page.Open(SampleJob("network.rw5")));
    // Select the second row first, then add the first.
    page.JobGrid().SelectSingleRow(1);
    page.JobGrid().AddRowToSelection(0);
    const std::string path = (page.root / "jobs.kml").string();

    // Cancel in the save dialog writes nothing.
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kWriteJobsKml));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_FALSE(page.runner.seen.empty());
    // Each shown dialog is recorded with its kind and title, so the last entry proves the save
    // dialog was opened.
    EXPECT_EQ(page.runner.seen.back(), "save:KML DOSYASI OLARAK KAYDET");

    // The queued path answers the next save dialog.
    page.runner.savePaths.push_back(QString::fromStdString(path));
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kWriteJobsKml));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string kml = text.str();
    // The positions of each job's name in the file; the network job, selected first, must come
    // first.
    const size_t network = kml.find(page.doc->m_jobs[1]->m_strName);
    const size_t radio = kml.find(page.doc->m_jobs[0]->m_strName);
    ASSERT_NE(network, std::string::npos);
    ASSERT_NE(radio, std::string::npos);
    EXPECT_LT(network, radio) << "the job selected first is written first";
}

TEST(JobGrid, ClosingAllJobsLeavesTheThreeGridsEmpty) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    page.SelectBase(page.doc->m_jobs[0]->m_bases[0]->m_nID);
    ASSERT_GT(page.RoverGrid().GetRowCount(), 0);
    // The queued Yes answers the prompt the command shows before closing.
    page.prompt.QueueAnswer(PromptAnswer::Yes);
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kCloseAllJobs));
    EXPECT_TRUE(page.doc->m_jobs.empty());
    EXPECT_EQ(page.JobGrid().GetRowCount(), 0);
    EXPECT_EQ(page.BaseGrid().GetRowCount(), 0);
    EXPECT_EQ(page.RoverGrid().GetRowCount(), 0);
    // All eight commands, close all included, turn off once the grid is empty.
    EXPECT_EQ(Enabled(*page.jobs, kJobCommands), "00000000");
}

TEST(JobGrid, ClosingTheSelectedJobKeepsTheOther) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    ASSERT_TRUE(page.Open(SampleJob("network.rw5")));
    // Index 1 is the network job that stays; its id is taken now because closing the other shifts
    // m_jobs.
    const int keep = page.doc->m_jobs[1]->m_nID;
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    page.prompt.QueueAnswer(PromptAnswer::Yes);
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kCloseJob));
    ASSERT_EQ(page.JobGrid().GetRowCount(), 1);
    EXPECT_EQ(page.JobGrid().RowId(0), keep);
    // The base grid empties because the closed job's points were the ones listed.
    EXPECT_EQ(page.BaseGrid().GetRowCount(), 0);
    EXPECT_FALSE(page.jobs->IsCommandEnabled(GridCmd::kCloseJob)) << "the refilled grid has no selection";
}

TEST(JobGrid, ReloadBringsTheJobBackAsImported) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    CJobHeader* job = page.doc->m_jobs[0];
    // Marking a point processed lets the test prove the reload reads the file afresh instead of
    // keeping edited state.
    job->m_bases[0]->m_bProcessed = true;
    const int oldId = job->m_nID;
    page.SelectJob(oldId);
    ASSERT_TRUE(page.jobs->ExecuteCommand(GridCmd::kReloadJob));
    ASSERT_EQ(page.doc->m_jobs.size(), 1u);
    ASSERT_EQ(page.JobGrid().GetRowCount(), 1);
    // The reloaded job gets new ids, so anything holding the old id must look the job up again.
    EXPECT_NE(page.JobGrid().RowId(0), oldId) << "the fresh job has new ids";
    EXPECT_EQ(page.JobGrid().RowId(0), page.doc->m_jobs[0]->m_nID);
    EXPECT_FALSE(page.doc->m_jobs[0]->m_bases[0]->m_bProcessed);
    // The refilled grids have no selection, so no reference points are listed.
    EXPECT_EQ(page.BaseGrid().GetRowCount(), 0);
}
