// The drawing of jobs (entity order, user data, link types, deleted rovers, redrawing) and its DXF file,
// read back by ezdxf (readfile, audit, layer, kinds, coordinates, Turkish names) and by GDAL's ogrinfo.
#include "CadDrawing.h"
#include "CommandOutput.h"
#include "DxfWriter.h"
#include "JobDrawer.h"
#include "SyntheticJobs.h"
#include "../core/DocumentTestSupport.h"
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace synthetic;
using doctest::DocFixture;
using doctest::TempFolder;

// One line per entity: "P x y id", "T text x y", "L x1 y1 x2 y2" (whole metres are enough here).
std::vector<std::string> Sequence(const CadDrawing& d) {
    std::vector<std::string> out;
    // Rounds to whole metres so the tests' whole-metre coordinates compare as text: 103.0 gives
    // "103".
    auto num = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
    for (const CadEntity& e : d.Entities()) {
        switch (e.kind) {
        // A point carries its user data, which the tests compare with the m_nID of the point
        // drawn.
        case CadEntityKind::Point: out.push_back("P " + num(e.x1) + " " + num(e.y1) + " " + std::to_string(e.userData)); break;
        // The label is read through the drawing with TextOf, not from the entity itself.
        case CadEntityKind::Text: out.push_back("T " + d.TextOf(e) + " " + num(e.x1) + " " + num(e.y1)); break;
        case CadEntityKind::Line:
            out.push_back("L " + num(e.x1) + " " + num(e.y1) + " " + num(e.x2) + " " + num(e.y2));
            break;
        }
    }
    return out;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test gets its own document fixture. doc refers into fx, and members start in declaration
// order, so fx must stay first.
struct Jobs {
    DocFixture fx;
    CVemiraGNSSDoc& doc = *fx.doc;
};

TEST(JobDrawer, RadioAndUndeterminedJobsDrawReferenceRoversAndLinesInOrder) {
    // Both link types must draw alike: the reference point, then for each rover its point, its
    // label and a line from the reference point.
    for (int link : {LINK_RADIO, LINK_UNDETERMINED}) {
        Jobs j;
        CJobHeader* job = AddJob(j.doc, link);
        CGPSBaseNokta* r = AddBase(j.doc, job, "R", 100, 200);
        CGPSNokta* a = AddRover(j.doc, r, "A", 103, 204);
        CGPSNokta* b = AddRover(j.doc, r, "B", 90, 190);
        CadDrawing d;
        // Draw returns the ids of the jobs it drew.
        EXPECT_EQ(JobDrawer::Draw(j.doc, {job->m_nID}, d), std::vector<int>{job->m_nID});
        const std::vector<std::string> expected = {
            "P 100 200 " + std::to_string(r->m_nID), "T R 100 200",
            "P 103 204 " + std::to_string(a->m_nID), "T A 103 204", "L 100 200 103 204",
            "P 90 190 " + std::to_string(b->m_nID),  "T B 90 190",  "L 100 200 90 190"};
        EXPECT_EQ(Sequence(d), expected) << "link " << link;
        ASSERT_EQ(d.Layers().size(), 1u);
        EXPECT_EQ(d.Layers()[0].name, "denemelayer");
        EXPECT_EQ(d.Layers()[0].colour, 3);
        // Point display mode and size as stored; the DXF test sees the same values as PDMODE and
        // PDSIZE.
        EXPECT_EQ(d.PointMode(), 34);
        EXPECT_EQ(d.PointSize(), -2.0);
        for (const CadEntity& e : d.Entities()) EXPECT_EQ(e.layer, 0);
    }
}

TEST(JobDrawer, NetworkJobDrawsEachRoverOnceAndNoReferencePoints) {
    Jobs j;
    CJobHeader* job = AddJob(j.doc, LINK_NETWORK);
    CGPSBaseNokta* own = AddBase(j.doc, job, "0000", 100, 100);
    CGPSBaseNokta* cors = AddBase(j.doc, job, "$CORS$", 0, 0, 40, 32, true);
    CGPSNokta* a = AddRover(j.doc, own, "A", 110, 120);
    cors->m_rovers.push_back(a);  // a network rover is listed twice
    CGPSNokta* b = AddRover(j.doc, cors, "B", 130, 140);
    CadDrawing d;
    JobDrawer::Draw(j.doc, {job->m_nID}, d);
    // Neither reference point appears, rover a is drawn once although listed under both, and a
    // network job gets no lines.
    EXPECT_EQ(Sequence(d), (std::vector<std::string>{"P 110 120 " + std::to_string(a->m_nID), "T A 110 120",
                                                     "P 130 140 " + std::to_string(b->m_nID), "T B 130 140"}));
}

TEST(JobDrawer, DeletedRoversClosedJobsAndRedrawing) {
    Jobs j;
    CJobHeader* one = AddJob(j.doc, LINK_RADIO);
    CGPSBaseNokta* r = AddBase(j.doc, one, "R", 0, 0);
    // Marked deleted after being added; it must draw nothing, its label included.
    AddRover(j.doc, r, "GONE", 5, 5)->m_bDeleted = true;
    AddRover(j.doc, r, "KEPT", 6, 6);
    CJobHeader* two = AddJob(j.doc, LINK_RADIO);
    // Job two has a reference point and no rovers, so it draws only S.
    AddBase(j.doc, two, "S", 50, 50);

    CadDrawing d;
    // Unknown ids draw nothing; the order of the ids is the drawing order.
    EXPECT_EQ(JobDrawer::Draw(j.doc, {two->m_nID, 999, one->m_nID}, d),
              (std::vector<int>{two->m_nID, one->m_nID}));
    std::vector<std::string> names;
    for (const CadEntity& e : d.Entities())
        if (e.kind == CadEntityKind::Text) names.push_back(d.TextOf(e));
    // GONE is absent, and S comes before R because job two's id was given first.
    EXPECT_EQ(names, (std::vector<std::string>{"S", "R", "KEPT"}));

    // Drawing again empties the drawing first; an empty list leaves an empty drawing with its layer.
    d.AddLayer("eski", 1);
    JobDrawer::Draw(j.doc, {}, d);
    EXPECT_TRUE(d.Entities().empty());
    // The extents are reset too, not only the entity list.
    EXPECT_TRUE(d.Extents().empty);
    ASSERT_EQ(d.Layers().size(), 1u);
    EXPECT_EQ(d.Layers()[0].name, "denemelayer");
}

// ---- DXF ----

struct DxfRead {
    // Stays -1 until the command has run.
    int status = -1;
    std::string text;
};

DxfRead ReadWithEzdxf(const std::string& path) {
    DxfRead r;
    // stderr is merged into text, so a Python error shows in the failure message.
    r.status = testsupport::RunCommand("/usr/bin/python3 '" + std::string(VEMIRA_TEST_FIXTURES) +
                                           "/cad/read_dxf.py' '" + path + "' 2>&1",
                                       r.text);
    return r;
}

TEST(DxfWriter, EzdxfAndGdalReadEveryEntityWithTurkishNames) {
    Jobs j;
    CJobHeader* job = AddJob(j.doc, LINK_RADIO);
    CGPSBaseNokta* r = AddBase(j.doc, job, "ŞİRİNÇAYIR", 482261.0344, 4419128.9497);
    AddRover(j.doc, r, "ğüşöçıİ-1", 482309.5371, 4419236.0993);
    AddRover(j.doc, r, "Köşe \"2\"", 482300.25, 4419100.125);
    CadDrawing d;
    JobDrawer::Draw(j.doc, {job->m_nID}, d);
    TempFolder tmp;
    const std::string path = tmp.File("çizim.dxf");
    std::string reason;
    ASSERT_TRUE(DxfWriter::Write(d, path, reason)) << reason;

    const std::string bytes = ReadAll(path);
    // AC1009 is the version code of DXF R12 in the header.
    EXPECT_NE(bytes.find("AC1009"), std::string::npos);
    EXPECT_NE(bytes.find("\xDE\xDDR\xDDN\xC7" "AYIR"), std::string::npos) << "names in code page 1254";

    const DxfRead read = ReadWithEzdxf(path);
    ASSERT_EQ(read.status, 0) << read.text;
    // Coordinates come back to four decimals, so 0.25 and 0.125 show as 0.2500 and 0.1250, and the
    // quotes in a name survive as typed.
    const std::string expected =
        "VERSION AC1009\nENCODING cp1254\nAUDIT-ERRORS 0\nLAYERS 0,denemelayer\nPDMODE 34 PDSIZE -2.0\n"
        "POINT denemelayer 482261.0344 4419128.9497\nTEXT denemelayer 482261.0344 4419128.9497 ŞİRİNÇAYIR\n"
        "POINT denemelayer 482309.5371 4419236.0993\nTEXT denemelayer 482309.5371 4419236.0993 ğüşöçıİ-1\n"
        "LINE denemelayer 482261.0344 4419128.9497 482309.5371 4419236.0993\n"
        "POINT denemelayer 482300.2500 4419100.1250\nTEXT denemelayer 482300.2500 4419100.1250 Köşe \"2\"\n"
        "LINE denemelayer 482261.0344 4419128.9497 482300.2500 4419100.1250\n";
    EXPECT_EQ(read.text, expected);

    std::string gdal;
    // -ro opens read-only, -al lists all layers and -q drops the summary, so only feature lines
    // are counted.
    ASSERT_EQ(testsupport::RunCommand("ogrinfo -ro -al -q '" + path + "' 2>&1", gdal), 0) << gdal;
    auto count = [&](const std::string& what) {
        size_t n = 0;
        // Searches again from one past each match, so each occurrence is counted.
        for (size_t at = gdal.find(what); at != std::string::npos; at = gdal.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("  POINT Z ("), 6u) << gdal;  // three points and three texts, each a GDAL point
    EXPECT_NE(gdal.find("POINT Z (482309.5371 4419236.0993 0)"), std::string::npos) << gdal;
    // Two lines, one per rover.
    EXPECT_EQ(count("  LINESTRING Z ("), 2u) << gdal;
    EXPECT_NE(gdal.find("Text (String) = ŞİRİNÇAYIR"), std::string::npos) << gdal;
    EXPECT_NE(gdal.find("Layer (String) = denemelayer"), std::string::npos) << gdal;
}

TEST(DxfWriter, EmptyDrawingIsAValidFile) {
    CadDrawing d;
    // With no Draw call, the layer is added and made current by hand, so the file holds a layer
    // and no entities.
    d.SetCurrentLayer(d.AddLayer("denemelayer", 3));
    TempFolder tmp;
    std::string reason;
    ASSERT_TRUE(DxfWriter::Write(d, tmp.File("bos.dxf"), reason)) << reason;
    const DxfRead read = ReadWithEzdxf(tmp.File("bos.dxf"));
    ASSERT_EQ(read.status, 0) << read.text;
    // The read-back lists layer 0 beside the one added.
    EXPECT_NE(read.text.find("AUDIT-ERRORS 0\nLAYERS 0,denemelayer\n"), std::string::npos) << read.text;
}

TEST(DxfWriter, FailedWriteNamesTheReasonAndLeavesTheOldFile) {
    CadDrawing d;
    d.AddPoint(1, 2);
    TempFolder tmp;
    std::string reason;
    // A folder that does not exist.
    EXPECT_FALSE(DxfWriter::Write(d, tmp.File("yok/cizim.dxf"), reason));
    EXPECT_FALSE(reason.empty());
    // A target in a folder we may not write into keeps its old content.
    if (::geteuid() != 0) {
        const std::string folder = tmp.File("salt");
        doctest::WriteFile(folder + "/eski.dxf", "eski");
        ::chmod(folder.c_str(), 0555);
        reason.clear();
        EXPECT_FALSE(DxfWriter::Write(d, folder + "/eski.dxf", reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(ReadAll(folder + "/eski.dxf"), "eski");
    }
    // A directory standing under the chosen name: the temporary file is written, the rename fails.
    std::filesystem::create_directories(tmp.File("klasor.dxf/ic"));
    reason.clear();
    EXPECT_FALSE(DxfWriter::Write(d, tmp.File("klasor.dxf"), reason));
    EXPECT_FALSE(reason.empty());
    // A name holding ".tmp-" would be the writer's temporary file; none may remain after the
    // failure.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "temporary file left";
}

}  // namespace
