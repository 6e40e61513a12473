// The two control-point dialogs, opened from the main frame's ribbon commands 32776 ("DNS>LOC") and
// 130 ("XLS>LOC"): their controls, the browse and save dialogs, the LOC file they write, the use boxes,
// and a cancelled save.
#include "CBrowseFileEdit.h"
#include "CDNS2LOCDlg.h"
#include "CXLS2LOCDlg.h"
#include "CommandIds.h"
#include "DialogRunner.h"
#include "FileDialogAnswers.h"
#include "FrameTestSupport.h"
#include "SaveOrderPrompt.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace frametest;

namespace {

// Fixtures are read from the "loc" subfolder of the directory the build passes as
// VEMIRA_TEST_FIXTURES.
std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/loc/" + name; }

// Runs the script on the dialog in place of the user, then closes it with OK.
class ScriptedRunner : public IDialogRunner {
public:
    // Registering in the constructor and unregistering in the destructor ties the runner to its
    // scope, so each test's dialogs run that test's script.
    explicit ScriptedRunner(std::function<void(QDialog&)> s) : script(std::move(s)) { SetDialogRunner(this); }
    ~ScriptedRunner() override { SetDialogRunner(nullptr); }
    // The dialog is accepted whatever the script did; an ASSERT inside the script only returns
    // from the lambda, so the dialog still closes with OK.
    int Exec(QDialog& dialog) override {
        ++runs;
        script(dialog);
        dialog.accept();
        return QDialog::Accepted;
    }
    // An empty name stands for a cancelled save dialog, as in the answer lists below.
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    std::function<void(QDialog&)> script;
    // Counts the scripts run, so a test can prove the dialog opened exactly once.
    int runs = 0;
};

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the "\r\n" line ends as written, so searches see the file's exact bytes.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QStringList ComboItems(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

} // namespace

TEST(LocToolDialogs, DnsDialogFromTheRibbonWritesTheLocFile) {
    FrameSession s;
    // One point between "$NOK" and "$SON"; its name and its local X of 1001.250 reappear in the
    // checks on the LOC file.
    const std::string dns = s.temp.File("in.dns", "$NOK\r\nP7,458123.456,4412345.678,1001.250,2002.500\r\n$SON\r\n");
    const std::string loc = (s.temp.path / "out.loc").string();
    // Answers are taken in the order dialogs ask: the browse returns the DNS file, then the save
    // returns the LOC path.
    s.dialogs.answers = {{QString::fromStdString(dns)}, {QString::fromStdString(loc)}};
    ScriptedRunner runner([&](QDialog& d) {
        auto* dlg = dynamic_cast<CDNS2LOCDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("Netcad DNS  --> Vemira LOC"));
        // Meridians run from 27 to 45 in steps of 3, so index 2 picks 33, the zone the script then
        // expects.
        EXPECT_EQ(ComboItems(dlg->MeridianCombo()).join(','), QStringLiteral("27,30,33,36,39,42,45"));
        EXPECT_EQ(dlg->MeridianCombo()->currentText(), QStringLiteral("27"));
        EXPECT_EQ(dlg->CreateButton()->text(), QString::fromUtf8("Vemira LOC Dosyası oluştur"));
        EXPECT_TRUE(dlg->OkButton()->isDefault());
        EXPECT_TRUE(dlg->FileEdit()->Edit()->isReadOnly());
        // Clicking Browse takes the first queued answer, so Path then equals the DNS file.
        dlg->FileEdit()->BrowseButton()->click();
        EXPECT_EQ(dlg->FileEdit()->Path().toStdString(), dns);
        dlg->MeridianCombo()->setCurrentIndex(2);
        // Create reads the file and builds the points with the chosen zone before the save dialog
        // opens.
        dlg->CreateButton()->click();
        EXPECT_EQ(dlg->m_strMeridian, "33");
        EXPECT_EQ(std::string(dlg->m_zone.m_strName), "Türkiye/ITRF/3 Derece-Dilim 33");
        ASSERT_EQ(dlg->m_points.size(), 1u);
        EXPECT_EQ(dlg->m_points[0].m_zone, dlg->m_zone);
    });
    // The ribbon command opens the dialog, which the ScriptedRunner then drives.
    EXPECT_TRUE(s.router.Execute(Cmd::kDnsToLoc));
    EXPECT_EQ(runner.runs, 1);
    ASSERT_EQ(s.dialogs.requests.size(), 2u);
    EXPECT_EQ(s.dialogs.requests[0].filter, QStringLiteral("Netcad DNS Files (*.dns);;All Files (*)"));
    EXPECT_EQ(s.dialogs.requests[1].kind, QStringLiteral("save"));
    EXPECT_EQ(s.dialogs.requests[1].title, QStringLiteral("Vemira LOC DOSYASI OLARAK KAYDET"));
    EXPECT_EQ(s.dialogs.requests[1].filter, QString::fromUtf8("Vemira LOC Dosyaları (*.loc);;All Files (*)"));
    // The proposal is the input's name "in.dns" with its extension replaced, giving "in.loc".
    EXPECT_EQ(s.dialogs.requests[1].proposal, QStringLiteral("in.loc"));  // the input's name, as the road tools do
    const std::string text = ReadFile(loc);
    EXPECT_NE(text.find("<record id=\"P7\">"), std::string::npos);
    // The local X of the DNS line is written with its three decimals.
    EXPECT_NE(text.find("<value name=\"Local_X\" value=\"1001.250\">"), std::string::npos);
    ASSERT_EQ(s.prompt.shown.size(), 1u);
    // Exactly one prompt, the success message naming the written path.
    EXPECT_EQ(s.prompt.shown[0].text, "\"" + loc + "\" isimli dosya  başarı ile oluşturuldu.");
}

