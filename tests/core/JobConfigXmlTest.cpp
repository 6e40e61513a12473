// Per-job configuration: the stored format written exactly, edits re-applied to the right points (rovers by
// position, so duplicate names cannot move an edit), and configurations that do not fit their job reported
// with the job left as imported.
#include "AntennaHeight.h"
#include "CProjXY.h"
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <tuple>

using namespace doctest;

namespace {

const std::string kTwoBases = Fixture("project/radio-two-bases.rw5");
const std::string kNetwork = std::string(VEMIRA_TEST_FIXTURES) + "/shared/sample-network.rw5";
const std::string kSehir = "\xC5\x9E" "EH\xC4\xB0R";  // "ŞEHİR" in UTF-8

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Everything a configuration may change on a point.
struct PointState {
    std::string name;
    double e, n, lat, lon, x, y, z, origE, origN;
    float h, origH, antennaHeight, phase;
    int measure, antennaId;
    bool processed, modified, deleted;
    bool operator==(const PointState&) const = default;
};

PointState StateOf(const CGPSNokta& p) {
    return {p.m_strName, p.m_dEasting, p.m_dNorthing, p.m_dLat, p.m_dLon, p.m_dX, p.m_dY, p.m_dZ,
            p.m_dOrigEasting, p.m_dOrigNorthing, p.m_fHeight, p.m_fOrigHeight, p.m_fAntennaHeight,
            p.m_fPhaseHeight, p.m_nAntennaMeasure, p.m_anten.m_nID, p.m_bProcessed, p.m_bModified, p.m_bDeleted};
}

std::vector<PointState> JobState(const CJobHeader& job) {
    std::vector<PointState> s;
    for (const CGPSBaseNokta* b : job.m_bases) {
        s.push_back(StateOf(*b));
        for (const CGPSNokta* r : b->m_rovers) s.push_back(StateOf(*r));
    }
    return s;
}

void ExpectNear(const PointState& a, const PointState& b, double tol, const std::string& what) {
    EXPECT_EQ(a.name, b.name) << what;
    EXPECT_NEAR(a.e, b.e, tol) << what;
    EXPECT_NEAR(a.n, b.n, tol) << what;
    // Heights are stored with the digits that give the float back.
    EXPECT_NEAR(a.h, b.h, tol) << what;
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
    EXPECT_NEAR(a.lat, b.lat, tol * 1e-5) << what;
    EXPECT_NEAR(a.lon, b.lon, tol * 1e-5) << what;
    EXPECT_EQ(a.antennaHeight, b.antennaHeight) << what;
    EXPECT_EQ(a.measure, b.measure) << what;
    EXPECT_EQ(a.antennaId, b.antennaId) << what;
    EXPECT_EQ(a.processed, b.processed) << what;
    EXPECT_EQ(a.modified, b.modified) << what;
    EXPECT_EQ(a.deleted, b.deleted) << what;
}

void ExpectJobNear(const CJobHeader& a, const CJobHeader& b, double tol) {
    const auto sa = JobState(a), sb = JobState(b);
    ASSERT_EQ(sa.size(), sb.size());
    for (size_t i = 0; i < sa.size(); ++i) ExpectNear(sa[i], sb[i], tol, "point " + std::to_string(i));
}

// The stored text of a configuration is the configuration file of a job in the working folder.
std::string ConfigPath(const CVemiraGNSSDoc& doc, const CJobHeader& job) { return doc.m_strTempFolder + job.m_strXmlName; }

// A second document that imports the same file and reads the configuration text given.
struct Reader {
    Reader(const std::string& file, const std::string& xml) {
        ok = f.doc->OnOpenDocument(file);
        if (!ok) return;
        job = f.doc->m_jobs.back();
        before = JobState(*job);
        WriteFile(ConfigPath(*f.doc, *job), xml);
        messagesBefore = f.prompt.shown.size();
        result = f.doc->ReadJobConfigXml(job);
    }
    std::vector<std::string> NewMessages() const {
        std::vector<std::string> m;
        for (size_t i = messagesBefore; i < f.prompt.shown.size(); ++i) m.push_back(f.prompt.shown[i].text);
        return m;
    }
    DocFixture f;
    bool ok = false;
    bool result = false;
    CJobHeader* job = nullptr;
    std::vector<PointState> before;
    size_t messagesBefore = 0;
};

CGPSNokta* Rover(CJobHeader* job, size_t base, size_t rover) { return job->m_bases.at(base)->m_rovers.at(rover); }

} // namespace

