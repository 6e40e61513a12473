// A job's zone change and the output coordinate system, through the document: reprojection within a
// datum, the ITRF <-> ED-50 shift against PROJ, jobs of two datums in one session, the WGS 84 case, and
// the question about computed matches.
#include "AngleConstants.h"
#include "CEslesenNokta.h"
#include "CProjXY.h"
#include "DatumShift.h"
#include "DatumShiftCct.h"
#include "DocumentTestSupport.h"
#include <gtest/gtest.h>

#include <clocale>

#include <algorithm>
#include <cmath>

using namespace doctest;

namespace {

// The suite runs in the environment's locale, as the application does (the Turkish run of the tests
// checks that nothing here depends on the decimal separator).
[[maybe_unused]] const bool kEnvironmentLocale = std::setlocale(LC_ALL, "") != nullptr;

constexpr int kItrf33 = 3, kItrf36 = 4, kEd50Zone33 = 19, kEd50Zone36 = 20, kWgsUtm36 = 29, kWgsUtm37 = 30;
constexpr double kMillimetre = 0.001;
const char* const kMatchQuestion = "Hesaplanmış poligon eşleşmesi silinecek";

std::string ProcessFixture(const std::string& name) { return Fixture("process/" + name); }

struct ProcessDoc : DocFixture {
    bool OpenFixture(const std::string& name) { return doc->OnOpenDocument(ProcessFixture(name)); }
    bool Output(int zoneId, int format = 0) {
        const DatumZone source = doc->m_jobs.empty() ? DatumZone{} : doc->m_jobs.front()->m_datumZone;
        return doc->ApplyOutputDatumZone(source, zoneId - 1, format);
    }
    std::vector<std::string> CallsAfter(size_t from) const {
        return {views.calls.begin() + static_cast<std::ptrdiff_t>(from), views.calls.end()};
    }
};

// The values an output point shows.
struct Shown {
    double e, n, lat, lon, x, y, z;
    float h;
    int zone;
    bool operator==(const Shown&) const = default;
};
std::vector<Shown> OutputList(const CVemiraGNSSDoc& doc) {
    std::vector<Shown> out;
    for (const OutputPoint& p : doc.m_outputPoints)
        out.push_back({p.m_dEasting, p.m_dNorthing, p.m_dLat, p.m_dLon, p.m_dX, p.m_dY, p.m_dZ, p.m_fHeight,
                       p.m_datumZone.m_nID});
    return out;
}

// cct over the output-source values of the points: "lon lat h" in, PIPELINE applied.
std::vector<std::array<double, 3>> ProjFromSource(const std::vector<OutputPoint>& points, const std::string& pipeline) {
    std::vector<std::array<double, 3>> rows;
    for (const OutputPoint& p : points)
        rows.push_back({p.Rover().m_dSrcLon, p.Rover().m_dSrcLat, p.Rover().m_fSrcHeight});
    std::string error;
    auto result = cctrun::Run(pipeline, rows, error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
}

std::string Tmerc(const DatumZone& z) {
    return FormatC("+proj=tmerc +lat_0=0 +lon_0=%.1f +k=%s +x_0=500000 +y_0=0 +a=%.3f +rf=%.12f",
                   static_cast<double>(z.m_fCentralMeridian), z.m_nZoneWidth == 3 ? "1" : "0.9996", z.m_dA,
                   z.m_dInvF);
}
std::string Ellipsoid(const DatumZone& z) { return FormatC("+a=%.3f +rf=%.12f", z.m_dA, z.m_dInvF); }

// The datum shift from one system to another as a PROJ pipeline over geographic input; `grid` ends it with
// the target's Transverse Mercator.
std::string ShiftPipeline(const DatumZone& from, const DatumZone& to, bool grid) {
    const bool inverse = from.m_nDatum == DATUM_ED50;
    std::string p = "+proj=pipeline +step +proj=cart " + Ellipsoid(from) + " +step " + (inverse ? "+inv " : "") +
                    cctrun::kHelmertItrfToEd50 + " +step +inv +proj=cart " + Ellipsoid(to);
    if (grid) p += " +step " + Tmerc(to);
    return p;
}

// Metres on the ground between two geographic positions (degrees), by the local radii.
double GroundDistance(double lat1, double lon1, double lat2, double lon2) {
    const double r = 6378137.0;
    const double dn = (lat1 - lat2) / RO * r, de = (lon1 - lon2) / RO * r * std::cos(lat1 / RO);
    return std::hypot(dn, de);
}

void ExpectShiftedLikeProj(const std::vector<OutputPoint>& shifted, const DatumZone& from, const DatumZone& to) {
    const auto geo = ProjFromSource(shifted, ShiftPipeline(from, to, false));
    const auto grid = ProjFromSource(shifted, ShiftPipeline(from, to, true));
    ASSERT_EQ(geo.size(), shifted.size());
    ASSERT_EQ(grid.size(), shifted.size());
    for (size_t i = 0; i < shifted.size(); ++i) {
        const OutputPoint& p = shifted[i];
        EXPECT_LT(GroundDistance(p.m_dLat, p.m_dLon, geo[i][1], geo[i][0]), kMillimetre) << p.m_strName;
        EXPECT_NEAR(p.m_fHeight, geo[i][2], kMillimetre) << p.m_strName;
        EXPECT_NEAR(p.m_dEasting, grid[i][0], kMillimetre) << p.m_strName;
        EXPECT_NEAR(p.m_dNorthing, grid[i][1], kMillimetre) << p.m_strName;
        EXPECT_EQ(p.m_datumZone.m_nID, to.m_nID);
    }
}

} // namespace

TEST(OutputDatumZone, WithinOneDatumOnlyTheGridChanges) {
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    const size_t before = f.views.calls.size();
    ASSERT_TRUE(f.Output(kItrf36, 2));
    ASSERT_EQ(f.doc->m_outputPoints.size(), 5u);
    const DatumZone& zone36 = *FindDatumZoneById(kItrf36);
    for (const OutputPoint& p : f.doc->m_outputPoints) {
        const CGPSNokta& src = p.Rover();
        const CProjXY g = CProjXY::FromGeodetic(src.m_dSrcLat, src.m_dSrcLon, src.m_fSrcHeight, zone36);
        EXPECT_EQ(p.m_dEasting, g.m_dEasting);
        EXPECT_EQ(p.m_dNorthing, g.m_dNorthing);
        EXPECT_GT(std::fabs(p.m_dEasting - p.Rover().m_dSrcEasting), 1000.0);  // really another zone
        EXPECT_EQ(p.m_dLat, p.Rover().m_dSrcLat);
        EXPECT_EQ(p.m_dLon, p.Rover().m_dSrcLon);
        EXPECT_EQ(p.m_fHeight, p.Rover().m_fSrcHeight);
        EXPECT_EQ(p.m_dX, p.Rover().m_dSrcX);
        EXPECT_EQ(p.m_dZ, p.Rover().m_dSrcZ);
        EXPECT_EQ(p.m_datumZone.m_nID, kItrf36);
    }
    EXPECT_EQ(f.CallsAfter(before), std::vector<std::string>{"FillOutput 2"});
    // The rovers themselves are not touched.
    EXPECT_EQ(f.doc->m_rovers.front()->m_datumZone.m_nID, kItrf33);

    // WGS 84 to another UTM zone is a reprojection too.
    ProcessDoc w;
    ASSERT_TRUE(w.OpenFixture("wgs84_36n.rw5"));
    ASSERT_TRUE(w.Output(kWgsUtm37));
    EXPECT_EQ(w.doc->m_outputPoints.front().m_datumZone.m_nID, kWgsUtm37);
}

TEST(OutputDatumZone, ItrfToEd50AndBackAgreeWithProj) {
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    ASSERT_TRUE(f.Output(kEd50Zone33));
    for (const OutputPoint& p : f.doc->m_outputPoints) {
        const GeocentricXYZ s = ShiftItrfToEd50({p.Rover().m_dSrcX, p.Rover().m_dSrcY, p.Rover().m_dSrcZ});
        EXPECT_EQ(p.m_dX, s.x);
        EXPECT_EQ(p.m_dY, s.y);
        EXPECT_EQ(p.m_dZ, s.z);
    }
    ExpectShiftedLikeProj(f.doc->m_outputPoints, *FindDatumZoneById(kItrf33), *FindDatumZoneById(kEd50Zone33));

    ProcessDoc g;
    ASSERT_TRUE(g.OpenFixture("ed50_33.rw5"));
    ASSERT_TRUE(g.Output(kItrf36));
    ExpectShiftedLikeProj(g.doc->m_outputPoints, *FindDatumZoneById(kEd50Zone33), *FindDatumZoneById(kItrf36));
}

TEST(OutputDatumZone, EachPointStartsFromItsOwnJobsDatum) {
    // An ITRF job first, an ED-50 job second, all to ED-50: only the ITRF points are shifted; the ED-50
    // points keep their values (their own zone), and every point is labelled ED-50.
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    ASSERT_TRUE(f.OpenFixture("ed50_33.rw5"));
    ASSERT_EQ(f.doc->m_outputPoints.size(), 10u);
    const std::vector<OutputPoint> before = f.doc->m_outputPoints;
    ASSERT_TRUE(f.Output(kEd50Zone33));
    const std::vector<OutputPoint>& out = f.doc->m_outputPoints;
    for (size_t i = 5; i < 10; ++i) {
        EXPECT_NEAR(out[i].m_dEasting, before[i].m_dEasting, 1e-6);
        EXPECT_NEAR(out[i].m_dNorthing, before[i].m_dNorthing, 1e-6);
        EXPECT_EQ(out[i].m_dX, before[i].m_dX);
        EXPECT_EQ(out[i].m_datumZone.m_nID, kEd50Zone33);
    }
    const std::vector<OutputPoint> itrfPart(out.begin(), out.begin() + 5);
    ExpectShiftedLikeProj(itrfPart, *FindDatumZoneById(kItrf33), *FindDatumZoneById(kEd50Zone33));

    // And the other way round: the ED-50 job's points are shifted into ITRF, the ITRF job's reprojected.
    ASSERT_TRUE(f.Output(kItrf33));
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(f.doc->m_outputPoints[i].m_dEasting, before[i].m_dEasting, 1e-6);
    const std::vector<OutputPoint> ed50Part(f.doc->m_outputPoints.begin() + 5, f.doc->m_outputPoints.end());
    ExpectShiftedLikeProj(ed50Part, *FindDatumZoneById(kEd50Zone33), *FindDatumZoneById(kItrf33));
}

TEST(OutputDatumZone, RoversOfAMergedSetupStartFromTheirJobsDatum) {
    // An ED-50 job first, then an ITRF job with two setups on one mark, merged by the import: the rovers
    // moved to the surviving setup are ITRF points like the others and are shifted, not taken for ED-50
    // ones.
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("ed50_33.rw5"));
    ASSERT_TRUE(f.OpenFixture("itrf33_two_setups.rw5"));
    const CJobHeader* itrf = f.doc->m_jobs[1];
    ASSERT_EQ(itrf->m_bases.size(), 1u);
    ASSERT_EQ(itrf->m_bases[0]->m_rovers.size(), 3u);
    ASSERT_NE(itrf->m_bases[0]->m_rovers.back()->m_nBaseID, itrf->m_bases[0]->m_nID);
    ASSERT_EQ(f.doc->m_outputPoints.size(), 8u);
    ASSERT_TRUE(f.Output(kEd50Zone33));
    const std::vector<OutputPoint> itrfPart(f.doc->m_outputPoints.begin() + 5, f.doc->m_outputPoints.end());
    ExpectShiftedLikeProj(itrfPart, *FindDatumZoneById(kItrf33), *FindDatumZoneById(kEd50Zone33));
}

