// Handing a saved file to the desktop: the opener in use gets the path; when nothing opens it the user is
// told where the file was saved. Under the offscreen platform the desktop's own opener opens nothing.
#include "DesktopOpener.h"
#include "ScriptedDoubles.h"
#include <gtest/gtest.h>

TEST(DesktopOpenerTest, OpenedFileIsHandedOverAndAnUnopenedOneIsReportedWithItsPath) {
    CRecordingOpener recorder;
    SetDesktopOpener(&recorder);
    ScriptedPrompt prompt;
    EXPECT_TRUE(OpenSavedFile("/tmp/kitap.xlsx", prompt));
    EXPECT_EQ(recorder.opened, QStringList{"/tmp/kitap.xlsx"});
    EXPECT_TRUE(prompt.shown.empty());

    recorder.result = false;
    EXPECT_FALSE(OpenSavedFile("/tmp/çıktı.xlsx", prompt));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_NE(prompt.shown[0].text.find("/tmp/çıktı.xlsx"), std::string::npos);

    SetDesktopOpener(nullptr);
    EXPECT_FALSE(DesktopOpener().Open("/tmp/kitap.xlsx"));  // offscreen: nothing is started
}
