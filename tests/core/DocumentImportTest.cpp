// The open-document operation and the RW5 import: identity and refusals, the sample jobs against PROJ,
// header reference points, network jobs, failures that leave the document as it was, the working copy.
#include "CommandOutput.h"
#include "CProjXY.h"
#include "DocumentTestSupport.h"
#include "GpsTime.h"
#include "NumberText.h"
#include "Rw5JobScan.h"
#include "Rw5LineReader.h"
#include "TextCodec.h"
#include <gtest/gtest.h>
#include <array>
#include <csignal>
#include <sys/resource.h>
#include <clocale>
#include <cstdio>
#include <sstream>

using namespace doctest;

namespace {

std::string RadioBody() {
    return "--RTK Method: CMR+, UHF\n"
           "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,PA0.000,--B1\n"
           "--Entered Rover HR: 2.0000 m, Vertical\n"
           "GPS,PN1,LA39.531700000000,LN32.420200000000,EL960.1000,--DEMIR\n"
           "--GT,PN1,SW2200,ST389000000,EW2200,ET389005000\n"
           "--HSDV:0.008, VSDV:0.012, STATUS:FIXED, SATS:14, PDOP:1.600\n"
           "GPS,PN2,LA39.531800000000,LN32.420300000000,EL960.2000,--AGAC\n"
           "--HSDV:0.009, VSDV:0.013, STATUS:FIXED, SATS:13, PDOP:1.700\n";
}

// The state a failed import must leave untouched.
struct Snapshot {
    explicit Snapshot(const CVemiraGNSSDoc& d)
        : jobs(d.m_jobs), rovers(d.m_rovers), outputs(d.m_outputPoints.size()), jobCounter(d.m_nJobCounter),
          pointCounter(d.m_nPointCounter), network(d.m_strNetwork), format(d.m_strCorrectionFormat) {}
    bool operator==(const Snapshot&) const = default;
    std::vector<CJobHeader*> jobs;
    std::vector<CGPSNokta*> rovers;
    size_t outputs;
    int jobCounter, pointCounter;
    std::string network, format;
};

// PROJ's cct on one line of input; empty when cct is not installed.
std::vector<double> Cct(const std::string& pipeline, const std::string& input) {
    TempFolder t;
    const std::string in = WriteFile(t.File("in.txt"), input + "\n");
    const std::string cmd = "cct -d 6 " + pipeline + " < " + in + " 2>/dev/null";
    std::string out;
    testsupport::RunCommand(cmd, out);
    std::vector<double> v;
    std::istringstream s(out);
    std::string tok;
    while (s >> tok) {
        double d = 0;
        if (ParseDouble(tok, d)) v.push_back(d);
    }
    return v;
}

} // namespace

TEST(DocumentImport, IdentityAndRefusals) {
    DocFixture fx;
    struct Case {
        const char* name;
        std::string text;
        bool imported;
        const char* message;  // the message, "%s" standing for the path, or nullptr
    } cases[] = {
        {"none.rw5", "JB,NMX\n--RTK Method: UHF\n", false, "<%s> geçerli bir Vemira dosyası değil!"},
        {"lower.rw5", "--vemira field software\n--RTK Method: UHF\n", false, "<%s> geçerli bir Vemira dosyası değil!"},
        {"nortk.rw5", "--Vemira Field Software\nGPS,PN1,LA1,LN2,EL3,--\n", false, "<%s> Vemira ÖLÇÜ dosyası değil!"},
        {"comment.rw5", Header("--User Defined: Turkiye/ITRF/3 Derece-Dilim 33").replace(0, 0, "--not ZR200\n") + RadioBody(), true,
         nullptr},
        // The method text inside another line passes the identity test; the body has no records then, and
        // a job without a point is not added.
        {"inside.rw5", Header() + "--Not --RTK Method: UHF\nGPS,PN1,LA39.3,LN32.3,EL9.0,--X\n", false,
         "%s dosyasında okunabilen nokta bulunamadı. Dosya alınmadı."},
    };
    for (const Case& c : cases) {
        fx.prompt.shown.clear();
        const std::string path = fx.Job(c.name, c.text);
        EXPECT_EQ(fx.doc->OnOpenDocument(path), c.imported) << c.name;
        if (c.message) {
            ASSERT_EQ(fx.Messages().size(), 1u) << c.name;
            EXPECT_EQ(fx.Messages()[0], FormatC(c.message, path.c_str()));
            EXPECT_EQ(fx.prompt.shown[0].icon, PromptIcon::Error);
        } else {
            EXPECT_TRUE(fx.Messages().empty()) << c.name << ": " << (fx.Messages().empty() ? "" : fx.Messages()[0]);
        }
    }
    ASSERT_EQ(fx.doc->m_jobs.size(), 1u);

    fx.prompt.shown.clear();
    const std::string missing = fx.work.File("missing.rw5");
    EXPECT_FALSE(fx.doc->OnOpenDocument(missing));
    EXPECT_EQ(fx.Messages(), std::vector<std::string>{missing + " dosyası açılamadı!"});

    fx.prompt.shown.clear();
    const std::string noAntenna =
        fx.Job("noant.rw5", "--Vemira\n--Antenna Type: [XYZ-1]\n--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\n" +
                                RadioBody());
    EXPECT_FALSE(fx.doc->OnOpenDocument(noAntenna));
    ASSERT_EQ(fx.prompt.shown.size(), 1u);
    EXPECT_EQ(fx.prompt.shown[0].text, noAntenna + " dosyasında AntenTip.txt dosyasına uygun anten bulunamadı!");
    EXPECT_EQ(fx.prompt.shown[0].icon, PromptIcon::None);
    EXPECT_EQ(fx.doc->m_jobs.size(), 1u);
}