// The stored format: element and attribute names and order, number formats, code page 1254 names,
// indentation of the library's printer, CR LF and no declaration.
TEST(JobConfigXml, RadioJobIsWrittenInTheStoredFormat) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = f.doc->m_jobs.back();
    ASSERT_EQ(job->m_bases.size(), 2u);
    ASSERT_EQ(job->m_bases[0]->m_rovers.size(), 3u);
    EXPECT_EQ(Rover(job, 0, 2)->m_strName, kSehir);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 0, 1), "YEN\xC4\xB0", 2.25f));
    Rover(job, 0, 1)->m_bModified = true;
    Rover(job, 1, 0)->m_bDeleted = true;
    ASSERT_TRUE(f.doc->WriteJobConfigXml(job, job->m_strXmlName));
    EXPECT_EQ(job->m_strXmlName, "radio-two-bases.xml");

    auto base = [](const CGPSBaseNokta& b, const std::string& rovers) {
        return FormatC("        <BasePoint firstname=\"%s\" lastname=\"%s\" processed=\"0\">\r\n",
                       b.m_strOrigName.c_str(), b.m_strName.c_str()) +
               FormatC("            <firstsagadeger>%d</firstsagadeger>\r\n", int(std::floor(b.m_dOrigEasting))) +
               FormatC("            <firstyukarideger>%d</firstyukarideger>\r\n", int(std::floor(b.m_dOrigNorthing))) +
               FormatC("            <sagadeger>%.17g</sagadeger>\r\n", b.m_dEasting) +
               FormatC("            <yukarideger>%.17g</yukarideger>\r\n", b.m_dNorthing) +
               FormatC("            <elipsh>%.8g</elipsh>\r\n", double(b.m_fHeight)) +
               FormatC("            <antenH>%.8g</antenH>\r\n", double(b.m_fAntennaHeight)) +
               FormatC("            <antenDurus>%d</antenDurus>\r\n", b.m_nAntennaMeasure) +
               FormatC("            <antenTipID>%d</antenTipID>\r\n", b.m_anten.m_nID) +
               "            <RoverPoints>\r\n" + rovers + "            </RoverPoints>\r\n"
               "        </BasePoint>\r\n";
    };
    // An edited rover also holds where it is shown (an addition older readers pass over).
    auto shown = [](const CGPSNokta& r) {
        return FormatC(" sagadeger=\"%.17g\" yukarideger=\"%.17g\" elipsh=\"%.8g\" enlem=\"%.17g\" boylam=\"%.17g\" "
                       "X=\"%.17g\" Y=\"%.17g\" Z=\"%.17g\" ilkelipsh=\"%.8g\"/>\r\n",
                       r.m_dEasting, r.m_dNorthing, double(r.m_fHeight), r.m_dLat, r.m_dLon, r.m_dX, r.m_dY, r.m_dZ,
                       double(r.m_fOrigHeight));
    };
    const std::string expected =
        "<Root>\r\n"
        "    <Job olcuTip=\"0\" nDatumID=\"" + std::to_string(job->m_datumZone.m_nID) + "\"/>\r\n"
        "    <RTKPoints>\r\n" +
        base(*job->m_bases[0],
             "                <RoverPoint firstname=\"1001\" lastname=\"1001\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>\r\n"
             "                <RoverPoint firstname=\"1001\" lastname=\"YEN\xDD\" antenH=\"2.25\" deleted=\"0\" modified=\"1\"" +
             shown(*Rover(job, 0, 1)) +
             "                <RoverPoint firstname=\"\xDE" "EH\xDDR\" lastname=\"\xDE" "EH\xDDR\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>\r\n") +
        base(*job->m_bases[1],
             "                <RoverPoint firstname=\"1003\" lastname=\"1003\" antenH=\"1.8\" deleted=\"1\" modified=\"0\"/>\r\n"
             "                <RoverPoint firstname=\"1004\" lastname=\"1004\" antenH=\"1.8\" deleted=\"0\" modified=\"0\"/>\r\n") +
        "    </RTKPoints>\r\n"
        "</Root>\r\n";
    EXPECT_EQ(ReadFile(ConfigPath(*f.doc, *job)), expected);
    EXPECT_EQ(job->m_datumZone.m_nID, 3);
}

TEST(JobConfigXml, NetworkJobsWriteTheCorsFormUndeterminedOnesTheRadioForm) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
    CJobHeader* job = f.doc->m_jobs.back();
    ASSERT_EQ(job->m_nLinkType, LINK_NETWORK);
    const std::string rovers =
        "            <RoverPoints>\r\n"
        "                <RoverPoint firstname=\"2001\" lastname=\"2001\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>\r\n"
        "                <RoverPoint firstname=\"2002\" lastname=\"2002\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>\r\n"
        "                <RoverPoint firstname=\"2003\" lastname=\"2003\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>\r\n"
        "            </RoverPoints>\r\n";
    ASSERT_TRUE(f.doc->WriteJobConfigXml(job, "n.xml"));
    EXPECT_EQ(ReadFile(f.doc->m_strTempFolder + "n.xml"),
              "<Root>\r\n    <Job olcuTip=\"1\" nDatumID=\"3\"/>\r\n    <CORSPoints>\r\n"
              "        <BaseCORSPoint firstname=\"$CORS$\">\r\n" + rovers +
              "        </BaseCORSPoint>\r\n    </CORSPoints>\r\n</Root>\r\n");

    // A job whose link type is not determined is a radio job and is written in the radio form. A radio
    // job without reference points has an empty RTKPoints.
    job->m_nLinkType = LINK_UNDETERMINED;
    for (CGPSBaseNokta* b : job->m_bases) b->m_bCors = false;
    ASSERT_TRUE(f.doc->WriteJobConfigXml(job, "u.xml"));
    const std::string undetermined = ReadFile(f.doc->m_strTempFolder + "u.xml");
    EXPECT_EQ(undetermined.substr(0, 63), "<Root>\r\n    <Job olcuTip=\"-1\" nDatumID=\"3\"/>\r\n    <RTKPoints>\r\n")
        << undetermined;
    EXPECT_NE(undetermined.find("<BasePoint firstname=\"0000\""), std::string::npos);
    CJobHeader empty;
    empty.m_nLinkType = LINK_RADIO;
    empty.m_datumZone = job->m_datumZone;
    ASSERT_TRUE(f.doc->WriteJobConfigXml(&empty, "e.xml"));
    EXPECT_EQ(ReadFile(f.doc->m_strTempFolder + "e.xml"),
              "<Root>\r\n    <Job olcuTip=\"0\" nDatumID=\"3\"/>\r\n    <RTKPoints/>\r\n</Root>\r\n");
    for (CGPSBaseNokta* b : job->m_bases) b->m_bCors = b->m_strName == "$CORS$";
}