TEST(LocToolDialogs, XlsDialogTakesItsUseBoxesAtWritingTime) {
    FrameSession s;
    const std::string loc = (s.temp.path / "sheet.loc").string();
    // Only a save answer is queued because the script sets the path on the edit directly instead
    // of browsing.
    s.dialogs.answers = {{QString::fromStdString(loc)}};
    ScriptedRunner runner([&](QDialog& d) {
        auto* dlg = dynamic_cast<CXLS2LOCDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("Excel Veri Tipi  --> Vemira LOC"));
        EXPECT_TRUE(dlg->HorizontalCheck()->isChecked());
        EXPECT_TRUE(dlg->VerticalCheck()->isChecked());
        EXPECT_EQ(dlg->MeridianCombo()->currentText(), QStringLiteral("27"));
        dlg->FileEdit()->SetPath(QString::fromStdString(Fixture("points.xls")));
        // Vertical use is switched off before Create, and the file must lack a "Yes" for
        // Use_Vertical, so the boxes are read at writing time.
        dlg->VerticalCheck()->setChecked(false);
        // Index 3 in the list 27, 30, 33 and on is meridian 36, matching the Lon value of
        // 36.000000000 the file is expected to hold.
        dlg->MeridianCombo()->setCurrentIndex(3);
        dlg->CreateButton()->click();
        EXPECT_EQ(dlg->m_points.size(), 4u);
    });
    EXPECT_TRUE(s.router.Execute(Cmd::kXlsToLoc));
    ASSERT_EQ(s.dialogs.requests.size(), 1u);
    EXPECT_EQ(s.dialogs.requests[0].proposal, QStringLiteral("points.loc"));
    const std::string text = ReadFile(loc);
    EXPECT_NE(text.find("<record id=\"101\">"), std::string::npos);
    EXPECT_NE(text.find("<value name=\"Use_Horizontal\" value=\"Yes\">"), std::string::npos);
    // EXPECT_EQ against npos: the vertical use must not be written as "Yes".
    EXPECT_EQ(text.find("<value name=\"Use_Vertical\" value=\"Yes\">"), std::string::npos);
    // The whole text is printed on failure to show what was written.
    EXPECT_NE(text.find("<value name=\"Lon\" value=\"36.000000000\">"), std::string::npos) << text;
    EXPECT_EQ(s.prompt.CountShown("başarı ile oluşturuldu"), 1);
}

