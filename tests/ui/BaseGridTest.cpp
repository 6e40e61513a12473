// The reference-point grid: enabling of its commands, recording a correction, processing one and all,
// the question before dropping matches, reset, and the "$CORS$" row of a network job.
#include "CBasePointOptDlg.h"
#include "CEslesenNokta.h"
#include "CNumEdit.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// The order here fixes the character positions of Enabled: correct, process selected, process all,
// merge, reset.
const std::vector<int> kBaseCommands = {GridCmd::kCorrectReference, GridCmd::kProcessReference,
                                        GridCmd::kProcessAllReferences, GridCmd::kMergeReferences,
                                        GridCmd::kResetReference};
const std::string kQuestion = "Hesaplanmış poligon eşleşmesi silinecek";

// One character per command of kBaseCommands, in that order, '1' when enabled; for example "10011"
// means correct, merge and reset are enabled.
std::string Enabled(const CGridViewBase& view) {
    std::string s;
    for (int id : kBaseCommands) s += view.IsCommandEnabled(id) ? '1' : '0';
    return s;
}

// Types a value into a numeric field and leaves it.
void Enter(CNumEdit* edit, double value) {
    // The value is formatted with the field's own decimal count, so the text is what the field
    // would show, and Commit then makes the field take it as if the user had left it.
    edit->setText(QString::fromStdString(FormatFixed(value, edit->m_nDecimals)));
    edit->Commit();
}

struct Shift {
    double dE, dN, dh;
};

// Records a correction of the point through the dialog: the grid position and height moved by the shift.
void Correct(JobPage& page, const CGPSBaseNokta& base, Shift s) {
    // The command acts on the selected row, so the base is selected first; the dialog callback is
    // queued before the command opens the dialog. The lambda holds base by reference, so base must
    // outlive the command.
    page.SelectBase(base.m_nID);
    page.runner.Then<CBasePointOptDlg>([&base, s](CBasePointOptDlg& d) {
        Enter(d.EastingEdit(), base.m_dEasting + s.dE);
        Enter(d.NorthingEdit(), base.m_dNorthing + s.dN);
        Enter(d.HeightEdit(), base.m_fHeight + s.dh);
    });
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kCorrectReference));
}

// Defaulted ==, so two snapshots match only when every coordinate is exactly equal; tests that
// need tolerances compare the fields one by one instead.
struct RoverState {
    double e, n, lat, lon, x, y, z;
    float h;
    bool processed;
    bool operator==(const RoverState&) const = default;
};

// Each base comes first, followed by its rovers, so two snapshots of jobs built from the same file
// line up position by position.
std::vector<RoverState> StatesOf(const CJobHeader& job) {
    std::vector<RoverState> states;
    for (const CGPSBaseNokta* b : job.m_bases) {
        states.push_back({b->m_dEasting, b->m_dNorthing, b->m_dLat, b->m_dLon, b->m_dX, b->m_dY, b->m_dZ,
                          b->m_fHeight, b->m_bProcessed});
        for (const CGPSNokta* r : b->m_rovers)
            states.push_back({r->m_dEasting, r->m_dNorthing, r->m_dLat, r->m_dLon, r->m_dX, r->m_dY, r->m_dZ,
                              r->m_fHeight, r->m_bProcessed});
    }
    return states;
}

class RadioPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
        job = page.doc->m_jobs[0];
        // At least two bases are required because the merge and process-all tests use m_bases[1].
        ASSERT_GE(job->m_bases.size(), 2u);
        page.SelectJob(job->m_nID);
    }
    JobPage page;
    CJobHeader* job = nullptr;
};

}  // namespace

TEST_F(RadioPage, EnablingFollowsSelectionAndPendingCorrections) {
    // Order: correct, process selected, process all, merge, reset.
    EXPECT_EQ(Enabled(*page.bases), "00010") << "rows of a radio job, nothing selected";
    CGPSBaseNokta* base = job->m_bases[0];
    page.SelectBase(base->m_nID);
    EXPECT_EQ(Enabled(*page.bases), "10011") << "an imported point selected";
    Correct(page, *base, {0.5, -0.25, 0.1});
    // With a correction pending on the selected row, process selected and process all become
    // enabled as well.
    EXPECT_EQ(Enabled(*page.bases), "11111") << "flags recomputed right after the correction";
    page.SelectBase(job->m_bases[1]->m_nID);
    EXPECT_EQ(Enabled(*page.bases), "10111") << "another point selected while one is pending";
    // Row -1 clears the selection: correct, process selected and reset need a selected row, while
    // process all and merge stay enabled because a correction is pending.
    page.BaseGrid().SelectSingleRow(-1);
    EXPECT_EQ(Enabled(*page.bases), "00110");
    page.bases->ClearGrid();
    EXPECT_EQ(Enabled(*page.bases), "00000") << "empty grid";
}

