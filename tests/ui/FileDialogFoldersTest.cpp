// Where the file dialogs start: in the folder last chosen (kept in the settings between runs), else in the
// folder of the open work (the open project's, else the first job file's), else in the home folder; never
// in the process's current folder.
#include "CAppSettings.h"
#include "CDialogFolders.h"
#include "CommandIds.h"
#include "FileDialogAnswers.h"
#include "FileDialogs.h"
#include "FrameTestSupport.h"
#include <QDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

// Runs the real dialog of `ask`, cancelled, and gives the folder it opened in.
QString FolderTheDialogOpensIn(const std::function<void()>& ask) {
    FileDialogAnswers answers({});
    answers.Run(ask);
    return answers.seen.empty() ? QString() : answers.seen.front().folder;
}

}  // namespace

TEST(FileDialogFolders, LastFolderChosenElseTheOpenWorkElseHome) {
    TempFolder temp("folders");
    const QString ini = QPath(temp.path / "settings.ini");
    for (const char* f : {"field", "exports", "elsewhere"}) fs::create_directories(temp.path / f);
    const QString previousCurrent = QDir::currentPath();
    QDir::setCurrent(QPath(temp.path / "elsewhere"));

    CAppSettings settings(ini);
    CDialogFolders folders;
    folders.SetSettings(&settings);
    QString work;
    folders.SetWorkFolder([&] { return work; });
    EXPECT_EQ(folders.StartFolder(), QDir::homePath()) << "nothing chosen, nothing open";
    work = QPath(temp.path / "field");
    EXPECT_EQ(folders.StartFolder(), work);
    folders.Remember(QPath(temp.path / "exports" / "isler.kml"));
    EXPECT_EQ(folders.StartFolder(), QPath(temp.path / "exports"));

    // Kept between runs.
    CAppSettings again(ini);
    EXPECT_EQ(again.LastFolder(), QPath(temp.path / "exports"));
    CDialogFolders next;
    next.SetSettings(&again);
    EXPECT_EQ(next.StartFolder(), QPath(temp.path / "exports"));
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
    const QString field = QPath(temp.path / "field");
    DialogFoldersSetUp folders(QPath(temp.path / "settings.ini"), field, QDir::currentPath());
    CQtFileDialogs dialogs;
    EXPECT_EQ(FolderTheDialogOpensIn([&] { dialogs.GetOpenFileNames(nullptr, "RW5 Dosyası Aç", "RW5 Dosyası (*.rw5)"); }),
              field);
    EXPECT_EQ(FolderTheDialogOpensIn([&] {
                  dialogs.GetSaveFileName(nullptr, "KML DOSYASI OLARAK KAYDET", "KML Dosyaları (*.kml)", "kml");
              }),
              field);
    // A proposal in a folder of its own starts there; a bare name starts in the start folder.
    EXPECT_EQ(FolderTheDialogOpensIn([&] {
                  dialogs.GetSaveFileName(nullptr, "Kaydet", "(*.vemira)", "vemira", QPath(temp.path / "p.vemira"));
              }),
              QPath(temp.path));
    EXPECT_EQ(FolderTheDialogOpensIn([&] {
                  dialogs.GetSaveFileName(nullptr, "Kaydet", "(*.vemira)", "vemira", "p.vemira");
              }),
              field);
    folders.settings.SetLastFolder(QPath(temp.path));
    EXPECT_EQ(FolderTheDialogOpensIn([&] { dialogs.GetOpenFileName(nullptr, "Vemira Proje Dosyası Aç", "(*.vemira)"); }),
              QPath(temp.path));
}

// The open work's folder: the open project's, else the first job file's, never the working folder.
TEST(FileDialogFolders, TheOpenWorkIsTheProjectsOrTheFirstJobsFolder) {
    FrameSession s;
    EXPECT_TRUE(s.frame->WorkFolder().isEmpty());
    fs::create_directories(s.temp.path / "field");
    fs::copy_file(SampleJob("radio.rw5"), s.temp.path / "field" / "radio.rw5");
    ASSERT_TRUE(s.frame->OpenFileByPath(QPath(s.temp.path / "field" / "radio.rw5")));
    EXPECT_EQ(s.frame->WorkFolder(), QPath(s.temp.path / "field"));
    fs::create_directories(s.temp.path / "projects");
    s.dialogs.answers.push_back({QPath(s.temp.path / "projects" / "gun1.vemira")});
    s.router.Execute(Cmd::kSaveProject);
    s.frame->OpenProjectFile(QPath(s.temp.path / "projects" / "gun1.vemira"));
    ASSERT_EQ(s.doc->m_jobs.size(), 1u);
    EXPECT_EQ(s.frame->WorkFolder(), QPath(s.temp.path / "projects"));
}
