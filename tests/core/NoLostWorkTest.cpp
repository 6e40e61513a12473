// Every edit survives a save and a reopen: jobs of undetermined link, corrected reference points of network
// jobs, merges after corrections, job files named like configurations, names that are valid UTF-8 by
// chance or hold a NUL byte, job file names code page 1254 cannot hold, the zone question while a project
// opens, the reload question, and hostile or huge projects refused with nothing changed.
#include "CFileTar.h"
#include "CommandOutput.h"
#include "DocumentTestSupport.h"
#include "JobEdits.h"
#include "NumberText.h"
#include "TextCodec.h"
#include "ZipArchive.h"
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <zip.h>
#include <zlib.h>

using namespace doctest;

namespace {

const std::string kTwoBases = Fixture("project/radio-two-bases.rw5");
const std::string kNetwork = Fixture("shared/sample-network.rw5");

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> t;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        t[fs::relative(it->path(), root).string()] = it->is_regular_file() ? "F" + ReadAll(it->path().string()) : "D";
    return t;
}

// What the grids show of a point, and its flags.
struct Shown {
    std::string name;
    double e, n, lat, lon;
    float h, antennaHeight, transducer, depth, water, bottom;
    bool processed, deleted;
};

Shown ShownOf(const CGPSNokta& p) {
    return {p.m_strName, p.m_dEasting, p.m_dNorthing, p.m_dLat, p.m_dLon, p.m_fHeight, p.m_fAntennaHeight,
            p.m_fTransducerHeight, p.m_fDepth, p.m_fWaterSurfaceHeight, p.m_fBottomHeight, p.m_bProcessed,
            p.m_bDeleted};
}

std::vector<std::vector<Shown>> Grids(const CVemiraGNSSDoc& doc) {
    std::vector<std::vector<Shown>> out;
    for (const CJobHeader* j : doc.m_jobs) {
        std::vector<Shown> s;
        for (const CGPSBaseNokta* b : j->m_bases) {
            s.push_back(ShownOf(*b));
            for (const CGPSNokta* r : b->m_rovers) s.push_back(ShownOf(*r));
        }
        out.push_back(s);
    }
    return out;
}

// The same points with the same names, flags and values (coordinates to 0.1 mm).
void ExpectSameGrids(const CVemiraGNSSDoc& a, const CVemiraGNSSDoc& b) {
    const auto ga = Grids(a), gb = Grids(b);
    ASSERT_EQ(ga.size(), gb.size());
    for (size_t j = 0; j < ga.size(); ++j) {
        EXPECT_EQ(a.m_jobs[j]->m_datumZone.m_nID, b.m_jobs[j]->m_datumZone.m_nID);
        ASSERT_EQ(ga[j].size(), gb[j].size()) << "job " << j;
        for (size_t i = 0; i < ga[j].size(); ++i) {
            const Shown &p = ga[j][i], &q = gb[j][i];
            SCOPED_TRACE("job " + std::to_string(j) + " point " + std::to_string(i) + " " + p.name);
            EXPECT_EQ(p.name, q.name);
            EXPECT_NEAR(p.e, q.e, 1e-4);
            EXPECT_NEAR(p.n, q.n, 1e-4);
            EXPECT_NEAR(p.h, q.h, 1e-4);
            EXPECT_NEAR(p.lat, q.lat, 1e-9);
            EXPECT_NEAR(p.lon, q.lon, 1e-9);
            EXPECT_EQ(p.antennaHeight, q.antennaHeight);
            EXPECT_EQ(p.transducer, q.transducer);
            EXPECT_EQ(p.depth, q.depth);
            EXPECT_EQ(p.water, q.water);
            EXPECT_EQ(p.bottom, q.bottom);
            EXPECT_EQ(p.processed, q.processed);
            EXPECT_EQ(p.deleted, q.deleted);
        }
    }
}

// Saves a's jobs and opens the project in a fresh document; no message may appear on either side.
std::unique_ptr<DocFixture> SaveAndReopen(DocFixture& a) {
    const std::string path = a.work.File("p.vemira");
    EXPECT_TRUE(a.doc->SaveProject(path)) << (a.prompt.shown.empty() ? "" : a.prompt.shown.back().text);
    auto b = std::make_unique<DocFixture>();
    EXPECT_TRUE(b->doc->OpenProject(path));
    for (const auto& s : b->prompt.shown) ADD_FAILURE() << "message on reopening: " << s.text;
    return b;
}