TEST(OutputDatumZone, NoShiftToOrFromWgs84LeavesTheListAndSaysSo) {
    struct Case {
        const char* what;
        std::vector<const char*> jobs;
        int target;
    };
    const Case cases[] = {
        {"ITRF to WGS 84", {"itrf33.rw5"}, kWgsUtm36},
        {"ED-50 to WGS 84", {"ed50_33.rw5"}, kWgsUtm36},
        {"WGS 84 to ITRF", {"wgs84_36n.rw5"}, kItrf33},
        {"WGS 84 to ED-50", {"wgs84_36n.rw5"}, kEd50Zone36},
        {"one WGS 84 job among ITRF ones", {"itrf33.rw5", "wgs84_36n.rw5"}, kEd50Zone33},
    };
    for (const Case& c : cases) {
        ProcessDoc f;
        for (const char* job : c.jobs) ASSERT_TRUE(f.OpenFixture(job)) << c.what;
        // A list already put into a system stays in it.
        const int first = f.doc->m_jobs.front()->m_datumZone.m_nDatum == DATUM_WGS84 ? kWgsUtm37 : kItrf36;
        f.Output(first);
        const std::vector<Shown> before = OutputList(*f.doc);
        const size_t shown = f.prompt.shown.size(), calls = f.views.calls.size();
        EXPECT_FALSE(f.Output(c.target, 1)) << c.what;
        EXPECT_EQ(OutputList(*f.doc), before) << c.what;
        ASSERT_EQ(f.prompt.shown.size(), shown + 1) << c.what;
        EXPECT_EQ(f.prompt.shown.back().icon, PromptIcon::Warning) << c.what;
        EXPECT_NE(f.prompt.shown.back().text.find("WGS 84"), std::string::npos) << c.what;
        EXPECT_EQ(f.views.calls.size(), calls) << c.what << ": the output view is not refilled as if done";
    }
}

