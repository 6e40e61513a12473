// Project files: saving and reopening brings every job back with its corrections and edits; saving again
// writes the same configurations; failed saves keep the old file; hostile archives and containers are
// refused before the open jobs are touched and write nothing anywhere.
#include "CommandOutput.h"
#include "CFileTar.h"
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include "OutputTable.h"
#include "RecordLimits.h"
#include "TextCodec.h"
#include "ZipArchive.h"
#include "ZipBuilder.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <zip.h>

using namespace doctest;

namespace {

const std::string kTwoBases = Fixture("project/radio-two-bases.rw5");
const std::string kRadio = std::string(VEMIRA_TEST_FIXTURES) + "/shared/sample-radio.rw5";
const std::string kNetwork = std::string(VEMIRA_TEST_FIXTURES) + "/shared/sample-network.rw5";
const std::string kCloseQuestion = "Açık tüm işler kapatılacak!";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file and folder under root, with the bytes of the files.
std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> t;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), root).string();
        t[rel] = it->is_regular_file() ? "F" + ReadAll(it->path().string()) : std::string("D");
    }
    return t;
}

// A ZIP archive written with minizip, members in the order given.
void MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, bytes] : members) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        if (!bytes.empty()) ASSERT_EQ(zipWriteInFileInZip(zf, bytes.data(), unsigned(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

void PutInt32(std::string& bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

int32_t Int32At(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

struct Entry {
    std::string name, type;
    int32_t flag;
    std::string body;
    bool operator==(const Entry&) const = default;
};

// A container in the stored layout; count, offsets and sizes can be forced for hostile variants.
std::string Container(const std::vector<Entry>& entries, const std::string& title = "Vemira Geoveran Project File") {
    std::string bytes(516, '\0');
    std::memcpy(bytes.data(), title.data(), title.size());
    PutInt32(bytes, 512, int32_t(entries.size()));
    int32_t offset = int32_t(516 + 784 * entries.size());
    std::string bodies;
    for (const Entry& e : entries) {
        std::string rec(784, '\0');
        PutInt32(rec, 0, offset);
        PutInt32(rec, 4, int32_t(e.body.size()));
        std::memcpy(rec.data() + 8, e.name.data(), std::min<size_t>(e.name.size(), 255));
        std::memcpy(rec.data() + 524, e.type.data(), e.type.size());
        PutInt32(rec, 780, e.flag);
        bytes += rec;
        bodies += e.body;
        offset += int32_t(e.body.size());
    }
    return bytes + bodies;
}

// The entries of the container inside a project file.
std::vector<Entry> ProjectEntries(const std::string& projectPath) {
    std::string bytes, error;
    EXPECT_TRUE(ReadSingleMemberZip(projectPath, "vmracab", 1 << 30, bytes, error)) << error;
    std::vector<Entry> out;
    if (bytes.size() < 516) return out;
    EXPECT_EQ(std::string(bytes.c_str()), "Vemira Geoveran Project File");
    const int32_t n = Int32At(bytes, 512);
    for (int32_t i = 0; i < n; ++i) {
        const size_t rec = 516 + 784 * size_t(i);
        Entry e;
        e.name = bytes.c_str() + rec + 8;
        e.type = bytes.c_str() + rec + 524;
        e.flag = Int32At(bytes, rec + 780);
        e.body = bytes.substr(size_t(Int32At(bytes, rec)), size_t(Int32At(bytes, rec + 4)));
        out.push_back(e);
    }
    return out;
}

struct PointState {
    std::string name;
    double e, n, lat, lon, x, y, z;
    float h, antennaHeight;
    int measure, antennaId;
    bool processed, deleted;
};

PointState StateOf(const CGPSNokta& p) {
    return {p.m_strName, p.m_dEasting, p.m_dNorthing, p.m_dLat, p.m_dLon, p.m_dX, p.m_dY, p.m_dZ,
            p.m_fHeight, p.m_fAntennaHeight, p.m_nAntennaMeasure, p.m_anten.m_nID, p.m_bProcessed, p.m_bDeleted};
}

std::vector<std::vector<PointState>> DocState(const CVemiraGNSSDoc& doc) {
    std::vector<std::vector<PointState>> jobs;
    for (const CJobHeader* j : doc.m_jobs) {
        std::vector<PointState> s;
        for (const CGPSBaseNokta* b : j->m_bases) {
            s.push_back(StateOf(*b));
            for (const CGPSNokta* r : b->m_rovers) s.push_back(StateOf(*r));
        }
        jobs.push_back(s);
    }
    return jobs;
}

// Compares two documents point by point; returns the largest coordinate difference in metres.
double CompareDocs(const CVemiraGNSSDoc& a, const CVemiraGNSSDoc& b) {
    const auto sa = DocState(a), sb = DocState(b);
    EXPECT_EQ(sa.size(), sb.size());
    double worst = 0;
    for (size_t j = 0; j < std::min(sa.size(), sb.size()); ++j) {
        EXPECT_EQ(a.m_jobs[j]->m_datumZone, b.m_jobs[j]->m_datumZone);
        EXPECT_EQ(sa[j].size(), sb[j].size());
        for (size_t i = 0; i < std::min(sa[j].size(), sb[j].size()); ++i) {
            const PointState &p = sa[j][i], &q = sb[j][i];
            SCOPED_TRACE("job " + std::to_string(j) + " point " + std::to_string(i) + " " + p.name);
            EXPECT_EQ(p.name, q.name);
            EXPECT_EQ(p.antennaHeight, q.antennaHeight);
            EXPECT_EQ(p.measure, q.measure);
            EXPECT_EQ(p.antennaId, q.antennaId);
            EXPECT_EQ(p.processed, q.processed);
            EXPECT_EQ(p.deleted, q.deleted);
            for (double d : {p.e - q.e, p.n - q.n, double(p.h) - double(q.h), p.x - q.x, p.y - q.y, p.z - q.z,
                             (p.lat - q.lat) * 111000.0, (p.lon - q.lon) * 85000.0})
                worst = std::max(worst, std::fabs(d));
        }
    }
    return worst;
}

CGPSNokta* Rover(CJobHeader* job, size_t base, size_t rover) { return job->m_bases.at(base)->m_rovers.at(rover); }

// The user's work on the two sample jobs: corrections, renames, antenna heights, deletions, a zone change.
void EditJobs(CVemiraGNSSDoc& doc, bool zoneChangeFirst) {
    CJobHeader* radio = doc.m_jobs.at(0);
    CJobHeader* network = doc.m_jobs.at(1);
    auto changeZone = [&] {
        radio->m_targetDatumZone = *FindDatumZoneById(radio->m_datumZone.m_nID + 1);
        radio->m_bZoneChangePending = true;
        ASSERT_TRUE(doc.ApplyJobZoneChange(radio));
    };
    if (zoneChangeFirst) changeZone();
    CGPSBaseNokta* b1 = radio->m_bases[0];
    CGPSBaseNokta* b2 = radio->m_bases[1];
    ASSERT_EQ(doc.RecordBaseCorrection(b1->m_nID, "R1-DÜZ", b1->m_dOrigEasting + 1.234, b1->m_dOrigNorthing - 0.567,
                                       b1->m_fOrigHeight + 0.25f, 1.62f, 0, *doc.FindAntennaById(3)),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.RecordBaseCorrection(b2->m_nID, "R2", b2->m_dOrigEasting - 0.3, b2->m_dOrigNorthing + 0.2,
                                       b2->m_fOrigHeight - 0.1f, 1.55f, 1, *doc.FindAntennaById(1)),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.ProcessAllBases(radio->m_nID), 2);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(radio, 0, 1), "YENİ AD", Rover(radio, 0, 1)->m_fAntennaHeight));
    Rover(radio, 0, 1)->m_bModified = true;
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(radio, 0, 2), Rover(radio, 0, 2)->m_strName, 2.35f));
    Rover(radio, 0, 2)->m_bModified = true;
    ASSERT_NE(doc.DeleteRover(b2->m_nID, Rover(radio, 1, 0)->m_nID), nullptr);
    CGPSBaseNokta* cors = doc.FindBaseByName(network, "$CORS$");
    ASSERT_NE(cors, nullptr);
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(cors->m_rovers[1], "AĞAÇ-2", 1.85f));
    cors->m_rovers[1]->m_bModified = true;
    ASSERT_NE(doc.DeleteRover(cors->m_nID, cors->m_rovers[2]->m_nID), nullptr);
    if (!zoneChangeFirst) changeZone();
}

} // namespace

