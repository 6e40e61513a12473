// A configuration still being inflated is looked at as far as it has come (the project open looks at it in
// doubling steps: 1 MiB, 2 MiB, ...), so the scan of any first part of it finds a fault only where the whole
// text has that same fault. Every cut of the configurations the writer writes (radio and network jobs,
// merged points, names of the costliest characters, with and without a byte order mark and a UTF-8
// declaration) holds no fault; every cut of a text with a fault holds none or that one; and a project whose
// configuration has the "/" of a "/>" as the last byte of the open's first look opens.
#include "ConfigTextScan.h"
#include "ConfigProjectSupport.h"
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include "Rw5JobScan.h"
#include "Rw5LineReader.h"
#include "TextCodec.h"
#include "ZipArchive.h"
#include <functional>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

const std::string kTwoBases = Fixture("project/radio-two-bases.rw5");
const std::string kNetwork = Fixture("shared/sample-network.rw5");
const std::string kSetupsApart = Fixture("reopen/setups-apart.rw5");

// The points the identity scan of a job file counts: what the open bounds a configuration's points by.
unsigned long long ScannedPoints(const std::string& path) {
    Rw5LineReader text;
    if (!text.Open(path)) return 0;
    return ScanRw5Job(text).points;
}

void Correct(CVemiraGNSSDoc& doc, CGPSBaseNokta& b, const std::string& name) {
    ASSERT_EQ(doc.RecordBaseCorrection(b.m_nID, name, b.m_dOrigEasting + 0.5, b.m_dOrigNorthing - 0.25,
                                       b.m_fOrigHeight, 1.75f, 0, b.m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.ProcessBase(b.m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
}

void Rename(CVemiraGNSSDoc& doc, CGPSNokta& rover, const std::string& name) {
    ASSERT_EQ(doc.EditRoverProperties(rover.m_nID, name, rover.m_fAntennaHeight),
              CVemiraGNSSDoc::RoverEditResult::Done);
}

// The first cut of text whose scan finds a fault the whole text does not have, said for a failure message;
// empty when there is none.
std::string FirstFalseFault(const std::string& text, unsigned long long points) {
    const std::optional<ConfigValueFault> whole = ConfigTextScan::FirstForeign(text, points);
    for (size_t cut = 0; cut < text.size(); ++cut) {
        const std::optional<ConfigValueFault> part =
            ConfigTextScan::FirstForeign(std::string_view(text).substr(0, cut), points);
        if (part && !(whole && whole->line == part->line && whole->text == part->text))
            return FormatC("the first %zu bytes (ending \"%s\"): line %d: %s; the whole text: %s", cut,
                           text.substr(cut > 30 ? cut - 30 : 0, std::min<size_t>(cut, 30)).c_str(), part->line,
                           part->text.c_str(), whole ? whole->text.c_str() : "no fault");
    }
    return {};
}

// The text as a UTF-8 file: a byte order mark, the declaration, the names in UTF-8.
std::string AsUtf8File(const std::string& written) {
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + DecodeCp1254(written);
}

} // namespace

// Every cut of every configuration the writer writes, and of its UTF-8 file form, is passed: a look at the
// configuration while it comes never refuses a project that opens whole.
TEST(ConfigTextCut, EveryCutOfAWrittenConfigurationHoldsNoFault) {
    const std::string costly = Repeat("\"", 199), ampersands = Repeat("&", 199);
    struct Case {
        const char* what;
        const std::string& job;
        std::string xml;
    };
    std::vector<Case> cases = {
        {"a radio job, a reference point corrected, rovers renamed and deleted", kTwoBases,
         Written(kTwoBases,
                 [](CVemiraGNSSDoc& doc, CJobHeader& job) {
                     Correct(doc, *job.m_bases[0], "B1");
                     Rename(doc, *job.m_bases[1]->m_rovers[0], "KENAR");
                     ASSERT_NE(doc.DeleteRover(job.m_bases[1]->m_nID, job.m_bases[1]->m_rovers[1]->m_nID), nullptr);
                 })},
        {"a network job, one of its own reference points corrected", kNetwork,
         Written(kNetwork,
                 [](CVemiraGNSSDoc& doc, CJobHeader& job) {
                     for (CGPSBaseNokta* b : job.m_bases)
                         if (!b->m_bCors) return Correct(doc, *b, "DÜZ");
                 })},
        {"repeated set-ups, merged points", kSetupsApart, Written(kSetupsApart, [](CVemiraGNSSDoc&, CJobHeader&) {})},
        {"names of 199 of the costliest characters", kTwoBases,
         Written(kTwoBases,
                 [&](CVemiraGNSSDoc& doc, CJobHeader& job) {
                     Correct(doc, *job.m_bases[0], costly);
                     Rename(doc, *job.m_bases[0]->m_rovers[0], costly);
                     Rename(doc, *job.m_bases[0]->m_rovers[1], ampersands);
                     Rename(doc, *job.m_bases[1]->m_rovers[0], WorstPointName("Ş", 199));
                 })},
    };
    ASSERT_NE(cases[2].xml.find("<MergedPoints>"), std::string::npos) << cases[2].xml;
    ASSERT_NE(cases[3].xml.find(Repeat("&quot;", 199)), std::string::npos) << cases[3].xml;
    ASSERT_NE(cases[3].xml.find(Repeat("&amp;", 199)), std::string::npos) << cases[3].xml;
    for (size_t i = 0, n = cases.size(); i < n; ++i)
        cases.push_back({"", cases[i].job, AsUtf8File(cases[i].xml)});
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.what ? c.what : "the same as a UTF-8 file with a byte order mark");
        ASSERT_FALSE(c.xml.empty());
        const unsigned long long points = ScannedPoints(c.job);
        const JobConfigValues::FileCheck whole = JobConfigValues::CheckText(c.xml, false, points);
        ASSERT_TRUE(whole.readable) << whole.unreadable.line << ": " << whole.unreadable.text;
        EXPECT_FALSE(whole.damaged) << whole.damaged->text;
        EXPECT_EQ(FirstFalseFault(c.xml, points), "");
    }
}

