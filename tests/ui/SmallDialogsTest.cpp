// The small windows: the antenna and transducer height dialogs take any value their range allows, typed
// with as many decimals as the user likes and a decimal comma; every dialog and message box is as wide as
// its title needs, so that no title bar cuts its title.
#include "CDatumProblem.h"
#include "CFloatEdit.h"
#include "CMessageBoxPrompt.h"
#include "CRoverAntenDlg.h"
#include "CTitleFitter.h"
#include "CTransDuserHDlg.h"
#include "CVemiraGNSSApp.h"
#include "CZoomDialog.h"
#include "FrameTestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Which of the two single-value height dialogs a case builds.
enum class Dialog { Antenna, Transducer };

// Both dialogs are returned as CSingleValueDlg, so the parameterised test drives them through the
// same ValueEdit, m_fValue and accept calls.
std::unique_ptr<CSingleValueDlg> Make(Dialog which, IUserPrompt& prompt) {
    if (which == Dialog::Antenna) return std::make_unique<CRoverAntenDlg>(prompt);
    return std::make_unique<CTransDuserHDlg>(prompt);
}

// One typed entry and its outcome. refusal is empty for accepted cases and only searched for when
// the dialog refuses.
struct HeightCase {
    Dialog dialog;
    const char* typed;     // keys as the user types them ("," from the keypad, "\b" backspace)
    const char* shown;     // what the field shows then
    bool accepted;
    float value;           // the value taken on OK
    const char* refusal;   // a fragment of the message when refused
};

class HeightDialogs : public ::testing::TestWithParam<HeightCase> {};

}  // namespace

TEST_P(HeightDialogs, TakeAnyValueTheRangeAllows) {
    const HeightCase c = GetParam();
    ScriptedPrompt prompt;
    auto d = Make(c.dialog, prompt);
    // Starting at 0 gives the field "0" to replace and the value a refused case must keep.
    d->m_fValue = 0;
    d->OnInitDialog();
    EXPECT_EQ(d->ValueEdit()->text().toStdString(), "0") << "opens as a float is shown";
    // Selecting all first makes the first key replace the "0" instead of appending to it.
    d->ValueEdit()->selectAll();
    for (const char* k = c.typed; *k; ++k) {
        // The comma is typed from the keypad; the field shows it as a point, so "12,345" reads
        // "12.345".
        if (*k == ',') QTest::keyClick(d->ValueEdit(), ',', Qt::KeypadModifier);
        else if (*k == '\b') QTest::keyClick(d->ValueEdit(), Qt::Key_Backspace);
        else QTest::keyClick(d->ValueEdit(), *k);
    }
    EXPECT_EQ(d->ValueEdit()->text().toStdString(), c.shown);
    d->accept();
    // accept() sets Accepted only when the value passes. A refusal shows one message and leaves
    // the dialog open with result 0.
    EXPECT_EQ(d->result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
        EXPECT_FLOAT_EQ(d->m_fValue, c.value);
        EXPECT_TRUE(prompt.shown.empty());
    } else {
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_NE(prompt.shown[0].text.find(c.refusal), std::string::npos) << prompt.shown[0].text;
        EXPECT_FLOAT_EQ(d->m_fValue, 0.0f) << "the value is not taken";
    }
}

