// The main frame: its pages and the job page's columns, the output panel, the frame commands that open,
// save and close files, the drop of files, the question before quitting with unsaved work, and the keyboard's
// way to every grid and its menu.
#include "CBaseGridView.h"
#include "CEslenenNoktaView.h"
#include "CDemoTab.h"
#include "CEslesmeView.h"
#include "CTekKalanNoktaView.h"
#include "CTumNoktaView.h"
#include "CGridCtrl.h"
#include "CJobGridView.h"
#include "CMy3DTabViewContainer.h"
#include "CRibbonBar.h"
#include "CRoverGridView.h"
#include "CUsefulSplitterWnd.h"
#include "CNumEdit.h"
#include "CommandIds.h"
#include "DatumZone.h"
#include "CAppSettings.h"
#include "CFileTar.h"
#include "ZipArchive.h"
#include "CDialogFolders.h"
#include "GridCommandIds.h"
#include "UnsavedWork.h"
#include "DialogRunner.h"
#include "FrameTestSupport.h"
#include <QComboBox>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QMenu>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QSplitterHandle>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

struct PageRow {
    int index;
    const char* title;
    int image;
};

const PageRow kPages[] = {
    {0, "Vemira RW5 Dosya", 0}, {1, "Grafik Çizim", 2}, {2, "Harita", 3},
    {3, "Nokta Eşleşmesi", 4},  {4, "Tüm Noktalar", 7}, {5, "Çıktı", 8},
};

}  // namespace

TEST(Frame, PagesInOrderWithTheJobSplitterFirst) {
    FrameSession s;
    CMy3DTabViewContainer* tabs = s.frame->TabContainer();
    ASSERT_EQ(tabs->GetPageCount(), 6);
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
    for (const PageRow& row : kPages) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(tabs->tabText(row.index), QString::fromUtf8(row.title));
        EXPECT_EQ(tabs->PageImage(row.index), row.image);
        EXPECT_NE(tabs->GetPage(row.index), nullptr);
    }
    EXPECT_EQ(tabs->GetPage(6), nullptr);
    EXPECT_EQ(tabs->GetPage(-1), nullptr);
    EXPECT_EQ(tabs->GetActivePageIndex(), 0);

    auto* splitter = qobject_cast<CUsefulSplitterWnd*>(tabs->GetPage(0));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetRowCount(), 1);
    EXPECT_EQ(splitter->GetColumnCount(), 3);
    EXPECT_NE(qobject_cast<CJobGridView*>(splitter->pane(0, 0)), nullptr);
    EXPECT_NE(qobject_cast<CBaseGridView*>(splitter->pane(0, 1)), nullptr);
    EXPECT_NE(qobject_cast<CRoverGridView*>(splitter->pane(0, 2)), nullptr);
    EXPECT_EQ(splitter->pane(0, 3), nullptr);
    EXPECT_EQ(splitter->pane(1, 0), nullptr);
    EXPECT_FALSE(splitter->IsLocked());
    // Locked, the bars neither move nor show the resize cursor; unlocked they do again.
    auto* row = splitter->findChildren<QSplitter*>().back();
    splitter->SetLock(true);
    EXPECT_FALSE(row->handle(1)->isEnabled());
    EXPECT_EQ(row->handle(2)->cursor().shape(), Qt::ArrowCursor);
    splitter->SetLock(false);
    EXPECT_TRUE(row->handle(1)->isEnabled());

    // The document's page switch goes through the tab container.
    s.frame->Views().SelectPage(PAGE_ALL_POINTS);
    EXPECT_EQ(tabs->GetActivePageIndex(), 4);
    s.frame->Views().SelectPage(6);
    EXPECT_EQ(tabs->GetActivePageIndex(), 4);
}

// The job and reference-point panes show their main columns whole ("İş Adı" through "Dilim Orta M.",
// "Referans Adı" through "Yukarı") where the frame has room, and one tenth of it at least; the rover grid keeps
// four tenths at least beside them, and a third where the reference pane's heights take room from it. A frame
// wide enough for both gets the tenths exactly.
TEST(Frame, JobAndReferencePanesShowTheirMainColumnsAfterEveryResize) {
    FrameSession s;
    s.frame->resize(1280, 800);  // the first start's size on a screen 1600 pixels wide
    s.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.frame.get()));
    CUsefulSplitterWnd* splitter = s.frame->JobSplitter();
    const CGridCtrl& jobs = *s.frame->JobView()->Grid();
    const CGridCtrl& bases = *s.frame->BaseView()->Grid();
    // At first start, before any job is open.
    EXPECT_EQ(CutOff(jobs, 3), 0);
    EXPECT_EQ(CutOff(bases, CBaseGridView::COL_EASTING), 0);

    // A job with its reference points listed: the columns have grown to their contents.
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
    s.frame->JobView()->Grid()->SelectSingleRow(0);
    ASSERT_GT(bases.GetRowCount(), 0);
    QApplication::processEvents();
    const struct { int width; bool tenths; } cases[] = {{1280, false}, {1600, false}, {6000, true}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        s.frame->resize(c.width, 800);
        QApplication::processEvents();
        const std::vector<int> w = splitter->ColumnWidths();
        ASSERT_EQ(w.size(), 3u);
        EXPECT_EQ(w[0] + w[1] + w[2] + 2 * 4, splitter->width());
        EXPECT_GE(w[0], c.width / 10);
        EXPECT_GE(w[1], c.width / 10);
        EXPECT_GE(w[2], c.width / 3 - 8);
        EXPECT_GE(w[2] + std::max(0, w[1] - s.frame->BaseView()->MainColumnsWidth()), c.width * 4 / 10 - 8);
        if (c.tenths) {
            EXPECT_EQ(w[0], c.width / 10);
            EXPECT_EQ(w[1], c.width / 10);
        }
        if (c.width >= 1280) {
            EXPECT_EQ(CutOff(jobs, 1), 0) << "İş Adı";
            EXPECT_EQ(CutOff(jobs, 3), 0) << "Dilim Orta M.";
            EXPECT_EQ(CutOff(bases, CBaseGridView::COL_EASTING), 0) << "Sağa";
            EXPECT_EQ(CutOff(bases, CBaseGridView::COL_NORTHING), 0) << "Yukarı";
        }
    }

    // The user drags a bar: a fill leaves it where it is, the next resize of the frame lays the columns out.
    s.frame->resize(1280, 800);
    QApplication::processEvents();
    const std::vector<int> laidOut = splitter->ColumnWidths();
    DragBar(*splitter, 1, -150);
    const std::vector<int> dragged = splitter->ColumnWidths();
    ASSERT_LT(dragged[0], laidOut[0]);
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("network.rw5"))));
    QApplication::processEvents();
    EXPECT_EQ(splitter->ColumnWidths(), dragged);
    s.frame->resize(1281, 800);
    QApplication::processEvents();
    EXPECT_EQ(CutOff(jobs, 3), 0);
    EXPECT_GT(splitter->ColumnWidths()[0], dragged[0]);
}

