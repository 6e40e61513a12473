// The antenna table "AntenTip.txt" and the antenna a job file names.
#include "DocumentTestSupport.h"
#include <gtest/gtest.h>

using namespace doctest;

namespace {

// One table entry as the document holds it, flattened so that cases can be written as literals.
struct Expected {
    int id;
    std::string name;
    float radius, slant, phase, phase2;
};

// Writes table into AntenTip.txt in a fresh folder and opens a document fixture on that file,
// which loads it; entries come back in the document's order.
std::vector<Expected> Load(const std::string& table) {
    TempFolder t;
    DocFixture fx(WriteFile(t.File("AntenTip.txt"), table));
    std::vector<Expected> out;
    for (const CAnten* a : fx.doc->m_antennas)
        out.push_back({a->m_nID, a->m_strName, a->m_fRadius, a->m_fSlantOffset, a->m_fPhaseOffset, a->m_fPhaseOffset2});
    return out;
}

} // namespace

TEST(AntennaTable, LinesToEntries) {
    struct Case {
        const char* what;
        std::string table;
        std::vector<Expected> entries;
    } cases[] = {
        {"three lines, ids in order, last without terminator",
         "A1,0.1,0.2,0.3,0.4\nB2,0.5,0,0.06,0.07\nC3,1,2,3,4",
         {{1, "A1", 0.1f, 0.2f, 0.3f, 0.4f}, {2, "B2", 0.5f, 0, 0.06f, 0.07f}, {3, "C3", 1, 2, 3, 4}}},
        {"CR LF ends", "A1,0.1,0.2,0.3,0.4\r\nB2,0.5,0,0.06,0.07\r\n",
         {{1, "A1", 0.1f, 0.2f, 0.3f, 0.4f}, {2, "B2", 0.5f, 0, 0.06f, 0.07f}}},
        {"blanks: inside the name kept, after a comma harmless, before a comma part of the name",
         "ZHA-50 Helix , 0.07, 0.0,0.045,0.047\n", {{1, "ZHA-50 Helix ", 0.07f, 0, 0.045f, 0.047f}}},
        {"a blank line keeps its id", "A1,0.1,0.2,0.3,0.4\n\nC3,1,2,3,4\n",
         {{1, "A1", 0.1f, 0.2f, 0.3f, 0.4f}, {2, "", 0, 0, 0, 0}, {3, "C3", 1, 2, 3, 4}}},
        {"missing and empty fields", "N1,,0.2\nN2\n", {{1, "N1", 0.2f, 0, 0, 0}, {2, "N2", 0, 0, 0, 0}}},
        {"text that is no number reads 0", "N1,abc,0.2x,,\n", {{1, "N1", 0, 0.2f, 0, 0}}},
        {"a line of 250 characters gives two entries, cut after the 199th",
         std::string(195, 'L') + ",1,2,3" + std::string(40, 'M') + ",0.5,0.6\n",
         {{1, std::string(195, 'L'), 1, 2, 0, 0}, {2, "3" + std::string(40, 'M'), 0.5f, 0.6f, 0, 0}}},
        {"empty file", "", {}},
    };
    // The count is asserted first, so the loop never indexes past either vector.
    for (const Case& c : cases) {
        const std::vector<Expected> got = Load(c.table);
        ASSERT_EQ(got.size(), c.entries.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            // Names the case and entry in every failure below.
            SCOPED_TRACE(std::string(c.what) + " #" + std::to_string(i));
            EXPECT_EQ(got[i].id, c.entries[i].id);
            EXPECT_EQ(got[i].name, c.entries[i].name);
            // Floats are compared within 4 ulps, so a parse that differs only in the last bits
            // still passes.
            EXPECT_FLOAT_EQ(got[i].radius, c.entries[i].radius);
            EXPECT_FLOAT_EQ(got[i].slant, c.entries[i].slant);
            EXPECT_FLOAT_EQ(got[i].phase, c.entries[i].phase);
            EXPECT_FLOAT_EQ(got[i].phase2, c.entries[i].phase2);
        }
    }
}

TEST(AntennaTable, OurTableHoldsTheSharedFixtureAntenna) {
    DocFixture fx;
    // With no path given, the fixture's default table must have loaded before it is searched.
    ASSERT_TRUE(fx.doc->AntennaTableLoaded());
    const CAnten* zra = nullptr;
    for (const CAnten* a : fx.doc->m_antennas)
        if (a->m_strName == "ZRA-200") zra = a;
    ASSERT_NE(zra, nullptr);
    EXPECT_FLOAT_EQ(zra->m_fRadius, 0.0935f);
    EXPECT_FLOAT_EQ(zra->m_fPhaseOffset, 0.0605f);
}

TEST(AntennaTable, JobAntennaLookup) {
    TempFolder t;
    DocFixture fx(
        WriteFile(t.File("AntenTip.txt"), "ZRA-200S,0.095,0,0.063,0.064\n\nZRA-200,0.0935,0,0.0605,0.0605\n  \r\n"));
    struct Case {
        const char* what;
        std::string text;
        int id;  // 0: none
    } cases[] = {
        {"exact name", "--Antenna Type: [ZRA-200],RA=0.0935m\n", 3},
        {"the earlier, longer name wins", "--Antenna Type: [ZRA-200S]\n", 1},
        {"unknown then known", "--Antenna Type: [XYZ]\nGPS\n--Antenna Type: ZRA-200\n", 3},
        {"no antenna line", "--Anten: ZRA-200\n", 0},
        {"the blank line never matches", "--Antenna Type: [XYZ]\n", 0},
        {"nor does a line of blanks", "--Antenna Type:  [XYZ]  RA=0.1\n", 0},
        {"case matters", "--Antenna Type: [zra-200]\n", 0},
    };
    for (const Case& c : cases) {
        // Each case rewrites the same j.rw5, so only that case's text is seen.
        const CAnten* a = fx.doc->FindJobAntenna(WriteFile(fx.work.File("j.rw5"), c.text));
        EXPECT_EQ(a ? a->m_nID : 0, c.id) << c.what;
    }
    // A job file that does not exist finds no antenna.
    EXPECT_EQ(fx.doc->FindJobAntenna(fx.work.File("none.rw5")), nullptr);
}

TEST(AntennaTable, MissingTableIsReportedAndImportsFail) {
    TempFolder t;
    // The path points into a folder that does not exist, so the table cannot be opened.
    DocFixture fx(t.File("nowhere/AntenTip.txt"));
    EXPECT_FALSE(fx.doc->AntennaTableLoaded());
    // Exactly one message is shown, and with the error icon.
    ASSERT_EQ(fx.Messages(), std::vector<std::string>{"Antentip.txt dosyası açılamadı!"});
    EXPECT_EQ(fx.prompt.shown[0].icon, PromptIcon::Error);
    // No temporary folder is set up when the table is missing.
    EXPECT_TRUE(fx.doc->m_strTempFolder.empty());
    // Opening a job then fails and adds a message about the antenna table.
    EXPECT_FALSE(fx.Open("j.rw5", Header() + "--RTK Method: UHF\n"));
    EXPECT_NE(fx.Messages().back().find("AntenTip.txt dosyasına uygun anten bulunamadı!"), std::string::npos);
}