TEST(DocumentImport, RadioSampleAgainstProj) {
    std::setlocale(LC_ALL, "");
    DocFixture fx;
    ASSERT_TRUE(fx.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    ASSERT_EQ(fx.doc->m_jobs.size(), 1u);
    const CJobHeader& job = *fx.doc->m_jobs[0];
    EXPECT_EQ(job.m_nID, 1);
    EXPECT_EQ(job.m_strName, "PARSEL_412");
    EXPECT_EQ(job.m_nLinkType, LINK_RADIO);
    EXPECT_EQ(job.m_datumZone.m_strName, "Türkiye/ITRF/3 Derece-Dilim 33");
    EXPECT_EQ(job.m_strStartTime, "2024-06-14  08:20:11");
    EXPECT_EQ(job.m_strFileName, "radio.rw5");
    EXPECT_EQ(job.m_strXmlName, "radio.xml");
    ASSERT_EQ(job.m_bases.size(), 2u);
    EXPECT_EQ(job.m_bases[0]->m_strName, "R1");
    EXPECT_EQ(job.m_bases[0]->m_nID, 1);
    ASSERT_EQ(job.m_bases[0]->m_rovers.size(), 3u);
    ASSERT_EQ(job.m_bases[1]->m_rovers.size(), 2u);
    EXPECT_EQ(job.m_bases[0]->m_rovers[2]->m_strCode, "DIREK 12");
    EXPECT_EQ(job.m_bases[0]->m_rovers[2]->m_nAntennaMeasure, MEASURE_SLANT);
    EXPECT_EQ(job.m_bases[1]->m_rovers[1]->m_strStatus, "FLOAT");
    EXPECT_EQ(fx.doc->m_rovers.size(), 5u);
    EXPECT_EQ(fx.doc->m_outputPoints.size(), 5u);
    EXPECT_EQ(fx.doc->m_nPointCounter, 8);
    EXPECT_TRUE(fx.Messages().empty());
    EXPECT_EQ(fx.views.calls, (std::vector<std::string>{"SetOutputSettings 3", "FillJobs", "FillAllPoints", "FillOutput 0"}));
    EXPECT_TRUE(fx.views.applyEnabled);

    // Every point against PROJ: grid in the job's zone and earth-centred coordinates, 0.1 mm.
    const std::string tm = "+proj=tmerc +lat_0=0 +lon_0=33 +k=1 +x_0=500000 +y_0=0 +ellps=GRS80 +units=m";
    const std::string cart = "+proj=cart +ellps=GRS80";
    if (Cct(tm, "33 40 0").empty()) GTEST_SKIP() << "cct (proj-bin) is not installed";
    std::vector<const CGPSNokta*> points;
    for (const CGPSBaseNokta* b : job.m_bases) {
        points.push_back(b);
        for (const CGPSNokta* r : b->m_rovers) points.push_back(r);
    }
    for (const CGPSNokta* p : points) {
        const std::string in = FormatC("%.12f %.12f %.6f", p->m_dLon, p->m_dLat, static_cast<double>(p->m_fHeight));
        const auto g = Cct(tm, in);
        const auto x = Cct(cart, in);
        ASSERT_GE(g.size(), 2u);
        ASSERT_GE(x.size(), 3u);
        EXPECT_NEAR(p->m_dEasting, g[0], 1e-4) << p->m_strName;
        EXPECT_NEAR(p->m_dNorthing, g[1], 1e-4) << p->m_strName;
        EXPECT_NEAR(p->m_dX, x[0], 1e-4) << p->m_strName;
        EXPECT_NEAR(p->m_dY, x[1], 1e-4) << p->m_strName;
        EXPECT_NEAR(p->m_dZ, x[2], 1e-4) << p->m_strName;
    }
}

TEST(DocumentImport, FieldRecordsPassThroughUnharmed) {
    // CR LF ends, MO, LS, SP, --GS, G0..G3, --DT/--TM, blank lines, negative values in comments, and a long
    // comment whose second piece starts with a rover record: in the header that piece is passed over, in
    // the body it is a rover like any other (every piece is read as a line of its own).
    DocFixture fx;
    ASSERT_TRUE(fx.doc->OnOpenDocument(Fixture("rw5/field-records.rw5")));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    ASSERT_EQ(job.m_bases.size(), 2u);
    std::vector<std::string> names, codes;
    for (const CGPSBaseNokta* b : job.m_bases)
        for (const CGPSNokta* r : b->m_rovers) names.push_back(r->m_strName), codes.push_back(r->m_strCode);
    EXPECT_EQ(names, (std::vector<std::string>{"101", "999", "102", "201"}));
    EXPECT_EQ(codes, (std::vector<std::string>{"KOSE", "YANLIS", "DUVAR", "BINA"}));
    EXPECT_EQ(job.m_bases[1]->m_rovers[0]->m_nAntennaMeasure, MEASURE_SLANT);
    EXPECT_EQ(job.m_bases[1]->m_rovers[0]->m_strStatus, "FIXED");  // the last line has no terminator
    EXPECT_EQ(job.m_bases[1]->m_rovers[0]->m_nSatellites, 14);
    EXPECT_TRUE(fx.Messages().empty());
}

namespace {

// What the user sees of a job's rovers, in list order: the reference point, name, code, position, height,
// quality and time.
std::vector<std::string> RoverRows(const CJobHeader& job) {
    std::vector<std::string> rows;
    for (const CGPSBaseNokta* b : job.m_bases)
        for (const CGPSNokta* r : b->m_rovers)
            rows.push_back(FormatC("%s %s %s %.4f %.4f %.4f %.4f %.4f %.4f %d %s %s", b->m_strName.c_str(),
                                   r->m_strName.c_str(), r->m_strCode.c_str(), r->m_dEasting, r->m_dNorthing,
                                   r->m_fHeight, r->m_fHRms, r->m_fVRms, r->m_fPdop, r->m_nSatellites,
                                   r->m_strStatus.c_str(), r->m_strSessionTime.c_str()));
    return rows;
}

std::vector<std::string> SampleRoverRows() {
    DocFixture plain;
    if (!plain.doc->OnOpenDocument(SourceRes("samples/radio.rw5"))) return {};
    return RoverRows(*plain.doc->m_jobs.at(0));
}

} // namespace

TEST(DocumentImport, ARecordRightAfterAPieceBoundaryIsRead) {
    // The sample radio job with a comment of 199 or 398 characters and no line end in front of its second
    // rover's record (line 26): the record starts the line's second or third piece and is read as a line
    // of its own, whatever the file's line ends and whether the comment's letters take one byte each
    // (ASCII, code page 1254) or two (UTF-8). The job is the sample's, each rover with its own quality,
    // the scan counts its seven points, and a faulty record there is reported on its line.
    const std::vector<std::string> expected = SampleRoverRows();
    ASSERT_EQ(expected.size(), 5u);
    const std::string sample = ReadFile(SourceRes("samples/radio.rw5"));
    const size_t second = sample.find("\r\nGPS,PN", sample.find("\r\nGPS,PN") + 1) + 2;
    const std::string rover = "GPS,PN102,LA39.542790150000,LN32.473811830000,EL906.0217,";
    ASSERT_EQ(sample.compare(second, rover.size(), rover), 0);
    struct Letters {
        const char* what;
        char letter;  // in code page 1254
        bool utf8;    // the whole file written in UTF-8
    } letterKinds[] = {{"ASCII", 'y', false}, {"code page 1254", '\xFE', false}, {"UTF-8", '\xFE', true}};
    for (const size_t width : {size_t(199), size_t(398)}) {
        for (const std::string end : {"\r\n", "\n", "\r"}) {
            for (const Letters& letters : letterKinds) {
                SCOPED_TRACE(FormatC("%zu characters of %s, line end of %zu", width, letters.what, end.size()));
                auto file = [&](const std::string& job) {
                    std::string bytes = job.substr(0, second) + "--" + std::string(width - 2, letters.letter) +
                                        job.substr(second);
                    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += end.size())
                        bytes.replace(at, 2, end);
                    return letters.utf8 ? DecodeCp1254(bytes) : bytes;
                };
                DocFixture fx;
                const std::string path = fx.Job("piece.rw5", file(sample));
                ASSERT_TRUE(fx.doc->OnOpenDocument(path));
                EXPECT_TRUE(fx.Messages().empty());
                EXPECT_EQ(RoverRows(*fx.doc->m_jobs.at(0)), expected);
                Rw5LineReader reader;
                ASSERT_TRUE(reader.Open(path));
                EXPECT_EQ(ScanRw5Job(reader).points, 7u);

                std::string faulty = sample;
                faulty.replace(faulty.find("EL906.0217", second), 10, "ELabc");
                const std::string bad = fx.Job("bad.rw5", file(faulty));
                EXPECT_FALSE(fx.doc->OnOpenDocument(bad));
                ASSERT_EQ(fx.Messages().size(), 1u);
                EXPECT_EQ(fx.Messages()[0].rfind(bad + " dosyasının 26. satırında hatalı kayıt", 0), 0u)
                    << fx.Messages()[0];
                EXPECT_EQ(fx.doc->m_jobs.size(), 1u);
            }
        }
    }
}