// The whole round: edit, save, open in a fresh document, compare, save again and compare the files.
TEST(ProjectFile, SaveOpenSaveKeepsEverything) {
    for (const bool zoneChangeFirst : {true, false}) {
        SCOPED_TRACE(zoneChangeFirst ? "zone change before the corrections" : "zone change after the corrections");
        DocFixture a;
        ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
        ASSERT_TRUE(a.doc->OnOpenDocument(kNetwork));
        EditJobs(*a.doc, zoneChangeFirst);
        if (HasFatalFailure()) return;
        const std::string first = a.work.File("first.vemira");
        ASSERT_TRUE(a.doc->SaveProject(first));
        EXPECT_TRUE(a.Messages().empty());

        DocFixture b;
        ASSERT_TRUE(b.doc->OnOpenDocument(kRadio));  // an open job that the project replaces
        ASSERT_TRUE(b.doc->OpenProject(first));
        EXPECT_EQ(b.doc->m_bLoadingProject, 0);
        ASSERT_EQ(b.prompt.shown.size(), 1u) << b.prompt.shown.back().text;
        EXPECT_EQ(b.prompt.shown[0].text, kCloseQuestion);
        ASSERT_EQ(b.doc->m_jobs.size(), 2u);
        EXPECT_EQ(b.doc->m_jobs[0]->m_strFileName, "radio-two-bases.rw5");
        EXPECT_EQ(b.doc->m_jobs[1]->m_strFileName, "sample-network.rw5");
        const double worst = CompareDocs(*a.doc, *b.doc);
        std::printf("largest difference after reopening (%s): %.3g m\n",
                    zoneChangeFirst ? "zone change first" : "zone change last", worst);
        // Every corrected or edited point is put back where it was shown, to the last digit.
        EXPECT_EQ(worst, 0.0);
        // The deleted rovers are in no list.
        EXPECT_EQ(b.doc->m_rovers.size(), a.doc->m_rovers.size());
        EXPECT_EQ(b.doc->m_rovers.size(), 6u);

        const std::string second = b.work.File("second.vemira");
        ASSERT_TRUE(b.doc->SaveProject(second));
        const std::vector<Entry> e1 = ProjectEntries(first), e2 = ProjectEntries(second);
        ASSERT_EQ(e1.size(), 4u);
        EXPECT_EQ(e1, e2);
        // The second save's container is the first's, byte for byte, though another document with another
        // working folder wrote it.
        std::string c1, c2, error;
        ASSERT_TRUE(ReadSingleMemberZip(first, "vmracab", size_t(1) << 30, c1, error)) << error;
        ASSERT_TRUE(ReadSingleMemberZip(second, "vmracab", size_t(1) << 30, c2, error)) << error;
        EXPECT_TRUE(c1 == c2) << "the containers differ";
        EXPECT_EQ(c1.find(a.doc->m_strTempFolder), std::string::npos) << "the saving machine's folder travels along";
        EXPECT_EQ(e1[0].name, "radio-two-bases.rw5");
        EXPECT_EQ(e1[0].type, "original file");
        EXPECT_EQ(e1[0].flag, 0);
        EXPECT_EQ(e1[0].body, ReadAll(kTwoBases));
        EXPECT_EQ(e1[1].name, "radio-two-bases.xml");
        EXPECT_EQ(e1[1].type, "config file");
        EXPECT_EQ(e1[1].flag, 1);
        EXPECT_EQ(e1[2].name, "sample-network.rw5");
        EXPECT_EQ(e1[3].name, "sample-network.xml");
        EXPECT_NE(e1[1].body.find("processed=\"1\""), std::string::npos);
        // The container and the configurations stay in the working folder.
        EXPECT_TRUE(fs::exists(b.doc->m_strTempFolder + "vmracab"));
        EXPECT_EQ(ReadAll(b.doc->m_strTempFolder + "radio-two-bases.xml"), e1[1].body);
    }
}

// A saved project that another tool zipped again opens with every job as it was saved: with ZIP64 sizes
// and offsets (as `zip -fz` writes), or behind an archive comment of 65,535 bytes, whether written here from
// the saved project's member or by Info-ZIP and Python's zipfile from one of the two sample jobs unedited;
// each also with bytes put before the archive (a program it was appended to, as other readers take it).
TEST(ProjectFile, ProjectsZippedAgainByOtherToolsOpenWithEveryJob) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
    ASSERT_TRUE(a.doc->OnOpenDocument(kNetwork));
    EditJobs(*a.doc, true);
    if (HasFatalFailure()) return;
    const std::string saved = a.work.File("saved.vemira");
    ASSERT_TRUE(a.doc->SaveProject(saved));
    std::string member, error;
    ASSERT_TRUE(ReadSingleMemberZip(saved, "vmracab", size_t(1) << 30, member, error)) << error;
    const std::vector<testsupport::PackedPart> parts = {testsupport::Deflated("vmracab", member)};
    testsupport::ZipForm zip64, comment;
    zip64.zip64 = true;
    comment.comment.assign(65535, 'k');

    DocFixture plain;
    ASSERT_TRUE(plain.doc->OnOpenDocument(kTwoBases));
    ASSERT_TRUE(plain.doc->OnOpenDocument(kNetwork));
    struct Case {
        const char* what;
        std::string path;
        const CVemiraGNSSDoc* saved;
    };
    const Case cases[] = {
        {"as saved", saved, a.doc.get()},
        {"zip64", WriteFile(a.work.File("zip64.vemira"), testsupport::BuildZip(parts, zip64).bytes), a.doc.get()},
        {"long comment", WriteFile(a.work.File("comment.vemira"), testsupport::BuildZip(parts, comment).bytes),
         a.doc.get()},
        {"zip64 by Info-ZIP", Fixture("project/rezipped-zip64.vemira"), plain.doc.get()},
        {"long comment by Python", Fixture("project/rezipped-long-comment.vemira"), plain.doc.get()},
    };
    for (const Case& c : cases) {
        for (const size_t front : {0, 1, 100}) {
            SCOPED_TRACE(std::string(c.what) + FormatC(", %zu bytes before the archive", front));
            DocFixture b;
            const std::string path =
                front ? WriteFile(b.work.File("front.vemira"), std::string(front, '\0') + ReadAll(c.path)) : c.path;
            const bool opened = b.doc->OpenProject(path);
            ASSERT_TRUE(b.prompt.shown.empty()) << b.prompt.shown.front().text;
            ASSERT_TRUE(opened);
            ASSERT_EQ(b.doc->m_jobs.size(), 2u);
            EXPECT_EQ(b.doc->m_jobs[0]->m_strFileName, "radio-two-bases.rw5");
            EXPECT_EQ(b.doc->m_jobs[1]->m_strFileName, "sample-network.rw5");
            EXPECT_EQ(CompareDocs(*c.saved, *b.doc), 0.0);
            EXPECT_EQ(b.doc->m_rovers.size(), c.saved->m_rovers.size());
        }
    }
}