void Correct(CVemiraGNSSDoc& doc, CGPSBaseNokta* b, const std::string& name, double dE, double dN, float dh) {
    ASSERT_EQ(doc.RecordBaseCorrection(b->m_nID, name, b->m_dOrigEasting + dE, b->m_dOrigNorthing + dN,
                                       b->m_fOrigHeight + dh, b->m_fAntennaHeight, b->m_nAntennaMeasure, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
}

void EditRover(CGPSNokta* r, const std::string& name, float antennaHeight) {
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(r, name, antennaHeight));
    r->m_bModified = true;
}

} // namespace

// A job whose link is not determined is a radio job: its corrections, renames, deletions and antenna
// heights are stored in the radio form and come back.
TEST(NoLostWork, UndeterminedLinkJobKeepsItsEdits) {
    DocFixture a;
    ASSERT_TRUE(a.Open("belirsiz.rw5", Replace(ReadAll(kTwoBases), "--RTK Method: CMR+, UHF", "--RTK Method: CMR+")));
    CJobHeader* job = a.doc->m_jobs[0];
    ASSERT_EQ(job->m_nLinkType, LINK_UNDETERMINED);
    ASSERT_EQ(job->m_bases.size(), 2u);
    Correct(*a.doc, job->m_bases[1], "B2-DÜZ", 0.5, -0.25, 0.1f);
    EditRover(job->m_bases[0]->m_rovers[0], "YENİ", 1.75f);
    ASSERT_NE(a.doc->DeleteRover(job->m_bases[0]->m_nID, job->m_bases[0]->m_rovers[1]->m_nID), nullptr);
    auto b = SaveAndReopen(a);
    ExpectSameGrids(*a.doc, *b->doc);
    EXPECT_NE(ReadAll(b->doc->m_strTempFolder + "belirsiz.xml").find("<RTKPoints>"), std::string::npos);
}

// Older files wrote such a job in the network form; it still opens (with nothing to apply).
TEST(NoLostWork, UndeterminedLinkJobInTheOlderFormStillOpens) {
    DocFixture f;
    const std::string file = f.Job("eski.rw5", Replace(ReadAll(kTwoBases), "--RTK Method: CMR+, UHF", "--RTK Method: CMR+"));
    ASSERT_TRUE(f.doc->OnOpenDocument(file));
    CJobHeader* job = f.doc->m_jobs[0];
    WriteFile(f.doc->m_strTempFolder + job->m_strXmlName,
              FormatC("<Root>\r\n    <Job olcuTip=\"-1\" nDatumID=\"%d\"/>\r\n    <CORSPoints/>\r\n</Root>\r\n",
                      job->m_datumZone.m_nID));
    EXPECT_TRUE(f.doc->ReadJobConfigXml(job));
    EXPECT_TRUE(f.prompt.shown.empty());
}

// The network job's own reference point ("0000" here) can be corrected and processed; the correction and
// the rovers it moved come back.
TEST(NoLostWork, NetworkJobReferenceCorrectionIsStored) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kNetwork));
    CJobHeader* job = a.doc->m_jobs[0];
    CGPSBaseNokta* own = nullptr;
    for (CGPSBaseNokta* b : job->m_bases)
        if (!b->m_bCors) own = b;
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(a.doc->CanCorrectBase(own->m_nID));
    Correct(*a.doc, own, "AĞ-0", 1.25, 0.75, -0.2f);
    EditRover(a.doc->FindBaseByName(job, "$CORS$")->m_rovers[0], "ADI", 1.9f);
    auto b = SaveAndReopen(a);
    ExpectSameGrids(*a.doc, *b->doc);
    EXPECT_TRUE(b->doc->m_jobs[0]->m_bases[0]->m_bProcessed);
}