TEST(DocumentImport, TheMakerIsFoundBehindANoteOfAnyLength) {
    // A note of 900,000 or 2,000,000 bytes on one line between the sample's job record and its maker's
    // line: the maker is found wherever it stands, and the job is the sample's.
    const std::vector<std::string> expected = SampleRoverRows();
    ASSERT_EQ(expected.size(), 5u);
    const std::string sample = ReadFile(SourceRes("samples/radio.rw5"));
    const size_t afterJobRecord = sample.find("\r\n") + 2;
    for (const size_t size : {size_t(900000), size_t(2000000)}) {
        DocFixture fx;
        ASSERT_TRUE(fx.Open("note.rw5", sample.substr(0, afterJobRecord) + "--Not: " + std::string(size, 'x') +
                                            "\r\n" + sample.substr(afterJobRecord)))
            << size << ": " << (fx.Messages().empty() ? "" : fx.Messages()[0]);
        EXPECT_TRUE(fx.Messages().empty());
        EXPECT_EQ(RoverRows(*fx.doc->m_jobs.at(0)), expected);
    }
}

TEST(DocumentImport, LongTurkishCodeIsCutAtItsCharactersNotItsBytes) {
    // An 8-bit job file whose rover line runs past 199 characters, most of them Turkish letters: the
    // record is its first 199 characters, as in the file, and the code stays well-formed text.
    DocFixture fx;
    const std::string start = "GPS,PN1,LA39.531700000000,LN32.420200000000,EL960.1000,--";
    std::string cp1254Code(180, '\xFE');  // "ş" in code page 1254
    const std::string text = Header() + "--RTK Method: CMR+, UHF\n"
                             "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,--\n"
                             "--Entered Rover HR: 2.0000 m, Vertical\n" +
                             start + cp1254Code + "\n";
    ASSERT_TRUE(fx.Open("tr.rw5", text));
    const CGPSNokta& r = *fx.doc->m_jobs[0]->m_bases[0]->m_rovers.at(0);
    std::string expected;
    for (size_t i = start.size(); i < 199; ++i) expected += "ş";
    EXPECT_EQ(r.m_strCode, expected);
}