TEST(OutputDatumZone, ApplyingTwiceOrInTurnGivesTheSameResult) {
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    ASSERT_TRUE(f.Output(kEd50Zone33));
    const std::vector<Shown> once = OutputList(*f.doc);
    ASSERT_TRUE(f.Output(kEd50Zone33));
    EXPECT_EQ(OutputList(*f.doc), once);
    ASSERT_TRUE(f.Output(kItrf36));
    ASSERT_TRUE(f.Output(kEd50Zone33));
    EXPECT_EQ(OutputList(*f.doc), once);
    // Back to the source system: the source values again.
    ASSERT_TRUE(f.Output(kItrf33));
    for (const OutputPoint& p : f.doc->m_outputPoints) {
        EXPECT_NEAR(p.m_dEasting, p.Rover().m_dSrcEasting, 1e-6);
        EXPECT_EQ(p.m_dX, p.Rover().m_dSrcX);
    }
}

TEST(OutputDatumZone, TargetOutsideTheTableChangesNothing) {
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    const std::vector<Shown> before = OutputList(*f.doc);
    const size_t calls = f.views.calls.size();
    for (int index : {-1, 31, 1000}) EXPECT_FALSE(f.doc->ApplyOutputDatumZone(f.doc->m_jobs[0]->m_datumZone, index, 0));
    EXPECT_EQ(OutputList(*f.doc), before);
    EXPECT_EQ(f.views.calls.size(), calls);
}