// Each correction case of the reference-point grid comes back from a project with the heights and
// positions that processing gave.
TEST(ProjectFile, CorrectionCasesSurviveSaveAndReopen) {
    struct Case {
        const char* name;
        double dE, dN, dh;
        float antennaHeight;
        int measure, antennaId;
    };
    const Case cases[] = {
        {"coordinates only", 0.512, -0.237, 0, 1.5f, 0, 1},
        {"height only", 0, 0, 0.25, 1.5f, 0, 1},
        {"antenna height only", 0, 0, 0, 1.6f, 0, 1},
        {"antenna type only", 0, 0, 0, 1.5f, 0, 2},
        {"measure only", 0, 0, 0, 1.5f, 1, 1},
        {"everything at once", -1.25, 2.5, -0.125, 1.432f, 1, 2},
        {"antenna height by one millimetre", 0, 0, 0, 1.501f, 0, 1},
    };
    const std::string antennas = Fixture("kml/AntenTip.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocFixture a(antennas);
        ASSERT_TRUE(a.doc->OnOpenDocument(kRadio));
        CGPSBaseNokta* b = a.doc->m_jobs[0]->m_bases[0];
        ASSERT_EQ(a.doc->RecordBaseCorrection(b->m_nID, "B1X", b->m_dOrigEasting + c.dE, b->m_dOrigNorthing + c.dN,
                                              float(b->m_fOrigHeight + c.dh), c.antennaHeight, c.measure,
                                              *a.doc->FindAntennaById(c.antennaId)),
                  CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
        ASSERT_EQ(a.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
        const std::string path = a.work.File("c.vemira");
        ASSERT_TRUE(a.doc->SaveProject(path));

        DocFixture r(antennas);
        ASSERT_TRUE(r.doc->OpenProject(path));
        EXPECT_LT(CompareDocs(*a.doc, *r.doc), 1e-6);
        const CGPSBaseNokta* rb = r.doc->m_jobs.at(0)->m_bases.at(0);
        EXPECT_TRUE(rb->m_bProcessed);
        EXPECT_FALSE(rb->m_bModified);
        for (size_t i = 0; i < b->m_rovers.size(); ++i)
            EXPECT_EQ(rb->m_rovers[i]->m_fHeight, b->m_rovers[i]->m_fHeight) << i;
    }
}

TEST(ProjectFile, ArchiveHoldsOneDeflatedMember) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    const std::string path = f.work.File("z.vemira");
    ASSERT_TRUE(f.doc->SaveProject(path));
    std::string out;
    if (testsupport::RunCommand("zipinfo " + path + " 2>&1", out) != 0 && out.find("not found") != std::string::npos)
        GTEST_SKIP() << "zipinfo is not installed";
    EXPECT_NE(out.find("number of entries: 1"), std::string::npos) << out;
    EXPECT_NE(out.find("defN"), std::string::npos) << out;
    EXPECT_NE(out.find(" vmracab\n"), std::string::npos) << out;
    // Two jobs: four entries, job file then configuration, in job order.
    ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
    ASSERT_TRUE(f.doc->SaveProject(path));
    std::vector<std::string> names;
    for (const Entry& e : ProjectEntries(path)) names.push_back(e.name + ":" + std::to_string(e.flag));
    EXPECT_EQ(names, (std::vector<std::string>{"radio-two-bases.rw5:0", "radio-two-bases.xml:1",
                                               "sample-network.rw5:0", "sample-network.xml:1"}));
}

TEST(ProjectFile, JobFileWithSeveralDotsGetsItsConfigurationName) {
    DocFixture f;
    ASSERT_TRUE(f.Open("a.b.rw5", ReadAll(kTwoBases)));
    const std::string path = f.work.File("d.vemira");
    ASSERT_TRUE(f.doc->SaveProject(path));
    const auto entries = ProjectEntries(path);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "a.b.xml");
}

// A failed save says so and leaves the file that was there; no temporary file is left behind.
TEST(ProjectFile, FailedSaveKeepsTheOldFile) {
    DocFixture f;
    const std::string path = f.work.File("keep.vemira");
    EXPECT_FALSE(f.doc->SaveProject(path));  // no job: nothing at all
    EXPECT_TRUE(f.prompt.shown.empty());
    EXPECT_FALSE(fs::exists(path));

    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    WriteFile(path, "eski proje");
    ASSERT_TRUE(fs::remove(f.doc->m_strTempFolder + "radio-two-bases.rw5"));
    EXPECT_FALSE(f.doc->SaveProject(path));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_NE(f.prompt.shown[0].text.find(path), std::string::npos);
    EXPECT_NE(f.prompt.shown[0].text.find("radio-two-bases.rw5"), std::string::npos);
    EXPECT_EQ(ReadAll(path), "eski proje");

    EXPECT_FALSE(f.doc->SaveProject(f.work.File("no/such/folder/p.vemira")));
    EXPECT_EQ(f.prompt.shown.size(), 2u);
    ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
    fs::create_directories(f.work.File("adir.vemira"));
    EXPECT_FALSE(f.doc->SaveProject(f.work.File("adir.vemira")));  // the first job's copy is still missing
    for (const auto& e : fs::directory_iterator(f.work.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A job file that bears the container's own name goes into the project under another name (the user is
// told); its working copy stays whole.
TEST(ProjectFile, JobFileNamedLikeTheContainerIsSavedUnderAnotherName) {
    DocFixture f;
    const std::string rw5 = ReadAll(kTwoBases);
    ASSERT_TRUE(f.Open("vmracab", rw5));
    ASSERT_EQ(f.doc->m_jobs[0]->m_strFileName, "vmracab");
    const std::string path = f.work.File("c.vemira");
    WriteFile(path, "eski proje");
    EXPECT_TRUE(f.doc->SaveProject(path));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_NE(f.prompt.shown[0].text.find("vmracab"), std::string::npos);
    const std::string used = f.doc->m_jobs[0]->m_strFileName;
    EXPECT_NE(used, "vmracab");
    EXPECT_NE(f.prompt.shown[0].text.find(used), std::string::npos);
    EXPECT_EQ(ReadAll(f.doc->m_strTempFolder + used), rw5);
    const std::vector<Entry> entries = ProjectEntries(path);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, used);
    EXPECT_EQ(entries[0].body, rw5);
}

TEST(ProjectFile, ATargetThatCannotBeReplacedIsReported) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    const std::string dir = f.work.File("adir.vemira");
    fs::create_directories(dir);
    WriteFile(dir + "/inside", "x");
    EXPECT_FALSE(f.doc->SaveProject(dir));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(ReadAll(dir + "/inside"), "x");
    for (const auto& e : fs::directory_iterator(f.work.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Answering No keeps the open jobs and the working folder; nothing is opened.
TEST(ProjectFile, KeepingTheOpenJobsOpensNothing) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kNetwork));
    const std::string path = a.work.File("p.vemira");
    ASSERT_TRUE(a.doc->SaveProject(path));

    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    const CJobHeader* job = f.doc->m_jobs[0];
    const auto folder = Tree(f.doc->m_strTempFolder);
    f.prompt.QueueAnswer(PromptAnswer::No);
    EXPECT_FALSE(f.doc->OpenProject(path));
    EXPECT_EQ(f.prompt.QuestionCount(), 1);
    EXPECT_EQ(f.prompt.shown.size(), 1u);
    ASSERT_EQ(f.doc->m_jobs.size(), 1u);
    EXPECT_EQ(f.doc->m_jobs[0], job);
    EXPECT_EQ(Tree(f.doc->m_strTempFolder), folder);
    EXPECT_EQ(f.doc->m_bLoadingProject, 0);
}

// After a project was opened, a job file opened on its own is copied and gets no configuration.
TEST(ProjectFile, LaterImportIsAnOrdinaryImport) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
    Rover(a.doc->m_jobs[0], 0, 0)->m_bDeleted = true;
    const std::string path = a.work.File("p.vemira");
    ASSERT_TRUE(a.doc->SaveProject(path));

    DocFixture f;
    ASSERT_TRUE(f.doc->OpenProject(path));
    EXPECT_TRUE(Rover(f.doc->m_jobs[0], 0, 0)->m_bDeleted);
    ASSERT_TRUE(f.doc->OnOpenDocument(kTwoBases));
    ASSERT_EQ(f.doc->m_jobs.size(), 2u);
    EXPECT_FALSE(Rover(f.doc->m_jobs[1], 0, 0)->m_bDeleted);
    EXPECT_TRUE(fs::exists(f.doc->m_strTempFolder + f.doc->m_jobs[1]->m_strFileName));
    EXPECT_NE(f.doc->m_jobs[1]->m_strFileName, f.doc->m_jobs[0]->m_strFileName);
    EXPECT_TRUE(f.prompt.shown.empty());
}