TEST(JobConfigXml, WriterReportsAFileThatCannotBeCreated) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    EXPECT_FALSE(f.doc->WriteJobConfigXml(f.doc->m_jobs.back(), "no/such/folder.xml"));
}

// Rover edits are re-applied by position: the second of two rovers named "1001" gets its own edit, and a
// rover renamed to another rover's name does not capture that rover's edit.
TEST(JobConfigXml, RoverEditsFollowTheirPositionNotTheirName) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 0, 0), kSehir, 2.0f));  // takes the third one's name
    Rover(job, 0, 0)->m_bModified = true;
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 0, 1), "IKINCI", 2.5f));
    Rover(job, 0, 1)->m_bModified = true;
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 0, 2), "UCUNCU", 1.75f));
    Rover(job, 0, 2)->m_bModified = true;
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 1, 1), "SILINDI", 1.6f));  // edited, then deleted
    Rover(job, 1, 1)->m_bModified = true;
    Rover(job, 1, 1)->m_bDeleted = true;
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));

    Reader r(kTwoBases, ReadFile(ConfigPath(*saved.doc, *job)));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.NewMessages().empty());
    EXPECT_EQ(Rover(r.job, 0, 0)->m_strName, kSehir);
    EXPECT_EQ(Rover(r.job, 0, 1)->m_strName, "IKINCI");
    EXPECT_EQ(Rover(r.job, 0, 2)->m_strName, "UCUNCU");
    EXPECT_FLOAT_EQ(Rover(r.job, 0, 1)->m_fAntennaHeight, 2.5f);
    // Vertical set-up: the mark moves down by the change of the antenna height.
    EXPECT_NEAR(Rover(r.job, 0, 1)->m_fHeight, r.before[2].h - 0.5, 1e-4);
    EXPECT_NEAR(Rover(r.job, 0, 1)->m_fOrigHeight, r.before[2].origH - 0.5, 1e-4);
    // A deleted rover that had been edited is flagged deleted and keeps its edit, which a second save
    // writes again.
    EXPECT_TRUE(Rover(r.job, 1, 1)->m_bDeleted);
    EXPECT_EQ(Rover(r.job, 1, 1)->m_strName, "SILINDI");
    EXPECT_TRUE(Rover(r.job, 1, 1)->m_bModified);
    EXPECT_FLOAT_EQ(Rover(r.job, 1, 1)->m_fAntennaHeight, 1.6f);
    // Deleted rovers leave the document's lists.
    for (const CGPSNokta* p : r.f.doc->m_rovers) EXPECT_NE(p, Rover(r.job, 1, 1));
    EXPECT_EQ(r.f.doc->m_rovers.size(), 4u);
    EXPECT_EQ(r.f.doc->m_outputPoints.size(), 4u);

    ExpectJobNear(*r.job, *job, 1e-9);
}

TEST(JobConfigXml, RoverEditRecomputesGeocentricFromTheGrid) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    CGPSNokta* rover = Rover(f.doc->m_jobs.back(), 1, 0);  // slant set-up
    const CGPSNokta before = *rover;
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(rover, "X", 1.7f));
    CGPSNokta probe = before;
    probe.m_fAntennaHeight = 1.7f;
    const float phase = *ReduceAntennaHeight(probe);
    EXPECT_EQ(rover->m_fPhaseHeight, phase);
    EXPECT_EQ(rover->m_fHeight, before.m_fHeight + (before.m_fPhaseHeight - phase));
    EXPECT_EQ(rover->m_dEasting, before.m_dEasting);
    EXPECT_EQ(rover->m_dLat, before.m_dLat);
    const CProjXY g = CProjXY::FromGridHeight(rover->m_dEasting, rover->m_dNorthing, rover->m_fHeight, rover->m_datumZone);
    EXPECT_EQ(rover->m_dX, g.m_dX);
    EXPECT_EQ(rover->m_dZ, g.m_dZ);
    // A slant height below the antenna radius has no phase height: refused, rover unchanged.
    const PointState edited = StateOf(*rover);
    EXPECT_FALSE(CVemiraGNSSDoc::ApplyRoverEdit(rover, "Y", 0.05f));
    EXPECT_EQ(StateOf(*rover), edited);
}