TEST(DocumentImport, HeaderReferencePoint) {
    DocFixture fx;
    const std::string headerBase = "BP,PNH0,LA39.3,LN32.3,EL900.0,AG1.0,--\n";
    // Before the method line it is the job's first reference point and takes the job's link once known.
    ASSERT_TRUE(fx.Open("h1.rw5", Header() + headerBase + RadioBody()));
    const CJobHeader& j1 = *fx.doc->m_jobs.back();
    ASSERT_EQ(j1.m_bases.size(), 2u);
    EXPECT_EQ(j1.m_bases[0]->m_strName, "H0");
    EXPECT_EQ(j1.m_bases[0]->m_nLinkType, LINK_RADIO);
    EXPECT_EQ(j1.m_bases[0]->m_strCorrectionFormat, "CMR+");
    EXPECT_EQ(j1.m_bases[1]->m_rovers.size(), 2u);
    // After the method line it is an ordinary record.
    ASSERT_TRUE(fx.Open("h2.rw5", Header() + "--RTK Method: CMR+, UHF\n" + headerBase + RadioBody()));
    EXPECT_EQ(fx.doc->m_jobs.back()->m_bases.size(), 2u);
    EXPECT_EQ(fx.doc->m_jobs.back()->m_bases[0]->m_strName, "H0");
    EXPECT_EQ(fx.doc->m_jobs.back()->m_bases[0]->m_rovers.size(), 0u);
}

TEST(DocumentImport, NetworkJobGetsDefaultAndCorsReferencePoints) {
    DocFixture fx;
    const std::string rovers =
        "GPS,PN1,LA39.531700000000,LN32.420200000000,EL960.1000,--A\n"
        "--HSIG:0.011, VSIG:0.017, STATUS:FIXED, SATS:18, PDOP:1.400\n"
        "GPS,PN2,LA39.531800000000,LN32.420400000000,EL960.2000,--B\n"
        "--HSIG:0.012, VSIG:0.018, STATUS:FIXED, SATS:17, PDOP:1.500\n";
    ASSERT_TRUE(fx.Open("net.rw5", Header() + "--RTK Method: RTCM V3.1, Internet, RTCM3NET\n" + rovers));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    EXPECT_EQ(job.m_nLinkType, LINK_NETWORK);
    ASSERT_EQ(job.m_bases.size(), 2u);
    const CGPSBaseNokta& def = *job.m_bases[0];
    const CGPSBaseNokta& cors = *job.m_bases[1];
    EXPECT_EQ(def.m_strName, "0000");
    EXPECT_NEAR(def.m_dLat, 39.88773774130278, 1e-12);
    EXPECT_FLOAT_EQ(def.m_fHeight, 957.8313f);
    EXPECT_EQ(cors.m_strName, "$CORS$");
    EXPECT_TRUE(cors.m_bCors);
    ASSERT_EQ(def.m_rovers.size(), 2u);
    EXPECT_EQ(cors.m_rovers, def.m_rovers);
    for (const CGPSNokta* r : cors.m_rovers) {
        EXPECT_EQ(r->m_nBaseID, cors.m_nID);
        EXPECT_EQ(r->m_strNetwork, "RTCM3NET");
    }
    // The "$CORS$" point sits at the middle of the rovers on the ellipsoid.
    EXPECT_NEAR(cors.m_dLat, (cors.m_rovers[0]->m_dLat + cors.m_rovers[1]->m_dLat) / 2, 1e-12);
    EXPECT_NEAR(cors.m_dLon, (cors.m_rovers[0]->m_dLon + cors.m_rovers[1]->m_dLon) / 2, 1e-12);
    EXPECT_FLOAT_EQ(cors.m_fHeight, 0.0f);
    EXPECT_NEAR(cors.m_dEasting, CProjXY::FromGeodetic(cors.m_dLat, cors.m_dLon, 0, job.m_datumZone).m_dEasting, 1e-6);
    // Each rover is listed once.
    EXPECT_EQ(fx.doc->m_rovers.size(), 2u);
    EXPECT_EQ(fx.doc->m_outputPoints.size(), 2u);

    // A reference point record before the first rover: no default point.
    ASSERT_TRUE(fx.Open("net2.rw5", Header() + "--RTK Method: RTCM V3.1, Internet\n"
                                               "BP,PNK,LA39.531585586869,LN32.420094714567,EL957.8313,AG0,--\n" +
                                        rovers));
    const CJobHeader& j2 = *fx.doc->m_jobs[1];
    ASSERT_EQ(j2.m_bases.size(), 2u);
    EXPECT_EQ(j2.m_bases[0]->m_strName, "K");
    EXPECT_EQ(j2.m_bases[1]->m_strName, "$CORS$");
    EXPECT_EQ(fx.doc->m_rovers.size(), 4u);
}

