// The tool probe's road commands: MESSAGE lines and an exit status of 0 only when the files were written.
#include "CommandOutput.h"
#include "RoadTestSupport.h"
#include <gtest/gtest.h>

using namespace roadtest;

namespace {
std::string Probe() { return std::string(VEMIRA_TOOLS_BIN) + "/toolprobe"; }
} // namespace

TEST(RoadProbe, KtbWritesClAndProBesideIt) {
    TempFolder t("probe");
    std::string out;
    EXPECT_EQ(testsupport::RunCommand(Probe() + " ktb " + Fixture("spirals.ktb") + " " + t.Path("s.cl"), out), 0);
    EXPECT_NE(out.find("MESSAGE \"<" + t.Path("s.cl") + "> <" + t.Path("s.pro") + "> dosyası başarıyla oluşturuldu\""),
              std::string::npos)
        << out;
    EXPECT_EQ(ReadFile(t.Path("s.cl")).substr(0, 3), "18,");

    const std::string bad = t.File("bad.ktb", "$YATAY\r\nP0 0 0 0\r\nQ1 0 100 0\r\nP2 100 100 0\r\n$SON\r\n");
    EXPECT_EQ(testsupport::RunCommand(Probe() + " ktb " + bad + " " + t.Path("bad.cl"), out), 1);
    EXPECT_NE(out.find("MESSAGE \"Q1 noktasının yarıçapı sıfır"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(t.Path("bad.cl")));
}

TEST(RoadProbe, SctWritesTheSectionFile) {
    TempFolder t("probesct");
    std::string out;
    EXPECT_EQ(testsupport::RunCommand(Probe() + " sct " + Fixture("section.kse") + " " + t.Path("k.sct"), out), 0);
    EXPECT_NE(out.find("MESSAGE \"<" + t.Path("k.sct") + "> dosyası başarıyla oluşturuldu\""), std::string::npos);
    EXPECT_EQ(ReadFile(t.Path("k.sct")).substr(0, 18), "STATION\r\n100.000\r\n");
    EXPECT_EQ(testsupport::RunCommand(Probe() + " sct " + t.Path("yok.kse") + " " + t.Path("y.sct"), out), 1);
    EXPECT_NE(out.find("MESSAGE \"Dosya problemi\""), std::string::npos);
}