TEST(Frame, OutputPanelKeepsItsListsWhenFilledAgain) {
    FrameSession s;
    EXPECT_FALSE(s.router.IsEnabled(Cmd::kApplyOutput));
    EXPECT_EQ(s.frame->TargetCombo()->count(), 0);
    for (int zoneId : {5, 12, 5, 31, 5}) {
        SCOPED_TRACE(zoneId);
        s.frame->SetOutputSettings(*FindDatumZoneById(zoneId));
        EXPECT_EQ(s.frame->TargetCombo()->count(), 31);
        EXPECT_EQ(s.frame->FormatCombo()->count(), 4);
        EXPECT_EQ(s.frame->TargetCombo()->currentIndex(), zoneId - 1);
        EXPECT_EQ(s.frame->FormatCombo()->currentIndex(), 0);
        EXPECT_EQ(s.frame->SourceEdit()->text().toStdString(), FindDatumZoneById(zoneId)->m_strName);
        EXPECT_EQ(s.frame->OutputSource().m_nID, zoneId);
    }
    EXPECT_EQ(s.frame->FormatCombo()->itemText(0), QStringLiteral("Tüm Koordinat Tipleri"));
    EXPECT_EQ(s.frame->FormatCombo()->itemText(3), QStringLiteral("Kartezyen (NoktaNo X Y Z)"));
    // Choosing entries starts nothing.
    s.frame->TargetCombo()->setCurrentIndex(7);
    s.frame->FormatCombo()->setCurrentIndex(2);
    EXPECT_EQ(s.frame->OutputSource().m_nID, 5);
}

TEST(Frame, OpeningJobsFillsTheOutputPanelAndEnablesApply) {
    FrameSession s;
    s.dialogs.answers.push_back({QString::fromStdString(SampleJob("radio.rw5"))});
    s.router.Execute(Cmd::kOpenRw5);
    ASSERT_EQ(s.doc->m_jobs.size(), 1u);
    const DatumZone& zone = s.doc->m_jobs.front()->m_datumZone;
    EXPECT_TRUE(s.router.IsEnabled(Cmd::kApplyOutput));
    EXPECT_EQ(s.frame->SourceEdit()->text().toStdString(), zone.m_strName);
    EXPECT_EQ(s.frame->TargetCombo()->currentIndex(), zone.m_nID - 1);
    EXPECT_EQ(s.frame->TargetCombo()->count(), 31);
    EXPECT_EQ(s.frame->windowTitle(), QStringLiteral("Vemira ZARI Viru Yazılımı"));
    ASSERT_EQ(s.dialogs.requests.size(), 1u);
    EXPECT_EQ(s.dialogs.requests[0].kind, QStringLiteral("open-many"));
    EXPECT_EQ(s.dialogs.requests[0].filter, QStringLiteral("RW5 Dosyası (*.rw5)"));
    // The job grid shows it.
    EXPECT_EQ(s.frame->JobView()->Grid()->GetRowCount(), 1);

    // A second job leaves the lists as long as they were.
    s.dialogs.answers.push_back({QString::fromStdString(SampleJob("network.rw5"))});
    s.router.Execute(Cmd::kOpenRw5);
    EXPECT_EQ(s.doc->m_jobs.size(), 2u);
    EXPECT_EQ(s.frame->TargetCombo()->count(), 31);
    EXPECT_EQ(s.frame->FormatCombo()->count(), 4);
}

TEST(Frame, ARefusedFileInTheMiddleDoesNotStopTheOthers) {
    FrameSession s;
    const std::string bad = s.temp.File("notes.rw5", "just some notes\r\nnothing to see\r\n");
    s.doc->m_bLoadingProject = 1;
    s.dialogs.answers.push_back({QString::fromStdString(SampleJob("radio.rw5")), QString::fromStdString(bad),
                                 QString::fromStdString(SampleJob("network.rw5"))});
    s.router.Execute(Cmd::kOpenRw5);
    EXPECT_EQ(s.doc->m_bLoadingProject, 0);
    EXPECT_EQ(s.doc->m_jobs.size(), 2u);
    ASSERT_EQ(s.prompt.shown.size(), 1u);
    EXPECT_NE(s.prompt.shown[0].text.find("<" + bad + ">"), std::string::npos);
    EXPECT_NE(s.prompt.shown[0].text.find(" geçerli bir Vemira dosyası değil!"), std::string::npos);
}