// Reference points merged after a correction come back merged, with each rover where it was shown.
TEST(NoLostWork, MergeAfterCorrectionIsStored) {
    for (const bool processFirstAfterMerge : {false, true}) {
        SCOPED_TRACE(processFirstAfterMerge ? "survivor corrected after the merge" : "merge last");
        DocFixture a;
        ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
        CJobHeader* job = a.doc->m_jobs[0];
        CGPSBaseNokta* b1 = job->m_bases[0];
        CGPSBaseNokta* b2 = job->m_bases[1];
        Correct(*a.doc, b1, "BASE1", 0.3, 0.2, 0.05f);
        // The second set-up corrected onto the first one's corrected position, then merged.
        ASSERT_EQ(a.doc->RecordBaseCorrection(b2->m_nID, "BASE1", b1->m_dEasting, b1->m_dNorthing, b1->m_fHeight,
                                              b2->m_fAntennaHeight, b2->m_nAntennaMeasure, b2->m_anten),
                  CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
        ASSERT_EQ(a.doc->ProcessBase(b2->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
        a.doc->MergeDuplicateBases(job);
        a.doc->RebuildRoverLists();
        ASSERT_EQ(job->m_bases.size(), 1u);
        ASSERT_EQ(job->m_bases[0]->m_rovers.size(), 5u);
        if (processFirstAfterMerge) Correct(*a.doc, job->m_bases[0], "BASE1-SON", 0.4, 0.1, 0.0f);
        EditRover(job->m_bases[0]->m_rovers[4], "SON", 1.6f);
        auto b = SaveAndReopen(a);
        ASSERT_EQ(b->doc->m_jobs.size(), 1u);
        EXPECT_EQ(b->doc->m_jobs[0]->m_bases.size(), 1u);
        ExpectSameGrids(*a.doc, *b->doc);
        EXPECT_EQ(b->doc->m_rovers.size(), a.doc->m_rovers.size());
    }
}

// A job file named like its own configuration keeps its working copy; every save succeeds.
TEST(NoLostWork, JobFileNamedLikeItsConfiguration) {
    DocFixture a;
    const std::string rw5 = ReadAll(kTwoBases);
    ASSERT_TRUE(a.Open("olcu.xml", rw5));
    CJobHeader* job = a.doc->m_jobs[0];
    EXPECT_NE(job->m_strXmlName, job->m_strFileName);
    EditRover(job->m_bases[0]->m_rovers[0], "YENİ", 1.75f);
    ASSERT_TRUE(a.doc->SaveProject(a.work.File("1.vemira")));
    ASSERT_TRUE(a.doc->SaveProject(a.work.File("2.vemira")));
    EXPECT_EQ(ReadAll(a.doc->m_strTempFolder + "olcu.xml"), rw5);
    auto b = SaveAndReopen(a);
    ExpectSameGrids(*a.doc, *b->doc);
    // Another job file named like a configuration already taken gets another name.
    DocFixture c;
    ASSERT_TRUE(c.Open("a.rw5", rw5));
    ASSERT_TRUE(c.Open("a.xml", rw5));
    EXPECT_NE(c.doc->m_jobs[1]->m_strFileName, c.doc->m_jobs[0]->m_strXmlName);
    EXPECT_NE(c.doc->m_jobs[1]->m_strXmlName, c.doc->m_jobs[0]->m_strXmlName);
}

// Names are read in the code page they were written in and compared as written: a code page 1254 name
// whose bytes happen to be valid UTF-8 ("KÇ°1"), and a name padded with a NUL byte (the NUL ends it).
TEST(NoLostWork, NamesAreComparedAsWritten) {
    struct Case {
        const char* what;
        std::string bytes;  // the rover's name in the job file
        std::string name;   // the name as imported, in code page 1254
    };
    const std::vector<Case> cases = {
        {"valid UTF-8 by chance", "K\xC7\xB0" "1", "K\xC7\xB0" "1"},
        {"NUL byte", std::string("A\0B", 3), "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "Ş" alone (0xDE) keeps the whole file in code page 1254.
        std::string rw5 = ReadAll(kTwoBases);
        rw5 = Replace(rw5, "GPS,PN1003,", "GPS,PN" + c.bytes + ",");
        rw5 = Replace(rw5, "--GT,PN1003,", "--GT,PN" + c.bytes + ",");
        rw5 = Replace(rw5, "--DIREK", "--D\xDE" "REK");
        DocFixture a;
        ASSERT_TRUE(a.Open("adlar.rw5", rw5));
        CJobHeader* job = a.doc->m_jobs[0];
        CGPSNokta* r = job->m_bases[1]->m_rovers[0];
        ASSERT_EQ(EncodeCp1254(r->m_strName), c.name);
        Correct(*a.doc, job->m_bases[1], "B2", 0.2, 0.1, 0.0f);
        EditRover(r, r->m_strName, 1.95f);
        ASSERT_NE(a.doc->DeleteRover(job->m_bases[1]->m_nID, job->m_bases[1]->m_rovers[1]->m_nID), nullptr);
        auto b = SaveAndReopen(a);
        ExpectSameGrids(*a.doc, *b->doc);
    }
}

// A job file whose name code page 1254 cannot hold is saved under a name it can hold, the user is told,
// and the rest of the project saves; so is one named like the container.
TEST(NoLostWork, JobFileNameTheContainerCannotHold) {
    const std::string rw5 = ReadAll(kTwoBases);
    for (const std::string name : {std::string("\xE6\x97\xA5\xE6\x9C\xAC-\xC3\xB6l\xC3\xA7\xC3\xBC.rw5"),
                                   std::string("vmracab")}) {
        SCOPED_TRACE(name);
        DocFixture a;
        ASSERT_TRUE(a.doc->OnOpenDocument(kNetwork));
        ASSERT_TRUE(a.Open(name, rw5));
        EditRover(a.doc->m_jobs[1]->m_bases[0]->m_rovers[0], "YENİ", 1.75f);
        const std::string path = a.work.File("p.vemira");
        ASSERT_TRUE(a.doc->SaveProject(path));
        ASSERT_EQ(a.prompt.shown.size(), 1u);
        EXPECT_EQ(a.prompt.shown[0].icon, PromptIcon::Information);
        const std::string used = a.doc->m_jobs[1]->m_strFileName;
        EXPECT_NE(used, name);
        EXPECT_EQ(DecodeCp1254(EncodeCp1254(used)), used);
        EXPECT_NE(a.prompt.shown[0].text.find(used), std::string::npos) << a.prompt.shown[0].text;
        EXPECT_EQ(ReadAll(a.doc->m_strTempFolder + used), rw5);
        DocFixture b;
        ASSERT_TRUE(b.doc->OpenProject(path));
        EXPECT_TRUE(b.prompt.shown.empty());
        ExpectSameGrids(*a.doc, *b.doc);
    }
}

// Opening a project answers the zone question from the zone the project stores; a job file that is no job
// of ours refuses the project, named in its one message.
TEST(NoLostWork, OpeningAProjectTakesTheStoredZone) {
    // Declares zone 30 while its points lie in zone 33.
    const std::string rw5 =
        Replace(ReadAll(kTwoBases), "3 Derece-Dilim 33", "3 Derece-Dilim 30");
    DocFixture a;
    a.chooser.answers.push_back(4);
    ASSERT_TRUE(a.Open("dilim.rw5", rw5));
    ASSERT_EQ(a.chooser.requests.size(), 1u);
    EditRover(a.doc->m_jobs[0]->m_bases[0]->m_rovers[0], "YENİ", 1.75f);
    const std::string path = a.work.File("p.vemira");
    ASSERT_TRUE(a.doc->SaveProject(path));
    DocFixture b;  // its chooser has no answer: asked, it would abandon the job
    ASSERT_TRUE(b.doc->OpenProject(path));
    EXPECT_TRUE(b.chooser.requests.empty());
    EXPECT_TRUE(b.prompt.shown.empty());
    ExpectSameGrids(*a.doc, *b.doc);

    // A job file that is no job of ours is named in the one message; no job opens.
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ReadSingleMemberZip(path, "vmracab", 1 << 24, bytes, error)) << error;
    DocFixture c;
    const std::string broken = c.work.File("kirik.vemira");
    {
        CFileTar tar;
        tar.SetTitle("Vemira Geoveran Project File");
        tar.m_strDefaultFolder = c.work.Path() + "/";
        WriteFile(c.work.File("bozuk.rw5"), "bir iş dosyası değil\r\n");
        WriteFile(c.work.File("dilim.rw5"), rw5);
        ASSERT_EQ(tar.AddFile("bozuk.rw5", "original file", 0), 0);
        ASSERT_EQ(tar.AddFile("dilim.rw5", "original file", 0), 0);
        ASSERT_EQ(tar.Write("vmracab"), 0);
        ASSERT_TRUE(WriteSingleMemberZip(broken, "vmracab", c.work.File("vmracab"), error)) << error;
    }
    c.chooser.answers.push_back(4);
    ASSERT_FALSE(c.doc->OpenProject(broken));
    EXPECT_EQ(c.doc->m_jobs.size(), 0u);
    ASSERT_EQ(c.prompt.shown.size(), 1u);
    EXPECT_NE(c.prompt.shown.back().text.find("bozuk.rw5"), std::string::npos) << c.prompt.shown.back().text;
}

// Reloading a job asks before it throws its edits away, and only when it has any.
TEST(NoLostWork, ReloadAsksBeforeDroppingEdits) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    ASSERT_TRUE(f.doc->ReloadJob(f.doc->m_jobs[0]->m_nID));
    EXPECT_EQ(f.prompt.QuestionCount(), 0);

    struct Edit {
        const char* what;
        std::function<void(CVemiraGNSSDoc&, CJobHeader*)> apply;
    };
    const std::vector<Edit> edits = {
        {"pending correction", [](CVemiraGNSSDoc& d, CJobHeader* j) {
             CGPSBaseNokta* b = j->m_bases[0];
             d.RecordBaseCorrection(b->m_nID, "X", b->m_dEasting + 1, b->m_dNorthing, b->m_fHeight, b->m_fAntennaHeight,
                                    b->m_nAntennaMeasure, b->m_anten);
         }},
        {"pending zone change", [](CVemiraGNSSDoc&, CJobHeader* j) {
             j->m_targetDatumZone = *FindDatumZoneById(4);
             j->m_bZoneChangePending = true;
         }},
        {"applied zone change", [](CVemiraGNSSDoc& d, CJobHeader* j) {
             j->m_targetDatumZone = *FindDatumZoneById(4);
             j->m_bZoneChangePending = true;
             d.ApplyJobZoneChange(j);
         }},
        {"renamed rover", [](CVemiraGNSSDoc&, CJobHeader* j) { EditRover(j->m_bases[0]->m_rovers[0], "Y", 2.0f); }},
        {"deleted rover", [](CVemiraGNSSDoc& d, CJobHeader* j) {
             d.DeleteRover(j->m_bases[0]->m_nID, j->m_bases[0]->m_rovers[0]->m_nID);
         }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        CJobHeader* job = f.doc->m_jobs[0];
        e.apply(*f.doc, job);
        EXPECT_TRUE(JobHasEdits(*job));
        const int asked = f.prompt.QuestionCount();
        f.prompt.QueueAnswer(PromptAnswer::No);
        EXPECT_FALSE(f.doc->ReloadJob(job->m_nID));
        EXPECT_EQ(f.prompt.QuestionCount(), asked + 1);
        ASSERT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(f.doc->m_jobs[0], job);
        EXPECT_NE(f.prompt.shown.back().text.find(job->m_strName), std::string::npos);
        f.prompt.QueueAnswer(PromptAnswer::Yes);
        EXPECT_TRUE(f.doc->ReloadJob(job->m_nID));
        EXPECT_FALSE(JobHasEdits(*f.doc->m_jobs[0]));
    }
}

// Reading a configuration stays linear in its reference points: 6,000 stored in reverse order (the
// quadratic reading took about 8 s; the bound leaves room for a loaded machine).
TEST(NoLostWork, ConfigurationReadingIsLinear) {
    std::string rw5 = "JB,NMBUYUK,DT06-14-2024,TM08:00:00\n--Vemira Saha Yazilimi, Alici: ZR200\n"
                      "--Antenna Type: [ZRA-200],RA=0.0935m\n--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\n"
                      "--RTK Method: CMR+, UHF\n";
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        rw5 += FormatC("BP,PNB%d,LA39.%06d,LN32.%06d,EL900.0,AG1.500,PA0.000,--\n", i, 100000 + i * 37, 200000 + i * 41);
        rw5 += FormatC("GPS,PNR%d,LA39.%06d,LN32.%06d,EL901.0,--\n", i, 100000 + i * 37 + 5, 200000 + i * 41 + 5);
    }
    DocFixture f(SourceRes("AntenTip.txt"), false);
    ASSERT_TRUE(f.Open("buyuk.rw5", rw5));
    CJobHeader* job = f.doc->m_jobs[0];
    ASSERT_EQ(job->m_bases.size(), size_t(n));
    Correct(*f.doc, job->m_bases[n - 1], "SON", 0.1, 0.1, 0.0f);
    ASSERT_TRUE(f.doc->WriteJobConfigXml(job, job->m_strXmlName));
    // The BasePoint elements in reverse order.
    const std::string xml = ReadAll(f.doc->m_strTempFolder + job->m_strXmlName);
    const size_t open = xml.find("<RTKPoints>") + std::strlen("<RTKPoints>");
    const size_t close = xml.find("    </RTKPoints>");
    std::vector<std::string> points;
    for (size_t at = xml.find("        <BasePoint", open); at < close;) {
        const size_t end = xml.find("</BasePoint>", at) + std::strlen("</BasePoint>\r\n");
        points.push_back(xml.substr(at, end - at));
        at = xml.find("        <BasePoint", end);
    }
    ASSERT_EQ(points.size(), size_t(n));
    std::string reversed = xml.substr(0, open) + "\r\n";
    for (auto it = points.rbegin(); it != points.rend(); ++it) reversed += *it;
    reversed += xml.substr(close);
    WriteFile(f.doc->m_strTempFolder + job->m_strXmlName, reversed);

    DocFixture g(SourceRes("AntenTip.txt"), false);
    ASSERT_TRUE(g.Open("buyuk.rw5", rw5));
    WriteFile(g.doc->m_strTempFolder + g.doc->m_jobs[0]->m_strXmlName, reversed);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(g.doc->ReadJobConfigXml(g.doc->m_jobs[0]));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("configuration of %d reference points in reverse order read in %.3f s\n", n, seconds);
    EXPECT_LT(seconds, 3.0);
    EXPECT_TRUE(g.doc->m_jobs[0]->m_bases[n - 1]->m_bProcessed);
    EXPECT_EQ(g.doc->m_jobs[0]->m_bases[n - 1]->m_strName, "SON");
}

namespace {

void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A ZIP archive with one deflated member whose header declares the given size, whatever the data hold.
std::string ForgedZip(const std::string& name, const std::string& data, uint32_t declaredSize) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string packed(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    packed.resize(z.total_out);
    deflateEnd(&z);
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
    auto header = [&](std::string& s, bool central) {
        Put32(s, central ? 0x02014b50 : 0x04034b50);
        if (central) Put16(s, 20);
        Put16(s, 20);
        Put16(s, 0);
        Put16(s, 8);
        Put16(s, 0);
        Put16(s, 0x21);
        Put32(s, crc);
        Put32(s, uint32_t(packed.size()));
        Put32(s, declaredSize);
        Put16(s, uint32_t(name.size()));
        Put16(s, 0);
        if (central) {
            Put16(s, 0);
            Put16(s, 0);
            Put16(s, 0);
            Put32(s, 0);
            Put32(s, 0);
        }
        s += name;
    };
    std::string zip;
    header(zip, false);
    zip += packed;
    const uint32_t cdOffset = uint32_t(zip.size());
    header(zip, true);
    const uint32_t cdSize = uint32_t(zip.size()) - cdOffset;
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 1);
    Put16(zip, 1);
    Put32(zip, cdSize);
    Put32(zip, cdOffset);
    Put16(zip, 0);
    return zip;
}

} // namespace

// A zip bomb is refused by its declared size before a byte is inflated; a member that inflates beyond
// its declared size stops there (and fails its CRC); memory stays bounded either way (the member goes to a file in pieces).
TEST(NoLostWork, ZipBombsAreRefusedBeforeAnythingIsTouched) {
    const std::string zeros(24u << 20, '\0');
    struct Case {
        const char* what;
        uint32_t declared;
        const char* fragment;
    };
    for (const Case& c : {Case{"declares 1 GiB", 1u << 30, "çok büyük"}, Case{"declares 4 KiB", 4096, "CRC"}}) {
        SCOPED_TRACE(c.what);
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
        const std::string path = WriteFile(f.work.File("bomba/bomba.vemira"), ForgedZip("vmracab", zeros, c.declared));
        EXPECT_LT(fs::file_size(path), 100000u);
        const auto before = Tree(f.work.Path());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(f.doc->OpenProject(path));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_NE(f.prompt.shown[0].text.find(c.fragment), std::string::npos) << f.prompt.shown[0].text;
        EXPECT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(Tree(f.work.Path()), before);

        const std::string out = f.work.File("out");
        std::string error;
        EXPECT_FALSE(ExtractSingleMemberZip(path, "vmracab", 1u << 20, out, error));
        EXPECT_FALSE(fs::exists(out));
    }
}

// Found by the save-and-reopen fuzzer: a set-up the import merged, and another set-up of the same name and
// grid values (another height) that the import kept apart, corrected and edited.
TEST(NoLostWork, ImportMergesAndTheirNamesakesComeBack) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(Fixture("nolostwork/merged-at-import-and-same-name.rw5")));
    CJobHeader* job = a.doc->m_jobs[0];
    ASSERT_EQ(job->m_bases.size(), 2u);
    ASSERT_EQ(job->m_bases[0]->m_rovers.size(), 2u);
    Correct(*a.doc, job->m_bases[0], "R1-D", 0.125, -0.0625, 0.25f);
    EditRover(job->m_bases[0]->m_rovers[0], "Y101", 2.5f);
    ASSERT_NE(a.doc->DeleteRover(job->m_bases[0]->m_nID, job->m_bases[0]->m_rovers[1]->m_nID), nullptr);
    auto b = SaveAndReopen(a);
    ExpectSameGrids(*a.doc, *b->doc);
}

