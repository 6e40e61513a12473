// The section tool: KSE/KSP records to SCT lines, the lines it skips and counts, and the run that tells
// them before it asks for the file and writes it.
#include "CSectionConverter.h"
#include "RoadTestSupport.h"
#include "ScriptedDoubles.h"
#include "SectionFile.h"
#include <gtest/gtest.h>

using namespace roadtest;

TEST(SectionFile, RecordsBecomeStationsAndSides) {
    EXPECT_EQ(ConvertSectionText("1 0 100.000 X\n0 -5.5 101.2 K1\n0 3.25 100.9 K2\n").text,
              "STATION\r\n100.000\r\nSTART 0 0\r\nL\r\n    5.5000000 101.2000000 K1\r\n"
              "START 0 0\r\nR\r\n    3.2500000 100.9000000 K2\r\n");
    // Each station gets its own side headers, also when it starts on the side the last one ended on.
    EXPECT_EQ(ConvertSectionText("1 0 10\n0 -1 5 A\n0 1 5 B\n1 0 20\n0 2 6 C\n0 0 6 D\n").text,
              "STATION\r\n10.000\r\nSTART 0 0\r\nL\r\n    1.0000000 5.0000000 A\r\nSTART 0 0\r\nR\r\n"
              "    1.0000000 5.0000000 B\r\nSTATION\r\n20.000\r\nSTART 0 0\r\nR\r\n    2.0000000 6.0000000 C\r\n"
              "    0.0000000 6.0000000 D\r\n");
}

TEST(SectionFile, IrregularLinesAreSkippedAndCodesKeptWhole) {
    const SectionConversion c =
        ConvertSectionText("1 0 5\r\n\r\n0 -1 2 A\r\nmetin\r\n2 7 7 Y\r\n9 1 1 Z\r\n0 x 3 B\r\n0 -2 nan C\r\n"
                           "0 -3 4\r\n0 4 5 ÇOKUZUNBIRKOD\r\n1.5 0 6\r\n");
    EXPECT_EQ(c.text, "STATION\r\n5.000\r\nSTART 0 0\r\nL\r\n    1.0000000 2.0000000 A\r\n"
                      "    3.0000000 4.0000000 \r\nSTART 0 0\r\nR\r\n    4.0000000 5.0000000 ÇOKUZUNBIRKOD\r\n");
    EXPECT_EQ(c.stations, 1);
    EXPECT_EQ(c.points, 3);
    // "metin", "0 x 3 B", "0 -2 nan C" and "1.5 0 6" are counted; the blank line and types 2 and 9 are not.
    EXPECT_EQ(c.skipped.Count(), 4);
    EXPECT_EQ(c.skipped.FirstLine(), 4);
}

TEST(SectionFile, DamagedStationAndPointLinesAreCounted) {
    // skipped: lines counted; the point line B after the damaged line is counted too when the damaged
    // line was a station (B belongs to that station, not to the one before it).
    struct Case {
        const char* line;
        int skipped;
    } cases[] = {
        {"0 -5,5 101.2 K1", 1},     // a decimal comma
        {"0 -5.5 101,2 K1", 1},
        {"1 0 1O0.000", 2},         // a letter in the chainage
        {"1 0 100,5", 2},           // a station with a decimal comma
        {"1 0", 2},                 // no chainage
        {"0 -5.5", 1},
        {"0 -5.5 1e999 K1", 1},     // beyond any number
        {"kesit 12", 1},            // free text
        {"Ç 0 1 2", 1},
        {"2 7,5 7 Y", 0},           // a type that is not used
        {"   \t", 0},
        {"0 -5.5 101.2 K1 ek", 0},  // words after the code are not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SectionConversion out =
            ConvertSectionText(std::string("1 0 100\r\n0 -1 100.5 A\r\n") + c.line + "\r\n0 1 100.7 B\r\n1 0 120\r\n0 2 120.5 C\r\n");
        EXPECT_EQ(out.skipped.Count(), c.skipped);
        EXPECT_EQ(out.skipped.FirstLine(), c.skipped ? 3 : 0);
        // The readable lines are all written, each under its own station.
        EXPECT_NE(out.text.find("STATION\r\n100.000\r\nSTART 0 0\r\nL\r\n    1.0000000 100.5000000 A\r\n"), std::string::npos);
        EXPECT_EQ(out.text.find("    1.0000000 100.7000000 B\r\n") != std::string::npos, c.skipped < 2);
        EXPECT_NE(out.text.find("STATION\r\n120.000\r\nSTART 0 0\r\nR\r\n    2.0000000 120.5000000 C\r\n"), std::string::npos);
    }
}

TEST(SectionConverter, WritesTheChosenFileInCodePage1254) {
    TempFolder t("sct");
    ScriptedPrompt prompt;
    ScriptedRoadFileChooser files;
    files.answers = {t.Path("kesit.sct")};
    CSectionConverter tool(files, prompt);
    ASSERT_TRUE(tool.ConvertKseToCarlsonSct(Fixture("section.kse")));
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Carlson section(SCT) DOSYASI OLARAK KAYDET");
    EXPECT_EQ(files.requests[0].defaultName, "section.sct");
    const std::string out = ReadFile(t.Path("kesit.sct"));
    EXPECT_NE(out.find("    4.0000000 101.0000000 UZUNKODLUNOKTA\r\n"), std::string::npos);
    EXPECT_NE(out.find("    0.0000000 101.3000000 \xC7\xDD\xDE\r\n"), std::string::npos);  // ÇİŞ in 8 bits
    EXPECT_EQ(prompt.shown.back().text, "<" + t.Path("kesit.sct") + "> dosyası başarıyla oluşturuldu");
}

