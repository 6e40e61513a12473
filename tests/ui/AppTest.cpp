// The application's start-up: the main window comes up with its six pages, files named on the command line
// are opened once it is shown (a project as a project), a refused file leaves the program running, and the
// recent-file list keeps four entries. Also the About box.
#include "CAboutDlg.h"
#include "CAppSettings.h"
#include "CMy3DTabViewContainer.h"
#include "CNoktaTreeView.h"
#include "CUsefulSplitterWnd.h"
#include <QScreen>
#include <QTreeView>
#include "CVemiraGNSSApp.h"
#include "FrameTestSupport.h"
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace frametest;

namespace {

class AppSession {
public:
    AppSession() : temp("app") {
        options.document.antennaTablePath = AntennaTable();
        options.document.workRoot = (temp.path / "work").string();
        fs::create_directories(options.document.workRoot);
        options.settingsPath = QString::fromStdString((temp.path / "settings.ini").string());
        options.prompt = &prompt;
        options.fileDialogs = &dialogs;
        options.showSplash = false;
    }
    CVemiraGNSSApp& Start(const std::vector<std::string>& files) {
        QStringList list;
        for (const std::string& f : files) list << QString::fromStdString(f);
        app = std::make_unique<CVemiraGNSSApp>(options);
        started = app->InitInstance(list);
        return *app;
    }
    // A project of the sample radio job, written by a document of its own.
    std::string MakeProject(const std::string& name) {
        ScriptedPrompt quiet;
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = AntennaTable();
        o.workRoot = (temp.path / "maker").string();
        fs::create_directories(o.workRoot);
        o.prompt = &quiet;
        CVemiraGNSSDoc doc(o);
        EXPECT_TRUE(doc.OnOpenDocument(SampleJob("radio.rw5")));
        const std::string path = (temp.path / name).string();
        EXPECT_TRUE(doc.SaveProject(path));
        return path;
    }

    TempFolder temp;
    ScriptedPrompt prompt;
    CScriptedFileDialogs dialogs;
    CVemiraGNSSApp::Options options;
    std::unique_ptr<CVemiraGNSSApp> app;
    bool started = false;
    std::vector<int> bars;
};

}  // namespace

TEST(App, StartsWithTheMainWindowAndEmptyGrids) {
    AppSession s;
    CVemiraGNSSApp& app = s.Start({});
    ASSERT_TRUE(s.started);
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("Vemira ZARI Viru Yazılımı"));
    EXPECT_EQ(app.MainFrame()->TabContainer()->GetPageCount(), 6);
    EXPECT_TRUE(app.Document()->m_jobs.empty());
    EXPECT_EQ(app.Document()->Views(), &app.MainFrame()->Views());
    EXPECT_NE(app.Document()->DatumChooser(), nullptr);
    EXPECT_TRUE(s.prompt.shown.empty());
}

TEST(App, JobOnTheCommandLineOpensAfterTheWindowIsShown) {
    AppSession s;
    CVemiraGNSSApp& app = s.Start({SampleJob("radio.rw5")});
    ASSERT_TRUE(s.started);
    // Not yet: the file waits for the event loop, the window is up first.
    EXPECT_TRUE(app.Document()->m_jobs.empty());
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.Document()->m_jobs.size() == 1; }, 2000));
    EXPECT_TRUE(app.MainFrame()->IsApplyEnabled());
    EXPECT_EQ(app.Settings()->RecentFiles().size(), 1);
    EXPECT_TRUE(app.Settings()->RecentFiles().front().endsWith("radio.rw5"));
}

TEST(App, ProjectOnTheCommandLineOpensAsAProject) {
    AppSession s;
    const std::string project = s.MakeProject("day1.vemira");
    CVemiraGNSSApp& app = s.Start({project});
    app.OpenCommandLineFiles();
    EXPECT_EQ(app.Document()->m_jobs.size(), 1u);
    EXPECT_EQ(app.Document()->m_bLoadingProject, 0);
    EXPECT_EQ(s.prompt.CountShown("geçerli bir Vemira dosyası değil"), 0);
    EXPECT_EQ(s.prompt.CountShown("Vemira ÖLÇÜ dosyası değil"), 0);
    // Nothing to ask at quitting: the project holds everything.
    EXPECT_FALSE(app.MainFrame()->HasUnsavedWork());
}

