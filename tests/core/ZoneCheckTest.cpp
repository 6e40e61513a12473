// The job zone check: the expected central meridian comes from the job's own points, and points within
// half the job's zone width of its meridian fit. Otherwise the user is asked through the datum chooser.
#include "CProjXY.h"
#include "DocumentTestSupport.h"
#include <gtest/gtest.h>

using namespace doctest;

namespace {

// A radio job with one reference point and two rovers at the given longitude (degrees, DDD.MMSS text).
std::string JobAt(const std::string& system, const std::string& lon) {
    return Header(system) + "--RTK Method: CMR+, UHF\n"
           "BP,PNB1,LA39.3,LN" + lon + ",EL900.0,AG1.5,--\n"
           "--Entered Rover HR: 2.0000 m, Vertical\n"
           "GPS,PN1,LA39.301,LN" + lon + ",EL901.0,--A\n"
           "GPS,PN2,LA39.302,LN" + lon + ",EL902.0,--B\n";
}

std::string Itrf3(int cm) { return "--User Defined: Turkiye/ITRF/3 Derece-Dilim " + std::to_string(cm); }

} // namespace

TEST(ZoneCheck, Cases) {
    struct Case {
        const char* what;
        std::string system;
        std::string lon;        // DDD.MMSS
        bool asks;
        const char* expected;   // derived meridian shown, when asked
        int fileZone;           // zone id handed to the chooser
        int suggested;
    } cases[] = {
        {"3-degree zone that fits", Itrf3(33), "33.120000", false, "", 0, 0},
        {"3-degree zone, other meridian", Itrf3(30), "33.120000", true, "33", 2, 3},
        {"edge of a 3-degree zone fits", Itrf3(30), "31.300000", false, "", 0, 0},
        {"6-degree zone, point 2 degrees off", "--User Defined: Turkiye/ITRF/6 Derece-Dilim 33", "35.000000", false, "", 0, 0},
        {"UTM zone 36", "--User Defined: UTM/WGS 84/UTM zone 36N 30-36E", "34.300000", false, "", 0, 0},
        {"ED-50 6-degree, wrong zone", "--User Defined: Turkiye/ED-50/6 Derece-Dilim 27", "35.000000", true, "33", 24, 25},
        {"negative longitude", Itrf3(27), "-3.300000", true, "-3", 1, 0},
        {"coordinate system of several datums", "--User Defined: Turkiye/3 Derece", "33.120000", true, "33", 0, 3},
        {"no coordinate-system line", "--Not: yok", "39.100000", true, "39", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocFixture fx;
        fx.chooser.answers = {c.suggested ? c.suggested : c.fileZone};
        ASSERT_TRUE(fx.Open("z.rw5", JobAt(c.system, c.lon)));
        ASSERT_EQ(fx.chooser.requests.size(), c.asks ? 1u : 0u);
        if (!c.asks) continue;
        const DatumProblemRequest& r = fx.chooser.requests[0];
        EXPECT_EQ(r.expectedMeridian, c.expected);
        EXPECT_EQ(r.fileZoneId, c.fileZone);
        EXPECT_EQ(r.suggestedZoneId, c.suggested);
        EXPECT_EQ(r.message.rfind("\"z.rw5\"\n", 0), 0u) << "the file's own name, no folder: " << r.message;
    }
}

// The job is judged by its mid longitude against half its own zone width: points that reach over the zone's
// edge do not raise the question while the middle of the job lies inside the zone.
TEST(ZoneCheck, AJobStraddlingItsZoneEdgeFitsByItsMidLongitude) {
    struct Case {
        const char* what;
        std::string system;
        const char* westLon;  // the reference point and first rover
        const char* eastLon;  // the last rover
        bool asks;
    } cases[] = {
        // Zone 33 (31.5 to 34.5): the middle at 34.4, the east rover at 34.6 beyond the edge.
        {"3-degree, one rover over the edge", Itrf3(33), "34.120000", "34.360000", false},
        {"3-degree, middle over the edge", Itrf3(33), "34.330000", "34.390000", true},
        // 6-degree zone 33 (30 to 36): the middle at 35.9, the east rover at 36.2.
        {"6-degree, one rover over the edge", "--User Defined: Turkiye/ITRF/6 Derece-Dilim 33", "35.360000",
         "36.120000", false},
        {"UTM zone 36, one rover over the edge", "--User Defined: UTM/WGS 84/UTM zone 36N 30-36E", "29.540000",
         "30.120000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocFixture fx;
        fx.chooser.answers = {0};
        const std::string job = Header(c.system) + "--RTK Method: CMR+, UHF\n"
                                "BP,PNB1,LA39.3,LN" + c.westLon + ",EL900.0,AG1.5,--\n"
                                "--Entered Rover HR: 2.0000 m, Vertical\n"
                                "GPS,PN1,LA39.301,LN" + c.westLon + ",EL901.0,--A\n"
                                "GPS,PN2,LA39.302,LN" + c.eastLon + ",EL902.0,--B\n";
        EXPECT_EQ(fx.Open("edge.rw5", job), !c.asks);
        EXPECT_EQ(fx.chooser.requests.size(), c.asks ? 1u : 0u);
    }
}

TEST(ZoneCheck, ConfirmingAnotherZoneMovesThePoints) {
    DocFixture fx;
    fx.chooser.answers = {3};  // ITRF 3-degree, meridian 33
    ASSERT_TRUE(fx.Open("z.rw5", JobAt(Itrf3(30), "33.120000")));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    const DatumZone& zone = *FindDatumZoneById(3);
    EXPECT_EQ(job.m_datumZone, zone);
    for (const CGPSBaseNokta* b : job.m_bases) {
        const CProjXY c = CProjXY::FromGeodetic(b->m_dLat, b->m_dLon, b->m_fHeight, zone);
        EXPECT_NEAR(b->m_dEasting, c.m_dEasting, 1e-6);
        EXPECT_EQ(b->m_dOrigEasting, b->m_dEasting);  // the reference point's imported grid follows
        EXPECT_EQ(b->m_origDatumZone, zone);
        // As if the file had named the zone: the imported earth-centred block is that of the zone too.
        const CProjXY o = CProjXY::FromGeodetic(b->m_dOrigLat, b->m_dOrigLon, b->m_fOrigHeight, zone);
        EXPECT_NEAR(b->m_dOrigX, o.m_dX, 1e-6);
        for (const CGPSNokta* r : b->m_rovers) {
            EXPECT_EQ(r->m_datumZone, zone);
            EXPECT_EQ(r->m_origDatumZone, zone);
            EXPECT_EQ(r->m_dOrigNorthing, r->m_dNorthing);
        }
    }
    EXPECT_FLOAT_EQ(fx.doc->m_fCentralMeridian, 33.0f);
}

TEST(ZoneCheck, UnsettledZoneIsChosenAsIfTheFileHadNamedIt) {
    DocFixture fx;
    fx.chooser.answers = {3};
    ASSERT_TRUE(fx.Open("z.rw5", JobAt("--User Defined: Turkiye/3 Derece", "33.120000")));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    const CGPSBaseNokta& b = *job.m_bases[0];
    const CProjXY c = CProjXY::FromGeodetic(b.m_dOrigLat, b.m_dOrigLon, b.m_fOrigHeight, job.m_datumZone);
    EXPECT_EQ(job.m_datumZone.m_nID, 3);
    EXPECT_NEAR(b.m_dOrigX, c.m_dX, 1e-6);
    EXPECT_NEAR(b.m_dOrigNorthing, c.m_dNorthing, 1e-6);
    EXPECT_EQ(b.m_rovers[0]->m_origDatumZone.m_nID, 3);

    // With the default answer (the file's zone, here none) the job is refused.
    DocFixture fx2;
    EXPECT_FALSE(fx2.Open("z.rw5", JobAt("--User Defined: Turkiye/3 Derece", "33.120000")));
    EXPECT_TRUE(fx2.doc->m_jobs.empty());
}

TEST(ZoneCheck, KeepingTheFileZoneKeepsTheCoordinates) {
    DocFixture fx;
    fx.chooser.answers = {2};  // the file's own zone, meridian 30
    ASSERT_TRUE(fx.Open("z.rw5", JobAt(Itrf3(30), "33.120000")));
    const CGPSBaseNokta& b = *fx.doc->m_jobs[0]->m_bases[0];
    EXPECT_NEAR(b.m_dEasting,
                CProjXY::FromGeodetic(b.m_dLat, b.m_dLon, b.m_fHeight, *FindDatumZoneById(2)).m_dEasting, 1e-6);
    EXPECT_EQ(fx.doc->m_jobs[0]->m_datumZone.m_nID, 2);
}

TEST(ZoneCheck, MidPointOfTheJob) {
    DocFixture fx;
    ASSERT_TRUE(fx.Open("z.rw5", Header() + "--RTK Method: CMR+, UHF\n"
                                              "BP,PNB1,LA39.3,LN32.3,EL900.0,AG1.5,--\n"
                                              "GPS,PN1,LA40.3,LN33.3,EL901.0,--A\n"));
    EXPECT_DOUBLE_EQ(fx.doc->m_jobs[0]->m_dMidLat, 40.0);
    EXPECT_DOUBLE_EQ(fx.doc->m_jobs[0]->m_dMidLon, 33.0);
}