TEST(JobZoneChange, MovesThePointsAndTheirAsImportedBlocks) {
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    CJobHeader* job = f.doc->m_jobs.front();
    const double baseLat = job->m_bases[0]->m_dLat;
    job->m_targetDatumZone = *FindDatumZoneById(kItrf36);
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(f.Output(kEd50Zone33));  // the output list was in another system before
    const size_t before = f.views.calls.size();

    ASSERT_TRUE(f.doc->ApplyJobZoneChange(job));
    EXPECT_TRUE(f.prompt.shown.empty());  // no matches, no question
    EXPECT_FALSE(job->m_bZoneChangePending);
    EXPECT_EQ(job->m_datumZone.m_nID, kItrf36);
    const DatumZone& zone36 = *FindDatumZoneById(kItrf36);
    for (const CGPSBaseNokta* b : job->m_bases) {
        EXPECT_EQ(b->m_dLat, baseLat);
        const CProjXY now = CProjXY::FromGeodetic(b->m_dLat, b->m_dLon, b->m_fHeight, zone36);
        EXPECT_EQ(b->m_dEasting, now.m_dEasting);
        EXPECT_EQ(b->m_datumZone.m_nID, kItrf36);
        // An unedited point's as-imported grid values are its current ones again, not ~250 km away in the
        // old zone, so a later correction measures a correction.
        EXPECT_NEAR(b->m_dOrigEasting, b->m_dEasting, 1e-6);
        EXPECT_NEAR(b->m_dOrigNorthing, b->m_dNorthing, 1e-6);
        std::vector<const CGPSNokta*> points{b};
        points.insert(points.end(), b->m_rovers.begin(), b->m_rovers.end());
        for (const CGPSNokta* p : points) {
            const CProjXY orig = CProjXY::FromGeodetic(p->m_dOrigLat, p->m_dOrigLon, p->m_fOrigHeight, zone36);
            EXPECT_EQ(p->m_dOrigEasting, orig.m_dEasting) << p->m_strName;
            EXPECT_EQ(p->m_dOrigNorthing, orig.m_dNorthing) << p->m_strName;
            EXPECT_EQ(p->m_origDatumZone.m_nID, kItrf36) << p->m_strName;
        }
    }
    // Fresh output copies in the new zone, and the output panel back on the source system.
    ASSERT_EQ(f.doc->m_outputPoints.size(), 5u);
    for (const OutputPoint& p : f.doc->m_outputPoints) {
        EXPECT_EQ(p.m_datumZone.m_nID, kItrf36);
        EXPECT_EQ(p.Rover().m_dSrcEasting, p.m_dEasting);
    }
    EXPECT_EQ(f.CallsAfter(before),
              (std::vector<std::string>{"SetOutputSettings 4", "FillAllPoints", "FillOutput 0"}));
    EXPECT_TRUE(f.views.applyEnabled);
}