// A processed reference point comes back with its correction; an unprocessed one stays as imported while
// its rovers' edits apply. "Root" is found as the first element after a declaration.
TEST(JobConfigXml, ProcessedReferencePointIsCorrectedAgain) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    CGPSBaseNokta* b = job->m_bases[1];
    const CAnten* antenna = saved.doc->FindAntennaById(1);
    ASSERT_NE(antenna, nullptr);
    ASSERT_EQ(saved.doc->RecordBaseCorrection(b->m_nID, "B2-D\xC3\x9C" "ZELT", b->m_dOrigEasting + 0.731,
                                              b->m_dOrigNorthing - 1.204, b->m_fOrigHeight + 0.5f, 1.65f, 1, *antenna),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(saved.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 0, 1), "R2", 2.1f));
    Rover(job, 0, 1)->m_bModified = true;
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string xml = ReadFile(ConfigPath(*saved.doc, *job));
    EXPECT_NE(xml.find("lastname=\"B2-D\xDCZELT\" processed=\"1\""), std::string::npos);

    Reader r(kTwoBases, "<?xml version=\"1.0\"?>\r\n" + xml);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.NewMessages().empty());
    ExpectJobNear(*r.job, *job, 1e-6);
    EXPECT_EQ(r.job->m_bases[1]->m_strName, "B2-D\xC3\x9CZELT");
    EXPECT_EQ(r.job->m_bases[1]->m_anten.m_strName, antenna->m_strName);
    EXPECT_FALSE(r.job->m_bases[0]->m_bProcessed);
    EXPECT_EQ(StateOf(*r.job->m_bases[0]), r.before[0]);
}

TEST(JobConfigXml, SameZoneMeansNoReprojection) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    Reader r(kTwoBases, ReadFile(ConfigPath(*saved.doc, *job)));
    ASSERT_TRUE(r.result);
    EXPECT_EQ(JobState(*r.job), r.before);  // bit for bit
}

TEST(JobConfigXml, StoredZoneIsApplied) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    const DatumZone* other = FindDatumZoneById(job->m_datumZone.m_nID + 1);
    ASSERT_NE(other, nullptr);
    job->m_targetDatumZone = *other;
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(saved.doc->ApplyJobZoneChange(job));
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string xml = ReadFile(ConfigPath(*saved.doc, *job));

    Reader r(kTwoBases, xml);
    ASSERT_TRUE(r.result);
    EXPECT_EQ(r.job->m_datumZone, *other);
    ExpectJobNear(*r.job, *job, 1e-9);
    // Saving the reopened job writes the same configuration.
    ASSERT_TRUE(r.f.doc->WriteJobConfigXml(r.job, r.job->m_strXmlName));
    EXPECT_EQ(ReadFile(ConfigPath(*r.f.doc, *r.job)), xml);
}

TEST(JobConfigXml, NetworkRoverEditsAreApplied) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kNetwork));
    CJobHeader* job = saved.doc->m_jobs.back();
    CGPSBaseNokta* cors = saved.doc->FindBaseByName(job, "$CORS$");
    ASSERT_NE(cors, nullptr);
    ASSERT_EQ(cors->m_rovers.size(), 3u);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(cors->m_rovers[0], "N1", 1.9f));
    cors->m_rovers[0]->m_bModified = true;
    cors->m_rovers[2]->m_bDeleted = true;
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    Reader r(kNetwork, ReadFile(ConfigPath(*saved.doc, *job)));
    ASSERT_TRUE(r.result);
    ExpectJobNear(*r.job, *job, 1e-9);
    EXPECT_EQ(r.f.doc->m_rovers.size(), 2u);
}

// Configurations that do not fit their job: reported once with the file (and line), nothing applied, the
// job exactly as imported, and the document goes on.
TEST(JobConfigXml, ConfigurationThatDoesNotFitLeavesTheJobAsImported) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    CGPSBaseNokta* b = job->m_bases[0];
    ASSERT_EQ(saved.doc->RecordBaseCorrection(b->m_nID, "B1", b->m_dOrigEasting + 1, b->m_dOrigNorthing + 1,
                                              b->m_fOrigHeight, b->m_fOrigAntennaHeight, 0, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(saved.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 1, 1), "KENAR", 1.9f));
    Rover(job, 1, 1)->m_bModified = true;
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string good = ReadFile(ConfigPath(*saved.doc, *job));
    const int zone = job->m_datumZone.m_nID;
    const size_t lastAt = good.find("<RoverPoint firstname=\"1004\" lastname=\"KENAR\" antenH=\"1.9\" deleted=\"0\" modified=\"1\"");
    ASSERT_NE(lastAt, std::string::npos);
    const std::string lastRover = good.substr(lastAt, good.find('\n', lastAt) + 1 - lastAt);

    struct Case {
        const char* what;
        std::string xml;
        bool lineExpected;
    };
    const std::string otherZone = "nDatumID=\"" + std::to_string(zone + 1) + "\"";
    const std::vector<Case> cases = {
        {"not XML", good.substr(0, good.size() / 2), true},
        {"another root", Replace(Replace(good, "<Root>", "<Kok>"), "</Root>", "</Kok>"), true},
        {"no Job", Replace(good, "<Job ", "<Is "), true},
        {"unknown zone", Replace(good, "nDatumID=\"" + std::to_string(zone) + "\"", "nDatumID=\"99\""), true},
        {"rover renamed in the file", Replace(good, "firstname=\"1003\"", "firstname=\"1005\""), true},
        {"one rover more", Replace(good, lastRover, lastRover + lastRover), true},
        {"one rover less", Replace(good, lastRover, ""), true},
        {"unknown reference point", Replace(good, "firstname=\"BASE2\"", "firstname=\"BASE9\""), true},
        {"reference point elsewhere", Replace(good, "<firstsagadeger>", "<firstsagadeger>1"), true},
        {"unknown antenna", Replace(good, "<antenTipID>3</antenTipID>", "<antenTipID>77</antenTipID>"), true},
        {"missing value", Replace(good, "<elipsh>", "<yukseklik>"), true},
        {"a rover's shown position without its Y", std::regex_replace(good, std::regex(" Y=\"[^\"]*\""), ""), true},
        {"a rover's X, Y, Z without its grid position",
         std::regex_replace(good, std::regex(" (sagadeger|yukarideger|elipsh)=\"[^\"]*\""), ""), true},
        {"network form for a radio job", ReplaceAll(Replace(good, "olcuTip=\"0\"", "olcuTip=\"1\""), "RTKPoints", "CORSPoints"),
         true},
        // The zone changes before the fault at the end is found.
        {"late fault after a zone change",
         Replace(Replace(good, "nDatumID=\"" + std::to_string(zone) + "\"", otherZone), lastRover,
                 Replace(lastRover, "1004", "1009")),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r(kTwoBases, c.xml);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.result);
        EXPECT_EQ(JobState(*r.job), r.before);
        EXPECT_EQ(r.job->m_datumZone.m_nID, zone);
        const auto messages = r.NewMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(ConfigPath(*r.f.doc, *r.job)), std::string::npos) << messages[0];
        if (c.lineExpected) EXPECT_NE(messages[0].find("satır"), std::string::npos) << messages[0];
        EXPECT_EQ(messages[0].find("XML_ERROR"), std::string::npos) << "the XML library's words: " << messages[0];
        EXPECT_EQ(r.f.doc->m_rovers.size(), 5u);
    }

    // No configuration at all.
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    const auto before = JobState(*f.doc->m_jobs.back());
    EXPECT_FALSE(f.doc->ReadJobConfigXml(f.doc->m_jobs.back()));
    EXPECT_EQ(JobState(*f.doc->m_jobs.back()), before);
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_NE(f.prompt.shown[0].text.find("radio-two-bases.xml"), std::string::npos);
}