TEST(App, JobAndProjectTogetherOnTheCommandLine) {
    AppSession s;
    const std::string project = s.MakeProject("day2.vemira");
    CVemiraGNSSApp& app = s.Start({SampleJob("network.rw5"), project});
    app.OpenCommandLineFiles();
    // The project asks to close the open job (answered Yes) and brings its own job.
    EXPECT_EQ(s.prompt.CountShown("Açık tüm işler kapatılacak!"), 1);
    ASSERT_EQ(app.Document()->m_jobs.size(), 1u);
    EXPECT_EQ(app.Document()->m_jobs.front()->m_nLinkType, 0);
    EXPECT_EQ(app.Settings()->RecentFiles().size(), 2);
}

TEST(App, ARefusedFileAtStartLeavesTheProgramRunning) {
    AppSession s;
    const std::string bad = s.temp.File("readme.rw5", "not a job\r\n");
    const std::string missing = (s.temp.path / "gone.rw5").string();
    CVemiraGNSSApp& app = s.Start({bad, missing, SampleJob("radio.rw5")});
    ASSERT_TRUE(s.started);
    app.OpenCommandLineFiles();
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.Document()->m_jobs.size(), 1u);
    EXPECT_GE(s.prompt.shown.size(), 2u);
    EXPECT_EQ(s.prompt.CountShown("<" + bad + ">"), 1);
    // Only the job that opened reaches the recent files.
    EXPECT_EQ(app.Settings()->RecentFiles().size(), 1);
}

TEST(App, RecentFilesKeepFourEntries) {
    frametest::TempFolder temp("recent");
    CAppSettings settings(QString::fromStdString((temp.path / "s.ini").string()));
    for (const char* f : {"/a.rw5", "/b.rw5", "/c.rw5", "/d.rw5", "/e.rw5", "/c.rw5"}) settings.AddRecentFile(f);
    EXPECT_EQ(settings.RecentFiles(), (QStringList{"/c.rw5", "/e.rw5", "/d.rw5", "/b.rw5"}));
    CAppSettings again(QString::fromStdString((temp.path / "s.ini").string()));
    EXPECT_EQ(again.RecentFiles().size(), 4);
}