TEST(JobZoneChange, ToItsOwnZoneKeepsTheValuesAndClearsThePendingFlag) {
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    CJobHeader* job = f.doc->m_jobs.front();
    const CGPSNokta before = *job->m_bases[0]->m_rovers[0];
    job->m_targetDatumZone = job->m_datumZone;
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(f.doc->ApplyJobZoneChange(job));
    const CGPSNokta& after = *job->m_bases[0]->m_rovers[0];
    EXPECT_NEAR(after.m_dEasting, before.m_dEasting, 1e-6);
    EXPECT_NEAR(after.m_dNorthing, before.m_dNorthing, 1e-6);
    EXPECT_NEAR(after.m_dOrigEasting, before.m_dOrigEasting, 1e-6);
    EXPECT_FALSE(job->m_bZoneChangePending);

    // A pending zone that is no system of the table is not applied.
    job->m_targetDatumZone = DatumZone{};
    job->m_bZoneChangePending = true;
    EXPECT_FALSE(f.doc->ApplyJobZoneChange(job));
    EXPECT_TRUE(job->m_bZoneChangePending);
    EXPECT_EQ(job->m_datumZone.m_nID, kItrf33);
}

TEST(JobZoneChange, AsksBeforeDiscardingComputedMatches) {
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    f.doc->m_dMatchTolerance = 0.5;
    f.doc->MatchPoints();
    ASSERT_EQ(f.doc->m_matches.size(), 2u);
    CJobHeader* job = f.doc->m_jobs.front();
    job->m_targetDatumZone = *FindDatumZoneById(kItrf36);
    job->m_bZoneChangePending = true;

    // No: nothing changes.
    f.prompt.QueueAnswer(PromptAnswer::No);
    const size_t calls = f.views.calls.size();
    EXPECT_FALSE(f.doc->ApplyJobZoneChange(job));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, kMatchQuestion);
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(f.doc->m_matches.size(), 2u);
    EXPECT_TRUE(job->m_bZoneChangePending);
    EXPECT_EQ(job->m_datumZone.m_nID, kItrf33);
    EXPECT_TRUE(f.doc->m_rovers[0]->m_bMatched);
    EXPECT_EQ(f.views.calls.size(), calls);

    // Yes: the pairs go, the flags are cleared, the match views emptied, and the zone changes.
    f.prompt.QueueAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(f.doc->ApplyJobZoneChange(job));
    EXPECT_EQ(f.prompt.shown.size(), 2u);
    EXPECT_TRUE(f.doc->m_matches.empty());
    for (const CGPSNokta* r : f.doc->m_rovers) EXPECT_FALSE(r->m_bMatched);
    EXPECT_EQ(job->m_datumZone.m_nID, kItrf36);
    const std::vector<std::string> after = f.CallsAfter(calls);
    EXPECT_NE(std::find(after.begin(), after.end(), "ClearMatchViews"), after.end());
}