// Hostile and damaged project files: refused with a message before the open jobs are touched; the disk
// stays exactly as it was (the working folder and everything around it), and nothing appears outside.
TEST(ProjectFile, HostileProjectFilesAreRefused) {
    const std::string rw5 = ReadAll(kTwoBases);
    const std::string good = Container({{"j.rw5", "original file", 0, rw5}, {"j.xml", "config file", 1, "<Root/>"}});
    const std::string evil = "vemira-evil-" + std::to_string(::getpid());
    const std::string deep = "../../../../../../../../../../tmp/" + evil;

    std::string hugeCount = good;
    PutInt32(hugeCount, 512, 0x7FFFFFF0);
    std::string truncated = good.substr(0, good.size() - 10);
    std::string bigSize = good;
    PutInt32(bigSize, 516 + 4, 0x7FFFFFF0);
    // Many records sharing one body: a small file that would unpack to many copies.
    std::vector<Entry> many;
    for (int i = 0; i < 40; ++i) many.push_back({FormatC("k%d.rw5", i), "original file", 0, i == 0 ? rw5 : ""});
    std::string overlapping = Container(many);
    for (int i = 1; i < 40; ++i) {
        PutInt32(overlapping, 516 + 784 * size_t(i), Int32At(overlapping, 516));
        PutInt32(overlapping, 516 + 784 * size_t(i) + 4, int32_t(rw5.size()));
    }
    std::string halfOverlap = Container({{"a.rw5", "original file", 0, rw5}, {"b.rw5", "original file", 0, rw5}});
    PutInt32(halfOverlap, 516 + 784, Int32At(halfOverlap, 516) + 10);
    // 200 Turkish letters: 200 bytes in the container, 400 on disk, more than a file name can hold.
    std::string longName;
    for (int i = 0; i < 200; ++i) longName += "\xFE";  // "ş" in code page 1254

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> members;  // empty: the file is not a ZIP at all
        std::string raw;
    };
    const std::vector<Case> cases = {
        {"not an archive", {}, "PK but not really a zip file"},
        {"empty file", {}, ""},
        {"no member", {{}}, ""},
        {"parent member only", {{"../x", good}}, ""},
        {"deep member only", {{deep, good}}, ""},
        {"container and parent member", {{"vmracab", good}, {"../x", "kötü"}}, ""},
        {"container and absolute member", {{"vmracab", good}, {"/tmp/" + evil, "kötü"}}, ""},
        {"container and harmless extra member", {{"vmracab", good}, {"benioku.txt", "x"}}, ""},
        {"container in a folder", {{"alt/vmracab", good}}, ""},
        {"container with parent prefix", {{"../vmracab", good}}, ""},
        {"entry named ..", {{"vmracab", Container({{"..", "original file", 0, rw5}})}}, ""},
        {"entry with a path", {{"vmracab", Container({{"../x.rw5", "original file", 0, rw5}})}}, ""},
        {"entry deep path", {{"vmracab", Container({{deep, "original file", 0, rw5}})}}, ""},
        {"entry absolute", {{"vmracab", Container({{"/tmp/" + evil, "original file", 0, rw5}})}}, ""},
        {"entry named like the container", {{"vmracab", Container({{"vmracab", "original file", 0, rw5}})}}, ""},
        {"huge count", {{"vmracab", hugeCount}}, ""},
        {"truncated body", {{"vmracab", truncated}}, ""},
        {"size beyond the end", {{"vmracab", bigSize}}, ""},
        {"short container", {{"vmracab", good.substr(0, 300)}}, ""},
        {"another title", {{"vmracab", Container({{"j.rw5", "original file", 0, rw5}}, "Baska Bir Dosya")}}, ""},
        {"records sharing one body", {{"vmracab", overlapping}}, ""},
        {"bodies overlapping in part", {{"vmracab", halfOverlap}}, ""},
        {"name no folder can hold", {{"vmracab", Container({{"j.rw5", "original file", 0, rw5},
                                                           {longName, "config file", 1, "<Root/>"}})}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
        const CJobHeader* job = f.doc->m_jobs[0];
        const size_t rovers = f.doc->m_rovers.size();
        const std::string path = f.work.File("archives/hostile.vemira");
        fs::create_directories(f.work.File("archives"));
        if (c.members.empty())
            WriteFile(path, c.raw);
        else if (c.members.size() == 1 && c.members[0].first.empty())
            MakeZip(path, {});
        else
            MakeZip(path, c.members);
        const auto before = Tree(f.work.Path());

        EXPECT_FALSE(f.doc->OpenProject(path));
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.QuestionCount(), 0);  // refused before the close question
        EXPECT_NE(f.prompt.shown[0].text.find(path), std::string::npos) << f.prompt.shown[0].text;
        ASSERT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(f.doc->m_jobs[0], job);
        EXPECT_EQ(f.doc->m_rovers.size(), rovers);
        EXPECT_EQ(f.doc->m_bLoadingProject, 0);
        EXPECT_EQ(Tree(f.work.Path()), before);
        EXPECT_FALSE(fs::exists("/tmp/" + evil));
        EXPECT_FALSE(fs::exists(fs::path(f.work.Path()).parent_path() / "x"));
        EXPECT_FALSE(fs::exists(fs::path(f.work.Path()).parent_path() / "x.rw5"));
    }

    // The same container in a well-formed archive opens (the fixtures above differ only in their damage).
    DocFixture f;
    const std::string path = f.work.File("fine.vemira");
    MakeZip(path, {{"vmracab", Container({{"j.rw5", "original file", 0, rw5}, {"j.xml", "config file", 1,
                                          "<Root><Job olcuTip=\"0\" nDatumID=\"3\"/><RTKPoints/></Root>"}})}});
    EXPECT_TRUE(f.doc->OpenProject(path));
    EXPECT_EQ(f.doc->m_jobs.size(), 1u);
}

// A project whose configuration does not fit its job opens the job as imported, after one message.
TEST(ProjectFile, ConfigurationThatDoesNotFitIsReported) {
    const std::string rw5 = ReadAll(kTwoBases);
    const std::string xml = "<Root><Job olcuTip=\"0\" nDatumID=\"3\"/><RTKPoints>"
                            "<BasePoint firstname=\"YOK\" lastname=\"YOK\" processed=\"0\"><firstsagadeger>1"
                            "</firstsagadeger><firstyukarideger>2</firstyukarideger><sagadeger>1</sagadeger>"
                            "<yukarideger>2</yukarideger><elipsh>0</elipsh><antenH>0</antenH><antenDurus>0"
                            "</antenDurus><antenTipID>1</antenTipID><RoverPoints/></BasePoint></RTKPoints></Root>";
    DocFixture f;
    const std::string path = f.work.File("p.vemira");
    MakeZip(path, {{"vmracab", Container({{"j.rw5", "original file", 0, rw5}, {"j.xml", "config file", 1, xml}})}});
    EXPECT_TRUE(f.doc->OpenProject(path));
    ASSERT_EQ(f.doc->m_jobs.size(), 1u);
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_NE(f.prompt.shown[0].text.find("j.xml"), std::string::npos);
    EXPECT_EQ(f.doc->m_bLoadingProject, 0);
    EXPECT_EQ(f.doc->m_rovers.size(), 5u);
}

// The document probe saves and opens projects in the order given and prints the document after an open.
TEST(ProjectFile, ProbeSavesAndOpensProjects) {
    TempFolder t;
    const std::string project = t.File("probe.vemira");
    const std::string command = std::string("'") + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" + SourceRes("AntenTip.txt") +
                                "' '" + kTwoBases + "' --save-project '" + project + "' --open-project '" + project +
                                "' 2>&1";
    std::string out;
    EXPECT_EQ(testsupport::RunCommand(command, out), 0) << out;
    const size_t saved = out.find("SAVE-PROJECT ok \"" + project + "\"\n");
    const size_t question = out.find("MESSAGE \"" + kCloseQuestion + "\"\n");
    const size_t opened = out.find("OPEN-PROJECT ok \"" + project + "\"\nJOB 2 \"PROJE01\" 0 3");
    EXPECT_NE(saved, std::string::npos) << out;
    EXPECT_NE(opened, std::string::npos) << out;
    EXPECT_LT(saved, question);
    EXPECT_LT(question, opened);
    EXPECT_TRUE(fs::exists(project));
}