TEST(LocToolDialogs, CancelledSaveAndBadInputWriteNothing) {
    FrameSession s;
    ScriptedRunner runner([&](QDialog& d) {
        auto* dlg = dynamic_cast<CXLS2LOCDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        // Create with no file chosen gives the first message and opens no save dialog.
        dlg->CreateButton()->click();  // no file chosen
        dlg->FileEdit()->SetPath(QString::fromStdString(Fixture("badcell.xls")));
        // A fixture whose E5 cell is not a number fails while reading, giving the second message
        // and no save dialog.
        dlg->CreateButton()->click();
        dlg->FileEdit()->SetPath(QString::fromStdString(Fixture("points.xls")));
        // No save answer is queued, so this save dialog returns an empty name and no success
        // message follows, leaving two prompts in all.
        dlg->CreateButton()->click();  // the save dialog is cancelled
    });
    EXPECT_TRUE(s.router.Execute(Cmd::kXlsToLoc));
    ASSERT_EQ(s.prompt.shown.size(), 2u);
    EXPECT_EQ(s.prompt.shown[0].text, "Dönüştürülecek dosya seçilmedi.");
    EXPECT_NE(s.prompt.shown[1].text.find("E5 hücresi bir sayı değil"), std::string::npos);
    ASSERT_EQ(s.dialogs.requests.size(), 1u);
    EXPECT_EQ(s.dialogs.requests[0].kind, QStringLiteral("save"));
}

TEST(LocToolDialogs, SkippedLinesAreToldBeforeTheSaveDialog) {
    testsupport::TempFolder t("locskipped");
    // P1 reads, P2 has a letter in its northing and cannot be read, and P3 has easting and
    // northing swapped, so it falls outside meridian 33.
    const std::string dns = t.File("in.dns", "$NOK\r\nP1,458123.456,4412345.678,1,2\r\nP2,458123.456,4412345.67B,1,2\r\n"
                                             "P3,4412345.678,458123.456,1,2\r\n$SON\r\n");
    // points is how many points each input keeps after the skipped lines and the points outside
    // the zone.
    struct Case { bool spreadsheet; std::string input, warning; size_t points; };
    const Case cases[] = {
        {false, dns,
         "\"" + dns + "\" dosyasının nokta bölümünde okunamayan 1 satır atlandı (ilki 3. satır, P2). Seçilen dilimin "
         "(orta meridyen 33) dışında kalan 1 nokta atlandı (ilki 4. satır, P3).", 1},
        {true, Fixture("skipped.xls"),
         "\"" + Fixture("skipped.xls") + "\" dosyasında adı ya da koordinatı okunamayan 2 satır atlandı (ilki 5. satır, "
         "P2). Seçilen dilimin (orta meridyen 33) dışında kalan 2 nokta atlandı (ilki 6. satır, P3).", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Fresh dialogs and prompt for each case, so the counts start at zero.
        CScriptedFileDialogs dialogs;
        SaveOrderPrompt prompt(dialogs);
        const std::string loc = t.Path("out.loc");
        dialogs.answers = {{QString::fromStdString(loc)}};
        std::unique_ptr<CLocToolDlg> dlg;
        if (c.spreadsheet)
            dlg = std::make_unique<CXLS2LOCDlg>(prompt, dialogs);
        else
            dlg = std::make_unique<CDNS2LOCDlg>(prompt, dialogs);
        // Called directly because the dialog is not run through a runner here; the meridian index
        // set next depends on it.
        dlg->OnInitDialog();
        dlg->FileEdit()->SetPath(QString::fromStdString(c.input));
        dlg->MeridianCombo()->setCurrentIndex(2);  // 33
        dlg->CreateButton()->click();
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[0].text, c.warning);
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        // The warning comes before any save dialog and the success message after one.
        EXPECT_EQ(prompt.savesBefore, (std::vector<int>{0, 1}));
        EXPECT_EQ(prompt.shown[1].text, "\"" + loc + "\" isimli dosya  başarı ile oluşturuldu.");
        EXPECT_EQ(dlg->m_points.size(), c.points);
        // P3 lies outside zone 33, so its name must be absent from the LOC file.
        EXPECT_EQ(ReadFile(loc).find("P3"), std::string::npos);
    }
}