TEST(OutputDatumZone, ListAndPanelAgreeAfterAnImportOrRebuild) {
    // The output list is put into ED-50; a later import and a later rebuild each return the panel to the
    // source system, and every output point with it.
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    const std::vector<Shown> source = OutputList(*f.doc);
    ASSERT_TRUE(f.Output(kEd50Zone33));
    ASSERT_NE(OutputList(*f.doc), source);

    ASSERT_TRUE(f.OpenFixture("ed50_33.rw5"));
    EXPECT_EQ(f.views.outputSource.m_nID, kItrf33);
    const std::vector<Shown> afterImport = OutputList(*f.doc);
    ASSERT_GT(afterImport.size(), source.size());
    EXPECT_EQ(std::vector<Shown>(afterImport.begin(), afterImport.begin() + static_cast<std::ptrdiff_t>(source.size())),
              source);

    ASSERT_TRUE(f.Output(kItrf36));
    f.doc->RebuildRoverLists();
    EXPECT_EQ(f.views.outputSource.m_nID, kItrf33);
    EXPECT_EQ(OutputList(*f.doc), afterImport);
}

TEST(JobZoneChange, APendingCorrectionMovesWithItsPoint) {
    // A correction recorded in zone 33 and processed after the job moved to zone 36 puts the point where
    // the surveyor said it is: the same latitude and longitude, not the zone-33 numbers read in zone 36.
    ProcessDoc f;
    ASSERT_TRUE(f.OpenFixture("itrf33.rw5"));
    CJobHeader* job = f.doc->m_jobs.front();
    CGPSBaseNokta* b = job->m_bases[0];
    const double e = b->m_dEasting + 0.5, n = b->m_dNorthing - 0.25;
    const CProjXY intended = CProjXY::FromGrid(e, n, *FindDatumZoneById(kItrf33));
    ASSERT_EQ(f.doc->RecordBaseCorrection(b->m_nID, b->m_strName, e, n, b->m_fHeight, b->m_fAntennaHeight,
                                          b->m_nAntennaMeasure, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);

    job->m_targetDatumZone = *FindDatumZoneById(kItrf36);
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(f.doc->ApplyJobZoneChange(job));
    ASSERT_EQ(f.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    EXPECT_EQ(b->m_datumZone.m_nID, kItrf36);
    EXPECT_LT(GroundDistance(b->m_dLat, b->m_dLon, intended.LatDeg(), intended.LonDeg()), kMillimetre);
}
