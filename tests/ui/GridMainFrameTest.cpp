// The job page inside the real main frame: a job opened from the command line, its row clicked, a
// reference point clicked, corrected and processed through the command route, and the rovers listed
// again with their new coordinates. With VEMIRA_GRID_SCREENSHOT set to a path, the window is saved there
// as a picture after each step (name-1.png, ...), for a look at the real layout.
#include "CBasePointOptDlg.h"
#include "CCommandRouter.h"
#include "CMainFrame.h"
#include "CNumEdit.h"
#include "CVemiraGNSSApp.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridtest;

namespace {

void Snap(QWidget& window, int step) {
    const QByteArray target = qgetenv("VEMIRA_GRID_SCREENSHOT");
    if (target.isEmpty()) return;
    QString path = QString::fromLocal8Bit(target);
    if (step > 0) path.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(step));
    QApplication::processEvents();
    window.grab().save(path);
}

// Clicks a grid row as the user does.
void ClickRow(CGridCtrl& grid, int row) {
    const QRect cell = grid.visualRect(grid.Model().index(row, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

TEST(GridMainFrame, CorrectAndProcessAReferencePointInTheRunningProgram) {
    ScriptedPrompt prompt;
    ScriptedDialogRunner& runner = SharedRunner();
    runner.Clear();
    const fs::path root = fs::temp_directory_path() / ("gridframe_" + std::to_string(::getpid()));
    fs::create_directories(root);
    CVemiraGNSSApp::Options options;
    options.document.antennaTablePath = AntennaTable();
    options.document.workRoot = root.string();
    options.settingsPath = QString::fromStdString((root / "settings.ini").string());
    options.prompt = &prompt;
    options.showSplash = false;
    {
        CVemiraGNSSApp app(options);
        ASSERT_TRUE(app.InitInstance({QString::fromStdString(SampleJob("radio.rw5"))}));
        app.OpenCommandLineFiles();
        CMainFrame& frame = *app.MainFrame();
        frame.resize(1400, 860);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        CVemiraGNSSDoc& doc = *app.Document();
        ASSERT_EQ(doc.m_jobs.size(), 1u);
        CGridCtrl& jobs = *frame.JobView()->Grid();
        CGridCtrl& bases = *frame.BaseView()->Grid();
        CGridCtrl& rovers = *frame.RoverView()->Grid();
        ASSERT_EQ(jobs.GetRowCount(), 1);

        ClickRow(jobs, 0);
        const CJobHeader* job = doc.m_jobs[0];
        ASSERT_EQ(bases.GetRowCount(), static_cast<int>(job->m_bases.size()));
        ClickRow(bases, 0);
        CGPSBaseNokta* base = doc.FindBaseById(bases.RowId(0));
        ASSERT_NE(base, nullptr);
        ASSERT_GT(rovers.GetRowCount(), 0);
        const CGPSNokta* rover = base->m_rovers[0];
        const double roverEasting = rover->m_dEasting;
        Snap(frame, 1);

        // The router sends the commands to the view that has the focus.
        app.Router()->SetActiveView(frame.BaseView());
        EXPECT_TRUE(app.Router()->IsEnabled(GridCmd::kCorrectReference));
        EXPECT_FALSE(app.Router()->IsEnabled(GridCmd::kProcessReference));
        runner.Then<CBasePointOptDlg>([](CBasePointOptDlg& d) {
            d.show();
            Snap(d, 10);
            d.EastingEdit()->setText(QString::fromStdString(FormatFixed(d.m_dEasting + 0.75, 3)));
            d.EastingEdit()->Commit();
        });
        ASSERT_TRUE(app.Router()->Execute(GridCmd::kCorrectReference));
        EXPECT_EQ(bases.RowColor(0), kRowRed);
        EXPECT_TRUE(app.Router()->IsEnabled(GridCmd::kProcessReference));
        Snap(frame, 2);

        ASSERT_TRUE(app.Router()->Execute(GridCmd::kProcessReference));
        EXPECT_EQ(bases.RowColor(0), kRowGreen);
        EXPECT_NEAR(rover->m_dEasting - roverEasting, 0.75, 1e-3);
        const int row = rovers.FindRowById(rover->m_nID);
        ASSERT_GE(row, 0);
        EXPECT_EQ(rovers.CellText(row, CRoverGridView::COL_EASTING).toStdString(), FormatFixed(rover->m_dEasting, 3));
        bases.clearSelection();
        ClickRow(rovers, row);
        Snap(frame, 3);

        // The zone change dialog of the job, opened and left with Cancel.
        app.Router()->SetActiveView(frame.JobView());
        ClickRow(jobs, 0);
        runner.steps.push_back([](QDialog& d) {
            d.show();
            Snap(d, 11);
            return static_cast<int>(QDialog::Rejected);
        });
        ASSERT_TRUE(app.Router()->Execute(GridCmd::kChangeZone));
        EXPECT_EQ(runner.seen.back(), "CJobGridOptDlg");

        // Wider job and reference panes, as the surveyor drags them, show every column of both.
        frame.JobSplitter()->SetColumnInfo(0, 420, 10);
        frame.JobSplitter()->SetColumnInfo(1, 480, 10);
        frame.JobSplitter()->RecalcLayout();
        Snap(frame, 4);
        frame.close();
        app.ExitInstance();
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}
