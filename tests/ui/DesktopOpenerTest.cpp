// Handing a saved file to the desktop: the opener in use gets the path; when nothing opens it the user is
// told that the file was written and could not be opened. The desktop's opener is judged by its exit code,
// which comes back through the event loop; under the offscreen platform xdg-open is never started. An opener
// still running when the program ends is let go without waiting for it.
#include "DesktopOpener.h"
#include "ScriptedDoubles.h"
#include "TempFolder.h"
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/types.h>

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

namespace {

// The process id a started program wrote into the file, once it is there; 0 when it never comes.
pid_t WrittenPid(const std::filesystem::path& file) {
    pid_t pid = 0;
    const bool written = QTest::qWaitFor([&] {
        std::ifstream in(file);
        return static_cast<bool>(in >> pid) && pid > 0;
    }, 10000);
    return written ? pid : 0;
}

bool Running(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

}  // namespace

// An opener still running when the window's opener object or the whole application ends is let go at once:
// nothing waits for it, nobody is told anything more, and the opener itself (with the program it started)
// keeps running. The small shell that waited for it ends with the program.
TEST(DesktopOpenerTest, AnOpenerStillRunningIsLetGoWhenTheOpenerOrTheApplicationEnds) {
    testsupport::TempFolder temp("opener-end");
    const auto endOpener = [](std::unique_ptr<CXdgOpener>& opener) { opener.reset(); };
    // What the application does as it ends, and what runs when the Qt application object is destroyed.
    const auto endApplication = [](std::unique_ptr<CXdgOpener>&) { EndDesktopOpeners(); };
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<CXdgOpener>&)> end;
    } cases[] = {{"the opener object", endOpener}, {"the application", endApplication}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path shellPid = temp.path / (std::string(c.name) + ".shell");
        const std::filesystem::path openerPid = temp.path / (std::string(c.name) + ".opener");
        const std::string script = OpenerScript(
            temp.path, std::string(c.name) + ".sh",
            ("echo $$ > '" + openerPid.string() + "'; echo $PPID > '" + shellPid.string() + "'; exec sleep 30").c_str());
        auto opener = std::make_unique<CXdgOpener>(QString::fromStdString(script), 10000);
        std::optional<bool> answer;
        opener->Open("/tmp/rapor.xlsx", nullptr, [&](bool opened) { answer = opened; });
        const pid_t shell = WrittenPid(shellPid), started = WrittenPid(openerPid);
        ASSERT_TRUE(Running(shell));
        ASSERT_TRUE(Running(started));

        c.end(opener);
        EXPECT_FALSE(Running(shell)) << "the shell that waited for the opener has ended";
        EXPECT_TRUE(Running(started)) << "the opener keeps running";
        QTest::qWait(200);
        EXPECT_FALSE(answer.has_value());
        ::kill(started, SIGKILL);
    }
}