// Names that code page 1254 cannot hold (a UTF-8 job file) are stored with "?" in their place; the job still
// takes its configuration back.
TEST(JobConfigXml, NamesOutsideCodePage1254StillIdentifyTheirPoints) {
    std::string text = DecodeInputText(ReadFile(kTwoBases));
    text = ReplaceAll(text, "PNBASE2", "PN\xCE\x94" "BASE2");  // "ΔBASE2"
    text = ReplaceAll(text, "PN1003", "PN\xCE\x94" "1003");    // "Δ1003"
    DocFixture saved;
    const std::string file = saved.Job("delta.rw5", text);
    ASSERT_TRUE(saved.doc->OnOpenDocument(file));
    CJobHeader* job = saved.doc->m_jobs.back();
    CGPSBaseNokta* b = job->m_bases[1];
    ASSERT_EQ(b->m_strOrigName, "\xCE\x94" "BASE2");
    ASSERT_EQ(Rover(job, 1, 0)->m_strOrigName, "\xCE\x94" "1003");
    ASSERT_EQ(saved.doc->RecordBaseCorrection(b->m_nID, "B2", b->m_dOrigEasting + 0.5, b->m_dOrigNorthing,
                                              b->m_fOrigHeight, b->m_fOrigAntennaHeight, b->m_nAntennaMeasure,
                                              b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(saved.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 1, 0), "D1003", 1.7f));
    Rover(job, 1, 0)->m_bModified = true;
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string xml = ReadFile(ConfigPath(*saved.doc, *job));
    EXPECT_NE(xml.find("firstname=\"?BASE2\" lastname=\"B2\""), std::string::npos) << xml;

    Reader r(file, xml);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.NewMessages().empty());
    ExpectJobNear(*r.job, *job, 1e-6);
}

TEST(JobConfigXml, FindBaseByNameAndGridUsesTheCurrentValues) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    const CJobHeader* job = f.doc->m_jobs.back();
    const CGPSBaseNokta* b = job->m_bases[1];
    const int e = int(std::floor(b->m_dEasting)), n = int(std::floor(b->m_dNorthing));
    EXPECT_EQ(f.doc->FindBaseByNameAndGrid(job, "BASE2", e, n), b);
    EXPECT_EQ(f.doc->FindBaseByNameAndGrid(job, "BASE2", e + 1, n), nullptr);
    EXPECT_EQ(f.doc->FindBaseByNameAndGrid(job, "base2", e, n), nullptr);
    EXPECT_EQ(f.doc->FindBaseByNameAndGrid(job, "BASE1", e, n), nullptr);
}