// A project file in the stored format (folder field as a Windows installation wrote it) opens with its
// corrections and edits, and saving it again writes the same job file and configuration bytes.
TEST(ProjectFile, StoredFormatFileOpensAndSavesTheSame) {
    const std::string stored = Fixture("project/stored-format.vemira");
    DocFixture fresh;
    ASSERT_TRUE(fresh.doc->OnOpenDocument(kTwoBases));
    CJobHeader* imported = fresh.doc->m_jobs[0];

    DocFixture f;
    ASSERT_TRUE(f.doc->OpenProject(stored));
    EXPECT_TRUE(f.prompt.shown.empty()) << f.prompt.shown[0].text;
    ASSERT_EQ(f.doc->m_jobs.size(), 1u);
    CJobHeader* job = f.doc->m_jobs[0];
    const CGPSBaseNokta* b1 = job->m_bases[0];
    EXPECT_EQ(b1->m_strName, "BASE1-KONTROL");
    EXPECT_TRUE(b1->m_bProcessed);
    EXPECT_EQ(b1->m_dEasting, 474363.5);
    EXPECT_EQ(b1->m_dNorthing, 4417106.25);
    const double dE = 474363.5 - imported->m_bases[0]->m_dEasting;
    EXPECT_NEAR(Rover(job, 0, 0)->m_dEasting, Rover(imported, 0, 0)->m_dEasting + dE, 1e-6);
    EXPECT_EQ(Rover(job, 0, 1)->m_strName, "ÇEŞME");
    EXPECT_FLOAT_EQ(Rover(job, 0, 1)->m_fAntennaHeight, 2.5f);
    EXPECT_NEAR(Rover(job, 0, 1)->m_fHeight - Rover(imported, 0, 1)->m_fHeight,
                (956.5 - double(imported->m_bases[0]->m_fOrigHeight)) - 0.5, 1e-4);
    EXPECT_TRUE(Rover(job, 0, 2)->m_bDeleted);
    EXPECT_FALSE(job->m_bases[1]->m_bProcessed);
    EXPECT_EQ(Rover(job, 1, 1)->m_strName, "KÖŞE");
    EXPECT_EQ(f.doc->m_rovers.size(), 4u);

    const std::string again = f.work.File("again.vemira");
    ASSERT_TRUE(f.doc->SaveProject(again));
    std::string bytes, error;
    ASSERT_TRUE(ReadSingleMemberZip(stored, "vmracab", 1 << 20, bytes, error)) << error;
    const std::string path = f.work.File("stored-vmracab");
    WriteFile(path, bytes);
    std::vector<TarEntry> entries;
    ASSERT_TRUE(CFileTar::ReadDirectory(path, entries, error)) << error;
    const std::vector<Entry> written = ProjectEntries(again);
    ASSERT_EQ(written.size(), entries.size());
    // The save adds where each corrected or edited point is shown, which the stored format did not hold;
    // everything else is the same bytes.
    const std::regex shownPosition(" (sagadeger|yukarideger|elipsh|enlem|boylam|X|Y|Z|ilkelipsh)=\"[^\"]*\"");
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(written[i].name, entries[i].Name());
        EXPECT_EQ(written[i].type, entries[i].Type());
        EXPECT_EQ(written[i].flag, entries[i].m_nFlag);
        EXPECT_EQ(std::regex_replace(written[i].body, shownPosition, ""),
                  bytes.substr(size_t(entries[i].m_nDataOffset), size_t(entries[i].m_nSize)))
            << written[i].name;
    }
    // From then on a save gives back what it was opened from.
    DocFixture g;
    ASSERT_TRUE(g.doc->OpenProject(again));
    const std::string third = g.work.File("third.vemira");
    ASSERT_TRUE(g.doc->SaveProject(third));
    EXPECT_EQ(ProjectEntries(third), written);
}

namespace {

// Every text the output page shows, in each of its four formats, with the list put into the system given
// (as the output panel does it), one line per row.
std::string OutputPageTexts(CVemiraGNSSDoc& doc, int zoneId) {
    std::string all;
    for (int format = 0; format < 4; ++format) {
        EXPECT_TRUE(doc.ApplyOutputDatumZone(doc.m_jobs.front()->m_datumZone, zoneId - 1, format));
        const PointTable table = OutputPageTable(doc.m_outputPoints, format);
        for (const auto& row : table.rows) {
            for (const std::string& cell : row) all += cell + "\t";
            all += "\n";
        }
    }
    return all;
}

} // namespace