TEST_F(RadioPage, DialogWithoutChangeRecordsNothing) {
    CGPSBaseNokta* base = job->m_bases[0];
    page.SelectBase(base->m_nID);
    // The cell text is kept so the test can show that a dialog closed without a real change leaves
    // the row as it was.
    const QString before = page.BaseGrid().CellText(0, 1);
    page.runner.Then<CBasePointOptDlg>([](CBasePointOptDlg& d) {
        // The same easting typed with another digit is no change once the field has formatted it.
        d.EastingEdit()->setText(QString::fromStdString(FormatFixed(d.m_dEasting, 3) + "0"));
        d.EastingEdit()->Commit();
    });
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kCorrectReference));
    EXPECT_FALSE(base->m_bModified);
    EXPECT_FALSE(page.BaseGrid().RowColor(0).has_value());
    EXPECT_EQ(page.BaseGrid().CellText(0, 1), before);
}

// With the shift 0.5, -0.25, 0.1, the grid shows e0 + 0.5, n0 - 0.25 and h0 + 0.1 at 3 decimals,
// while the base's own values and all rovers keep their imported values until processing.
TEST_F(RadioPage, RecordThenProcessMovesTheRoversByTheDifferences) {
    CGPSBaseNokta* base = job->m_bases[0];
    ASSERT_FALSE(base->m_rovers.empty());
    const double e0 = base->m_dEasting, n0 = base->m_dNorthing;
    const float h0 = base->m_fHeight;
    std::vector<RoverState> roversBefore = StatesOf(*job);
    const Shift s{0.5, -0.25, 0.1};
    Correct(page, *base, s);

    // Recorded only: red row with the corrected values; the point and its rovers stay.
    const int row = page.BaseGrid().FindRowById(base->m_nID);
    EXPECT_TRUE(base->m_bModified);
    EXPECT_EQ(page.BaseGrid().RowColor(row), kRowRed);
    EXPECT_EQ(page.BaseGrid().CellText(row, 1).toStdString(), FormatFixed(e0 + s.dE, 3));
    EXPECT_EQ(page.BaseGrid().CellText(row, 2).toStdString(), FormatFixed(n0 + s.dN, 3));
    EXPECT_EQ(page.BaseGrid().CellText(row, 3).toStdString(), FormatFixed(h0 + s.dh, 3));
    EXPECT_EQ(base->m_dEasting, e0);
    EXPECT_EQ(StatesOf(*job), roversBefore);

    // Processing without matches asks nothing, turns the row green and lists the moved rovers.
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kProcessReference));
    EXPECT_TRUE(page.Questions().empty());
    EXPECT_EQ(page.BaseGrid().RowColor(row), kRowGreen);
    EXPECT_TRUE(base->m_bProcessed);
    EXPECT_FALSE(base->m_bModified);
    EXPECT_FALSE(page.bases->IsCommandEnabled(GridCmd::kProcessReference));
    // Counts rovers that are not deleted; only those have a row in the rover grid, so its row
    // count must equal this count.
    int live = 0;
    // The entered values are the shifted ones rounded to the fields' 3 decimals.
    EXPECT_NEAR(base->m_dCorrE, s.dE, 6e-4);
    EXPECT_NEAR(base->m_dCorrN, s.dN, 6e-4);
    for (const CGPSNokta* r : base->m_rovers) {
        // Each rover moves by the base's stored correction, taken from its original value rather
        // than its current one.
        EXPECT_NEAR(r->m_dEasting, r->m_dOrigEasting + base->m_dCorrE, 1e-6);
        EXPECT_NEAR(r->m_dNorthing, r->m_dOrigNorthing + base->m_dCorrN, 1e-6);
        // The height is a float, so the tolerance is wider than for easting and northing.
        EXPECT_NEAR(r->m_fHeight, r->m_fOrigHeight + base->m_fCorrH, 2e-4);
        EXPECT_TRUE(r->m_bProcessed);
        if (r->m_bDeleted) continue;
        const int rr = page.RoverGrid().FindRowById(r->m_nID);
        ASSERT_GE(rr, 0);
        EXPECT_EQ(page.RoverGrid().CellText(rr, CRoverGridView::COL_EASTING).toStdString(),
                  FormatFixed(r->m_dEasting, 3));
        EXPECT_EQ(page.RoverGrid().CellText(rr, CRoverGridView::COL_HEIGHT).toStdString(),
                  FormatFixed(r->m_fHeight, 3));
        ++live;
    }
    EXPECT_EQ(page.RoverGrid().GetRowCount(), live);
}