// Every number of a configuration is read only as one whole finite number in the writer's C form: a
// damaged value, in any field, never becomes a value. The job stays as imported and one message names the
// job, the point, the field and the text found.
TEST(JobConfigXml, DamagedNumbersNeverBecomeValues) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    CGPSBaseNokta* b = job->m_bases[0];
    ASSERT_EQ(saved.doc->RecordBaseCorrection(b->m_nID, "B1", b->m_dOrigEasting + 1, b->m_dOrigNorthing + 1,
                                              b->m_fOrigHeight + 0.5f, 1.75f, 0, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(saved.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 0, 0), "KENAR", 1.9f));
    Rover(job, 0, 0)->m_bModified = true;
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string good = ReadFile(ConfigPath(*saved.doc, *job));

    struct Field {
        const char* element;
        const char* name;
        bool child;
        const char* owner;  // how the message names the point
        bool whole;         // an id or a flag: "1.5" is damaged too
    };
    const Field fields[] = {
        {"Job", "olcuTip", false, "işin", true},
        {"Job", "nDatumID", false, "işin", true},
        {"BasePoint", "processed", false, "\"BASE1\"", true},
        {"BasePoint", "firstsagadeger", true, "\"BASE1\"", true},
        {"BasePoint", "firstyukarideger", true, "\"BASE1\"", true},
        {"BasePoint", "sagadeger", true, "\"BASE1\"", false},
        {"BasePoint", "yukarideger", true, "\"BASE1\"", false},
        {"BasePoint", "elipsh", true, "\"BASE1\"", false},
        {"BasePoint", "antenH", true, "\"BASE1\"", false},
        {"BasePoint", "antenDurus", true, "\"BASE1\"", true},
        {"BasePoint", "antenTipID", true, "\"BASE1\"", true},
        {"BasePoint", "boylam", false, "\"BASE1\"", false},
        {"RoverPoint", "antenH", false, "\"1001\"", false},
        {"RoverPoint", "deleted", false, "\"1001\"", true},
        {"RoverPoint", "modified", false, "\"1001\"", true},
        {"RoverPoint", "transducerH", false, "\"1001\"", false},
        {"RoverPoint", "sagadeger", false, "\"1001\"", false},
        {"RoverPoint", "elipsh", false, "\"1001\"", false},
        {"RoverPoint", "enlem", false, "\"1001\"", false},
        {"BasePoint", "Z", false, "\"BASE1\"", false},
        {"RoverPoint", "X", false, "\"1001\"", false},
        {"RoverPoint", "ilkelipsh", false, "\"1001\"", false},
    };
    const std::vector<std::string> damaged = {"48032l.534", "1,8", "949,125", "", "inf", "nan", "1e999", "0x1A",
                                              "12 3", "- 5"};
    for (const Field& field : fields) {
        std::vector<std::string> values = damaged;
        if (field.whole) values.insert(values.end(), {"1.5", "2147483648"});
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(field.element) + " " + field.name + " = \"" + value + "\"");
            const std::string xml = ConfigWithValue(good, field.element, field.name, field.child, value);
            ASSERT_FALSE(xml.empty());
            Reader r(kTwoBases, xml);
            ASSERT_TRUE(r.ok);
            EXPECT_FALSE(r.result);
            EXPECT_EQ(JobState(*r.job), r.before);
            const auto messages = r.NewMessages();
            ASSERT_EQ(messages.size(), 1u);
            const std::string& m = messages[0];
            EXPECT_NE(m.find("radio-two-bases.rw5"), std::string::npos) << m;
            EXPECT_NE(m.find(field.owner), std::string::npos) << m;
            EXPECT_NE(m.find(std::string("(") + field.name + ")"), std::string::npos) << m;
            EXPECT_NE(m.find(value.empty() ? std::string("boş") : "\"" + value + "\""), std::string::npos) << m;
            EXPECT_NE(m.find("satır"), std::string::npos) << m;
        }
    }
    // Flags and the antenna's measure hold 0 or 1, the link type -1, 0 or 1.
    for (const auto& [element, name, child, value] :
         {std::tuple{"BasePoint", "processed", false, "2"}, {"RoverPoint", "deleted", false, "-1"},
          {"BasePoint", "antenDurus", true, "2"}, {"Job", "olcuTip", false, "5"}}) {
        SCOPED_TRACE(std::string(name) + " = " + value);
        Reader r(kTwoBases, ConfigWithValue(good, element, name, child, value));
        EXPECT_FALSE(r.result);
        EXPECT_EQ(JobState(*r.job), r.before);
        ASSERT_EQ(r.NewMessages().size(), 1u);
        EXPECT_NE(r.NewMessages()[0].find(std::string("(") + name + ")"), std::string::npos) << r.NewMessages()[0];
    }
    // The same text with blanks around its values, as an editor may leave it, is read as written.
    const std::string spaced = ConfigWithValue(good, "BasePoint", "antenH", true, " 1.75 ");
    Reader r(kTwoBases, spaced);
    EXPECT_TRUE(r.result) << (r.NewMessages().empty() ? "" : r.NewMessages()[0]);
    EXPECT_EQ(r.job->m_bases[0]->m_fAntennaHeight, 1.75f);
}

