// The road conversion dialog from the main frame: both modes choose a file with the browse button, convert
// it as often as the user presses the button, and ask the tools' save dialogs.
#include "CConvertDlg.h"
#include "CommandIds.h"
#include "FrameTestSupport.h"
#include "GridTestSupport.h"
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/road/" + name; }

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(ConvertDlg, KtbModeFromTheMainFrame) {
    FrameSession s;
    gridtest::ScriptedDialogRunner& runner = gridtest::SharedRunner();
    runner.Clear();
    const QString cl = QString::fromStdString((s.temp.path / "yol.cl").string());
    s.dialogs.answers = {{QString::fromStdString(Fixture("right_turn.ktb"))}, {cl}, {}};
    QString title, label, button;
    runner.Then<CConvertDlg>([&](CConvertDlg& d) {
        title = d.windowTitle();
        label = d.LabelEdit()->text();
        button = d.ConvertButton()->text();
        EXPECT_TRUE(d.FileEdit()->isReadOnly());
        d.ConvertButton()->click();  // no file yet: nothing happens
        EXPECT_TRUE(s.prompt.shown.empty());
        d.BrowseButton()->click();
        d.ConvertButton()->click();
        d.ConvertButton()->click();  // again with the same file: the save dialog is cancelled this time
        EXPECT_EQ(d.FileEdit()->text().toStdString(), Fixture("right_turn.ktb"));
    });
    s.frame->OnCmdMsg(Cmd::kKtbToCl);
    EXPECT_EQ(title.toStdString(), "NetCad KTB > Carlson centerline(CL) OLUŞTUR");
    EXPECT_EQ(button, title);
    EXPECT_EQ(label.toStdString(), "NetCad KTB Dosyası");
    ASSERT_GE(s.dialogs.requests.size(), 2u);
    EXPECT_EQ(s.dialogs.requests[0].kind, "open");
    EXPECT_EQ(s.dialogs.requests[0].filter.toStdString(), "NetCad KTB Dosyası (*.ktb);;All Files (*)");
    EXPECT_EQ(s.dialogs.requests[1].kind, "save");
    EXPECT_EQ(s.dialogs.requests[1].title.toStdString(), "Carlson centerline(CL) DOSYASI OLARAK KAYDET");
    EXPECT_EQ(Read(s.temp.path / "yol.cl").substr(0, 2), "0,");
    EXPECT_EQ(Read(s.temp.path / "yol.pro").substr(0, 8), "0.00000,");
    ASSERT_FALSE(s.prompt.shown.empty());
    EXPECT_EQ(s.prompt.CountShown("dosyası başarıyla oluşturuldu"), 1);
}

TEST(ConvertDlg, SectionModeFromTheMainFrame) {
    FrameSession s;
    gridtest::ScriptedDialogRunner& runner = gridtest::SharedRunner();
    runner.Clear();
    const QString sct = QString::fromStdString((s.temp.path / "kesit.sct").string());
    s.dialogs.answers = {{QString::fromStdString(Fixture("section.kse"))}, {sct}};
    QString title;
    runner.Then<CConvertDlg>([&](CConvertDlg& d) {
        title = d.windowTitle();
        d.BrowseButton()->click();
        d.ConvertButton()->click();
    });
    s.frame->OnCmdMsg(Cmd::kKseToSct);
    EXPECT_EQ(title.toStdString(), "NetCad KSE/KSP > Carlson section(SCT) OLUŞTUR");
    EXPECT_EQ(s.dialogs.requests[0].filter.toStdString(),
              "NetCad KSE Dosyası (*.kse);;NetCad KSP Dosyası (*.ksp);;All Files (*)");
    EXPECT_EQ(Read(s.temp.path / "kesit.sct").substr(0, 18), "STATION\r\n100.000\r\n");
    EXPECT_EQ(s.prompt.shown.back().text, "<" + sct.toStdString() + "> dosyası başarıyla oluşturuldu");
}