TEST(Frame, CancellingTheRw5DialogOpensNothingAndClearsTheProjectFlag) {
    FrameSession s;
    s.doc->m_bLoadingProject = 1;
    s.router.Execute(Cmd::kOpenRw5);
    EXPECT_EQ(s.doc->m_bLoadingProject, 0);
    EXPECT_TRUE(s.doc->m_jobs.empty());
    EXPECT_TRUE(s.prompt.shown.empty());
}

TEST(Frame, ProjectSaveAndOpenThroughTheApplicationMenu) {
    FrameSession s;
    // Nothing to save: no dialog at all.
    s.router.Execute(Cmd::kSaveProject);
    EXPECT_TRUE(s.dialogs.requests.empty());

    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
    // Cancelling the save dialog writes nothing.
    s.router.Execute(Cmd::kSaveProject);
    ASSERT_EQ(s.dialogs.requests.size(), 1u);
    EXPECT_EQ(s.dialogs.requests[0].title, QStringLiteral("Vemira Geoveran Proje Dosyası olarak Kaydet"));
    EXPECT_FALSE(fs::exists(s.temp.path / "saved.vemira"));

    const std::string project = (s.temp.path / "saved.vemira").string();
    s.dialogs.answers.push_back({QString::fromStdString(project)});
    s.router.Execute(Cmd::kSaveProject);
    ASSERT_TRUE(fs::exists(project));

    // Open it again: the open job is closed first (the question is answered Yes).
    s.dialogs.answers.push_back({QString::fromStdString(project)});
    s.router.Execute(Cmd::kOpenProject);
    EXPECT_EQ(s.dialogs.requests.back().filter, QStringLiteral("Vemira Proje Dosyası (*.vemira)"));
    EXPECT_EQ(s.doc->m_jobs.size(), 1u);
    EXPECT_EQ(s.doc->m_bLoadingProject, 0);
    EXPECT_EQ(s.prompt.CountShown("Açık tüm işler kapatılacak!"), 1);
}

TEST(Frame, CloseAllAsksAndClearsTheJobGrid) {
    FrameSession s;
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
    s.prompt.QueueAnswer(PromptAnswer::No);
    s.router.Execute(Cmd::kCloseAll);
    EXPECT_EQ(s.doc->m_jobs.size(), 1u);
    s.prompt.QueueAnswer(PromptAnswer::Yes);
    s.router.Execute(Cmd::kCloseAll);
    EXPECT_TRUE(s.doc->m_jobs.empty());
    EXPECT_EQ(s.frame->JobView()->Grid()->GetRowCount(), 0);
    EXPECT_FALSE(s.router.IsEnabled(Cmd::kApplyOutput));
}

TEST(Frame, MatchSettingsAreCopiedBackOnlyOnOk) {
    FrameSession s;
    MatchSettings seen;
    s.frame->matchSettingsDialog = [&seen](QWidget*, MatchSettings& m) {
        seen = m;
        m.tolerance = 0.5;
        m.maxDE = 0.1;
        m.maxDN = 0.2;
        m.maxDH = 0.3f;
        m.minHours = 2.0f;
        return true;
    };
    s.router.Execute(Cmd::kMatchOptions);
    EXPECT_DOUBLE_EQ(seen.tolerance, 0.99);
    EXPECT_DOUBLE_EQ(seen.maxDE, 0.07);
    EXPECT_FLOAT_EQ(seen.minHours, 1.0f);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchTolerance, 0.5);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchMaxDE, 0.1);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchMaxDN, 0.2);
    EXPECT_FLOAT_EQ(s.doc->m_fMatchMaxDH, 0.3f);
    EXPECT_FLOAT_EQ(s.doc->m_fMatchMinHours, 2.0f);
    EXPECT_EQ(s.router.ActiveView(), s.frame->JobView());

    s.frame->matchSettingsDialog = [](QWidget*, MatchSettings& m) {
        m.tolerance = 0.2;
        return false;
    };
    s.router.Execute(Cmd::kMatchOptions);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchTolerance, 0.5);
}

TEST(Frame, ToolsAreEnabledWithoutJobs) {
    FrameSession s;
    for (int id : {Cmd::kDnsToLoc, Cmd::kXlsToLoc, Cmd::kKtbToCl, Cmd::kKseToSct}) EXPECT_TRUE(s.router.IsEnabled(id));
}

TEST(Frame, DroppedFilesOpenAsJobsOrAsAProject) {
    FrameSession s;
    // What the window's drop handler passes on, in the order of the drop.
    auto drop = [&](const std::vector<std::string>& files) {
        QStringList list;
        for (const std::string& f : files) list << QString::fromStdString(f);
        s.frame->OpenDroppedFiles(list);
    };
    drop({SampleJob("radio.rw5"), SampleJob("network.rw5")});
    EXPECT_EQ(s.doc->m_jobs.size(), 2u);

    const std::string project = (s.temp.path / "two.vemira").string();
    ASSERT_TRUE(s.doc->SaveProject(project));
    // A project without its extension is still recognised as one (a ZIP archive).
    const std::string renamed = (s.temp.path / "two-jobs.bin").string();
    fs::copy_file(project, renamed);
    drop({renamed});
    EXPECT_EQ(s.doc->m_jobs.size(), 2u);
    EXPECT_EQ(s.prompt.CountShown("Açık tüm işler kapatılacak!"), 1);
    EXPECT_EQ(s.prompt.CountShown("geçerli bir Vemira dosyası değil"), 0);
}

