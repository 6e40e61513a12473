// Handing a saved file to the desktop: the opener in use gets the path; when nothing opens it the user is
// told that the file was written and could not be opened. The desktop's opener is judged by its exit code,
// which comes back through the event loop; under the offscreen platform xdg-open is never started.
#include "DesktopOpener.h"
#include "ScriptedDoubles.h"
#include "TempFolder.h"
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

TEST(DesktopOpenerTest, OpenedFileIsHandedOverAndAnUnopenedOneIsReportedWithItsPath) {
    CRecordingOpener recorder;
    SetDesktopOpener(&recorder);
    ScriptedPrompt prompt;
    OpenSavedFile("/tmp/kitap.xlsx", prompt);
    EXPECT_EQ(recorder.opened, QStringList{"/tmp/kitap.xlsx"});
    EXPECT_TRUE(prompt.shown.empty());

    recorder.result = false;
    OpenSavedFile("/tmp/çıktı.xlsx", prompt);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompt.shown[0].text,
              "Dosya yazıldı, ancak açılamadı: bu bilgisayarda onu açacak bir program bulunamadı.\n/tmp/çıktı.xlsx");

    SetDesktopOpener(nullptr);
    std::optional<bool> answer;
    DesktopOpener().Open("/tmp/kitap.xlsx", nullptr, [&](bool opened) { answer = opened; });
    EXPECT_EQ(answer, false);  // offscreen: nothing is started
}

namespace {

// A stand-in for the desktop's opener: a script that waits, then ends with the exit code given.
std::string OpenerScript(const std::filesystem::path& folder, const std::string& name, const char* body) {
    const std::filesystem::path script = folder / name;
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

}  // namespace

// An opener that fails (xdg-open's "no method available" is exit code 3) or cannot be found means the file
// was not opened, and the user is told so; one that succeeds, or is still running when the answer window
// closes (it waits for the program it started), means it was.
TEST(DesktopOpenerTest, TheOpenersExitCodeDecides) {
    testsupport::TempFolder temp("opener");
    struct Case {
        const char* name;
        const char* body;  // empty: a program that does not exist
        bool opened;
    };
    const Case cases[] = {
        {"fails", "echo 'xdg-open: no method available for opening' >&2; exit 3", false},
        {"missing", "", false},
        {"opens", "exit 0", true},
        {"keeps-running", "sleep 3; exit 4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = *c.body ? OpenerScript(temp.path, c.name, c.body) : (temp.path / "none").string();
        CXdgOpener opener(QString::fromStdString(program), 1500);
        std::optional<bool> answer;
        opener.Open("/tmp/rapor.xlsx", nullptr, [&](bool opened) { answer = opened; });
        EXPECT_FALSE(answer.has_value());  // the answer comes later; the interface goes on meanwhile
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        EXPECT_EQ(answer, c.opened);
    }

    // Through OpenSavedFile: the user reads that the report was written and could not be opened.
    CXdgOpener failing(QString::fromStdString(OpenerScript(temp.path, "none-found", "exit 3")), 5000);
    SetDesktopOpener(&failing);
    ScriptedPrompt prompt;
    QObject view;
    OpenSavedFile("/tmp/rapor.xlsx", prompt, &view);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompt.shown.empty(); }, 10000));
    SetDesktopOpener(nullptr);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, NotOpenedText("/tmp/rapor.xlsx"));

    // The window that asked is gone before the answer: nobody is told.
    CXdgOpener late(QString::fromStdString(OpenerScript(temp.path, "late", "sleep 0.3; exit 3")), 5000);
    std::optional<bool> answer;
    {
        QObject context;
        late.Open("/tmp/rapor.xlsx", &context, [&](bool opened) { answer = opened; });
    }
    QTest::qWait(1000);
    EXPECT_FALSE(answer.has_value());
}
