// The road conversion dialog from the main frame: both modes choose a file with the browse button, convert
// it as often as the user presses the button, and ask the tools' save dialogs, which start in the last folder
// used like every file dialog of the program.
#include "CConvertDlg.h"
#include "CommandIds.h"
#include "FileDialogAnswers.h"
#include "FrameTestSupport.h"
#include "SaveOrderPrompt.h"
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

// A run of the program with the real file dialogs: the last folder kept in `ini`, the open work in
// <temp>/field, the process in <temp>/elsewhere; the road dialog set up for one mode.
struct RealDialogsRun {
    RealDialogsRun(const QString& ini, const fs::path& temp, void (CConvertDlg::*setUp)())
        : folders(ini, QPath(temp / "field"), QPath(temp / "elsewhere")), dlg(prompt, dialogs) {
        (dlg.*setUp)();
        dlg.OnInitDialog();
    }
    DialogFoldersSetUp folders;
    CQtFileDialogs dialogs;
    ScriptedPrompt prompt;
    CConvertDlg dlg;
};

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
    EXPECT_EQ(s.dialogs.requests[1].proposal.toStdString(), "right_turn.cl");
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

TEST(ConvertDlg, DamagedFilesAreToldBeforeAnySaveDialog) {
    testsupport::TempFolder t("convertdamaged");
    // A KTB line that cannot be read: refused with its line and point, no save dialog, no file.
    {
        const std::string ktb = t.File("yol.ktb", "$YATAY\r\nP0 0 0 0\r\nKV1 0 1O00 100\r\nP2 100 100 0\r\n$SON\r\n");
        CScriptedFileDialogs dialogs;
        SaveOrderPrompt prompt(dialogs);
        dialogs.answers = {{QString::fromStdString(t.Path("yol.cl"))}};
        CConvertDlg dlg(prompt, dialogs);
        dlg.SetUpKtbToCl();
        dlg.OnInitDialog();
        dlg.FileEdit()->setText(QString::fromStdString(ktb));
        dlg.ConvertButton()->click();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "<" + ktb + "> dosyasının 3. satırı okunamadı (yatay bölüm, KV1 noktası): "
                                        "\"1O00\" bir sayı değil. Hiçbir dosya oluşturulmadı.");
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_TRUE(dialogs.requests.empty());
        EXPECT_EQ(t.Names(), std::vector<std::string>{"yol.ktb"});
    }
    // Section lines that cannot be read: the warning, then the save dialog, then the file and success.
    {
        const std::string kse = t.File("kesit.kse", "1 0 100.000\r\n0 -5,5 101.2 K1\r\nkesit sonu\r\n0 3.25 100.9 K2\r\n");
        CScriptedFileDialogs dialogs;
        SaveOrderPrompt prompt(dialogs);
        dialogs.answers = {{QString::fromStdString(t.Path("kesit.sct"))}};
        CConvertDlg dlg(prompt, dialogs);
        dlg.SetUpKseToSct();
        dlg.OnInitDialog();
        dlg.FileEdit()->setText(QString::fromStdString(kse));
        dlg.ConvertButton()->click();
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[0].text, "<" + kse + "> dosyasında okunamayan 2 satır atlandı (2. ve 3. satırlar).");
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        EXPECT_EQ(prompt.savesBefore, (std::vector<int>{0, 1}));
        EXPECT_EQ(Read(t.path / "kesit.sct"), "STATION\r\n100.000\r\nSTART 0 0\r\nR\r\n    3.2500000 100.9000000 K2\r\n");
    }
}

// The browse and save dialogs of both modes start where every file dialog of the program starts: with
// nothing chosen yet in the open work's folder, then in the folder last chosen (kept between runs), never in
// the process's current folder nor, once the user has saved elsewhere, back in the input's folder. The save
// dialog proposes the input's name with the output's extension.
TEST(ConvertDlg, FileDialogsStartInTheLastFolderUsed) {
    struct Case {
        void (CConvertDlg::*setUp)();
        const char* input;
        const char* proposal;
        const char* thenAsked;  // the file asked for next when that save dialog is cancelled
    };
    for (const Case& c : {Case{&CConvertDlg::SetUpKtbToCl, "right_turn.ktb", "right_turn.cl", "right_turn.pro"},
                          Case{&CConvertDlg::SetUpKseToSct, "section.kse", "section.sct", nullptr}}) {
        SCOPED_TRACE(c.input);
        TempFolder temp("convertfolders");
        for (const char* f : {"field", "roads", "out", "elsewhere"}) fs::create_directories(temp.path / f);
        fs::copy_file(Fixture(c.input), temp.path / "roads" / c.input);
        const QString ini = QPath(temp.path / "settings.ini");
        const QString roads = QPath(temp.path / "roads"), out = QPath(temp.path / "out");
        {
            RealDialogsRun run(ini, temp.path, c.setUp);
            CConvertDlg& dlg = run.dlg;
            FileDialogAnswers answers({roads + "/" + c.input, out + "/" + c.proposal});
            answers.Run([&] {
                dlg.BrowseButton()->click();
                dlg.ConvertButton()->click();
                dlg.ConvertButton()->click();  // again: the save dialogs are cancelled
            });
            ASSERT_EQ(answers.seen.size(), c.thenAsked ? 4u : 3u);
            EXPECT_EQ(answers.seen[0].folder, QPath(temp.path / "field")) << "nothing chosen yet: the open work's folder";
            EXPECT_EQ(dlg.FileEdit()->text(), roads + "/" + c.input);
            EXPECT_EQ(answers.seen[1].folder, roads) << "the folder of the file just chosen";
            EXPECT_EQ(answers.seen[1].name, QString::fromUtf8(c.proposal));
            EXPECT_TRUE(fs::exists(temp.path / "out" / c.proposal));
            EXPECT_EQ(answers.seen[2].folder, out) << "the folder saved in last, not the input's";
            EXPECT_EQ(answers.seen[2].name, QString::fromUtf8(c.proposal));
            if (c.thenAsked) {
                EXPECT_EQ(answers.seen[3].folder, out);
                EXPECT_EQ(answers.seen[3].name, QString::fromUtf8(c.thenAsked));
            }
            EXPECT_EQ(run.prompt.CountShown("başarıyla oluşturuldu"), 1);
        }
        // The next run starts in the folder saved in last.
        EXPECT_EQ(CAppSettings(ini).LastFolder(), out);
        RealDialogsRun next(ini, temp.path, c.setUp);
        FileDialogAnswers answers({QString()});  // cancelled
        answers.Run([&] { next.dlg.BrowseButton()->click(); });
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].folder, out);
        EXPECT_TRUE(next.dlg.FileEdit()->text().isEmpty());
    }
}