TEST(Frame, ADropOnTheWindowOpensItsFilesOnceTheDropHasEnded) {
    FrameSession s;
    s.frame->show();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(SampleJob("radio.rw5"))),
                  QUrl::fromLocalFile(QString::fromStdString(SampleJob("network.rw5")))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.frame.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Nothing is imported inside the drop itself (an import may ask questions)...
    EXPECT_TRUE(s.doc->m_jobs.empty());
    // ...but right after it, in the order of the drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.doc->m_jobs.size() == 2u; }, 2000));
    EXPECT_EQ(s.doc->m_jobs[0]->m_nLinkType, 0);
    EXPECT_EQ(s.frame->JobView()->Grid()->GetRowCount(), 2);
}

TEST(Frame, QuittingWithUnsavedCorrectionsAsksFirst) {
    FrameSession s;
    s.frame->show();
    // No jobs, or jobs without edits: no question.
    EXPECT_TRUE(s.frame->close());
    s.frame->show();
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
    EXPECT_FALSE(s.frame->HasUnsavedWork());
    EXPECT_TRUE(s.frame->close());
    EXPECT_EQ(s.prompt.QuestionCount(), 0);

    // A deleted rover is work a project keeps: "Vazgeç" keeps the window open.
    s.frame->show();
    CJobHeader* job = s.doc->m_jobs.front();
    job->m_bases.front()->m_rovers.front()->m_bDeleted = true;
    EXPECT_TRUE(s.frame->HasUnsavedWork());
    s.prompt.QueueAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(s.frame->close());
    EXPECT_TRUE(s.frame->isVisible());
    ASSERT_EQ(s.prompt.QuestionCount(), 1);
    EXPECT_EQ(s.prompt.shown.back().buttons, PromptButtons::SaveDiscardCancel);

    // "Kaydet" saves first (the save dialog), then quits; afterwards nothing is unsaved.
    const std::string project = (s.temp.path / "kept.vemira").string();
    s.dialogs.answers.push_back({QString::fromStdString(project)});
    s.prompt.QueueAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(s.frame->close());
    EXPECT_TRUE(std::filesystem::exists(project));
    EXPECT_FALSE(s.frame->HasUnsavedWork());

    // A recorded but unprocessed correction, or a zone change not applied, is held by no project: it
    // stays unsaved after a save.
    s.frame->show();
    job->m_bases.front()->m_bModified = true;
    EXPECT_TRUE(s.frame->HasUnsavedWork());
    s.dialogs.answers.push_back({QString::fromStdString(project)});
    s.router.Execute(Cmd::kSaveProject);
    EXPECT_TRUE(s.frame->HasUnsavedWork());
    job->m_bases.front()->m_bModified = false;
    EXPECT_FALSE(s.frame->HasUnsavedWork());
    job->m_bZoneChangePending = true;
    EXPECT_TRUE(s.frame->HasUnsavedWork());
    // "Kaydetme" quits without saving.
    s.prompt.QueueAnswer(PromptAnswer::No);
    EXPECT_TRUE(s.frame->close());
}

TEST(Frame, OutputFieldsHaveIdsOfTheirOwn) {
    FrameSession s;
    CRibbonBar* ribbon = s.frame->RibbonBar();
    EXPECT_EQ(ribbon->Element(Cmd::kOutputSourceEdit), s.frame->SourceEdit());
    EXPECT_EQ(ribbon->Element(Cmd::kOutputTargetCombo), s.frame->TargetCombo());
    EXPECT_EQ(ribbon->Element(Cmd::kOutputFormatCombo), s.frame->FormatCombo());
    // The DXF button belongs to the CAD view; it is disabled while the fields stay enabled.
    s.router.UpdateAll();
    EXPECT_FALSE(ribbon->Element(Cmd::kExportDxf)->isEnabled());
    EXPECT_TRUE(s.frame->SourceEdit()->isEnabled());
    EXPECT_TRUE(s.frame->TargetCombo()->isEnabled());
    EXPECT_TRUE(s.frame->FormatCombo()->isEnabled());
    EXPECT_NE(Cmd::kOutputSourceEdit, Cmd::kExportDxf);
    EXPECT_NE(Cmd::kOutputTargetCombo, Cmd::kExportKml);
}

// The matching settings are numeric edits: a typed comma is the decimal point ("0,6" is 0.6, never 6).
TEST(Frame, MatchSettingsTakeADecimalComma) {
    FrameSession s;
    struct Runner : IDialogRunner {
        int Exec(QDialog& d) override {
            const QList<CNumEdit*> edits = d.findChildren<CNumEdit*>();
            if (edits.size() != 5) return QDialog::Rejected;
            // Typed as a user would: the first field is left, the last one is committed by OK.
            d.show();
            QApplication::setActiveWindow(&d);
            for (int i : {0, 2}) {
                edits[i]->setFocus();
                edits[i]->selectAll();
                QTest::keyClicks(edits[i], i == 0 ? "0,6" : "903,6");
                if (i == 0) edits[i]->Commit();  // leaving the field commits it
            }
            for (QAbstractButton* b : d.findChild<QDialogButtonBox*>()->buttons())
                if (d.findChild<QDialogButtonBox*>()->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
            return d.result();
        }
        QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    } runner;
    SetDialogRunner(&runner);
    s.router.Execute(Cmd::kMatchOptions);
    SetDialogRunner(nullptr);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchTolerance, 0.6);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchMaxDN, 903.6);
}