// A project reopened after the job moved to a 6-degree zone and the output list went into ED-50 shows
// every value again, byte for byte down to the last printed digit. The reference point's height (between
// 1000 and 1024 m, where 8 significant digits are coarser than a float) is stored so that it comes back
// exactly; 8 digits moved the rovers' heights and Z by a float step and turned printed millimetres. A
// correction processed before the zone change comes back where it was shown, not re-applied in the new
// zone's grid (a few tenths of a millimetre away, enough to turn printed millimetres as well).
TEST(ProjectFile, ReopenShowsEveryOutputTextAgain) {
    constexpr int kItrf6Zone33 = 14, kEd50Zone6_33 = 25;
    const std::string rw5 = Fixture("project/heights-near-1000m.rw5");
    struct Case {
        const char* what;
        bool zoneFirst;        // the zone change before the correction
        float antennaHeight;   // of the corrected reference point
    };
    for (const Case& c : {Case{"zone change, then the correction", true, 1.5f},
                          Case{"zone change, then a correction with a new antenna height", true, 1.6183f},
                          Case{"correction, then the zone change", false, 1.5f}}) {
        SCOPED_TRACE(c.what);
        DocFixture a;
        ASSERT_TRUE(a.doc->OnOpenDocument(rw5));
        CJobHeader* job = a.doc->m_jobs[0];
        auto changeZone = [&] {
            job->m_targetDatumZone = *FindDatumZoneById(kItrf6Zone33);
            job->m_bZoneChangePending = true;
            ASSERT_TRUE(a.doc->ApplyJobZoneChange(job));
        };
        if (c.zoneFirst) changeZone();
        // The surveyor moves the reference point in the grid; its height stays as measured.
        CGPSBaseNokta* b = job->m_bases[0];
        ASSERT_EQ(a.doc->RecordBaseCorrection(b->m_nID, b->m_strName, b->m_dEasting + 0.412, b->m_dNorthing - 0.187,
                                              b->m_fHeight, c.antennaHeight, b->m_nAntennaMeasure, b->m_anten),
                  CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
        ASSERT_EQ(a.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
        if (!c.zoneFirst) changeZone();
        const std::string own = OutputPageTexts(*a.doc, kItrf6Zone33);
        const std::string ed50 = OutputPageTexts(*a.doc, kEd50Zone6_33);
        const std::string path = a.work.File("yuksek.vemira");
        ASSERT_TRUE(a.doc->SaveProject(path));

        DocFixture r;
        ASSERT_TRUE(r.doc->OpenProject(path));
        EXPECT_TRUE(r.prompt.shown.empty()) << r.prompt.shown[0].text;
        ASSERT_EQ(r.doc->m_jobs.size(), 1u);
        EXPECT_EQ(r.doc->m_jobs[0]->m_datumZone.m_nID, kItrf6Zone33);
        EXPECT_EQ(r.doc->m_jobs[0]->m_bases[0]->m_fHeight, b->m_fHeight);
        EXPECT_EQ(OutputPageTexts(*r.doc, kItrf6Zone33), own);
        EXPECT_EQ(OutputPageTexts(*r.doc, kEd50Zone6_33), ed50);
    }
}

// Renames the first rover of the job's second reference point and gives it another antenna height, saves
// the project and hands over its two entries (the job file and its configuration).
void SaveWithAnEditedRover(DocFixture& a, std::vector<Entry>& entries) {
    CJobHeader* job = a.doc->m_jobs[0];
    ASSERT_TRUE(CVemiraGNSSDoc::ApplyRoverEdit(Rover(job, 1, 0), "DİREK", 1.8f));
    Rover(job, 1, 0)->m_bModified = true;
    const std::string saved = a.work.File("iyi.vemira");
    ASSERT_TRUE(a.doc->SaveProject(saved));
    entries = ProjectEntries(saved);
    ASSERT_EQ(entries.size(), 2u);
}

// A project whose configuration holds a damaged number is refused before the close question: the message
// names the project, the job, the point, the field and the text found; the open job stays and nothing on
// disk changes. The same project with the number mended opens.
TEST(ProjectFile, DamagedNumberRefusesTheProjectBeforeAnyJobCloses) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
    CJobHeader* job = a.doc->m_jobs[0];
    CGPSBaseNokta* b = job->m_bases[0];
    ASSERT_EQ(a.doc->RecordBaseCorrection(b->m_nID, "B1", b->m_dOrigEasting + 0.25, b->m_dOrigNorthing - 0.5,
                                          b->m_fOrigHeight, 1.75f, 0, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(a.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    std::vector<Entry> entries;
    ASSERT_NO_FATAL_FAILURE(SaveWithAnEditedRover(a, entries));
    const std::string good = entries[1].body;

    struct Case {
        const char* element;
        const char* field;
        bool child;
        std::string value;
        const char* point;
    };
    const std::vector<Case> cases = {
        {"BasePoint", "sagadeger", true, "48032l.534", "\"BASE1\""},
        {"BasePoint", "yukarideger", true, "inf", "\"BASE1\""},
        {"BasePoint", "elipsh", true, "949,125", "\"BASE1\""},
        {"BasePoint", "antenH", true, "", "\"BASE1\""},
        {"BasePoint", "firstsagadeger", true, "4743l6", "\"BASE1\""},
        {"RoverPoint", "antenH", false, "1,8", "\"1001\""},
        {"Job", "nDatumID", false, "3x", "işin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = \"" + c.value + "\"");
        const std::string xml = ConfigWithValue(good, c.element, c.field, c.child, c.value);
        ASSERT_FALSE(xml.empty());
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
        const CJobHeader* open = f.doc->m_jobs[0];
        const size_t rovers = f.doc->m_rovers.size();
        const std::string path = f.work.File("bozuk.vemira");
        MakeZip(path, {{"vmracab", Container({entries[0], {entries[1].name, entries[1].type, 1, xml}})}});
        const auto before = Tree(f.work.Path());

        EXPECT_FALSE(f.doc->OpenProject(path));
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.QuestionCount(), 0);
        const std::string& m = f.prompt.shown[0].text;
        if (&c == &cases.front()) std::printf("the user reads:\n%s\n", m.c_str());
        for (const std::string& part : {path, std::string("radio-two-bases.rw5"), std::string(c.point),
                                        "(" + std::string(c.field) + ")",
                                        c.value.empty() ? std::string("boş") : "\"" + c.value + "\""})
            EXPECT_NE(m.find(part), std::string::npos) << part << " in\n" << m;
        ASSERT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(f.doc->m_jobs[0], open);
        EXPECT_EQ(f.doc->m_rovers.size(), rovers);
        EXPECT_EQ(f.doc->m_bLoadingProject, 0);
        EXPECT_EQ(Tree(f.work.Path()), before);
    }

    // Mended, it opens with the corrections and edits.
    DocFixture f;
    const std::string path = f.work.File("onarilmis.vemira");
    MakeZip(path, {{"vmracab", Container({entries[0], entries[1]})}});
    ASSERT_TRUE(f.doc->OpenProject(path));
    EXPECT_TRUE(f.prompt.shown.empty());
    EXPECT_LT(CompareDocs(*a.doc, *f.doc), 1e-6);
}

// A point name longer than the program ever writes (199 characters, as the document would hold it) refuses
// the project before the close question, with the line and whose name it is; the open job stays. Such a
// project (every unedited rover renamed to 2,048 '"' in single quotes) used to open and then never save. A
// name of 199 characters at its costliest, or of 199 Turkish letters in a UTF-8 file, opens and saves again.
TEST(ProjectFile, ANameLongerThanTheSaveWritesRefusesTheProjectBeforeAnyJobCloses) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
    std::vector<Entry> entries;
    ASSERT_NO_FATAL_FAILURE(SaveWithAnEditedRover(a, entries));
    const std::string good = entries[1].body, utf8 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const std::string edited = "lastname=\"D\xDDREK\"";  // "DİREK" in code page 1254
    ASSERT_NE(good.find(edited), std::string::npos) << good;
    const std::string editedFirst = Rover(a.doc->m_jobs[0], 1, 0)->m_strOrigName;
    auto with = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    auto last = [](const DocFixture& d) { return d.prompt.shown.empty() ? std::string() : d.prompt.shown.back().text; };
    auto lineOf = [](const std::string& text, const std::string& marker) {
        const size_t at = text.find(marker);
        EXPECT_NE(at, std::string::npos) << marker;
        return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(std::min(at, text.size())), '\n'));
    };
    const std::string repro = std::regex_replace(
        good,
        std::regex("<RoverPoint firstname=\"([^\"]*)\" lastname=\"[^\"]*\" antenH=\"([^\"]*)\" deleted=\"0\" "
                   "modified=\"0\"/>"),
        "<RoverPoint firstname=\"$1\" lastname='" + std::string(2048, '"') +
            "' antenH=\"$2\" deleted=\"0\" modified=\"1\"/>");
    const std::string longFirst = ConfigWithValue(good, "BasePoint", "firstname", false, std::string(200, 'B'));
    const std::string longUtf8 =
        with(utf8 + DecodeCp1254(good), "lastname=\"DİREK\"", "lastname=\"" + Repeat("ş", 200) + "\"");

    struct Case {
        const char* what;
        std::string xml;
        int line;          // of the refusal; 0 when the project opens
        std::string text;  // the refusal, or the edited rover's name once opened
    };
    const std::vector<Case> cases = {
        {"every unedited rover named 2,048 '\"' in single quotes", repro, lineOf(repro, "lastname='\""),
         "\"1001\" gezici noktasının adı (lastname) 199 karakterden uzun"},
        {"a reference point first named with 200 letters", longFirst, lineOf(longFirst, "<BasePoint"),
         "\"" + std::string(40, 'B') + "…\" referans noktasının ilk adı (firstname) 199 karakterden uzun"},
        {"200 Turkish letters in a UTF-8 file", longUtf8, lineOf(longUtf8, "lastname=\"ş"),
         "\"" + editedFirst + "\" gezici noktasının adı (lastname) 199 karakterden uzun"},
        {"199 '\"' as the writer writes them", with(good, edited, "lastname=\"" + Repeat("&quot;", 199) + "\""), 0,
         std::string(199, '"')},
        {"199 '\"' in single quotes", with(good, edited, "lastname='" + std::string(199, '"') + "'"), 0,
         std::string(199, '"')},
        {"199 Turkish letters in a UTF-8 file",
         with(utf8 + DecodeCp1254(good), "lastname=\"DİREK\"", "lastname=\"" + Repeat("ş", 199) + "\""), 0,
         Repeat("ş", 199)},
        {"199 Turkish letters in code page 1254", with(good, edited, "lastname=\"" + std::string(199, '\xFE') + "\""),
         0, Repeat("ş", 199)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.xml.empty());
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
        const CJobHeader* open = f.doc->m_jobs[0];
        const size_t rovers = f.doc->m_rovers.size();
        const std::string path = f.work.File("ad.vemira");
        MakeZip(path, {{"vmracab", Container({entries[0], {entries[1].name, entries[1].type, 1, c.xml}})}});
        if (c.line) {
            EXPECT_FALSE(f.doc->OpenProject(path));
            EXPECT_EQ(f.prompt.QuestionCount(), 0);
            ASSERT_EQ(f.prompt.shown.size(), 1u);
            const std::string& m = f.prompt.shown[0].text;
            if (&c == &cases.front()) std::printf("the user reads:\n%s\n", m.c_str());
            const std::string said = FormatC(
                "radio-two-bases.rw5 işinin yapılandırması (radio-two-bases.xml, satır %d) bozuk: %s.", c.line,
                c.text.c_str());
            EXPECT_NE(m.find(said), std::string::npos) << said << " in\n" << m;
            ASSERT_EQ(f.doc->m_jobs.size(), 1u);
            EXPECT_EQ(f.doc->m_jobs[0], open);
            EXPECT_EQ(f.doc->m_rovers.size(), rovers);
            continue;
        }
        ASSERT_TRUE(f.doc->OpenProject(path)) << last(f);
        EXPECT_EQ(f.Messages(), std::vector<std::string>{kCloseQuestion}) << last(f);
        ASSERT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(Rover(f.doc->m_jobs[0], 1, 0)->m_strName, c.text);
        const std::string again = f.work.File("yine.vemira");
        ASSERT_TRUE(f.doc->SaveProject(again)) << last(f);
        DocFixture g;
        ASSERT_TRUE(g.doc->OpenProject(again)) << last(g);
        EXPECT_EQ(Rover(g.doc->m_jobs[0], 1, 0)->m_strName, c.text);
    }
}

