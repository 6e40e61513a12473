// Where the file dialogs start: in the folder last chosen (kept in the settings between runs), else in the
// folder of the open work (the open project's, else the first job file's), else in the home folder; never
// in the process's current folder.
#include "CAppSettings.h"
#include "CDialogFolders.h"
#include "CommandIds.h"
#include "FileDialogs.h"
#include "FrameTestSupport.h"
#include <QDir>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Runs the real dialog of `ask`; a timer reads the folder the dialog opened in and cancels it.
QString FolderTheDialogOpensIn(const std::function<void()>& ask) {
    QString seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    poll.start();
    ask();
    return seen;
}

}  // namespace

TEST(FileDialogFolders, LastFolderChosenElseTheOpenWorkElseHome) {
    TempFolder temp("folders");
    const QString ini = Q(temp.path / "settings.ini");
    for (const char* f : {"field", "exports", "elsewhere"}) fs::create_directories(temp.path / f);
    const QString previousCurrent = QDir::currentPath();
    QDir::setCurrent(Q(temp.path / "elsewhere"));

    CAppSettings settings(ini);
    CDialogFolders folders;
    folders.SetSettings(&settings);
    QString work;
    folders.SetWorkFolder([&] { return work; });
    EXPECT_EQ(folders.StartFolder(), QDir::homePath()) << "nothing chosen, nothing open";
    work = Q(temp.path / "field");
    EXPECT_EQ(folders.StartFolder(), work);
    folders.Remember(Q(temp.path / "exports" / "isler.kml"));
    EXPECT_EQ(folders.StartFolder(), Q(temp.path / "exports"));

    // Kept between runs.
    CAppSettings again(ini);
    EXPECT_EQ(again.LastFolder(), Q(temp.path / "exports"));
    CDialogFolders next;
    next.SetSettings(&again);
    EXPECT_EQ(next.StartFolder(), Q(temp.path / "exports"));
    // A folder removed since: the open work's folder again.
    fs::remove_all(temp.path / "exports");
    next.SetWorkFolder([&] { return work; });
    EXPECT_EQ(next.StartFolder(), work);
    QDir::setCurrent(previousCurrent);
}

// The real dialogs start there, and the folder of the file chosen is the next start.
TEST(FileDialogFolders, TheDialogsOpenInTheStartFolder) {
    TempFolder temp("folders");
    fs::create_directories(temp.path / "field");
    CAppSettings settings(Q(temp.path / "settings.ini"));
    DialogFolders().SetSettings(&settings);
    DialogFolders().SetWorkFolder([&] { return Q(temp.path / "field"); });
    CQtFileDialogs dialogs;
    const QString field = Q(temp.path / "field");
    EXPECT_EQ(FolderTheDialogOpensIn([&] { dialogs.GetOpenFileNames(nullptr, "RW5 Dosyası Aç", "RW5 Dosyası (*.rw5)"); }),
              field);
    EXPECT_EQ(FolderTheDialogOpensIn([&] {
                  dialogs.GetSaveFileName(nullptr, "KML DOSYASI OLARAK KAYDET", "KML Dosyaları (*.kml)", "kml");
              }),
              field);
    // A proposal in a folder of its own starts there; a bare name starts in the start folder.
    EXPECT_EQ(FolderTheDialogOpensIn([&] {
                  dialogs.GetSaveFileName(nullptr, "Kaydet", "(*.vemira)", "vemira", Q(temp.path / "p.vemira"));
              }),
              Q(temp.path));
    EXPECT_EQ(FolderTheDialogOpensIn([&] {
                  dialogs.GetSaveFileName(nullptr, "Kaydet", "(*.vemira)", "vemira", "p.vemira");
              }),
              field);
    settings.SetLastFolder(Q(temp.path));
    EXPECT_EQ(FolderTheDialogOpensIn([&] { dialogs.GetOpenFileName(nullptr, "Vemira Proje Dosyası Aç", "(*.vemira)"); }),
              Q(temp.path));
    DialogFolders().SetSettings(nullptr);
    DialogFolders().SetWorkFolder(nullptr);
}

// The open work's folder: the open project's, else the first job file's, never the working folder.
TEST(FileDialogFolders, TheOpenWorkIsTheProjectsOrTheFirstJobsFolder) {
    FrameSession s;
    EXPECT_TRUE(s.frame->WorkFolder().isEmpty());
    fs::create_directories(s.temp.path / "field");
    fs::copy_file(SampleJob("radio.rw5"), s.temp.path / "field" / "radio.rw5");
    ASSERT_TRUE(s.frame->OpenFileByPath(Q(s.temp.path / "field" / "radio.rw5")));
    EXPECT_EQ(s.frame->WorkFolder(), Q(s.temp.path / "field"));
    fs::create_directories(s.temp.path / "projects");
    s.dialogs.answers.push_back({Q(s.temp.path / "projects" / "gun1.vemira")});
    s.router.Execute(Cmd::kSaveProject);
    s.frame->OpenProjectFile(Q(s.temp.path / "projects" / "gun1.vemira"));
    ASSERT_EQ(s.doc->m_jobs.size(), 1u);
    EXPECT_EQ(s.frame->WorkFolder(), Q(s.temp.path / "projects"));
}