// The upper bounds are inclusive: 3 and 100 pass, 3.001 and 100.0001 do not. In "-1a,2.5", the
// minus and the "a" are dropped, the comma becomes a point and the second point is dropped, which
// leaves "1.25". A backspace over the selected "0" leaves an empty field, and a lone comma leaves
// "."; both are refused as not a number.
INSTANTIATE_TEST_SUITE_P(
    Table, HeightDialogs,
    ::testing::Values(HeightCase{Dialog::Transducer, "12,345", "12.345", true, 12.345f, ""},
                      HeightCase{Dialog::Antenna, "1,8125", "1.8125", true, 1.8125f, ""},
                      HeightCase{Dialog::Antenna, "3", "3", true, 3.0f, ""},
                      HeightCase{Dialog::Antenna, "3.001", "3.001", false, 0, "0 ile 3"},
                      HeightCase{Dialog::Transducer, "100", "100", true, 100.0f, ""},
                      HeightCase{Dialog::Transducer, "100,0001", "100.0001", false, 0, "0 ile 100"},
                      HeightCase{Dialog::Antenna, "0,0000001", "0.0000001", true, 1e-7f, ""},
                      // Letters, a second point and a minus sign are not taken.
                      HeightCase{Dialog::Antenna, "-1a,2.5", "1.25", true, 1.25f, ""},
                      HeightCase{Dialog::Antenna, "\b", "", false, 0, "sayı"},
                      HeightCase{Dialog::Transducer, ",", ".", false, 0, "sayı"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Each paste replaces the whole field, which is reset to 0. A decimal comma is turned into a point
// and surrounding spaces are trimmed. Text, several commas and a minus sign are refused, leaving
// "0" unchanged.
TEST(HeightDialogs, PasteTakesADecimalCommaAndRefusesText) {
    ScriptedPrompt prompt;
    CRoverAntenDlg d(prompt);
    d.OnInitDialog();
    const struct { const char* clipboard; const char* shown; } cases[] = {
        {"2,75", "2.75"}, {" 1.5 ", "1.5"}, {"abc", "0"}, {"1,2,3", "0"}, {"-1", "0"}};
    for (const auto& c : cases) {
        d.ValueEdit()->SetValue(0);
        d.ValueEdit()->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        QTest::keyClick(d.ValueEdit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.ValueEdit()->text().toStdString(), c.shown) << c.clipboard;
    }
}

// ---- Whole titles ----

namespace {

// The title fitter of the application, for the time of one test.
struct FitterInstalled {
    // The fitter sees the events of every widget while installed. The destructor removes it, so it
    // does not stay on the application after the test.
    FitterInstalled() { QApplication::instance()->installEventFilter(&fitter); }
    ~FitterInstalled() { QApplication::instance()->removeEventFilter(&fitter); }
    CTitleFitter fitter;
};

// The bare bold width of the title. The test requires the fitter's TitleWidth to exceed it, so the
// fitter reserves more than the text alone.
int BoldTitleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title);
}

}  // namespace

TEST(WholeTitles, SmallDialogsAndMessageBoxesAreAsWideAsTheirTitles) {
    FitterInstalled installed;
    ScriptedPrompt prompt;
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<CRoverAntenDlg>(prompt));
    windows.push_back(std::make_unique<CTransDuserHDlg>(prompt));
    windows.push_back(std::make_unique<CZoomDialog>(100, prompt));
    windows.push_back(std::make_unique<CDatumProblem>(DatumZoneTable()));
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Vemira ZARI Viru Yazılımı"),
                                             QStringLiteral("Seçim kopyalandı"), QMessageBox::Ok);
    windows.push_back(std::move(box));
    for (const auto& w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        // Processing events lets the fitter handle the show before the width is read.
        QApplication::processEvents();
        const int need = CTitleFitter::TitleWidth(w->windowTitle());
        EXPECT_GT(need, BoldTitleWidth(w->windowTitle()));
        EXPECT_GE(w->width(), need);
        // A minimum width of at least the title width, unless the window is narrower, stops the
        // user from shrinking the window back.
        EXPECT_GE(w->minimumWidth(), std::min(need, w->width())) << "the user cannot narrow it again";
        w->close();
    }
}

// The application's own message boxes, modal as the core asks for them.
TEST(WholeTitles, TheApplicationsMessageBoxesShowTheProgramsName) {
    // Builds the whole application with a scripted prompt and file dialogs, a temporary work root
    // and settings file, and no splash, so InitInstance runs without user input.
    frametest::TempFolder temp("titles");
    ScriptedPrompt scripted;
    CScriptedFileDialogs dialogs;
    CVemiraGNSSApp::Options options;
    options.document.antennaTablePath = frametest::AntennaTable();
    options.document.workRoot = (temp.path / "work").string();
    std::filesystem::create_directories(options.document.workRoot);
    options.settingsPath = QString::fromStdString((temp.path / "settings.ini").string());
    options.prompt = &scripted;
    options.fileDialogs = &dialogs;
    options.showSplash = false;
    CVemiraGNSSApp app(options);
    ASSERT_TRUE(app.InitInstance({}));

    CMessageBoxPrompt boxes(app.MainFrame());
    int width = 0;
    QString title;
    // The zero-delay timer fires inside the message box's own event loop. It records the box's
    // width and title and accepts it, so Information returns. If no modal widget is found, the
    // title stays empty and the title check fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        width = box->width();
        title = box->windowTitle();
        box->accept();
    });
    boxes.Information("Seçim kopyalandı");
    EXPECT_EQ(title, QStringLiteral("Vemira ZARI Viru Yazılımı"));
    EXPECT_GE(width, CTitleFitter::TitleWidth(title));
    // Shut the application down before the temporary folder is removed.
    app.ExitInstance();
}