// A file written before the shown positions were stored holds a network job's rovers by their latitude and
// longitude alone: its reference point's correction is re-applied first, so the rovers end where they were
// shown and not moved by it once more.
TEST(JobConfigXml, OlderNetworkFileAppliesTheCorrectionBeforeTheRoversLatitudes) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kNetwork));
    CJobHeader* job = saved.doc->m_jobs.back();
    CGPSBaseNokta* b = job->m_bases.at(0);
    ASSERT_FALSE(b->m_bCors);
    ASSERT_EQ(saved.doc->RecordBaseCorrection(b->m_nID, b->m_strName, b->m_dOrigEasting + 3.25, b->m_dOrigNorthing - 1.5,
                                              b->m_fOrigHeight, b->m_fOrigAntennaHeight, b->m_nAntennaMeasure, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(saved.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    job->m_targetDatumZone = *FindDatumZoneById(job->m_datumZone.m_nID + 1);
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(saved.doc->ApplyJobZoneChange(job));
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string older = std::regex_replace(ReadFile(ConfigPath(*saved.doc, *job)),
                                                 std::regex(" (sagadeger|yukarideger|elipsh|X|Y|Z|ilkelipsh)=\"[^\"]*\""), "");
    ASSERT_NE(older.find("RoverPoint firstname=\"2001\" lastname=\"2001\" antenH=\"2\" deleted=\"0\" modified=\"0\" enlem="),
              std::string::npos)
        << older;

    Reader r(kNetwork, older);
    ASSERT_TRUE(r.result);
    const auto a = JobState(*job), c = JobState(*r.job);
    ASSERT_EQ(a.size(), c.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + " " + a[i].name);
        EXPECT_EQ(c[i].lat, a[i].lat);
        EXPECT_EQ(c[i].lon, a[i].lon);
        EXPECT_EQ(c[i].e, a[i].e);
        EXPECT_EQ(c[i].n, a[i].n);
        EXPECT_EQ(c[i].h, a[i].h);
    }
}

// Earlier versions left a reference point merged away in the zone it was merged in and, after a later zone
// change, wrote its first grid values from there: such a file still opens, the merged point found by its
// first name, and every rover stands where it was shown.
TEST(JobConfigXml, OlderFileWithAMergedPointInAnEarlierZoneStillOpens) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    auto changeZone = [&](int id) {
        job->m_targetDatumZone = *FindDatumZoneById(id);
        job->m_bZoneChangePending = true;
        ASSERT_TRUE(saved.doc->ApplyJobZoneChange(job));
    };
    changeZone(job->m_datumZone.m_nID + 1);
    CGPSBaseNokta* a = job->m_bases.at(0);
    CGPSBaseNokta* b = job->m_bases.at(1);
    ASSERT_EQ(saved.doc->RecordBaseCorrection(b->m_nID, a->m_strName, a->m_dEasting, a->m_dNorthing, a->m_fHeight,
                                              b->m_fAntennaHeight, b->m_nAntennaMeasure, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(saved.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    saved.doc->MergeDuplicateBases(job);
    ASSERT_EQ(job->m_bases.size(), 1u);
    const std::string earlier = FormatC("<firstsagadeger>%d</firstsagadeger>", int(std::floor(b->m_dOrigEasting)));
    changeZone(job->m_datumZone.m_nID + 1);
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    std::string xml = ReadFile(ConfigPath(*saved.doc, *job));
    const size_t merged = xml.find("<MergedPoints>");
    ASSERT_NE(merged, std::string::npos);
    const size_t first = xml.find("<firstsagadeger>", merged);
    ASSERT_NE(first, std::string::npos);
    xml.replace(first, xml.find("</firstsagadeger>", first) + 17 - first, earlier);
    ASSERT_EQ(xml.find(earlier, merged), first) << xml;

    Reader r(kTwoBases, xml);
    EXPECT_TRUE(r.result) << (r.NewMessages().empty() ? "" : r.NewMessages()[0]);
    EXPECT_TRUE(r.NewMessages().empty());
    ExpectJobNear(*job, *r.job, 0);
}

// A configuration in another zone that does not fit leaves the reference point the import merged away where
// it was imported too: the next configuration written names it as before.
TEST(JobConfigXml, ConfigurationThatDoesNotFitLeavesAMergedAwayPointAsImported) {
    const std::string file = Fixture("reopen/setups-apart.rw5");
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(file));
    CJobHeader* job = saved.doc->m_jobs.back();
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string asImported = ReadFile(ConfigPath(*saved.doc, *job));
    ASSERT_NE(asImported.find("<MergedPoints>"), std::string::npos);
    job->m_targetDatumZone = *FindDatumZoneById(job->m_datumZone.m_nID + 1);
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(saved.doc->ApplyJobZoneChange(job));
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    // The last rover's entry gone: the rovers no longer fit, after the zone step.
    std::string moved = ReadFile(ConfigPath(*saved.doc, *job));
    const size_t last = moved.rfind("<RoverPoint ");
    ASSERT_NE(last, std::string::npos);
    moved.erase(last, moved.find('\n', last) + 1 - last);

    Reader r(file, moved);
    EXPECT_FALSE(r.result);
    ASSERT_EQ(r.NewMessages().size(), 1u);
    ASSERT_TRUE(r.f.doc->WriteJobConfigXml(r.job, r.job->m_strXmlName));
    EXPECT_EQ(ReadFile(ConfigPath(*r.f.doc, *r.job)), asImported);
}

// An element with far more attributes than any the writer gives is refused before the XML parser sees it
// (the parser's time grows with the square of an element's attributes): one message naming the file, the
// line, the element and the first attribute the writer never writes; the job stays as imported. Quotes
// and a '>' inside a quoted value are part of the value: such a configuration still applies.
TEST(JobConfigXml, AnElementCrowdedWithAttributesIsRefusedUnparsed) {
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = saved.doc->m_jobs.back();
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 0, 0), "KENAR", 1.9f));
    Rover(job, 0, 0)->m_bModified = true;
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string good = ReadFile(ConfigPath(*saved.doc, *job));

    std::string attributes;
    for (int i = 0; i < 100000; ++i) attributes += FormatC(" a%d=\"%d\"", i, i);
    Reader crowded(kTwoBases, Replace(good, "<Job ", "<Job" + attributes + " "));
    ASSERT_TRUE(crowded.ok);
    EXPECT_FALSE(crowded.result);
    EXPECT_EQ(JobState(*crowded.job), crowded.before);
    const auto messages = crowded.NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    std::printf("the user reads:\n%s\n", messages[0].c_str());
    for (const std::string& part : {ConfigPath(*crowded.f.doc, *crowded.job) + ", satır 2",
                                    std::string("Job öğesinin \"a0\" niteliği tanınmıyor")})
        EXPECT_NE(messages[0].find(part), std::string::npos) << part << " in\n" << messages[0];

    Reader quiet(kTwoBases, Replace(good, "lastname=\"KENAR\"", "lastname=\"KE>N'AR\""));
    ASSERT_TRUE(quiet.ok);
    EXPECT_TRUE(quiet.result) << (quiet.NewMessages().empty() ? "" : quiet.NewMessages()[0]);
    EXPECT_EQ(Rover(quiet.job, 0, 0)->m_strName, "KE>N'AR");
}