TEST_F(RadioPage, WithMatchesTheQuestionDecides) {
    CGPSBaseNokta* base = job->m_bases[0];
    Correct(page, *base, {0.2, 0.2, 0});
    // A match between the document's first and last rover, so processing has a computed match to
    // ask about before dropping it.
    page.doc->m_matches.emplace_back(*page.doc->m_rovers.front(), *page.doc->m_rovers.back());
    const std::vector<RoverState> before = StatesOf(*job);
    const int row = page.BaseGrid().FindRowById(base->m_nID);

    // Answering No cancels everything: the match stays, the correction stays pending with the row
    // red, and no coordinate moves.
    page.prompt.QueueAnswer(PromptAnswer::No);
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kProcessReference));
    EXPECT_EQ(page.Questions(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(page.doc->m_matches.size(), 1u);
    EXPECT_TRUE(base->m_bModified);
    EXPECT_EQ(page.BaseGrid().RowColor(row), kRowRed);
    EXPECT_EQ(StatesOf(*job), before);

    // Answering Yes drops all matches and then processes as in the case without matches.
    page.prompt.QueueAnswer(PromptAnswer::Yes);
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kProcessReference));
    EXPECT_TRUE(page.doc->m_matches.empty());
    EXPECT_TRUE(base->m_bProcessed);
    EXPECT_EQ(page.BaseGrid().RowColor(row), kRowGreen);
}

// Two independent pages get the same two corrections; one processes them row by row, the other
// with a single process-all, and their snapshots must then be exactly equal.
TEST(BaseGrid, ProcessAllEqualsProcessingOneByOne) {
    JobPage one, all;
    for (JobPage* p : {&one, &all}) {
        ASSERT_TRUE(p->Open(SampleJob("radio.rw5")));
        p->SelectJob(p->doc->m_jobs[0]->m_nID);
        const auto& bases = p->doc->m_jobs[0]->m_bases;
        Correct(*p, *bases[0], {0.5, -0.25, 0.1});
        Correct(*p, *bases[1], {-1.25, 0.75, -0.3});
    }
    // One by one.
    for (const CGPSBaseNokta* b : one.doc->m_jobs[0]->m_bases) {
        one.SelectBase(b->m_nID);
        ASSERT_TRUE(one.bases->ExecuteCommand(GridCmd::kProcessReference));
    }
    // All at once.
    all.SelectBase(all.doc->m_jobs[0]->m_bases[0]->m_nID);
    ASSERT_TRUE(all.bases->IsCommandEnabled(GridCmd::kProcessAllReferences));
    ASSERT_TRUE(all.bases->ExecuteCommand(GridCmd::kProcessAllReferences));
    EXPECT_EQ(StatesOf(*all.doc->m_jobs[0]), StatesOf(*one.doc->m_jobs[0]));
    EXPECT_EQ(all.RoverGrid().GetRowCount(), 0) << "the rover grid is emptied";
    for (int row = 0; row < all.BaseGrid().GetRowCount(); ++row) EXPECT_EQ(all.BaseGrid().RowColor(row), kRowGreen);
    EXPECT_FALSE(all.bases->IsCommandEnabled(GridCmd::kProcessAllReferences));
    EXPECT_FALSE(all.bases->IsCommandEnabled(GridCmd::kProcessReference));
}