// The window comes back as the user left it: at the first start it fills the screen, maximised; after
// that with the size, position, maximised state and the job page's bars of the last quit, kept in the
// settings.
TEST(App, TheWindowComesBackAsTheUserLeftIt) {
    AppSession s;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect left(screen.left() + 40, screen.top() + 30, screen.width() - 100, screen.height() - 150);
    {
        CVemiraGNSSApp& app = s.Start({});
        CMainFrame* frame = app.MainFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_EQ(frame->frameGeometry(), screen);
        // The user shows it smaller, elsewhere, and drags the first bar of the job page.
        frame->showNormal();
        frame->setGeometry(left);
        QApplication::processEvents();
        ASSERT_TRUE(frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
        QApplication::processEvents();
        DragBar(*frame->JobSplitter(), 1, -60);
        s.bars = frame->JobSplitter()->ColumnWidths();
        app.Router()->Execute(57665);
        ASSERT_FALSE(frame->isVisible());
        s.app.reset();
    }
    {
        CVemiraGNSSApp& app = s.Start({});
        CMainFrame* frame = app.MainFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QApplication::processEvents();
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_EQ(frame->geometry(), left);
        EXPECT_EQ(frame->JobSplitter()->ColumnWidths(), s.bars);
        // A job opened keeps the bars where they were left.
        ASSERT_TRUE(frame->OpenFileByPath(QString::fromStdString(SampleJob("network.rw5"))));
        QApplication::processEvents();
        EXPECT_EQ(frame->JobSplitter()->ColumnWidths(), s.bars);
        // Quit maximised, the bars as the program lays them out.
        frame->showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(frame->close());
        s.app.reset();
    }
    CVemiraGNSSApp& app = s.Start({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    EXPECT_TRUE(app.MainFrame()->isMaximized());
    app.MainFrame()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(app.MainFrame()->geometry(), left) << "the size it had before it was maximised";
    ASSERT_TRUE(app.MainFrame()->close());
    s.app.reset();

    // Left on a screen that is gone (or saved larger than this one): it comes back within this screen, below
    // room for its title bar.
    {
        CAppSettings settings(s.options.settingsPath);
        settings.SetWindowState("NormalGeometry", QRect(screen.right() + 500, 40, screen.width() + 300, 600));
        settings.SetWindowState("Maximized", false);
    }
    CVemiraGNSSApp& moved = s.Start({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(moved.MainFrame()));
    const QRect back = moved.MainFrame()->geometry();
    EXPECT_LE(back.width(), screen.width());
    EXPECT_LE(back.left(), screen.left() + 10);
    EXPECT_EQ(moved.MainFrame()->geometry().top(), screen.top() + CMainFrame::kTitleBarRoom);
}

// A window saved partly or wholly off the screen (a screen that is gone, a smaller one, a place above the
// screen) comes back inside the screen with room above it for the title bar, as at the first start, so that
// the user can drag it; a window that lay on the screen comes back where it was.
TEST(App, AWindowSavedOffTheScreenComesBackWithItsTitleBarOnIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = screen.width() / 2, h = screen.height() / 2;
    const struct {
        const char* name;
        QRect saved;
        bool stays;
    } cases[] = {
        {"above the screen", QRect(screen.left() + 50, screen.top() - 400, w, h), false},
        {"partly above", QRect(screen.left() + 50, screen.top() - 10, w, h), false},
        {"below the screen", QRect(screen.left() + 50, screen.bottom() + 200, w, h), false},
        {"right of the screen", QRect(screen.right() + 500, screen.top() + 20, w, h), false},
        {"left of the screen", QRect(screen.left() - 3000, screen.top() + 100, w, h), false},
        {"as tall as the screen, lower down", QRect(screen.left() + 50, screen.top() + 60, w, screen.height()), false},
        {"taller and wider than the screen", QRect(screen.left() - 20, screen.top() - 30, screen.width() + 100,
                                                   screen.height() + 100), false},
        {"on the screen", QRect(screen.left() + 60, screen.top() + 70, w, h), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppSession s;
        {
            CAppSettings settings(s.options.settingsPath);
            settings.SetWindowState("NormalGeometry", c.saved);
            settings.SetWindowState("Maximized", false);
        }
        CVemiraGNSSApp& app = s.Start({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
        const QRect back = app.MainFrame()->geometry();
        const std::string where = std::to_string(back.x()) + "," + std::to_string(back.y()) + " " +
                                  std::to_string(back.width()) + "x" + std::to_string(back.height());
        if (c.stays) {
            EXPECT_EQ(back, c.saved) << where;
            continue;
        }
        EXPECT_TRUE(screen.contains(back)) << where;
        EXPECT_GE(back.top() - screen.top(), CMainFrame::kTitleBarRoom) << where;
        EXPECT_LE(back.width(), c.saved.width());
        EXPECT_LE(back.height(), c.saved.height());
    }
}

// The first start shows the window maximised; un-maximised it lies inside the screen, centred, with room
// above it for the title bar, so the user can drag it. It keeps that place for the next start. A size saved
// as the whole screen (which would put the title bar above the screen) is treated the same way.
TEST(App, AFirstStartLeavesAWindowThatCanBeMoved) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        std::optional<QRect> saved;  // the normal geometry in the settings; none at a first start
    } cases[] = {{"first start", std::nullopt}, {"the screen saved", screen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppSession s;
        if (c.saved) {
            CAppSettings settings(s.options.settingsPath);
            settings.SetWindowState("NormalGeometry", *c.saved);
            settings.SetWindowState("Maximized", true);
        }
        CVemiraGNSSApp& app = s.Start({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
        EXPECT_TRUE(app.MainFrame()->isMaximized());
        app.MainFrame()->showNormal();
        QApplication::processEvents();
        const QRect normal = app.MainFrame()->geometry();
        EXPECT_TRUE(screen.contains(normal)) << normal.x() << "," << normal.y() << " " << normal.width() << "x"
                                             << normal.height();
        EXPECT_GE(normal.top() - screen.top(), CMainFrame::kTitleBarRoom) << "room for the title bar";
        EXPECT_NEAR(normal.left() - screen.left(), screen.right() - normal.right(), 1) << "centred";
        EXPECT_NEAR(normal.top() - screen.top(), screen.bottom() - normal.bottom(), 1) << "centred";
        EXPECT_LT(normal.width(), screen.width());
        EXPECT_GE(normal.width(), std::min(1280, screen.width() * 9 / 10));

        // Quit maximised: the next start comes back maximised, with the same place to un-maximise to.
        app.MainFrame()->showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(app.MainFrame()->close());
        s.app.reset();
        EXPECT_EQ(CAppSettings(s.options.settingsPath).WindowState("NormalGeometry").toRect(), normal);
        CVemiraGNSSApp& again = s.Start({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(again.MainFrame()));
        EXPECT_TRUE(again.MainFrame()->isMaximized());
        again.MainFrame()->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(again.MainFrame()->geometry(), normal);
    }
}

TEST(App, ExitClosesTheMainWindow) {
    AppSession s;
    CVemiraGNSSApp& app = s.Start({});
    EXPECT_TRUE(app.Router()->IsEnabled(57664));
    EXPECT_TRUE(app.Router()->IsEnabled(57665));
    app.Router()->Execute(57665);
    EXPECT_FALSE(app.MainFrame()->isVisible());
}

TEST(About, ShowsNameAndVersionOnly) {
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Hakkında"));
    EXPECT_EQ(about.VersionText(), QStringLiteral("v2.2"));
    QStringList texts;
    for (QLabel* l : about.findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("VEMIRA Geoveran")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Vemira ZARI Viru Yazılımı")));
    for (const QString& t : texts)
        EXPECT_FALSE(t.contains("http") || t.contains("www") || t.contains("Tel") || t.contains("Fax")) << t.toStdString();
}

TEST(App, NominalTreeViewHasItsColumns) {
    CNoktaTreeView view;
    auto* model = view.Tree()->model();
    ASSERT_EQ(model->columnCount(), 21);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("İş Adı"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Referans\n Nokta Adı"));
    EXPECT_EQ(model->headerData(20, Qt::Horizontal).toString(), QStringLiteral("PointID"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, 0);
    EXPECT_EQ(view.Tree()->columnWidth(3), 90);
    EXPECT_EQ(view.Tree()->columnWidth(7), 30);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(view.OnUpdateDrawCad());
}

// Qt's own texts (standard buttons, file dialogs) are Turkish after the start-up, whatever the locale the
// tests run under, and go back to Qt's defaults when the application ends.
TEST(App, QtsOwnTextsAreTurkishAfterStartUp) {
    auto yesText = [] {
        QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text().remove(u'&');
    };
    EXPECT_EQ(yesText(), QStringLiteral("Yes")) << "before the start-up";
    {
        AppSession s;
        s.Start({});
        ASSERT_TRUE(s.started);
        EXPECT_EQ(yesText(), QStringLiteral("Evet"));
        QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QString::fromUtf8("İptal"));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Aç"));
        s.app->ExitInstance();
    }
    EXPECT_EQ(yesText(), QStringLiteral("Yes")) << "after the application ended";
}