// Set-ups of one name are found by their numbers (kurulum): a number the job does not have, a number given
// twice, a number whose set-up bears another name, a set-up the import merged listed as a point of the
// job's list, or a number that is no set-up number are refused with their line, and the job stays as
// imported.
TEST(JobConfigXml, SetUpNumbersThatDoNotFitLeaveTheJobAsImported) {
    // Three "R1" set-ups 1.1 and 1.3 mm apart; the last corrected onto the first and merged into it.
    const std::string thrice = Fixture("reopen/merge-silent.rw5");
    DocFixture saved;
    ASSERT_TRUE(saved.doc->OnOpenDocument(thrice));
    CJobHeader* job = saved.doc->m_jobs.back();
    ASSERT_EQ(saved.doc->RecordBaseCorrection(5, "R1", 482261.0344, 4419128.9497, 903.5234f, 1.65f, 0,
                                              *saved.doc->FindAntennaById(1)),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(saved.doc->ProcessBase(5), CVemiraGNSSDoc::BaseCommandResult::Done);
    saved.doc->MergeDuplicateBases(job);
    ASSERT_EQ(job->m_bases.size(), 2u);
    ASSERT_TRUE(saved.doc->WriteJobConfigXml(job, job->m_strXmlName));
    const std::string merged = ReadFile(ConfigPath(*saved.doc, *job));
    // Set-up 3 (the point of id 5) merged into set-up 1; set-up 2 stands alone.
    ASSERT_NE(merged.find("processed=\"1\" kurulum=\"3\""), std::string::npos) << merged;
    ASSERT_NE(merged.find("processed=\"0\" kurulum=\"2\""), std::string::npos) << merged;

    // Set-ups 1 and 3 alike in the file: the import merges 3 into 1; 2 stands apart.
    const std::string apart = Fixture("reopen/setups-apart.rw5");
    DocFixture asImported;
    ASSERT_TRUE(asImported.doc->OnOpenDocument(apart));
    CJobHeader* held = asImported.doc->m_jobs.back();
    ASSERT_TRUE(asImported.doc->WriteJobConfigXml(held, held->m_strXmlName));
    const std::string heldXml = ReadFile(ConfigPath(*asImported.doc, *held));
    ASSERT_NE(heldXml.find("kurulum=\"3\""), std::string::npos) << heldXml;

    struct Case {
        const char* what;
        std::string file, xml, said;
    };
    const Case cases[] = {
        {"a number the job does not have", thrice, Replace(merged, "kurulum=\"2\"", "kurulum=\"9\""),
         "\"R1\" referans noktasının 9. kurulumu işte bulunamadı"},
        {"a number given twice", thrice, Replace(merged, "kurulum=\"2\"", "kurulum=\"1\""),
         "işin 1. kurulumu (\"R1\") yapılandırmada iki kez var"},
        {"a number whose set-up bears another name", thrice,
         Replace(merged, "firstname=\"R1\" lastname=\"R1\" processed=\"0\" kurulum=\"2\"",
                 "firstname=\"R9\" lastname=\"R9\" processed=\"0\" kurulum=\"2\""),
         "işin 2. kurulumu \"R1\", yapılandırmada \"R9\""},
        {"a number that is not a number", thrice, Replace(merged, "kurulum=\"2\"", "kurulum=\"2a\""),
         "kurulum numarası (kurulum) 1 ya da daha büyük bir tam sayı olmalı, dosyada \"2a\""},
        {"no set-up number", thrice, Replace(merged, "kurulum=\"2\"", "kurulum=\"0\""),
         "kurulum numarası (kurulum) 1 ya da daha büyük bir tam sayı olmalı, dosyada \"0\""},
        {"a point the import merged, listed at the top", apart,
         Replace(Replace(Replace(heldXml, "kurulum=\"3\"", "kurulum=\"T\""), "kurulum=\"1\"", "kurulum=\"3\""),
                 "kurulum=\"T\"", "kurulum=\"1\""),
         "\"çeşme-B0X\" referans noktasının 3. kurulumu işte bulunamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.xml, c.file == thrice ? merged : heldXml);
        Reader r(c.file, c.xml);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.result);
        EXPECT_EQ(JobState(*r.job), r.before);
        const auto messages = r.NewMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.said), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("satır"), std::string::npos) << messages[0];
    }
}