// "Kaydet" in the quit and open questions, and the save command, propose where the work came from: the
// project last opened or saved while one of its jobs is open, else the first job's name beside its file.
TEST(Frame, SavingProposesTheOpenProjectOrTheFirstJobsName) {
    FrameSession s;
    s.frame->show();
    fs::create_directories(s.temp.path / "field");
    const fs::path radio = s.temp.path / "field" / "radio.rw5";
    const fs::path network = s.temp.path / "field" / "network.rw5";
    fs::copy_file(SampleJob("radio.rw5"), radio);
    fs::copy_file(SampleJob("network.rw5"), network);
    auto proposal = [&] { return s.dialogs.requests.back().proposal.toStdString(); };
    int edits = 0;  // each call renames a rover: work the last save does not hold
    auto unsaved = [&] { s.doc->m_jobs.front()->m_bases.front()->m_rovers.front()->m_strName = "Y" + std::to_string(++edits); };

    // No project: the first job's name ("PARSEL_412" in radio.rw5), in the job file's folder.
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(radio.string())));
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(network.string())));
    unsaved();
    s.prompt.QueueAnswer(PromptAnswer::Yes);  // "Kaydet", then the dialog is cancelled
    EXPECT_FALSE(s.frame->close());
    ASSERT_EQ(s.dialogs.requests.back().kind, QStringLiteral("save"));
    EXPECT_EQ(proposal(), (s.temp.path / "field" / "PARSEL_412.vemira").string());

    // Saved: the project's own file from then on, also in the question before opening another project.
    const std::string kept = (s.temp.path / "kept.vemira").string();
    s.dialogs.answers.push_back({QString::fromStdString(kept)});
    s.router.Execute(Cmd::kSaveProject);
    ASSERT_TRUE(fs::exists(kept));
    unsaved();
    s.prompt.QueueAnswer(PromptAnswer::Yes);  // "Açık tüm işler kapatılacak!"
    s.prompt.QueueAnswer(PromptAnswer::Yes);  // "Kaydet"
    const size_t asked = s.dialogs.requests.size();
    s.frame->OpenProjectFile(QString::fromStdString(kept));
    ASSERT_EQ(s.dialogs.requests.size(), asked + 1);
    EXPECT_EQ(proposal(), kept);

    // A project opened is proposed as itself.
    const std::string other = (s.temp.path / "other.vemira").string();
    fs::copy_file(kept, other);
    s.prompt.QueueAnswer(PromptAnswer::Yes);  // "Açık tüm işler kapatılacak!"
    s.prompt.QueueAnswer(PromptAnswer::No);   // "Kaydetme"
    s.frame->OpenProjectFile(QString::fromStdString(other));
    ASSERT_EQ(s.doc->m_jobs.size(), 2u);
    s.router.Execute(Cmd::kSaveProject);
    EXPECT_EQ(proposal(), other);
    // Its jobs reloaded to their first values (new jobs read from their working copies), still the same.
    const std::vector<CJobHeader*> opened = s.doc->m_jobs;
    for (const CJobHeader* job : opened) ASSERT_TRUE(s.doc->ReloadJob(job->m_nID));
    s.router.Execute(Cmd::kSaveProject);
    EXPECT_EQ(proposal(), other);

    // Its jobs closed and another job opened, the project is forgotten.
    s.doc->CloseAllJobs();
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(network.string())));
    s.router.Execute(Cmd::kSaveProject);
    const std::string networkJob = s.doc->m_jobs.front()->m_strName;
    ASSERT_FALSE(networkJob.empty());
    EXPECT_EQ(proposal(), (s.temp.path / "field" / (networkJob + ".vemira")).string());
    // Reloaded, it is read from the working folder, which is never proposed: the last project's folder is.
    ASSERT_TRUE(s.doc->ReloadJob(s.doc->m_jobs.front()->m_nID));
    s.router.Execute(Cmd::kSaveProject);
    EXPECT_EQ(proposal(), (s.temp.path / (networkJob + ".vemira")).string());
}

// A message about a project names the project file; the working folder it is unpacked into is the
// program's own business and appears in none.
TEST(Frame, MessagesOfAProjectNameTheProjectFileNotTheWorkingFolder) {
    FrameSession s;
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("network.rw5"))));
    // The project stores a job file that is no job file of the system any more. The program's own save
    // refuses to write such a project (the open would refuse it), so it is put together by hand from the
    // working folder, as a save would have.
    const std::string broken = (s.temp.path / "broken.vemira").string();
    ASSERT_TRUE(s.doc->SaveProject(broken));
    std::ofstream(s.doc->m_strTempFolder + "radio.rw5", std::ios::binary) << "just some notes\r\n";
    s.prompt.shown.clear();
    EXPECT_FALSE(s.doc->SaveProject(broken));
    ASSERT_EQ(s.prompt.shown.size(), 1u);
    EXPECT_NE(s.prompt.shown[0].text.find("radio.rw5 işinin çalışma kopyası bir Vemira ölçü dosyası değil"),
              std::string::npos) << s.prompt.shown[0].text;
    {
        CFileTar tar;
        tar.SetTitle("Vemira Geoveran Project File");
        tar.m_strDefaultFolder = s.doc->m_strTempFolder;
        for (const CJobHeader* job : s.doc->m_jobs) {
            ASSERT_EQ(tar.AddFile(job->m_strFileName, "original file", 0), 0);
            ASSERT_EQ(tar.AddFile(job->m_strXmlName, "config file", 1), 0);
        }
        ASSERT_EQ(tar.Write("vmracab"), 0);
        std::string error;
        ASSERT_TRUE(WriteSingleMemberZip(broken, "vmracab", s.doc->m_strTempFolder + "vmracab", error)) << error;
    }
    s.prompt.shown.clear();

    s.frame->OpenProjectFile(QString::fromStdString(broken));
    EXPECT_EQ(s.doc->m_jobs.size(), 2u) << "the project is refused: the open jobs stay";
    const std::string work = (s.temp.path / "work").string();
    ASSERT_EQ(s.prompt.shown.size(), 1u);
    for (const auto& shown : s.prompt.shown) {
        if (shown.buttons == PromptButtons::YesNo) continue;  // "Açık tüm işler kapatılacak!"
        SCOPED_TRACE(shown.text);
        EXPECT_NE(shown.text.find(broken), std::string::npos);
        EXPECT_EQ(shown.text.find(work), std::string::npos);
    }
    EXPECT_EQ(s.prompt.CountShown("radio.rw5"), 1);
}

