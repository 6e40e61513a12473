// The tool probe's road commands: MESSAGE lines and an exit status of 0 only when the files were written.
#include "CommandOutput.h"
#include "RoadTestSupport.h"
#include <gtest/gtest.h>

using namespace roadtest;

namespace {
// Each test runs this executable through RunCommand, which puts what it printed into out and
// returns its exit status.
std::string Probe() { return std::string(VEMIRA_TOOLS_BIN) + "/toolprobe"; }
} // namespace

TEST(RoadProbe, KtbWritesClAndProBesideIt) {
    TempFolder t("probe");
    std::string out;
    // The ktb command takes the KTB input and the target .cl path; the success message names the
    // .cl and a .pro with the same base name, both written.
    EXPECT_EQ(testsupport::RunCommand(Probe() + " ktb " + Fixture("spirals.ktb") + " " + t.Path("s.cl"), out), 0);
    EXPECT_NE(out.find("MESSAGE \"<" + t.Path("s.cl") + "> <" + t.Path("s.pro") + "> dosyası başarıyla oluşturuldu\""),
              std::string::npos)
        << out;
    // Only the first record's number field is checked here; the full layout is pinned by the angle
    // case below.
    EXPECT_EQ(ReadFile(t.Path("s.cl")).substr(0, 3), "18,");

    const std::string bad = t.File("bad.ktb", "$YATAY\r\nP0 0 0 0\r\nKV1 0 1O00 100\r\nP2 100 100 0\r\n$SON\r\n");
    EXPECT_EQ(testsupport::RunCommand(Probe() + " ktb " + bad + " " + t.Path("bad.cl"), out), 1);
    // The message names the line (3), the section, the point (KV1) and the offending token in
    // escaped quotes, and says that nothing was written.
    EXPECT_EQ(out, "MESSAGE \"<" + bad + "> dosyasının 3. satırı okunamadı (yatay bölüm, KV1 noktası): \\\"1O00\\\" "
                   "bir sayı değil. Hiçbir dosya oluşturulmadı.\"\n");
    // A failed read leaves no .cl behind.
    EXPECT_FALSE(fs::exists(t.Path("bad.cl")));

    // An angle point (radius 0) is an ordinary element of the centerline.
    const std::string angle = t.File("angle.ktb", "$YATAY\r\nP0 0 0\r\nQ1 0 100 0\r\nP2 100 100\r\n$SON\r\n");
    EXPECT_EQ(testsupport::RunCommand(Probe() + " ktb " + angle + " " + t.Path("angle.cl"), out), 0) << out;
    // Q1 turns the road from north to east, a 100-grad right turn. So PC, R and PT all sit at Q1
    // (100,0) at chainage 100, and R carries -90 degrees, negative for a right turn. P2 follows at
    // 100 + 100 = 200, and "0,0,L,0,0" closes the file.
    EXPECT_EQ(ReadFile(t.Path("angle.cl")), "0,0.00000000,L,0.0000000000,0.0000000000\r\n"
                                            "1,100.00000000,L,100.0000000000,0.0000000000\r\n"
                                            "1,100.00000000,PC,100.0000000000,0.0000000000\r\n"
                                            "0,-90.000000000000,R,100.0000000000,0.0000000000\r\n"
                                            "2,100.00000000,PT,100.0000000000,0.0000000000\r\n"
                                            "3,200.00000000,L,100.0000000000,100.0000000000\r\n"
                                            "0,0,L,0,0\r\n");
}

TEST(RoadProbe, SctWritesTheSectionFile) {
    TempFolder t("probesct");
    std::string out;
    EXPECT_EQ(testsupport::RunCommand(Probe() + " sct " + Fixture("section.kse") + " " + t.Path("k.sct"), out), 0);
    EXPECT_NE(out.find("MESSAGE \"<" + t.Path("k.sct") + "> dosyası başarıyla oluşturuldu\""), std::string::npos);
    // The file opens with the STATION header and the chainage to three decimals.
    EXPECT_EQ(ReadFile(t.Path("k.sct")).substr(0, 18), "STATION\r\n100.000\r\n");
    // A missing input gives exit 1 and the "Dosya problemi" message.
    EXPECT_EQ(testsupport::RunCommand(Probe() + " sct " + t.Path("yok.kse") + " " + t.Path("y.sct"), out), 1);
    EXPECT_NE(out.find("MESSAGE \"Dosya problemi: <" + t.Path("yok.kse") + "> dosyası okunamadı (dosya bulunamadı). "
                       "Hiçbir dosya oluşturulmadı.\""),
              std::string::npos)
        << out;

    // Lines that cannot be read: the warning first, then the save dialog, the file and success (exit 0).
    const std::string damaged = t.File("d.kse", "1 0 100.000\r\n0 -5,5 101.2 K1\r\n0 3.25 100.9 K2\r\n");
    EXPECT_EQ(testsupport::RunCommand(Probe() + " sct " + damaged + " " + t.Path("d.sct"), out), 0);
    // The save request appears as a SAVE line, carrying the dialog title and the default name made
    // from the input's base name.
    EXPECT_EQ(out, "MESSAGE \"<" + damaged + "> dosyasında okunamayan 1 satır atlandı (2. satır).\"\n"
                   "SAVE \"Carlson section(SCT) DOSYASI OLARAK KAYDET\" \"d.sct\"\n"
                   "MESSAGE \"<" + t.Path("d.sct") + "> dosyası başarıyla oluşturuldu\"\n");
    // Only K2 survives, under R because its offset 3.25 is positive.
    EXPECT_EQ(ReadFile(t.Path("d.sct")), "STATION\r\n100.000\r\nSTART 0 0\r\nR\r\n    3.2500000 100.9000000 K2\r\n");
}
