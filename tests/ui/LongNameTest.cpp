// A point name of 199 letters, the longest a point may have, in every grid of the main window that lists
// names: the name's column stops at a third of the grid, the name is shown cut with its whole text as the
// cell's tooltip and in a copy, and the other points' names and the coordinates stay in view.
#include "CBaseGridView.h"
#include "CEslenenNoktaView.h"
#include "CEslesmeView.h"
#include "CDemoTab.h"
#include "CGPSBaseNokta.h"
#include "CJobHeader.h"
#include "CJobGridView.h"
#include "CMy3DTabViewContainer.h"
#include "CRoverGridView.h"
#include "CTekKalanNoktaView.h"
#include "CTumNoktaView.h"
#include "CommandIds.h"
#include "FrameTestSupport.h"
#include "ToolTipProbe.h"
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>

using namespace frametest;
using testsupport::ToolTipOver;

namespace {

QString Letters(const char* word, int count) {
    QString name = QString::fromLatin1(word).repeated(count / static_cast<int>(std::strlen(word)) + 1);
    return name.left(count);
}

// Rover "101" (in a pair), rover "103" (matched with none) and reference point "R1" of the fixture, renamed.
const QString kLongRover = Letters("UZUNNOKTA", 199);
const QString kLongUnmatched = Letters("ESLESMEYEN", 199);
const QString kLongReference = Letters("REFERANS", 199);

// The main window at the size of a common screen, with a job whose points carry the long names, its points
// matched and listed on the output page, and its first reference point's rovers on the job page.
class LongNames : public ::testing::Test {
protected:
    void SetUp() override {
        s.frame->resize(1600, 1000);
        s.frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.frame.get()));
        ASSERT_TRUE(s.frame->OpenFileByPath(
            QString::fromStdString(std::string(VEMIRA_TEST_FIXTURES) + "/process/itrf33.rw5")));
        CVemiraGNSSDoc& doc = *s.doc;
        for (const auto& [id, name] : {std::pair{2, kLongRover}, std::pair{4, kLongUnmatched}}) {
            const CGPSNokta* rover = doc.FindLiveRover(id);
            ASSERT_NE(rover, nullptr);
            ASSERT_EQ(doc.EditRoverProperties(id, name.toStdString(), rover->m_fAntennaHeight),
                      CVemiraGNSSDoc::RoverEditResult::Done);
        }
        doc.m_jobs.front()->m_bases.front()->m_strName = kLongReference.toStdString();
        s.router.Execute(Cmd::kPolygonMatch);
        const DatumZone zone = doc.m_jobs.front()->m_datumZone;
        ASSERT_TRUE(doc.ApplyOutputDatumZone(zone, zone.m_nID - 1, 0));
        s.frame->TabContainer()->SetActivePageIndex(PAGE_JOBS);
        s.frame->JobView()->Grid()->SelectSingleRow(0);
        s.frame->BaseView()->Grid()->SelectSingleRow(0);
        QApplication::processEvents();
    }

    FrameSession s;
};

struct GridCase {
    const char* name;
    int page;
    int matchTab;  // the matching page's own tab; -1 elsewhere
    std::function<CGridViewBase*(CMainFrame&)> view;
    int nameColumn;
    const QString* longName;
    std::vector<int> inView;  // the columns that stay in view, whole
};

int RowOf(const CGridCtrl& grid, int column, const QString& text) {
    for (int r = 0; r < grid.GetRowCount(); ++r)
        if (grid.CellText(r, column) == text) return r;
    return -1;
}

}  // namespace