// A text with what the writer never writes: every cut holds no fault or the whole text's, with its line.
TEST(ConfigTextCut, EveryCutOfAForeignTextHoldsNoFaultOrTheWholeOne) {
    const std::string good = Written(kTwoBases, [](CVemiraGNSSDoc&, CJobHeader&) {});
    ASSERT_FALSE(good.empty());
    const std::string declared = "<?xml version=\"1.0\"?>\r\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"an element", Before(good, "</RTKPoints>", "<a/>")},
        {"an attribute", Before(good, " deleted=", " not=\"x\"")},
        {"a comment", Before(good, "<RoverPoints>", "<!-- not -->")},
        {"a processing instruction", Before(good, "<RTKPoints>", "<?xml-isle komut?>")},
        {"a second declaration", declared + declared + good},
        {"a byte order mark after the declaration", declared + "\xEF\xBB\xBF" + good},
        {"a byte order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + good},
        {"a slash without its '>'", Before(good, "/>", "/ ")},
        {"text after Root", good + "son"},
    };
    for (const auto& [what, xml] : cases) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(ConfigTextScan::FirstForeign(xml, 7)) << "the whole text has a fault";
        EXPECT_EQ(FirstFalseFault(xml, 7), "");
    }
}

// The reproduction through the whole open: a job whose configuration passes 1 MiB, with the "/" of a "/>"
// as its byte 1,048,575 (the last byte of the open's first look at it), saves and opens with every rename.
TEST(ConfigTextCut, AProjectWhoseFirstLookEndsOnASlashOpens) {
    constexpr size_t kLook = size_t(1) << 20;
    constexpr int kRovers = 950;
    std::string text = Header() + "--RTK Method: CMR+, UHF\n"
                                  "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,--\n";
    for (int i = 0; i < kRovers; ++i)
        text += FormatC("GPS,PN%d,LA39.53%04d,LN32.4202,EL960.1,--A\n", i, i);
    DocFixture a;
    ASSERT_TRUE(a.Open("kesik.rw5", text));
    CJobHeader* job = a.doc->m_jobs.at(0);
    std::vector<CGPSNokta*>& rovers = job->m_bases.at(0)->m_rovers;
    ASSERT_EQ(rovers.size(), size_t(kRovers));
    // Names of 199 '&' (5 bytes each as written) take the configuration past 1 MiB; the first two rovers'
    // names then move the "/>" nearest before byte 1,048,575 onto it, a byte at a time.
    for (size_t i = 2; i < rovers.size(); ++i) ASSERT_NO_FATAL_FAILURE(Rename(*a.doc, *rovers[i], Repeat("&", 199)));
    ASSERT_NO_FATAL_FAILURE(Rename(*a.doc, *rovers[0], "X"));
    ASSERT_NO_FATAL_FAILURE(Rename(*a.doc, *rovers[1], "Y"));
    ASSERT_TRUE(a.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string before = ReadFile(a.doc->m_strTempFolder + job->m_strXmlName);
    ASSERT_GT(before.size(), kLook);
    const size_t slash = before.rfind("/>", kLook - 1);
    size_t wanted = kLook - 1 - slash;
    ASSERT_LT(wanted, 2 * 5 * 198u);
    std::string names[2] = {"X", "Y"};
    for (std::string& name : names) {
        // Each '&' adds 5 bytes ("&amp;"), each letter 1; a name stays within 199 characters.
        const size_t amps = std::min<size_t>(wanted / 5, 198);
        const size_t letters = std::min<size_t>(wanted - 5 * amps, 198 - amps);
        name = Repeat("&", amps) + std::string(letters, name[0]) + name;
        wanted -= 5 * amps + letters;
    }
    ASSERT_EQ(wanted, 0u);
    ASSERT_NO_FATAL_FAILURE(Rename(*a.doc, *rovers[0], names[0]));
    ASSERT_NO_FATAL_FAILURE(Rename(*a.doc, *rovers[1], names[1]));
    const std::string path = a.work.File("kesik.vemira");
    ASSERT_TRUE(a.doc->SaveProject(path));
    std::string container, error;
    ASSERT_TRUE(ReadSingleMemberZip(path, "vmracab", size_t(1) << 30, container, error)) << error;
    const std::string config = container.substr(container.find("<Root"));
    ASSERT_EQ(config.substr(kLook - 1, 2), "/>");
    const std::optional<ConfigValueFault> look =
        ConfigTextScan::FirstForeign(std::string_view(config).substr(0, kLook));
    EXPECT_FALSE(look) << "the first look finds, on line " << look->line << ": " << look->text;

    DocFixture b;
    EXPECT_TRUE(b.doc->OpenProject(path));
    EXPECT_TRUE(b.prompt.shown.empty()) << b.prompt.shown.front().text;
    ASSERT_EQ(b.doc->m_jobs.size(), 1u);
    const std::vector<CGPSNokta*>& back = b.doc->m_jobs[0]->m_bases.at(0)->m_rovers;
    ASSERT_EQ(back.size(), rovers.size());
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i]->m_strName, rovers[i]->m_strName) << i;
}
