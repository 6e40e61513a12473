// A point name longer than the program keeps is refused where it is given, and a project the program
// saves always opens: the rename and the correction refuse such a name with a message and change nothing;
// the probe's rename does the same; a save that would write a configuration the open refuses says so,
// naming the job, and leaves the project file on disk as it was.
#include "CommandOutput.h"
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include "RecordLimits.h"
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace doctest;

namespace {

const std::string kRadio = SourceRes("samples/radio.rw5");

struct NameCase {
    const char* what;
    std::string name;
    const char* refusal;  // the message, nullptr when the name is taken
};

const std::vector<NameCase>& NameCases() {
    static const std::vector<NameCase> cases = {
        {"199 characters", WorstPointName("A", 199), nullptr},
        {"200 characters", WorstPointName("A", 200), "Nokta adı en çok 199 karakter olabilir; girilen ad 200 karakter."},
        {"a pasted clipboard of 30,000 letters", Repeat("Ş", 30000),
         "Nokta adı en çok 199 karakter olabilir; girilen ad 30000 karakter."},
    };
    return cases;
}

}  // namespace

// The rover rename (the rover dialog's OK) and the reference-point correction take a name of 199
// characters and refuse a longer one with the message, the point unchanged.
TEST(PointNameLimit, ANameLongerThanKeptIsRefusedByTheRenameAndTheCorrection) {
    for (const NameCase& c : NameCases()) {
        SCOPED_TRACE(c.what);
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kRadio));
        CGPSBaseNokta* base = f.doc->m_jobs.at(0)->m_bases.at(0);
        CGPSNokta* rover = base->m_rovers.at(0);
        const std::string roverName = rover->m_strName, baseName = base->m_strName;
        const float antenna = rover->m_fAntennaHeight;

        const auto renamed = f.doc->EditRoverProperties(rover->m_nID, c.name, 2.5f);
        const auto corrected = f.doc->RecordBaseCorrection(base->m_nID, c.name, base->m_dEasting + 1, base->m_dNorthing,
                                                           base->m_fHeight, base->m_fAntennaHeight,
                                                           base->m_nAntennaMeasure, base->m_anten);
        if (!c.refusal) {
            EXPECT_EQ(renamed, CVemiraGNSSDoc::RoverEditResult::Done);
            EXPECT_EQ(corrected, CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
            EXPECT_EQ(rover->m_strName, c.name);
            EXPECT_EQ(base->m_strCorrName, c.name);
            EXPECT_TRUE(f.prompt.shown.empty());
            continue;
        }
        EXPECT_EQ(renamed, CVemiraGNSSDoc::RoverEditResult::Refused);
        EXPECT_EQ(corrected, CVemiraGNSSDoc::BaseCorrectionResult::NameTooLong);
        ASSERT_EQ(f.Messages(), (std::vector<std::string>{c.refusal, c.refusal}));
        EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_EQ(rover->m_strName, roverName);
        EXPECT_EQ(rover->m_fAntennaHeight, antenna);
        EXPECT_FALSE(rover->m_bModified);
        EXPECT_EQ(base->m_strName, baseName);
        EXPECT_FALSE(base->m_bModified);
    }
}

// The reproduction of the fault: three rovers of the radio sample renamed with a 30,000-letter name, saved
// and opened. Each rename is refused with the message; the project saves and opens with the names the job
// file gave.
TEST(PointNameLimit, TheProbeRefusesTheRenameAndItsProjectOpens) {
    TempFolder t;
    const std::string project = t.File("l.vemira");
    // The name goes through the shell as the command line has it (one argument of the shell may
    // hold 128 KiB).
    const std::string nameFile = WriteFile(t.File("ad.txt"), Repeat("Ş", 30000));
    std::string command = "N=$(cat '" + nameFile + "'); '" + std::string(VEMIRA_TOOLS_BIN) + "/docprobe' --antennas '" +
                          SourceRes("AntenTip.txt") + "' '" + kRadio + "'";
    for (int id : {2, 3, 4}) command += FormatC(" --rename-rover \"%d:$N\"", id);
    command += " --save-project '" + project + "' --open-project '" + project + "' 2>&1";
    const testsupport::ProbeLines run = testsupport::RunProbeLines(command);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.Starting("RENAME-ROVER"),
              (std::vector<std::string>{"RENAME-ROVER 2 failed", "RENAME-ROVER 3 failed", "RENAME-ROVER 4 failed"}));
    const std::string refusal = "MESSAGE \"Nokta adı en çok 199 karakter olabilir; girilen ad 30000 karakter.\"";
    EXPECT_EQ(run.Starting("MESSAGE \"Nokta adı"), (std::vector<std::string>{refusal, refusal, refusal}));
    EXPECT_EQ(run.Starting("SAVE-PROJECT"), (std::vector<std::string>{"SAVE-PROJECT ok \"" + project + "\""}));
    EXPECT_EQ(run.Starting("OPEN-PROJECT"), (std::vector<std::string>{"OPEN-PROJECT ok \"" + project + "\""}));
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("ŞŞŞ"), std::string::npos) << line.substr(0, 80);
}