TEST_F(LongNames, EveryGridShowsTheNameCutAndTheOtherColumnsInView) {
    const GridCase cases[] = {
        {"rovers", PAGE_JOBS, -1, [](CMainFrame& f) -> CGridViewBase* { return f.RoverView(); },
         CRoverGridView::COL_NAME, &kLongRover,
         {CRoverGridView::COL_NUMBER, CRoverGridView::COL_SESSION, CRoverGridView::COL_EASTING,
          CRoverGridView::COL_NORTHING}},
        {"reference points", PAGE_JOBS, -1, [](CMainFrame& f) -> CGridViewBase* { return f.BaseView(); },
         CBaseGridView::COL_NAME, &kLongReference,
         {CBaseGridView::COL_EASTING, CBaseGridView::COL_NORTHING, CBaseGridView::COL_HEIGHT,
          CBaseGridView::COL_ANTENNA_HEIGHT}},
        {"all points", PAGE_ALL_POINTS, -1, [](CMainFrame& f) -> CGridViewBase* { return f.AllPointsView(); },
         CRoverGridView::COL_NAME, &kLongRover,
         {CRoverGridView::COL_NUMBER, CRoverGridView::COL_SESSION, CRoverGridView::COL_EASTING,
          CRoverGridView::COL_NORTHING, CRoverGridView::COL_HEIGHT, CRoverGridView::COL_EPOCHS}},
        {"unmatched points", PAGE_MATCHING, 2,
         [](CMainFrame& f) -> CGridViewBase* { return f.MatchView()->UnmatchedView(); }, CRoverGridView::COL_NAME,
         &kLongUnmatched,
         {CRoverGridView::COL_NUMBER, CRoverGridView::COL_SESSION, CRoverGridView::COL_EASTING,
          CRoverGridView::COL_NORTHING, CRoverGridView::COL_HEIGHT}},
        {"pairs", PAGE_MATCHING, 0, [](CMainFrame& f) -> CGridViewBase* { return f.MatchView()->AllMatchesView(); },
         CEslenenNoktaView::COL_NAME1, &kLongRover,
         {CEslenenNoktaView::COL_NUMBER, CEslenenNoktaView::COL_NAME2, CEslenenNoktaView::COL_EPOCHS1,
          CEslenenNoktaView::COL_EPOCHS2, CEslenenNoktaView::COL_DE, CEslenenNoktaView::COL_DN,
          CEslenenNoktaView::COL_DH, CEslenenNoktaView::COL_HOURS}},
        {"output", PAGE_OUTPUT, -1,
         [](CMainFrame& f) { return qobject_cast<CGridViewBase*>(f.TabContainer()->GetPage(PAGE_OUTPUT)); }, 1,
         &kLongRover, {0, 2, 3, 4, 5, 6}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.frame->TabContainer()->SetActivePageIndex(c.page);
        if (c.matchTab >= 0) s.frame->MatchView()->Tabs()->setCurrentIndex(c.matchTab);
        QTest::qWait(50);  // the job page lays its panes out again for the columns' new widths
        CGridViewBase* view = c.view(*s.frame);
        ASSERT_NE(view, nullptr);
        CGridCtrl& grid = *view->Grid();
        const int row = RowOf(grid, c.nameColumn, *c.longName);
        ASSERT_GE(row, 0);
        const int shortRow = grid.GetRowCount() < 2 ? -1 : row == 0 ? 1 : 0;  // a point with a short name

        EXPECT_TRUE(grid.IsCellCut(row, c.nameColumn));
        EXPECT_LE(grid.columnWidth(c.nameColumn), grid.FittedColumnLimit(c.nameColumn));
        EXPECT_EQ(CutOff(grid, c.nameColumn), 0);
        for (int column : c.inView) {
            EXPECT_EQ(CutOff(grid, column), 0) << grid.ColumnTitle(column).toStdString();
            for (int r = 0; r < grid.GetRowCount(); ++r)
                EXPECT_FALSE(grid.IsCellCut(r, column)) << grid.ColumnTitle(column).toStdString() << " row " << r;
        }
        EXPECT_EQ(ToolTipOver(grid, row, c.nameColumn).remove(u'\n'), *c.longName);
        if (shortRow >= 0) {
            EXPECT_FALSE(grid.IsCellCut(shortRow, c.nameColumn));
            EXPECT_EQ(ToolTipOver(grid, shortRow, c.nameColumn), QString());
        }

        // A copy holds the whole name.
        QApplication::clipboard()->clear();
        grid.setFocus();
        grid.SelectSingleRow(row);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(QApplication::clipboard()->text().contains(*c.longName));
    }
}
