// A configuration padded with what the writer never writes (elements, attributes, comments, text, CDATA,
// DOCTYPE, processing instructions, over-long values and runs of blanks, more points than its job has) is
// refused before the XML parser sees it: one message naming the line, the open jobs left as they were, and
// in little more memory than the text itself. Every form the writers give still opens.
#include "CFileTar.h"
#include "ConfigSizeBound.h"
#include "ConfigProjectSupport.h"
#include "DocumentTestSupport.h"
#include "JobConfigValues.h"
#include "MemoryLimit.h"
#include "NumberText.h"
#include "Rw5JobScan.h"
#include "Rw5LineReader.h"
#include "TextCodec.h"
#include "ZipArchive.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

using namespace doctest;

namespace {

// The points the identity scan of a job file counts: what the open bounds a configuration's points by.
unsigned long long ScannedPoints(const std::string& path) {
    Rw5LineReader text;
    if (!text.Open(path)) return 0;
    return ScanRw5Job(text).points;
}

const std::string kTwoBases = Fixture("project/radio-two-bases.rw5");
const std::string kNetwork = Fixture("shared/sample-network.rw5");

int LineOf(const std::string& text, const std::string& marker) {
    const size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(at, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// The text with marker replaced by piece (Before puts piece before it).
std::string Instead(const std::string& text, const std::string& marker, const std::string& piece) {
    std::string out = text;
    const size_t at = out.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    if (at != std::string::npos) out.replace(at, marker.size(), piece);
    return out;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void CorrectBase(CVemiraGNSSDoc& doc, CGPSBaseNokta& b) {
    ASSERT_EQ(doc.RecordBaseCorrection(b.m_nID, "B1", b.m_dOrigEasting + 0.5, b.m_dOrigNorthing - 0.25, b.m_fOrigHeight,
                                       1.75f, 0, b.m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.ProcessBase(b.m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
}

// The two-reference-point job with its first reference point corrected (so its rovers' shown positions are
// stored too) and the first rover of the second renamed with another antenna height.
std::string WrittenTwoBases() {
    return Written(kTwoBases, [](CVemiraGNSSDoc& doc, CJobHeader& job) {
        CorrectBase(doc, *job.m_bases[0]);
        CGPSNokta* rover = job.m_bases[1]->m_rovers[0];
        ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(rover, "KENAR", 1.9f));
        rover->m_bModified = true;
    });
}

// What the user reads when the project's configuration of the two-reference-point job is refused.
std::string Refusal(int line, const std::string& reason) {
    return FormatC("radio-two-bases.rw5 işinin yapılandırması (radio-two-bases.xml, satır %d) okunamadı: %s.", line,
                   reason.c_str());
}

} // namespace

// Each thing the writer never writes, put into the writer's configuration, refuses the project with one
// message naming the job, the configuration, the line and what was found; the open job stays.
TEST(ConfigTextScan, WhatTheWriterNeverWritesRefusesTheProject) {
    const std::string good = WrittenTwoBases();
    ASSERT_FALSE(good.empty());
    const size_t roverAt = good.find("<RoverPoint ");
    ASSERT_NE(roverAt, std::string::npos);
    const std::string rover = good.substr(roverAt, good.find("/>", roverAt) + 2 - roverAt);
    const int end = LineOf(good, "</Root>");
    const int after = 1 + static_cast<int>(std::count(good.begin(), good.end(), '\n'));
    const std::string renamed = "lastname=\"KENAR\"";

    struct Case {
        const char* what;
        std::string xml;
        int line;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"an element", Before(good, "</Root>", "<a/>"), end, "Root öğesinin içinde tanınmayan \"a\" öğesi var"},
        {"elements in their thousands", Before(good, "</Root>", Repeat("<a/>", 10000)), end,
         "Root öğesinin içinde tanınmayan \"a\" öğesi var"},
        {"one huge value on an element", Before(good, "</Root>", "<a v=\"" + std::string(40000, 'v') + "\"/>"), end,
         "Root öğesinin içinde tanınmayan \"a\" öğesi var"},
        {"an element in a list", Before(good, "<RoverPoint ", "<Nokta/>"), LineOf(good, "<RoverPoint "),
         "RoverPoints öğesinin içinde tanınmayan \"Nokta\" öğesi var"},
        {"a rover outside its list", Before(good, "<BasePoint firstname=\"BASE2\"", rover),
         LineOf(good, "<BasePoint firstname=\"BASE2\""), "RoverPoint öğesi RTKPoints öğesinin içinde olamaz"},
        {"a value element twice", Before(good, "<antenDurus>", "<antenH>1.5</antenH>"), LineOf(good, "<antenDurus>"),
         "BasePoint öğesinin içinde ikinci bir antenH öğesi var"},
        {"a second Job", Before(good, "<RTKPoints>", "<Job olcuTip=\"0\" nDatumID=\"3\"/>"), LineOf(good, "<RTKPoints>"),
         "Root öğesinin içinde ikinci bir Job öğesi var"},
        {"both point lists", Before(good, "</Root>", "<CORSPoints/>"), end,
         "Root öğesinin içinde hem RTKPoints hem CORSPoints var"},
        {"an element after Root", good + "<Root/>", after, "Root öğesinin dışında öğe olamaz, dosyada \"Root\" var"},
        {"another outermost element", ReplaceAll(good, "Root>", "Kok>"), 1,
         "en dıştaki öğe Root olmalı, dosyada \"Kok\" var"},
        {"an attribute", Instead(good, renamed, renamed + " not=\"x\""), LineOf(good, renamed),
         "RoverPoint öğesinin \"not\" niteliği tanınmıyor"},
        {"an attribute twice", Instead(good, renamed, renamed + " lastname=\"K\""), LineOf(good, renamed),
         "RoverPoint öğesinde lastname niteliği iki kez yazılmış"},
        {"a name longer than any", Instead(good, renamed, "lastname=\"" + std::string(2049, 'K') + "\""),
         LineOf(good, renamed), "RoverPoint öğesinin lastname niteliği 2048 bayttan uzun"},
        {"a number longer than any", Instead(good, "antenH=\"1.9\"", "antenH=\"1.9" + std::string(62, '0') + "\""),
         LineOf(good, renamed), "RoverPoint öğesinin antenH niteliği 64 bayttan uzun"},
        {"a value element's text longer than any",
         Instead(good, "<antenDurus>0</antenDurus>", "<antenDurus>" + std::string(65, '0') + "</antenDurus>"),
         LineOf(good, "<antenDurus>"), "antenDurus öğesinin metni 64 bayttan uzun"},
        {"text between elements", Before(good, "<RoverPoints>", "yazı"), LineOf(good, "<RoverPoints>"),
         "BasePoint öğesinin içinde metin var; bu öğe metin tutmaz"},
        {"text after Root", good + "son", after, "Root öğesinin dışında metin var"},
        {"a comment", Before(good, "<RoverPoints>", "<!-- not -->"), LineOf(good, "<RoverPoints>"),
         "açıklama (<!-- -->) var; yapılandırma açıklama tutmaz"},
        {"comments in their thousands", Before(good, "</Root>", Repeat("<!--x-->", 5000)), end,
         "açıklama (<!-- -->) var; yapılandırma açıklama tutmaz"},
        {"a comment after the declaration", "<?xml version=\"1.0\"?>\r\n<!-- kaydedildi -->\r\n" + good, 2,
         "açıklama (<!-- -->) var; yapılandırma açıklama tutmaz"},
        {"a CDATA section", Instead(good, "<antenH>1.75</antenH>", "<antenH><![CDATA[1.75]]></antenH>"),
         LineOf(good, "<antenH>1.75</antenH>"), "CDATA bölümü var; yapılandırma CDATA bölümü tutmaz"},
        {"a DOCTYPE with an entity", "<!DOCTYPE Root [<!ENTITY a \"" + std::string(1000, 'a') + "\">]>\r\n" + good, 1,
         "belge türü tanımı (DOCTYPE) var; yapılandırma belge türü tanımı tutmaz"},
        {"a processing instruction", Before(good, "<RTKPoints>", "<?isle komut?>"), LineOf(good, "<RTKPoints>"),
         "işleme komutu (<?) var; yapılandırmada dosyanın başındaki XML bildiriminden başka işleme komutu olmaz"},
        {"a second declaration", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?>" + good, 1,
         "işleme komutu (<?) var; yapılandırmada dosyanın başındaki XML bildiriminden başka işleme komutu olmaz"},
        // The run starts with the line end of the element before.
        {"a run of blanks", Before(good, "</Root>", std::string(300, ' ')), end - 1,
         "art arda 256 bayttan uzun boşluk var"},
        {"blank lines in their thousands", Before(good, "<RoverPoints>", Repeat("\r\n", 2000)),
         LineOf(good, "<RoverPoints>") - 1, "art arda 256 bayttan uzun boşluk var"},
    };
    TempFolder t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
        const CJobHeader* open = f.doc->m_jobs[0];
        EXPECT_FALSE(f.doc->OpenProject(OneJobProject(t, kTwoBases, c.xml)));
        EXPECT_EQ(f.prompt.QuestionCount(), 0);
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        const std::string& m = f.prompt.shown[0].text;
        if (&c == &cases.front()) std::printf("the user reads:\n%s\n", m.c_str());
        EXPECT_NE(m.find(Refusal(c.line, c.reason)), std::string::npos) << Refusal(c.line, c.reason) << " in\n" << m;
        ASSERT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(f.doc->m_jobs[0], open);
    }
}

// The forms the writers give, this program's and the original's, pass and are applied: every optional
// attribute, the older writer's fewer attributes, a declaration (with UTF-8 names where it says UTF-8),
// other line ends and indentation, quotes of either kind, the network form of an undetermined link, an
// empty point list. The job's points bound its point elements exactly as the writer writes them.
TEST(ConfigTextScan, TheWritersFormsStillOpen) {
    const std::string good = WrittenTwoBases();
    const std::string network = Written(kNetwork, [](CVemiraGNSSDoc& doc, CJobHeader& job) {
        for (CGPSBaseNokta* b : job.m_bases)
            if (!b->m_bCors) return CorrectBase(doc, *b);
    });
    ASSERT_NE(network.find("</BaseCORSPoint>\r\n        <BasePoint "), std::string::npos) << network;
    const std::regex additions(" (sagadeger|yukarideger|elipsh|enlem|boylam|X|Y|Z|ilkelipsh)=\"[^\"]*\"");
    const std::string older = std::regex_replace(good, additions, "");
    ASSERT_NE(older.find("<RoverPoint firstname=\"1001\" lastname=\"1001\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>"),
              std::string::npos)
        << older;

    struct Case {
        const char* what;
        const std::string& job;
        std::string xml;
    };
    const std::vector<Case> applied = {
        {"the writer's", kTwoBases, good},
        {"the older writer's", kTwoBases, older},
        {"a declaration", kTwoBases, "<?xml version=\"1.0\"?>\r\n" + good},
        {"a byte order mark and UTF-8 declared, names in UTF-8", kTwoBases,
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + DecodeCp1254(good)},
        {"LF line ends and tabs", kTwoBases, ReplaceAll(ReplaceAll(good, "\r\n", "\n"), "    ", "\t")},
        {"single quotes and blanks around '='", kTwoBases, ReplaceAll(ReplaceAll(good, "\"", "'"), "='", " = '")},
        {"the network form with a corrected reference point", kNetwork, network},
    };
    for (const Case& c : applied) {
        SCOPED_TRACE(c.what);
        const JobConfigValues::FileCheck check = JobConfigValues::CheckText(c.xml, false, ScannedPoints(c.job));
        EXPECT_TRUE(check.readable) << check.unreadable.line << ": " << check.unreadable.text;
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(c.job));
        CJobHeader* job = f.doc->m_jobs.back();
        WriteFile(f.doc->m_strTempFolder + job->m_strXmlName, c.xml);
        EXPECT_TRUE(f.doc->ReadJobConfigXml(job)) << (f.prompt.shown.empty() ? "" : f.prompt.shown[0].text);
        EXPECT_TRUE(f.prompt.shown.empty());
    }

    // Every optional attribute, names and numbers at their longest (199 characters of '"' are 1194 bytes).
    const std::string name = Repeat("&quot;", 199), number = "-1.2345678901234567e+308", height = "-1.17549435e-38";
    std::string rover = "<RoverPoint firstname=\"" + name + "\" lastname=\"" + name + "\"";
    for (const char* a : {"antenH", "transducerH", "suyuzeyiH", "tabanH", "derinlik"})
        rover += FormatC(" %s=\"%s\"", a, height.c_str());
    rover += " deleted=\"0\" modified=\"1\"";
    for (const char* a : {"sagadeger", "yukarideger"}) rover += FormatC(" %s=\"%s\"", a, number.c_str());
    rover += " elipsh=\"" + height + "\"";
    for (const char* a : {"enlem", "boylam", "X", "Y", "Z"}) rover += FormatC(" %s=\"%s\"", a, number.c_str());
    rover += " processed=\"1\" ilkelipsh=\"" + height + "\"/>";
    std::string base = "<BasePoint firstname=\"" + name + "\" lastname=\"" + name + "\" processed=\"1\"";
    for (const char* a : {"enlem", "boylam", "X", "Y", "Z"}) base += FormatC(" %s=\"%s\"", a, number.c_str());
    base += ">\r\n";
    for (const char* v : {"firstsagadeger", "firstyukarideger", "antenDurus", "antenTipID"})
        base += FormatC("<%s>-2147483648</%s>\r\n", v, v);
    for (const char* v : {"sagadeger", "yukarideger"}) base += FormatC("<%s>%s</%s>\r\n", v, number.c_str(), v);
    for (const char* v : {"elipsh", "antenH"}) base += FormatC("<%s>%s</%s>\r\n", v, height.c_str(), v);
    const std::string merged = ReplaceAll(base, "-2147483648</antenDurus>", "1</antenDurus>") + "</BasePoint>\r\n";
    const std::string every = "<Root>\r\n<Job olcuTip=\"0\" nDatumID=\"31\"/>\r\n<RTKPoints>\r\n" +
                              ReplaceAll(base, "-2147483648</antenDurus>", "0</antenDurus>") +
                              "<RoverPoints>\r\n" + rover + "\r\n</RoverPoints>\r\n<MergedPoints>\r\n" + merged +
                              "</MergedPoints>\r\n</BasePoint>\r\n</RTKPoints>\r\n</Root>\r\n";

    const std::vector<std::pair<const char*, std::string>> checked = {
        {"every optional attribute at its longest", every},
        {"an empty point list", "<Root>\r\n    <Job olcuTip=\"0\" nDatumID=\"3\"/>\r\n    <RTKPoints/>\r\n</Root>\r\n"},
        {"an empty point list opened and closed",
         "<Root><Job olcuTip=\"0\" nDatumID=\"3\"></Job><RTKPoints></RTKPoints></Root>"},
        {"an undetermined link in the network form",
         "<Root>\r\n    <Job olcuTip=\"-1\" nDatumID=\"3\"/>\r\n    <CORSPoints>\r\n        <BaseCORSPoint "
         "firstname=\"$CORS$\">\r\n            <RoverPoints>\r\n                <RoverPoint firstname=\"1\" "
         "lastname=\"1\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>\r\n            </RoverPoints>\r\n        "
         "</BaseCORSPoint>\r\n    </CORSPoints>\r\n</Root>\r\n"},
        {"an undetermined link with no network reference point",
         "<Root>\r\n    <Job olcuTip=\"-1\" nDatumID=\"3\"/>\r\n    <CORSPoints/>\r\n</Root>\r\n"},
    };
    for (const auto& [what, xml] : checked) {
        SCOPED_TRACE(what);
        // Two reference points and a rover: the bound is met exactly.
        const JobConfigValues::FileCheck check = JobConfigValues::CheckText(xml, false, 2);
        EXPECT_TRUE(check.readable) << check.unreadable.line << ": " << check.unreadable.text;
        EXPECT_FALSE(check.damaged) << check.damaged->text;
    }
}

// The writer writes each point once: given the job's points, a configuration holding more BasePoint and
// RoverPoint elements than one beyond them (a network job may get a reference point its file does not
// hold) is refused at the first element too many.
TEST(ConfigTextScan, PointElementsAreBoundByTheJobsPoints) {
    const std::string good = WrittenTwoBases();
    const unsigned long long points = ScannedPoints(kTwoBases);
    ASSERT_EQ(points, 7u);
    const std::string reason = "daha fazla nokta öğesi (BasePoint, RoverPoint) var";
    EXPECT_TRUE(JobConfigValues::CheckText(good, false, points).readable);
    EXPECT_TRUE(JobConfigValues::CheckText(good, false, points - 1).readable);

    const JobConfigValues::FileCheck fewer = JobConfigValues::CheckText(good, false, points - 2);
    EXPECT_FALSE(fewer.readable);
    EXPECT_EQ(fewer.unreadable.line, LineOf(good, "firstname=\"1004\""));
    EXPECT_EQ(fewer.unreadable.text, "işin 5 noktası var, yapılandırmada ise " + reason);

    // A rover copied over and over: the first copy is the one extra point, the second is refused.
    const size_t at = good.find("<RoverPoint firstname=\"1004\"");
    ASSERT_NE(at, std::string::npos);
    const size_t lineStart = good.rfind('\n', at) + 1;
    const std::string line = good.substr(lineStart, good.find('\n', at) + 1 - lineStart);
    const std::string copied = Before(good, line, Repeat(line, 1000));
    const JobConfigValues::FileCheck padded = JobConfigValues::CheckText(copied, false, points);
    EXPECT_FALSE(padded.readable);
    EXPECT_EQ(padded.unreadable.line, LineOf(good, "firstname=\"1004\"") + 2);
    EXPECT_EQ(padded.unreadable.text, "işin 7 noktası var, yapılandırmada ise " + reason);
}

// A project whose configuration is padded to the size its job allows with elements or comments the writer
// never writes is refused in little more memory than its bytes: the parser, which builds a node for each,
// never sees them (it took some 34 bytes of memory for each byte of such padding).
TEST(ConfigTextScan, APaddedProjectIsRefusedInLittleMoreMemoryThanItsBytes) {
    // A job of 60,000 rovers, whose configuration may take 240 MB; padded to that, the project is refused
    // under an address space that may grow by the container (which the open sets aside whole) and 96 MB:
    // the padding is found before anything parses it (the parser would take gigabytes). That the rest of the
    // container is never inflated either, bench_padded_project measures.
    std::string text = Header() + "--RTK Method: CMR+, UHF\n"
                                  "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,--\n";
    constexpr int kRovers = 60000;
    for (int i = 0; i < kRovers; ++i) text += FormatC("GPS,PN%d,LA39.5317,LN32.4202,EL960.1,--A\n", i);
    TempFolder t;
    const std::string job = WriteFile(t.File("dolgu.rw5"), text);
    const std::string good = Written(job, [](CVemiraGNSSDoc&, CJobHeader&) {});
    ASSERT_FALSE(good.empty());
    const unsigned long long room = ConfigBytesFor(kRovers + 1) - good.size() - 16;
    for (const std::string unit : {"<a/>", "<!--x-->"}) {
        SCOPED_TRACE(unit);
        std::string project;
        {
            const std::string padded = Before(good, "</Root>", Repeat(unit, room / unit.size()));
            project = OneJobProject(t, job, padded);
        }
        DocFixture f;
        const int rc = testsupport::RunWithMemoryLimit(ConfigBytesFor(kRovers + 1) + (96ull << 20), [&] {
            if (f.doc->OpenProject(project) || f.prompt.shown.size() != 1) return false;
            std::printf("the user reads:\n%s\n", f.prompt.shown[0].text.c_str());
            return f.prompt.shown[0].text.find(FormatC("(dolgu.xml, satır %d) okunamadı", LineOf(good, "</Root>"))) !=
                   std::string::npos;
        });
        EXPECT_EQ(rc, 0) << "0: refused with the line, 1: opened or another message, else the open ran out of memory";
    }
}