// A document holding what the open would refuse (names longer than a name may be, which no dialog, job file
// or project open gives; a number that is no number): the save says so in Turkish, naming the job,
// and the project file on disk stays as it was. Once the names are shortened the same save succeeds and
// the project opens.
TEST(PointNameLimit, ASaveTheOpenWouldRefuseSaysSoAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(CVemiraGNSSDoc&)> spoil;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"three rovers with names of 30,000 characters",
         [](CVemiraGNSSDoc& d) {
             for (size_t k : {0, 1, 2}) {
                 CGPSNokta* r = d.m_jobs[0]->m_bases[0]->m_rovers.at(k);
                 r->m_strName = Repeat("\"Ş", 15000);
                 r->m_bModified = true;
             }
         },
         {"radio.rw5 işinin yapılandırması (radio.xml) ", "bayt tutuyor; bu işin noktalarına göre en çok ",
          "böyle kaydedilen proje açılamaz.",
          "İşteki 3 noktanın adı 199 karakterden uzun; bu adları kısaltıp yeniden kaydedin."}},
        {"a processed reference point whose height is no number",
         [](CVemiraGNSSDoc& d) {
             CGPSBaseNokta* b = d.m_jobs[0]->m_bases[0];
             b->m_bProcessed = true;
             b->m_fHeight = std::numeric_limits<float>::quiet_NaN();
         },
         {"radio.rw5 işinin yapılandırmasına (radio.xml, satır ", "açılışın kabul etmediği bir değer yazıldı",
          "böyle kaydedilen proje açılamaz."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kRadio));
        const std::string path = f.work.File("eski.vemira");
        WriteFile(path, "eski proje");
        c.spoil(*f.doc);
        EXPECT_FALSE(f.doc->SaveProject(path));
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        const std::string& m = f.prompt.shown[0].text;
        EXPECT_EQ(m.rfind("Proje dosyası kaydedilemedi: " + path + "\n", 0), 0u) << m;
        for (const std::string& part : c.said) EXPECT_NE(m.find(part), std::string::npos) << part << " in\n" << m;
        EXPECT_NE(m.find("\nVar olan proje dosyası değiştirilmedi."), std::string::npos) << m;
        EXPECT_EQ(ReadFile(path), "eski proje");
        for (const auto& e : std::filesystem::directory_iterator(f.work.Path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }

    // The names shortened in the rover dialog: saved and opened again.
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kRadio));
    cases[0].spoil(*f.doc);
    for (size_t k : {0, 1, 2}) {
        const CGPSNokta* r = f.doc->m_jobs[0]->m_bases[0]->m_rovers.at(k);
        ASSERT_EQ(f.doc->EditRoverProperties(r->m_nID, WorstPointName(FormatC("K%zu-", k), 199), r->m_fAntennaHeight),
                  CVemiraGNSSDoc::RoverEditResult::Done);
    }
    const std::string path = f.work.File("yeni.vemira");
    ASSERT_TRUE(f.doc->SaveProject(path));
    DocFixture reopened;
    ASSERT_TRUE(reopened.doc->OpenProject(path));
    ASSERT_EQ(reopened.doc->m_jobs.size(), 1u);
    EXPECT_EQ(reopened.doc->m_jobs[0]->m_bases[0]->m_rovers.at(2)->m_strName, WorstPointName("K2-", 199));
}