// Every path that closes jobs holding unsaved edits makes the offer made before quitting, after the
// closing question: "Vazgeç" (or a cancelled save dialog) keeps every job and its edit, "Kaydet" saves the
// project under the name quitting proposes and then closes, "Kaydetme" closes without saving.
TEST(Frame, EveryPathThatClosesEditedJobsOffersToSaveThemFirst) {
    struct Path {
        const char* name;
        bool opensProject;  // the open dialog is answered with another project first
        std::function<void(FrameSession&)> run;
    };
    const Path paths[] = {
        {"Tüm Açık Dosyalarını Kapat", false, [](FrameSession& s) { s.router.Execute(Cmd::kCloseAll); }},
        {"Tüm İşleri Kaldır", false,
         [](FrameSession& s) { s.frame->JobView()->ExecuteCommand(GridCmd::kCloseAllJobs); }},
        {"Seçili İşi kaldır", false,
         [](FrameSession& s) {
             s.frame->JobView()->Grid()->SelectSingleRow(0);
             s.frame->JobView()->ExecuteCommand(GridCmd::kCloseJob);
         }},
        {"Vemira Proje Dosyası Aç...", true, [](FrameSession& s) { s.router.Execute(Cmd::kOpenProject); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        FrameSession s;
        fs::create_directories(s.temp.path / "field");
        const fs::path radio = s.temp.path / "field" / "radio.rw5";
        fs::copy_file(SampleJob("radio.rw5"), radio);
        // The other project holds the network job.
        const QString other = QString::fromStdString((s.temp.path / "other.vemira").string());
        ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("network.rw5"))));
        const std::string networkJob = s.doc->m_jobs.front()->m_strName;
        ASSERT_TRUE(s.doc->SaveProject(other.toStdString()));
        s.doc->CloseAllJobs();

        ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(radio.string())));
        auto rover = [&] { return s.doc->m_jobs.front()->m_bases.front()->m_rovers.front(); };
        auto roverName = [&] { return rover()->m_strName; };
        auto rename = [&](const char* name) {
            ASSERT_EQ(s.doc->EditRoverProperties(rover()->m_nID, name, rover()->m_fAntennaHeight),
                      CVemiraGNSSDoc::RoverEditResult::Done);
        };
        rename("YENI");
        ASSERT_TRUE(s.frame->HasUnsavedWork());
        const std::string question = UnsavedWorkQuestion(*s.doc);
        const std::string proposed = (s.temp.path / "field" / "PARSEL_412.vemira").string();
        ASSERT_EQ(s.frame->ProposedProjectPath().toStdString(), proposed);
        auto offers = [&] {
            int n = 0;
            for (const auto& shown : s.prompt.shown)
                if (shown.buttons == PromptButtons::SaveDiscardCancel && shown.text == question) ++n;
            return n;
        };
        auto run = [&](PromptAnswer offer, const QString& saveAs) {
            s.prompt.QueueAnswer(PromptAnswer::Yes);  // the closing question
            s.prompt.QueueAnswer(offer);
            if (path.opensProject) s.dialogs.answers.push_back({other});
            if (!saveAs.isEmpty()) s.dialogs.answers.push_back({saveAs});
            path.run(s);
            s.dialogs.answers.clear();
        };
        const std::vector<CJobHeader*> before = s.doc->m_jobs;

        // "Vazgeç": everything stays open, the edit with it.
        run(PromptAnswer::Cancel, {});
        EXPECT_EQ(offers(), 1);
        EXPECT_EQ(s.doc->m_jobs, before);
        EXPECT_EQ(roverName(), "YENI");

        // "Kaydet", the save dialog cancelled: nothing written, nothing closed. The dialog proposed the name
        // quitting proposes.
        run(PromptAnswer::Yes, {});
        EXPECT_EQ(offers(), 2);
        EXPECT_EQ(s.doc->m_jobs, before);
        EXPECT_EQ(s.dialogs.requests.back().kind, QStringLiteral("save"));
        EXPECT_EQ(s.dialogs.requests.back().proposal.toStdString(), proposed);
        EXPECT_FALSE(fs::exists(proposed));

        // "Kaydet" and a name: the project is written with the edit, then the jobs close.
        run(PromptAnswer::Yes, QString::fromStdString(proposed));
        EXPECT_EQ(offers(), 3);
        ASSERT_TRUE(fs::exists(proposed));
        if (path.opensProject) {
            ASSERT_EQ(s.doc->m_jobs.size(), 1u);
            EXPECT_EQ(s.doc->m_jobs.front()->m_strName, networkJob);
        } else {
            EXPECT_TRUE(s.doc->m_jobs.empty());
        }
        EXPECT_FALSE(s.frame->HasUnsavedWork());
        s.frame->OpenProjectFile(QString::fromStdString(proposed));
        ASSERT_EQ(s.doc->m_jobs.size(), 1u);
        EXPECT_EQ(roverName(), "YENI") << "the saved project holds the edit";

        // "Kaydetme": closed without a save dialog.
        rename("ZZZ");
        ASSERT_TRUE(s.frame->HasUnsavedWork());
        const size_t dialogs = s.dialogs.requests.size();
        run(PromptAnswer::No, {});
        EXPECT_EQ(offers(), 4);
        EXPECT_EQ(s.dialogs.requests.size(), dialogs + (path.opensProject ? 1 : 0)) << "no save dialog";
        if (path.opensProject) {
            ASSERT_EQ(s.doc->m_jobs.size(), 1u);
            EXPECT_EQ(s.doc->m_jobs.front()->m_strName, networkJob);
        } else {
            EXPECT_TRUE(s.doc->m_jobs.empty());
        }
    }

    // Jobs without edits close after the closing question alone.
    FrameSession s;
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
    s.router.Execute(Cmd::kCloseAll);
    EXPECT_TRUE(s.doc->m_jobs.empty());
    EXPECT_EQ(s.prompt.QuestionCount(), 1);
}