TEST_F(RadioPage, ResetRestoresTheImportedValues) {
    // A second page opened from the same sample gives the imported values to compare against after
    // the reset.
    JobPage fresh;
    ASSERT_TRUE(fresh.Open(SampleJob("radio.rw5")));
    CGPSBaseNokta* base = job->m_bases[0];
    const std::string name = base->m_strName;
    page.runner.Then<CBasePointOptDlg>([](CBasePointOptDlg& d) {
        d.NameEdit()->setText("YENI");
        // Marked as modified so the dialog treats the new name as an edit to record.
        d.NameEdit()->setModified(true);
        Enter(d.EastingEdit(), d.m_dEasting + 2.0);
    });
    page.SelectBase(base->m_nID);
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kCorrectReference));
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kProcessReference));
    ASSERT_EQ(base->m_strName, "YENI");

    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kResetReference));
    const int row = page.BaseGrid().FindRowById(base->m_nID);
    EXPECT_EQ(page.BaseGrid().RowColor(row), kRowWhite);
    EXPECT_EQ(page.BaseGrid().CellText(row, 0).toStdString(), name);
    EXPECT_FALSE(base->m_bModified);
    EXPECT_FALSE(base->m_bProcessed);
    const auto restored = StatesOf(*job);
    const auto imported = StatesOf(*fresh.doc->m_jobs[0]);
    // Reset restores the imported easting, northing and height within tolerances, and every base
    // and rover becomes unprocessed again.
    ASSERT_EQ(restored.size(), imported.size());
    for (size_t i = 0; i < restored.size(); ++i) {
        EXPECT_NEAR(restored[i].e, imported[i].e, 1e-6) << i;
        EXPECT_NEAR(restored[i].n, imported[i].n, 1e-6) << i;
        EXPECT_NEAR(restored[i].h, imported[i].h, 1e-4) << i;
        EXPECT_FALSE(restored[i].processed) << i;
    }
    EXPECT_FALSE(page.bases->IsCommandEnabled(GridCmd::kProcessReference));
    // The rover grid shows the restored easting of the first rover.
    const int rr = page.RoverGrid().FindRowById(base->m_rovers[0]->m_nID);
    ASSERT_GE(rr, 0);
    EXPECT_EQ(page.RoverGrid().CellText(rr, CRoverGridView::COL_EASTING).toStdString(),
              FormatFixed(base->m_rovers[0]->m_dEasting, 3));
}

// The network sample yields a single reference row for its CORS data; that row lists its rovers
// when selected, but every base command stays disabled, returns false when executed, and opens no
// dialog.
TEST(BaseGrid, CorsRowListsRoversButCannotBeCorrected) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("network.rw5")));
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    ASSERT_EQ(page.BaseGrid().GetRowCount(), 1);
    EXPECT_EQ(Enabled(*page.bases), "00000");
    page.BaseGrid().SelectSingleRow(0);
    EXPECT_GT(page.RoverGrid().GetRowCount(), 0);
    EXPECT_EQ(Enabled(*page.bases), "00000");
    for (int id : kBaseCommands) EXPECT_FALSE(page.bases->ExecuteCommand(id)) << id;
    EXPECT_TRUE(page.runner.seen.empty()) << "no dialog opened";
}

TEST_F(RadioPage, MergeJoinsIdenticalReferencePointsAfterTheQuestion) {
    CGPSBaseNokta* first = job->m_bases[0];
    CGPSBaseNokta* second = job->m_bases[1];
    const size_t rovers = first->m_rovers.size() + second->m_rovers.size();
    // Move the second point onto the first one.
    page.SelectBase(second->m_nID);
    // The first point's coordinates are entered for the second point, so after processing both
    // points are identical and merge has something to join.
    page.runner.Then<CBasePointOptDlg>([first](CBasePointOptDlg& d) {
        Enter(d.EastingEdit(), first->m_dEasting);
        Enter(d.NorthingEdit(), first->m_dNorthing);
        Enter(d.HeightEdit(), first->m_fHeight);
    });
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kCorrectReference));
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kProcessReference));
    // The match is added after processing so that only the merge command asks the question.
    page.doc->m_matches.emplace_back(*page.doc->m_rovers.front(), *page.doc->m_rovers.back());

    page.prompt.QueueAnswer(PromptAnswer::No);
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kMergeReferences));
    EXPECT_EQ(page.Questions(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(job->m_bases.size(), 2u);
    EXPECT_EQ(page.doc->m_matches.size(), 1u);

    page.prompt.QueueAnswer(PromptAnswer::Yes);
    ASSERT_TRUE(page.bases->ExecuteCommand(GridCmd::kMergeReferences));
    // After Yes, a single base holds the rovers of both points, and both the matches and the rover
    // grid are empty.
    ASSERT_EQ(job->m_bases.size(), 1u);
    EXPECT_EQ(job->m_bases[0]->m_rovers.size(), rovers);
    EXPECT_TRUE(page.doc->m_matches.empty());
    EXPECT_EQ(page.BaseGrid().GetRowCount(), 1);
    EXPECT_EQ(page.RoverGrid().GetRowCount(), 0);
}