// A list whose every point lies outside the zone: the warning, then what became of the LOC file; no save
// dialog, no file.
TEST(LocToolDialogs, NoPointInTheZoneIsToldAndNothingIsWritten) {
    FrameSession s;
    const std::string dns = Fixture("latlon_out_of_range.dns");
    ScriptedRunner runner([&](QDialog& d) {
        auto* dlg = dynamic_cast<CDNS2LOCDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        dlg->FileEdit()->SetPath(QString::fromStdString(dns));
        dlg->MeridianCombo()->setCurrentIndex(2);
        dlg->CreateButton()->click();
        // Every point falls outside zone 33, so the list stays empty.
        EXPECT_TRUE(dlg->m_points.empty());
    });
    EXPECT_TRUE(s.router.Execute(Cmd::kDnsToLoc));
    ASSERT_EQ(s.prompt.shown.size(), 2u);
    EXPECT_EQ(s.prompt.shown[0].text, "\"" + dns + "\" dosyasında seçilen dilimin (orta meridyen 33) dışında kalan 4 "
                                      "nokta atlandı (ilki 2. satır, BIG).");
    EXPECT_EQ(s.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(s.prompt.shown[1].text, "\"" + dns + "\" dosyasında nokta bulunamadı; LOC dosyası oluşturulmadı.");
    EXPECT_EQ(s.prompt.shown[1].icon, PromptIcon::Error);
    // The error takes the place of the save dialog, so no file dialog is requested.
    EXPECT_TRUE(s.dialogs.requests.empty());
}

// The browse and save dialogs of both dialogs start where every file dialog of the program starts: with
// nothing chosen yet in the open work's folder, then in the folder last chosen (kept between runs), never in
// the process's current folder. The save dialog proposes the input's name with ".loc".
TEST(LocToolDialogs, FileDialogsStartInTheLastFolderUsed) {
    struct Case {
        bool dns;
        const char* input;
        int meridian;
        const char* proposal;
    };
    // Each case runs in its own temp folder, so the settings file starts empty.
    for (const Case& c : {Case{true, "in.dns", 2, "in.loc"}, Case{false, "points.xls", 3, "points.loc"}}) {
        SCOPED_TRACE(c.input);
        TempFolder temp("locfolders");
        for (const char* f : {"field", "points", "out", "elsewhere"}) fs::create_directories(temp.path / f);
        const fs::path input = temp.path / "points" / c.input;
        if (c.dns) std::ofstream(input, std::ios::binary) << "$NOK\r\nP7,458123.456,4412345.678,1001.250,2002.500\r\n$SON\r\n";
        else fs::copy_file(Fixture(c.input), input);
        const QString ini = QPath(temp.path / "settings.ini"), out = QPath(temp.path / "out");
        {
            // The setup lives in the inner block, which ends before CAppSettings reads the
            // settings file back, so the folder is read as the next run would read it.
            DialogFoldersSetUp folders(ini, QPath(temp.path / "field"), QPath(temp.path / "elsewhere"));
            CQtFileDialogs dialogs;
            ScriptedPrompt prompt;
            std::unique_ptr<CLocToolDlg> dlg;
            if (c.dns) dlg = std::make_unique<CDNS2LOCDlg>(prompt, dialogs);
            else dlg = std::make_unique<CXLS2LOCDlg>(prompt, dialogs);
            dlg->OnInitDialog();
            dlg->MeridianCombo()->setCurrentIndex(c.meridian);
            // Three answers for the three dialogs in order: the browse returns the input, the
            // first save a path in "out" with the proposed name, the second save an empty name,
            // which cancels.
            FileDialogAnswers answers({QPath(input), out + "/" + c.proposal, QString()});
            answers.Run([&] {
                dlg->FileEdit()->BrowseButton()->click();
                dlg->CreateButton()->click();
                dlg->CreateButton()->click();  // again: the save dialog is cancelled
            });
            // Each dialog shown is recorded with the folder it started in and the name it
            // proposed.
            ASSERT_EQ(answers.seen.size(), 3u);
            EXPECT_EQ(answers.seen[0].folder, QPath(temp.path / "field")) << "nothing chosen yet: the open work's folder";
            EXPECT_EQ(dlg->FileEdit()->Path(), QPath(input));
            EXPECT_EQ(answers.seen[1].folder, QPath(temp.path / "points")) << "the folder of the file just chosen";
            EXPECT_EQ(answers.seen[1].name, QString::fromUtf8(c.proposal));
            EXPECT_TRUE(fs::exists(temp.path / "out" / c.proposal));
            // The cancelled save still starts in "out", the folder of the last save.
            EXPECT_EQ(answers.seen[2].folder, out) << "the folder saved in last";
            EXPECT_EQ(answers.seen[2].name, QString::fromUtf8(c.proposal));
            EXPECT_EQ(prompt.CountShown("başarı ile oluşturuldu"), 1);
        }
        // The settings file is read after the dialogs are gone, showing the last folder was
        // written to it.
        EXPECT_EQ(CAppSettings(ini).LastFolder(), out) << "kept for the next run";
    }
}