namespace {

// The context menu open at the moment, with its item texts (separators left out); empty when none is.
QStringList OpenMenuTexts(QMenu** shown = nullptr) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (shown) *shown = menu;
    QStringList texts;
    if (menu)
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
    return texts;
}

QStringList MenuTexts(CGridViewBase& view) {
    std::unique_ptr<QMenu> menu(view.BuildContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    return texts;
}

void CloseMenu() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::processEvents();
}

// The keyboard's two ways to the context menu: Shift+F10 pressed in the window (it reaches the widget with
// the focus), and the Menu key, which the desktop turns into a keyboard context-menu event for that widget.
void PressShiftF10(QWidget& window) { QTest::keyClick(window.windowHandle(), Qt::Key_F10, Qt::ShiftModifier); }

void PressMenuKey(QWidget&) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), focus->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(focus, &event);
}

}  // namespace

// After "Poligon Eşleştir" the pair grid has the keyboard, whether the run found pairs or none: the ribbon's
// "Eşleşen Noktalar" reaches it and the keyboard opens its menu, without a click into the grid first.
TEST(Frame, AfterMatchingThePairGridHasTheKeyboard) {
    const struct {
        const char* name;
        std::string job;
        bool pairs;
    } cases[] = {{"pairs found", std::string(VEMIRA_TEST_FIXTURES) + "/process/itrf33.rw5", true},
                 {"no pair", SampleJob("radio.rw5"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSession s;
        s.frame->show();
        QApplication::setActiveWindow(s.frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.frame.get()));
        ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(c.job)));
        s.frame->JobView()->Grid()->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(s.router.IsEnabled(GridCmd::kExportMatchesTkgm));

        s.router.Execute(Cmd::kPolygonMatch);
        QApplication::processEvents();
        CEslenenNoktaView* pairs = s.frame->MatchView()->AllMatchesView();
        ASSERT_EQ(pairs->Grid()->GetRowCount() > 0, c.pairs);
        EXPECT_EQ(s.frame->TabContainer()->GetActivePageIndex(), PAGE_MATCHING);
        EXPECT_EQ(QApplication::focusWidget(), pairs->Grid());
        EXPECT_EQ(s.router.ActiveView(), pairs);
        EXPECT_EQ(s.router.IsEnabled(GridCmd::kExportMatchesTkgm), c.pairs) << "Eşleşen Noktalar";
        PressShiftF10(*s.frame);
        EXPECT_EQ(OpenMenuTexts(), MenuTexts(*pairs));
        CloseMenu();
    }
}

// Every grid of the window opens its context menu from the keyboard, by the Menu key and by Shift+F10, at
// its current row.
TEST(Frame, ShiftF10OpensEveryGridsMenuAsTheMenuKeyDoes) {
    FrameSession s;
    s.frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());  // menus stay on the screen
    s.frame->show();
    QApplication::setActiveWindow(s.frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.frame.get()));
    ASSERT_TRUE(s.frame->OpenFileByPath(
        QString::fromStdString(std::string(VEMIRA_TEST_FIXTURES) + "/process/itrf33.rw5")));
    s.router.Execute(Cmd::kPolygonMatch);
    s.frame->Views().FillOutput(0);
    QApplication::processEvents();

    CMy3DTabViewContainer* tabs = s.frame->TabContainer();
    CEslesmeView* match = s.frame->MatchView();
    const struct {
        const char* name;
        int page;
        int matchTab;  // the matching page's own tab; -1 elsewhere
        CGridViewBase* view;
    } grids[] = {
        {"jobs", PAGE_JOBS, -1, s.frame->JobView()},
        {"reference points", PAGE_JOBS, -1, s.frame->BaseView()},
        {"rovers", PAGE_JOBS, -1, s.frame->RoverView()},
        {"all pairs", PAGE_MATCHING, 0, match->AllMatchesView()},
        {"pairs beyond the limits", PAGE_MATCHING, 1, match->BeyondLimitsView()},
        {"unmatched points", PAGE_MATCHING, 2, match->UnmatchedView()},
        {"all points", PAGE_ALL_POINTS, -1, s.frame->AllPointsView()},
        {"output", PAGE_OUTPUT, -1, qobject_cast<CGridViewBase*>(tabs->GetPage(PAGE_OUTPUT))},
    };
    const struct {
        const char* name;
        void (*press)(QWidget&);
    } keys[] = {{"Shift+F10", PressShiftF10}, {"Menu", PressMenuKey}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        ASSERT_NE(g.view, nullptr);
        tabs->SetActivePageIndex(g.page);
        if (g.matchTab >= 0) match->Tabs()->setCurrentIndex(g.matchTab);
        QApplication::processEvents();
        g.view->Grid()->setFocus();
        if (g.view->Grid()->GetRowCount() > 0) g.view->Grid()->SelectSingleRow(g.view->Grid()->GetRowCount() - 1);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), g.view->Grid());
        for (const auto& k : keys) {
            SCOPED_TRACE(k.name);
            k.press(*s.frame);
            QMenu* menu = nullptr;
            EXPECT_EQ(OpenMenuTexts(&menu), MenuTexts(*g.view));
            if (menu) {
                const QRect grid(g.view->Grid()->mapToGlobal(QPoint(0, 0)), g.view->Grid()->size());
                // Below the current row (moved sideways only to stay on the screen), not at the mouse.
                EXPECT_TRUE(grid.intersects(menu->geometry()));
                EXPECT_EQ(menu->y(), g.view->Grid()->KeyboardMenuPos().y());
            }
            CloseMenu();
        }
    }
}