TEST(DocumentImport, RadioRoversBeforeAnyReferencePointAreSkippedWithOneWarning) {
    DocFixture fx;
    const std::string early = "--RTK Method: CMR+, UHF\n"
                              "GPS,PN9,LA39.3,LN32.3,EL900.0,--X\n"
                              "--HSDV:0.008, VSDV:0.012, STATUS:FIXED, SATS:14, PDOP:1.600\n"
                              "GPS,PN8,LA39.3,LN32.3,EL900.0,--Y\n";
    const std::string path = fx.Job("early.rw5", Header() + early + RadioBody().substr(24));
    ASSERT_TRUE(fx.doc->OnOpenDocument(path));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    ASSERT_EQ(job.m_bases.size(), 1u);
    EXPECT_EQ(job.m_bases[0]->m_rovers.size(), 2u);
    EXPECT_EQ(job.m_bases[0]->m_nID, 1);  // the skipped rovers took no id
    EXPECT_EQ(job.m_bases[0]->m_rovers[0]->m_nID, 2);
    ASSERT_EQ(fx.prompt.shown.size(), 1u);
    EXPECT_EQ(fx.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_NE(fx.prompt.shown[0].text.find(" 2 gezici nokta"), std::string::npos) << fx.prompt.shown[0].text;
}

TEST(DocumentImport, UndeterminedLinkIsCollectedLikeRadio) {
    DocFixture fx;
    std::string body = RadioBody();
    body.replace(0, body.find('\n'), "--RTK Method: CMR+, Bluetooth");
    ASSERT_TRUE(fx.Open("undet.rw5", Header() + body));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    EXPECT_EQ(job.m_nLinkType, LINK_UNDETERMINED);
    ASSERT_EQ(job.m_bases.size(), 1u);  // no "$CORS$" point
    EXPECT_EQ(fx.doc->m_rovers.size(), 2u);
    EXPECT_EQ(fx.doc->m_rovers[0]->m_nBaseID, job.m_bases[0]->m_nID);
}

TEST(DocumentImport, FailedImportLeavesTheDocumentAsItWas) {
    DocFixture fx;
    ASSERT_TRUE(fx.Open("good.rw5", Header() + RadioBody()));
    struct Case {
        const char* name;
        std::string text;
        int line;  // 0: no message expected
    } cases[] = {
        {"badbase.rw5", Header() + RadioBody() + "BP,PNX,LA39.3,LN32.3\n", 13},
        {"badrover.rw5", Header() + RadioBody() + "GPS,PN7,LA39.3\n", 13},
        {"badtime.rw5", Header() + RadioBody() + "GPS,PN7,LA39.3,LN32.3,EL9.0,--\n--GT,PN7,SW1\n", 14},
        {"badentered.rw5", Header() + RadioBody() + "--Entered Rover HR 2.0 m\n", 13},
        {"badheaderbase.rw5", Header() + "BP,PNX,,LA39.3\n" + RadioBody(), 5},
        // A position, height or antenna height that is not one whole finite number, or a negative antenna
        // height, makes the record malformed: never an invented 0 or an infinite height.
        {"baselat.rw5", Header() + RadioBody() + "BP,PNX,LA39.3abc,LN32.3,EL900.0,AG1.0\n", 13},
        {"baselon.rw5", Header() + RadioBody() + "BP,PNX,LA39.3,LN,EL900.0,AG1.0\n", 13},
        {"baseheight.rw5", Header() + RadioBody() + "BP,PNX,LA39.3,LN32.3,EL1e39,AG1.0\n", 13},
        {"baseantenna.rw5", Header() + RadioBody() + "BP,PNX,LA39.3,LN32.3,EL900.0,AGx\n", 13},
        {"basenegative.rw5", Header() + RadioBody() + "BP,PNX,LA39.3,LN32.3,EL900.0,AG-1.5\n", 13},
        {"roverheight.rw5", Header() + RadioBody() + "GPS,PN7,LA39.3,LN32.3,EL9OO.0,--\n", 13},
        {"roverempty.rw5", Header() + RadioBody() + "GPS,PN7,LA39.3,LN32.3,EL ,--\n", 13},
        {"roverinf.rw5", Header() + RadioBody() + "GPS,PN7,LA39.3,LN32.3,ELinf,--\n", 13},
        {"roverlat.rw5", Header() + RadioBody() + "GPS,PN7,LA1e39,LN32.3,EL900.0,--\n", 13},
        {"enteredletters.rw5", Header() + RadioBody() + "--Entered Rover HR: iki m, Vertical\n", 13},
        {"enteredempty.rw5", Header() + RadioBody() + "--Entered Rover HR: , Vertical\n", 13},
        {"enterednegative.rw5", Header() + RadioBody() + "--Entered Rover HR: -2.0000 m, Vertical\n", 13},
        {"enteredhuge.rw5", Header() + RadioBody() + "--Entered Rover HR: 1e39 m, Vertical\n", 13},
    };
    for (const Case& c : cases) {
        fx.prompt.shown.clear();
        fx.views.calls.clear();
        const Snapshot before(*fx.doc);
        const std::string path = fx.Job(c.name, c.text);
        EXPECT_FALSE(fx.doc->OnOpenDocument(path)) << c.name;
        EXPECT_TRUE(Snapshot(*fx.doc) == before) << c.name;
        EXPECT_TRUE(fx.views.calls.empty()) << c.name;
        ASSERT_EQ(fx.prompt.shown.size(), 1u) << c.name;
        EXPECT_EQ(fx.prompt.shown[0].icon, PromptIcon::Error);
        const std::string& m = fx.prompt.shown[0].text;
        EXPECT_EQ(m.rfind(path + " dosyasının " + std::to_string(c.line) + ". satırında", 0), 0u) << m;
    }
    // Refusing the job in the zone question is a failure too, without a message.
    fx.prompt.shown.clear();
    fx.chooser.answers = {0};
    const Snapshot before(*fx.doc);
    EXPECT_FALSE(fx.Open("cancel.rw5", Header("--User Defined: Turkiye/ITRF/3 Derece-Dilim 27") + RadioBody()));
    EXPECT_TRUE(Snapshot(*fx.doc) == before);
    EXPECT_TRUE(fx.prompt.shown.empty());

    // The next import carries on with the ids where the good one left them.
    ASSERT_TRUE(fx.Open("good2.rw5", Header() + RadioBody()));
    EXPECT_EQ(fx.doc->m_jobs.back()->m_nID, 2);
    EXPECT_EQ(fx.doc->m_jobs.back()->m_bases[0]->m_nID, 4);
}

TEST(DocumentImport, IdsRiseAcrossImportsAndSameFileGivesTwoJobs) {
    DocFixture fx;
    const std::string path = fx.Job("same.rw5", Header() + RadioBody());
    ASSERT_TRUE(fx.doc->OnOpenDocument(path));
    ASSERT_TRUE(fx.doc->OnOpenDocument(path));
    ASSERT_EQ(fx.doc->m_jobs.size(), 2u);
    EXPECT_EQ(fx.doc->m_jobs[0]->m_nID, 1);
    EXPECT_EQ(fx.doc->m_jobs[1]->m_nID, 2);
    EXPECT_EQ(fx.doc->m_jobs[1]->m_bases[0]->m_nID, 4);
    EXPECT_EQ(fx.doc->m_rovers.size(), 4u);
}

TEST(DocumentImport, WorkingCopies) {
    DocFixture fx;
    const std::string a = fx.Job("a/job.rw5", Header() + RadioBody());
    const std::string b = fx.Job("b/job.rw5", Header() + RadioBody() + "--Iki\n");
    const std::string c = fx.Job("c/job.RW5", Header() + RadioBody());
    ASSERT_TRUE(fx.doc->OnOpenDocument(a));
    ASSERT_TRUE(fx.doc->OnOpenDocument(b));
    ASSERT_TRUE(fx.doc->OnOpenDocument(c));
    const auto& jobs = fx.doc->m_jobs;
    EXPECT_EQ(jobs[0]->m_strFileName, "job.rw5");
    EXPECT_EQ(jobs[1]->m_strFileName, "job_2.rw5");
    EXPECT_EQ(jobs[1]->m_strXmlName, "job_2.xml");
    EXPECT_EQ(jobs[2]->m_strFileName, "job_3.RW5");  // "job.xml" is taken
    EXPECT_EQ(jobs[1]->m_bases[0]->m_job.m_strFileName, "job_2.rw5");
    const std::string temp = fx.doc->m_strTempFolder;
    std::ifstream copy(temp + "job_2.rw5", std::ios::binary);
    std::stringstream text;
    text << copy.rdbuf();
    EXPECT_NE(text.str().find("--Iki"), std::string::npos);
    EXPECT_TRUE(fs::exists(temp + "job.rw5"));

    // A job opened from its own working copy is not copied onto itself.
    ASSERT_TRUE(fx.doc->OnOpenDocument(temp + "job.rw5"));
    EXPECT_EQ(fs::file_size(temp + "job.rw5"), fs::file_size(a));
    // While a project is being opened nothing is copied.
    fx.doc->m_bLoadingProject = 1;
    ASSERT_TRUE(fx.doc->OnOpenDocument(fx.Job("d/other.rw5", Header() + RadioBody())));
    fx.doc->m_bLoadingProject = 0;
    EXPECT_FALSE(fs::exists(temp + "other.rw5"));
}

// Field devices pad fields with NUL bytes: a NUL ends the field's text, the value before it stands.
TEST(DocumentImport, ANulByteEndsAFieldsText) {
    DocFixture fx;
    std::string body = RadioBody();
    auto pad = [&](const std::string& after) {
        const size_t at = body.find(after) + after.size();
        body.insert(at, std::string("\0\0\0", 3));
    };
    pad("EL957.8313");
    pad("GPS,PN1");
    pad("EL960.1000");
    pad("--DEMIR");
    pad("2.0000 m");
    ASSERT_TRUE(fx.Open("nul.rw5", Header() + body)) << (fx.Messages().empty() ? "" : fx.Messages()[0]);
    const CGPSBaseNokta& b = *fx.doc->m_jobs[0]->m_bases[0];
    EXPECT_FLOAT_EQ(b.m_fHeight, 957.8313f - 1.5f);
    const CGPSNokta& r = *b.m_rovers[0];
    EXPECT_EQ(r.m_strName, "1");
    EXPECT_EQ(r.m_strCode, "DEMIR");
    EXPECT_FLOAT_EQ(r.m_fAntennaHeight, 2.0f);
    EXPECT_NEAR(r.m_fHeight, 960.1f - 2.0605f, 1e-4);
}

// A working copy that fails or comes out short (here: a file-size limit, as a full disk) refuses the import
// with a message naming the file; no job rests on a truncated copy and no partial file is left.
TEST(DocumentImport, AFailedWorkingCopyRefusesTheImport) {
    DocFixture fx;
    std::string big = Header() + RadioBody();
    for (int i = 0; i < 200; ++i) big += "--Not: " + std::string(100, 'x') + "\n";
    const std::string path = fx.Job("big.rw5", big);
    const Snapshot before(*fx.doc);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool imported = fx.doc->OnOpenDocument(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(imported);
    EXPECT_TRUE(Snapshot(*fx.doc) == before);
    ASSERT_EQ(fx.prompt.shown.size(), 1u);
    EXPECT_EQ(fx.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(fx.prompt.shown[0].text.rfind(path + " dosyası çalışma klasörüne kopyalanamadı (", 0), 0u)
        << fx.prompt.shown[0].text;
    EXPECT_TRUE(fs::is_empty(fx.doc->m_strTempFolder)) << "no truncated copy, no partial file";

    // With room again the same file imports, with a whole copy.
    fx.prompt.shown.clear();
    ASSERT_TRUE(fx.doc->OnOpenDocument(path));
    EXPECT_EQ(fs::file_size(fx.doc->m_strTempFolder + "big.rw5"), fs::file_size(path));
}

TEST(DocumentImport, DepthSounderJob) {
    DocFixture fx;
    ASSERT_TRUE(fx.doc->OnOpenDocument(SourceRes("samples/depth.rw5")));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    EXPECT_TRUE(job.m_bDepthSounder);
    EXPECT_EQ(job.m_strDepthSounder, "Vemira ES-200 Iskandil");
    EXPECT_TRUE(job.m_bases[0]->m_bDepthSounder);
    const CGPSNokta& r = *job.m_bases[0]->m_rovers[1];
    EXPECT_FLOAT_EQ(r.m_fRawDepth, 6.875f);
    EXPECT_FLOAT_EQ(r.m_fBottomHeight, r.m_fHeight - 6.875f);
    // The name is the text after the keyword wherever the keyword stands; the last line names it.
    ASSERT_TRUE(fx.Open("ds.rw5", Header() + "--Depth Sounder: Birinci\n-- --Depth Sounder:  Ikinci Alet \r\n" +
                                      RadioBody()));
    EXPECT_EQ(fx.doc->m_jobs.back()->m_strDepthSounder, "Ikinci Alet");
}

TEST(DocumentImport, DepthSounderNamedAnywhereInTheFile) {
    // A line is read in pieces of at most 199 characters: the keyword counts where one piece holds it
    // whole, and the last such piece of the file names the sounder (the text after the keyword's first
    // place in that piece).
    const std::string split = "--" + std::string(192, 'x') + "--Depth Sounder: Bolunmus\n";   // 194..209
    const std::string second = "--" + std::string(197, 'x') + "--Depth Sounder: Beşinci\n";   // from 199
    struct Case {
        const char* what;
        std::string header, tail;
        bool depth;
        std::string name;
    } cases[] = {
        {"after the body", "", "--Depth Sounder: Alet A\n", true, "Alet A"},
        {"the last of two", "", "--Depth Sounder: Alet A\n--Depth Sounder: Alet B \n", true, "Alet B"},
        {"the body's over the header's", "--Depth Sounder: Birinci\n", "--Depth Sounder: Ikinci\n", true, "Ikinci"},
        {"across two pieces", "", split, false, ""},
        {"across two pieces after a whole one", "", "--Depth Sounder: Alet A\n" + split, true, "Alet A"},
        {"in the second piece of a line", "", second, true, "Beşinci"},
        {"twice in one piece", "", "--Depth Sounder: Bir --Depth Sounder: Iki\n", true, "Bir --Depth Sounder: Iki"},
        {"at the very end", "", "--Depth Sounder: Son", true, "Son"},
    };
    for (const Case& c : cases) {
        DocFixture fx;
        ASSERT_TRUE(fx.Open("ds.rw5", Header() + c.header + RadioBody() + c.tail)) << c.what;
        EXPECT_EQ(fx.doc->m_jobs.back()->m_bDepthSounder, c.depth) << c.what;
        EXPECT_EQ(fx.doc->m_jobs.back()->m_strDepthSounder, c.name) << c.what;
    }
}

TEST(DocumentImport, NoViewsNoPromptNoChooser) {
    // Opened before the main window exists: nothing is refreshed, nothing breaks.
    DocFixture fx(SourceRes("AntenTip.txt"), /*withViews=*/false);
    fx.doc->SetDatumChooser(nullptr);
    ASSERT_TRUE(fx.Open("v.rw5", Header() + RadioBody()));
    EXPECT_TRUE(fx.views.calls.empty());
    // Without a chooser a mismatching zone is kept, an unknown one refused with a message.
    ASSERT_TRUE(fx.Open("w.rw5", Header("--User Defined: Turkiye/ITRF/3 Derece-Dilim 27") + RadioBody()));
    EXPECT_EQ(fx.doc->m_jobs.back()->m_datumZone.m_fCentralMeridian, 27.0f);
    EXPECT_FALSE(fx.Open("x.rw5", Header("--User Defined: Mars/Olympus") + RadioBody()));
    EXPECT_EQ(fx.doc->m_jobs.size(), 2u);
}

TEST(DocumentImport, RoverWithoutQualityRecordStillBelongsToItsReferencePoint) {
    DocFixture fx;
    ASSERT_TRUE(fx.Open("q.rw5", Header() + "--RTK Method: CMR+, UHF\n"
                                            "BP,PNB,LA39.3,LN33.1,EL900.0,AG1.0\n"
                                            "GPS,PN1,LA39.301,LN33.1,EL901.0,--X\n"));
    const CGPSNokta& r = *fx.doc->m_jobs[0]->m_bases[0]->m_rovers[0];
    EXPECT_EQ(r.m_nBaseID, fx.doc->m_jobs[0]->m_bases[0]->m_nID);
    EXPECT_EQ(r.m_nLinkType, LINK_RADIO);
    EXPECT_EQ(r.m_strNetwork, "RTK");
    EXPECT_EQ(r.m_job.m_strFileName, "q.rw5");
    ASSERT_EQ(fx.doc->m_outputPoints.size(), 1u);
    EXPECT_EQ(fx.doc->m_outputPoints[0].Rover().m_job.m_strXmlName, "q.xml");
}

TEST(DocumentImport, SharedFixtureJobs) {
    DocFixture fx;
    const std::string shared = std::string(VEMIRA_TEST_FIXTURES) + "/shared";
    ASSERT_TRUE(fx.doc->OnOpenDocument(shared + "/sample-radio.rw5"));
    ASSERT_TRUE(fx.doc->OnOpenDocument(shared + "/sample-network.rw5"));
    const CJobHeader& radio = *fx.doc->m_jobs[0];
    ASSERT_EQ(radio.m_bases.size(), 2u);
    EXPECT_EQ(radio.m_bases[0]->m_rovers.size(), 2u);
    EXPECT_EQ(radio.m_bases[1]->m_rovers[0]->m_strCode, "DIREK");
    EXPECT_NEAR(radio.m_bases[0]->m_dEasting, 474362.4223, 1e-4);  // PROJ tmerc, meridian 33, GRS80
    EXPECT_NEAR(radio.m_bases[0]->m_dNorthing, 4417107.1576, 1e-4);
    const CJobHeader& net = *fx.doc->m_jobs[1];
    ASSERT_EQ(net.m_bases.size(), 2u);
    EXPECT_EQ(net.m_bases[0]->m_strName, "0000");
    EXPECT_EQ(net.m_bases[1]->m_rovers.size(), 3u);
    EXPECT_FLOAT_EQ(net.m_bases[1]->m_rovers[2]->m_fHRms, 0.012f);  // "--YatayHata Avg:"
    EXPECT_EQ(fx.doc->m_rovers.size(), 6u);
    EXPECT_TRUE(fx.Messages().empty());
}

TEST(DocumentImport, HeightsWithoutPhaseCentreAreCountedOnce) {
    DocFixture fx;
    ASSERT_TRUE(fx.Open("h.rw5", Header() + "--RTK Method: CMR+, UHF\n"
                                            "BP,PNB,LA39.3,LN33.1,EL900.0,AG1.0\n"
                                            "--Entered Rover HR: 0.0500 m, Slant\n"  // below the antenna radius
                                            "GPS,PN1,LA39.301,LN33.1,EL901.0,--X\n"
                                            "--Entered Rover HR: 0.0900 m, Slant\n"  // a negative height is a malformed record
                                            "GPS,PN2,LA39.302,LN33.1,EL902.0,--Y\n"));
    const CGPSNokta& r = *fx.doc->m_jobs[0]->m_bases[0]->m_rovers[0];
    EXPECT_FLOAT_EQ(r.m_fPhaseHeight, 0.05f);  // the measured height stands in
    EXPECT_FLOAT_EQ(r.m_fHeight, 901.0f - 0.05f);
    ASSERT_EQ(fx.prompt.shown.size(), 1u);
    EXPECT_EQ(fx.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_NE(fx.prompt.shown[0].text.find(" 2 noktanın anten yüksekliği"), std::string::npos);
}