// Records how many messages the user had seen when each save dialog opened.
class OrderedChooser : public ScriptedRoadFileChooser {
public:
    explicit OrderedChooser(const ScriptedPrompt& p) : prompt(p) {}
    std::string AskSavePath(const RoadSaveRequest& request) override {
        shownBefore.push_back(prompt.shown.size());
        return ScriptedRoadFileChooser::AskSavePath(request);
    }
    const ScriptedPrompt& prompt;
    std::vector<size_t> shownBefore;
};

TEST(SectionConverter, SkippedLinesAreToldBeforeTheSaveDialog) {
    TempFolder t("sctskip");
    const std::string in = t.File("yol.kse", "1 0 100.000 X\r\n0 -5,5 101.2 K1\r\n0 3.25 100.9 K2\r\n\r\n"
                                             "1 0 12O.000\r\n0 4 101.0 K3\r\n");
    ScriptedPrompt prompt;
    OrderedChooser files(prompt);
    files.answers = {t.Path("yol.sct")};
    CSectionConverter tool(files, prompt);
    ASSERT_TRUE(tool.ConvertKseToCarlsonSct(in));
    ASSERT_EQ(prompt.shown.size(), 2u);
    // The damaged station takes its point K3 with it: K3 never stands under station 100.
    EXPECT_EQ(prompt.shown[0].text, "<" + in + "> dosyasında okunamayan 3 satır atlandı (2., 5. ve 6. satırlar).");
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(files.shownBefore, std::vector<size_t>{1});
    EXPECT_EQ(ReadFile(t.Path("yol.sct")), "STATION\r\n100.000\r\nSTART 0 0\r\nR\r\n    3.2500000 100.9000000 K2\r\n");
    EXPECT_EQ(prompt.shown[1].text, "<" + t.Path("yol.sct") + "> dosyası başarıyla oluşturuldu");
}

TEST(SectionConverter, TheWarningNamesEachSkippedLineUpToTen) {
    TempFolder t("sctlist");
    struct Case {
        int bad;            // damaged point lines after a station
        const char* told;   // the warning's end
    } cases[] = {
        {1, "1 satır atlandı (3. satır)."},
        {2, "2 satır atlandı (3. ve 4. satırlar)."},
        {10, "10 satır atlandı (3., 4., 5., 6., 7., 8., 9., 10., 11. ve 12. satırlar)."},
        {12, "12 satır atlandı (3., 4., 5., 6., 7., 8., 9., 10., 11., 12. satırlar ve 2 satır daha)."},
    };
    for (const Case& c : cases) {
        std::string text = "1 0 100.000\r\n0 -5 101.2 K1\r\n";
        for (int i = 0; i < c.bad; ++i) text += "0 4,5 101.0 K\r\n";
        const std::string in = t.File("k.kse", text);
        ScriptedPrompt prompt;
        ScriptedRoadFileChooser files;
        CSectionConverter tool(files, prompt);
        EXPECT_FALSE(tool.ConvertKseToCarlsonSct(in));  // the save dialog is cancelled
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "<" + in + "> dosyasında okunamayan " + c.told);
    }
}

TEST(SectionConverter, FailuresAreReportedAndLeaveNoFile) {
    TempFolder t("sctfail");
    ScriptedPrompt prompt;
    ScriptedRoadFileChooser files;
    CSectionConverter tool(files, prompt);
    EXPECT_FALSE(tool.ConvertKseToCarlsonSct(t.Path("yok.kse")));
    EXPECT_EQ(prompt.shown.back().text, "Dosya problemi: <" + t.Path("yok.kse") + "> dosyası okunamadı (dosya "
                                        "bulunamadı). Hiçbir dosya oluşturulmadı.");
    EXPECT_FALSE(tool.ConvertKseToCarlsonSct(t.File("metin.kse", "bu bir kesit dosyası değil\r\n")));
    EXPECT_EQ(prompt.shown.back().text, "<" + t.Path("metin.kse") + "> geçerli bir NetCad KSE/KSP dosyası değil! "
                                        "Hiçbir dosya oluşturulmadı.");
    EXPECT_TRUE(files.requests.empty());
    // Cancelled: nothing written, nothing shown but the warning about its free-text line.
    const size_t shown = prompt.shown.size();
    EXPECT_FALSE(tool.ConvertKseToCarlsonSct(Fixture("section.kse")));
    ASSERT_EQ(prompt.shown.size(), shown + 1);
    EXPECT_EQ(prompt.shown.back().text, "<" + Fixture("section.kse") + "> dosyasında okunamayan 1 satır atlandı (6. satır).");
    // Unwritable target.
    files.answers = {t.Path("yok/kesit.sct")};
    EXPECT_FALSE(tool.ConvertKseToCarlsonSct(Fixture("section.kse")));
    EXPECT_EQ(prompt.shown.back().text.find("\"" + t.Path("yok/kesit.sct") + "\" dosyası yazılamadı"), 0u);
    EXPECT_TRUE(prompt.shown.back().text.ends_with(". Hiçbir dosya oluşturulmadı.")) << prompt.shown.back().text;
    EXPECT_EQ(t.Names(), std::vector<std::string>{"metin.kse"});
}