namespace {

std::string Probe(const std::string& args) {
    std::string out;
    const std::string command = std::string("'") + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" +
                                SourceRes("AntenTip.txt") + "' " + args + " 2>&1";
    EXPECT_EQ(testsupport::RunCommand(command, out), 0) << out;
    return out;
}

// The FLAGS lines and the document printed after them: what the grids show, and the edit flags.
std::string ShownFrom(const std::string& out) {
    const size_t at = out.find("FLAGS ");
    return at == std::string::npos ? std::string() : out.substr(at);
}

// "E:N:h" of a BASE line of the probe, moved by the given differences.
std::string BaseGrid(const std::string& out, int id, double dE, double dN) {
    const std::string key = FormatC("BASE %d ", id);
    const size_t at = out.find(key);
    if (at == std::string::npos) return "0:0:0";
    std::istringstream line(out.substr(out.find('"', out.find('"', at) + 1) + 1));
    double e = 0, n = 0, h = 0;
    line >> e >> n >> h;
    return FormatC("%.4f:%.4f:%.4f", e + dE, n + dN, h);
}

} // namespace

// The probe shows each path: the edits made with its options, saved, and opened by a fresh probe, print
// the same points with the same flags.
TEST(NoLostWork, ProbeShowsTheSamePointsAfterAFreshOpen) {
    TempFolder t;
    const std::string undetermined =
        WriteFile(t.File("belirsiz.rw5"), Replace(ReadAll(kTwoBases), "--RTK Method: CMR+, UHF", "--RTK Method: CMR+"));
    const std::string radioPlain = Probe("'" + kTwoBases + "'");
    const std::string networkPlain = Probe("'" + kNetwork + "'");
    struct Case {
        const char* what;
        std::string args;
    };
    const std::vector<Case> cases = {
        {"merge after a correction",
         "'" + kTwoBases + "' --correct 5:" + BaseGrid(radioPlain, 1, 0, 0) + ":1.8:1:3 --process 5 --merge-bases 1 "
         "--rename-rover 2:YENI --delete-rover 3"},
        {"undetermined link", "'" + undetermined + "' --correct 5:" + BaseGrid(radioPlain, 5, 0.5, -0.25) +
                                  ":1.8:1:3 --process 5 --rename-rover 6:ALTI --delete-rover 4"},
        {"network job's own reference point",
         "'" + kNetwork + "' --correct 1:" + BaseGrid(networkPlain, 1, 1.25, 0.75) + ":0:0:3 --process 1 "
         "--rename-rover 2:IKI --delete-rover 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string project = t.File("probe.vemira");
        const std::string saved = Probe(c.args + " --save-project '" + project + "' --print-flags");
        ASSERT_NE(saved.find("SAVE-PROJECT ok"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("failed"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("NotFound"), std::string::npos) << saved;
        const std::string opened = Probe("--open-project '" + project + "' --print-flags");
        ASSERT_NE(opened.find("OPEN-PROJECT ok"), std::string::npos) << opened;
        EXPECT_EQ(opened.find("MESSAGE"), std::string::npos) << opened;
        EXPECT_FALSE(ShownFrom(saved).empty()) << saved;
        EXPECT_EQ(ShownFrom(opened), ShownFrom(saved));
    }
}