// Where the frame has room, the reference-point pane shows all its columns whole, the heights included,
// besides the job pane's, from a frame of 1600 pixels (a first start's maximised window on a common screen); the
// rover grid gives up room for them down to a third of the frame.
TEST(Frame, ReferencePaneShowsItsHeightsWhereThereIsRoom) {
    FrameSession s;
    s.frame->resize(1700, 1000);
    s.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.frame.get()));
    ASSERT_TRUE(s.frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
    s.frame->JobView()->Grid()->SelectSingleRow(0);
    const CGridCtrl& jobs = *s.frame->JobView()->Grid();
    const CGridCtrl& bases = *s.frame->BaseView()->Grid();
    ASSERT_GT(bases.GetRowCount(), 0);
    for (int width : {1600, 1700, 6000}) {
        SCOPED_TRACE(width);
        s.frame->resize(width, 1000);
        QApplication::processEvents();
        EXPECT_EQ(CutOff(bases, CBaseGridView::COL_HEIGHT), 0) << "Elipsoit Yüksekliği";
        EXPECT_EQ(CutOff(bases, CBaseGridView::COL_ANTENNA_HEIGHT), 0) << "Anten Yüksekliği";
        EXPECT_EQ(CutOff(jobs, jobs.GetColumnCount() - 1), 0) << "Dilim Orta M.";
        EXPECT_GE(s.frame->JobSplitter()->ColumnWidths()[2], width / 3 - 8);
    }
}

// At a first start, before any job is open, the job page's grids show their column titles whole, and where the
// frame has room the reference pane shows all its columns, as it does once a job is listed.
TEST(Frame, JobPageTitlesAreWholeFromTheFirstShow) {
    FrameSession s;
    s.frame->resize(1600, 1000);
    s.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.frame.get()));
    const CGridCtrl& bases = *s.frame->BaseView()->Grid();
    for (int width : {1600, 1700, 6000}) {
        SCOPED_TRACE(width);
        s.frame->resize(width, 1000);
        QApplication::processEvents();
        for (const CGridViewBase* view : {static_cast<const CGridViewBase*>(s.frame->JobView()),
                                          static_cast<const CGridViewBase*>(s.frame->BaseView()),
                                          static_cast<const CGridViewBase*>(s.frame->RoverView())}) {
            const CGridCtrl& grid = *view->Grid();
            for (int c : grid.VisibleColumns(false))
                EXPECT_GE(grid.columnWidth(c), grid.horizontalHeader()->sectionSizeHint(c))
                    << view->objectName().toStdString() << ": " << grid.ColumnTitle(c).toStdString();
        }
        for (int c = 0; c < bases.GetColumnCount(); ++c) EXPECT_EQ(CutOff(bases, c), 0) << bases.ColumnTitle(c).toStdString();
        EXPECT_EQ(CutOff(*s.frame->JobView()->Grid(), s.frame->JobView()->Grid()->GetColumnCount() - 1), 0);
    }
}

namespace {

// Whether a field shows its whole text: the combo box its current entry, the edit its text.
bool ShowsWhole(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return combo.fontMetrics().horizontalAdvance(combo.currentText()) <= field.width();
}

bool ShowsWhole(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return edit.fontMetrics().horizontalAdvance(edit.text()) + 2 * 2 <= contents.width() - margins.left() - margins.right();
}

}  // namespace

// The output panel shows every zone name whole, as source and as target, so a 3-degree zone never looks like a
// 6-degree one; so does every output format.
TEST(Frame, OutputPanelShowsWholeNames) {
    FrameSession s;
    s.frame->resize(1600, 1000);
    s.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.frame.get()));
    s.frame->RibbonBar()->SetActiveCategory(2);  // "Çıktı", as the user opens it
    QLineEdit* source = s.frame->RibbonBar()->Edit(Cmd::kOutputSourceEdit);
    QComboBox* target = s.frame->TargetCombo();
    QComboBox* format = s.frame->FormatCombo();
    for (const DatumZone& zone : DatumZoneTable()) {
        const std::string name = zone.m_strName.str();
        SCOPED_TRACE(name);
        s.frame->SetOutputSettings(zone);
        QApplication::processEvents();
        EXPECT_EQ(source->text().toStdString(), name);
        EXPECT_TRUE(ShowsWhole(*source));
        EXPECT_EQ(target->currentText().toStdString(), name);
        EXPECT_TRUE(ShowsWhole(*target));
    }
    for (int i = 0; i < format->count(); ++i) {
        format->setCurrentIndex(i);
        EXPECT_TRUE(ShowsWhole(*format)) << format->currentText().toStdString();
    }
    EXPECT_GE(target->width(), 200);
    EXPECT_GE(source->width(), 215);
}