// Jobs reopened from a project without edits come back with the rows of the session, which are also the
// rows a rebuild makes: a repeated set-up the import merged keeps its rovers where the file has them, after
// the other set-up's, in both lists.
TEST(ProjectFile, UneditedJobsComeBackWithTheRowsARebuildMakes) {
    const std::string mark = "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,--\n";
    const std::string other = "BP,PNB2,LA39.541585586869,LN32.430094714567,EL958.8313,AG1.500,--\n";
    DocFixture a;
    ASSERT_TRUE(a.Open("tekrar.rw5", Header() + "--RTK Method: CMR+, UHF\n" + mark +
                                         "GPS,PN1,LA39.5317,LN32.4202,EL960.1,--A\n" + other +
                                         "GPS,PN2,LA39.5417,LN32.4302,EL960.2,--B\n" + mark +
                                         "GPS,PN3,LA39.5318,LN32.4203,EL960.3,--C\n"));
    ASSERT_TRUE(a.Open("duz.rw5", Header() + "--RTK Method: CMR+, UHF\n" + other +
                                      "GPS,PN4,LA39.5418,LN32.4303,EL960.4,--D\n"
                                      "GPS,PN5,LA39.5419,LN32.4304,EL960.5,--E\n"));
    ASSERT_EQ(a.doc->m_jobs[0]->m_bases.size(), 2u);
    const std::string path = a.work.File("tekrar.vemira");
    ASSERT_TRUE(a.doc->SaveProject(path));

    DocFixture r;
    ASSERT_TRUE(r.doc->OpenProject(path));
    EXPECT_TRUE(r.prompt.shown.empty()) << r.prompt.shown[0].text;
    auto rows = [](const CVemiraGNSSDoc& d) {
        std::vector<std::string> names;
        for (size_t i = 0; i < d.m_rovers.size(); ++i)
            names.push_back(d.m_rovers[i]->m_strName + "|" + d.m_outputPoints[i].m_strName + "|" +
                            FormatC("%.4f", d.m_outputPoints[i].m_dEasting));
        return names;
    };
    const std::vector<std::string> reopened = rows(*r.doc);
    EXPECT_EQ(reopened.size(), 5u);
    EXPECT_EQ(reopened, rows(*a.doc));
    EXPECT_EQ(reopened[2].substr(0, 2), "3|") << "the merged set-up's rover stays after the other set-up's";
    r.doc->RebuildRoverLists();
    EXPECT_EQ(rows(*r.doc), reopened);
}

// A container holding two entries of one name leaves the later one on disk, and that one is the
// configuration checked and applied: a damaged earlier copy does not refuse the project, a damaged later
// copy does. A name no folder can hold is reported before any damaged configuration.
TEST(ProjectFile, TheLaterEntryOfANameIsTheOneCheckedAndApplied) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
    std::vector<Entry> entries;
    ASSERT_NO_FATAL_FAILURE(SaveWithAnEditedRover(a, entries));
    const Entry damaged{entries[1].name, entries[1].type, 1,
                        ConfigWithValue(entries[1].body, "RoverPoint", "antenH", false, "1,8")};
    ASSERT_FALSE(damaged.body.empty());

    {
        SCOPED_TRACE("damaged copy first");
        DocFixture f;
        const std::string path = f.work.File("p.vemira");
        MakeZip(path, {{"vmracab", Container({entries[0], damaged, entries[1]})}});
        ASSERT_TRUE(f.doc->OpenProject(path));
        EXPECT_TRUE(f.prompt.shown.empty());
        EXPECT_LT(CompareDocs(*a.doc, *f.doc), 1e-6);
        ASSERT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(Rover(f.doc->m_jobs[0], 1, 0)->m_strName, "DİREK");
        EXPECT_EQ(ReadAll(f.doc->m_strTempFolder + entries[1].name), entries[1].body);
        EXPECT_TRUE(fs::exists(f.doc->m_strTempFolder + "vmracab"));
    }
    std::string longName;
    for (int i = 0; i < 200; ++i) longName += "\xFE";  // "ş" in code page 1254: 400 bytes on disk
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"damaged copy last", {entries[0], entries[1], damaged}, "(antenH)"},
        {"unwritable name after a damaged configuration",
         {entries[0], damaged, {longName, "original file", 0, "x"}},
         "çalışma klasörüne çıkarılamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
        const std::string path = f.work.File("p.vemira");
        MakeZip(path, {{"vmracab", Container(c.entries)}});
        const auto before = Tree(f.work.Path());
        EXPECT_FALSE(f.doc->OpenProject(path));
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.QuestionCount(), 0);
        EXPECT_NE(f.prompt.shown[0].text.find(c.message), std::string::npos) << f.prompt.shown[0].text;
        EXPECT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(Tree(f.work.Path()), before);
    }
}

// A project missing a part, or holding one that cannot be right, is refused whole before the close
// question, with one message naming the project and the entries; the open job stays and nothing on disk
// changes. A thousand entries that are no job files make one message naming the first five and the count,
// a name given twice named once; a configuration far larger than its job's points need is refused before
// it is parsed; a cut configuration is said in Turkish with its line.
TEST(ProjectFile, AProjectIsCheckedWholeBeforeAnyJobCloses) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
    std::vector<Entry> saved;
    ASSERT_NO_FATAL_FAILURE(SaveWithAnEditedRover(a, saved));
    const Entry& job = saved[0];
    const Entry& config = saved[1];
    auto other = [](const char* name, int32_t flag, std::string body) {
        return Entry{name, flag ? "config file" : "original file", flag, std::move(body)};
    };
    std::vector<Entry> notJobs{job, config};
    for (int i = 0; i < 1000; ++i) notJobs.push_back(other(FormatC("j%04d.rw5", i % 998).c_str(), 0, "JB,NMX\n"));
    // The job's bytes allow many points, its points few: the configuration is measured against the points
    // (pieces that start a record), not against record names inside a piece.
    Entry padded = job;
    // Every piece of the note (199 characters) starts with a "y", whatever record names follow in it.
    padded.body += "--Not: " + std::string(192, 'y');
    for (int i = 0; i < 1060; ++i) padded.body += "y" + Repeat("GPS,PN", 33);
    padded.body += "\n";
    const Entry bloated{config.name, config.type, 1, config.body + std::string(300000, ' ')};
    // An element crowded with attributes, as a hostile writer might make it.
    std::string crowded = config.body;
    std::string attributes;
    for (int i = 0; i < 100000; ++i) attributes += FormatC(" a%d=\"%d\"", i, i);
    crowded.insert(crowded.find("<Job ") + 4, attributes);
    Entry roomy = job;  // points enough for a configuration of that size
    for (int i = 0; i < 2000; ++i) roomy.body += "GPS,PN\n";
    // Two jobs that together hold more points than the document: the second one crosses the limit.
    std::vector<Entry> crowd;
    for (const char* name : {"a", "b"}) {
        Entry big = other((name + std::string(".rw5")).c_str(), 0, job.body);
        big.body.reserve(job.body.size() + 7 * (kMaxDocumentPoints / 2 + 10));
        for (size_t i = 0; i < kMaxDocumentPoints / 2 + 10; ++i) big.body += "GPS,PN\n";
        crowd.push_back(big);
        crowd.push_back(other((name + std::string(".xml")).c_str(), 1, config.body));
    }

    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"job file missing", {config}, {"yapılandırmaların işi projede yok: radio-two-bases.xml (1 kayıt)"}},
        {"configuration missing", {job}, {"işlerin yapılandırması projede yok: radio-two-bases.rw5 (1 kayıt)"}},
        {"configuration of no job", {job, config, other("baska.xml", 1, config.body)}, {"işi projede yok: baska.xml"}},
        {"configuration cut",
         {job, other(config.name.c_str(), 1, config.body.substr(0, config.body.size() / 2))},
         {"radio-two-bases.rw5 işinin yapılandırması (radio-two-bases.xml, satır ", "okunamadı: XML okunamadı: "}},
        {"configuration empty", {job, other(config.name.c_str(), 1, "")}, {"XML okunamadı: dosya boş"}},
        {"entries that are no job files",
         notJobs,
         {"Vemira ölçü dosyası değil: j0000.rw5, j0001.rw5, j0002.rw5, j0003.rw5, j0004.rw5 ve 993 kayıt daha "
          "(998 kayıt)"}},
        {"configuration beyond its job file's size",
         {job, other(config.name.c_str(), 1, config.body + std::string(20 << 20, ' '))},
         {"radio-two-bases.rw5 işinin yapılandırması (radio-two-bases.xml) 20973", "bayt olabilir"}},
        {"configuration beyond its job's points",
         {padded, bloated},
                  {FormatC("(radio-two-bases.xml) %zu bayt", bloated.body.size()), "en çok 94208 bayt"}},  // 64 KiB + 7 points of 4 KiB
        {"an element crowded with attributes",
         {roomy, other(config.name.c_str(), 1, crowded)},
         {"radio-two-bases.rw5 işinin yapılandırması (radio-two-bases.xml, satır 2) okunamadı: Job öğesinin \"a0\" "
          "niteliği tanınmıyor."}},
        {"jobs holding more points than the document",
         crowd,
         {"Projenin işleri birlikte ", FormatC(" nokta tutuyor; program en çok %zu nokta açabilir (sınır b.rw5 işinde "
                                               "aşılıyor).",
                                               kMaxDocumentPoints)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocFixture f;
        ASSERT_TRUE(f.doc->OnOpenDocument(kNetwork));
        const CJobHeader* open = f.doc->m_jobs[0];
        const size_t rovers = f.doc->m_rovers.size();
        const std::string path = f.work.File("eksik.vemira");
        MakeZip(path, {{"vmracab", Container(c.entries)}});
        const auto before = Tree(f.work.Path());

        EXPECT_FALSE(f.doc->OpenProject(path));
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.QuestionCount(), 0);
        const std::string& m = f.prompt.shown[0].text;
        if (&c == &cases[3]) std::printf("the user reads:\n%s\n", m.c_str());
        EXPECT_NE(m.find(path), std::string::npos) << m;
        for (const std::string& part : c.said) EXPECT_NE(m.find(part), std::string::npos) << part << " in\n" << m;
        EXPECT_EQ(m.find("XML_ERROR"), std::string::npos) << m;
        EXPECT_EQ(m.find("j0998"), std::string::npos) << m;
        ASSERT_EQ(f.doc->m_jobs.size(), 1u);
        EXPECT_EQ(f.doc->m_jobs[0], open);
        EXPECT_EQ(f.doc->m_rovers.size(), rovers);
        EXPECT_EQ(Tree(f.work.Path()), before);
    }
}

// A job file named without a dot: this program reads its configuration under "radyo.xml", older writers
// stored it as "xml"; either opens the job with its edits and no message, and the next save writes it
// under this program's name.
TEST(ProjectFile, AJobFileWithoutADotFindsItsConfigurationUnderEitherName) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(a.Job("radyo", ReadAll(kTwoBases))));
    std::vector<Entry> saved;
    ASSERT_NO_FATAL_FAILURE(SaveWithAnEditedRover(a, saved));
    ASSERT_EQ(saved[0].name, "radyo");
    EXPECT_EQ(saved[1].name, "radyo.xml");
    for (const char* name : {"radyo.xml", "xml"}) {
        SCOPED_TRACE(name);
        DocFixture f;
        const std::string path = f.work.File("noktasiz.vemira");
        MakeZip(path, {{"vmracab", Container({saved[0], {name, "config file", 1, saved[1].body}})}});
        ASSERT_TRUE(f.doc->OpenProject(path));
        EXPECT_TRUE(f.prompt.shown.empty()) << f.prompt.shown[0].text;
        EXPECT_LT(CompareDocs(*a.doc, *f.doc), 1e-6);
        EXPECT_EQ(Rover(f.doc->m_jobs.at(0), 1, 0)->m_strName, "DİREK");
        const std::string again = f.work.File("yine.vemira");
        ASSERT_TRUE(f.doc->SaveProject(again));
        EXPECT_EQ(ProjectEntries(again), saved);
    }
}

// A project that does not fit on the working folder's disk (a 2 MB memory disk in a mount namespace of
// its own) is refused with the same message every time, naming the project and the disk, never the
// working folder's inner folders; the open job stays.
TEST(ProjectFile, AnOpenThatDoesNotFitOnTheDiskSaysSoTheSameWayEveryTime) {
    TempFolder t;
    const std::string disk = t.File("disk");
    fs::create_directories(disk);
    std::string out;
    if (testsupport::RunCommand("unshare -m sh -c 'mount -t tmpfs -o size=2m none \"$0\"' '" + disk + "' 2>&1", out) != 0)
        GTEST_SKIP() << "no memory disk can be mounted here: " << out;
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(kTwoBases));
    std::vector<Entry> entries;
    ASSERT_NO_FATAL_FAILURE(SaveWithAnEditedRover(a, entries));
    std::string pad = ReadAll(kTwoBases);
    while (pad.size() < 110000) pad += FormatC("--Not %zu: doldurma satiri\n", pad.size());
    for (int i = 0; i < 9; ++i) {
        entries.push_back({FormatC("pad%d.rw5", i), "original file", 0, pad});
        entries.push_back({FormatC("pad%d.xml", i), "config file", 1, entries[1].body});
    }
    const std::string project = t.File("dolu.vemira");
    MakeZip(project, {{"vmracab", Container(entries)}});
    const std::string command = "unshare -m sh -c 'mount -t tmpfs -o size=2m none \"$0\" && TMPDIR=\"$0\" \"$1\" "
                                "--antennas \"$2\" \"$3\" --open-project \"$4\"' '" +
                                disk + "' '" + VEMIRA_TOOLS_BIN + "/docprobe' '" + SourceRes("AntenTip.txt") + "' '" +
                                kTwoBases + "' '" + project + "' 2>&1";
    std::string first;
    for (int run = 0; run < 5; ++run) {
        ASSERT_EQ(testsupport::RunCommand(command, out), 0) << out;
        const size_t at = out.find("MESSAGE ");
        ASSERT_NE(at, std::string::npos) << out;
        const std::string message = out.substr(at, out.find('\n', at) - at);
        if (run == 0) {
            std::printf("the user reads:\n%s\n", message.c_str());
            EXPECT_NE(message.find(project), std::string::npos) << message;
            EXPECT_NE(message.find("Diskte yer yok"), std::string::npos) << message;
            EXPECT_NE(message.find(disk + " diskinde"), std::string::npos) << message;
            EXPECT_EQ(message.find("open-"), std::string::npos) << message;
            EXPECT_NE(out.find("OPEN-PROJECT failed"), std::string::npos) << out;
            EXPECT_NE(out.find("JOB 1 \"PROJE01\""), std::string::npos) << out;
            first = message;
        }
        EXPECT_EQ(message, first);
    }
}
