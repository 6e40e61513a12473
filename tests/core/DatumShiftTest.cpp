// The ITRF <-> ED-50 seven-parameter shift, checked against the published example and against PROJ's
// `cct` (package proj-bin) running the helmert step in the coordinate-frame convention, forward and inverse.
#include "CProjXY.h"
#include "DatumShiftCct.h"
#include "DatumShift.h"
#include "DatumZone.h"
#include "NumberText.h"
#include <gtest/gtest.h>

#include <clocale>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The suite runs in the environment's locale, as the application does (the Turkish run of the tests
// checks that nothing here depends on the decimal separator).
[[maybe_unused]] const bool kEnvironmentLocale = std::setlocale(LC_ALL, "") != nullptr;

constexpr double kMillimetre = 0.001;

std::vector<GeocentricXYZ> RunCct(bool inverse, const std::vector<GeocentricXYZ>& in, std::string& error) {
    std::vector<std::array<double, 3>> rows;
    for (const GeocentricXYZ& p : in) rows.push_back({p.x, p.y, p.z});
    std::vector<GeocentricXYZ> out;
    for (const auto& r : cctrun::Run(std::string(inverse ? "-I " : "") + cctrun::kHelmertItrfToEd50, rows, error))
        out.push_back({r[0], r[1], r[2]});
    return out;
}

double Distance(const GeocentricXYZ& a, const GeocentricXYZ& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Points over Turkey and its surroundings, heights from below sea level to high mountains, on GRS80.
std::vector<GeocentricXYZ> SamplePoints() {
    const DatumZone& itrf33 = *FindDatumZoneById(3);
    std::vector<GeocentricXYZ> out;
    const double heights[] = {-30.0, 0.0, 950.0, 3100.0, 5100.0};
    int k = 0;
    for (double lat = 35.5; lat <= 42.5; lat += 0.5)
        for (double lon = 25.5; lon <= 45.0; lon += 1.5) {
            const CProjXY p = CProjXY::FromGeodetic(lat, lon, heights[k++ % 5], itrf33);
            out.push_back({p.m_dX, p.m_dY, p.m_dZ});
        }
    return out;
}

} // namespace

TEST(DatumShift, PublishedExampleThereAndBack) {
    const GeocentricXYZ itrf{4062099.455, 2791803.608, 4035939.598};
    const GeocentricXYZ ed50 = ShiftItrfToEd50(itrf);
    EXPECT_NEAR(ed50.x, 4062185.447, kMillimetre);
    EXPECT_NEAR(ed50.y, 2791893.438, kMillimetre);
    EXPECT_NEAR(ed50.z, 4036065.149, kMillimetre);
    const GeocentricXYZ back = ShiftEd50ToItrf(ed50);
    EXPECT_LT(Distance(back, itrf), kMillimetre);
}

TEST(DatumShift, AgreesWithProjHelmertBothWays) {
    const std::vector<GeocentricXYZ> itrf = SamplePoints();
    std::string error;
    const std::vector<GeocentricXYZ> projEd50 = RunCct(false, itrf, error);
    ASSERT_TRUE(error.empty()) << error;

    std::vector<GeocentricXYZ> ours;
    for (const GeocentricXYZ& p : itrf) ours.push_back(ShiftItrfToEd50(p));
    double worstForward = 0, worstInverse = 0;
    for (size_t i = 0; i < itrf.size(); ++i) worstForward = std::max(worstForward, Distance(ours[i], projEd50[i]));

    // The reverse shift from the ED-50 points, against PROJ's exact inverse of the same step.
    const std::vector<GeocentricXYZ> projItrf = RunCct(true, projEd50, error);
    ASSERT_TRUE(error.empty()) << error;
    for (size_t i = 0; i < itrf.size(); ++i)
        worstInverse = std::max(worstInverse, Distance(ShiftEd50ToItrf(projEd50[i]), projItrf[i]));

    RecordProperty("worst_forward_mm", FormatFixed(worstForward * 1000, 4));
    RecordProperty("worst_inverse_mm", FormatFixed(worstInverse * 1000, 4));
    EXPECT_LT(worstForward, kMillimetre);
    EXPECT_LT(worstInverse, kMillimetre);
    // The forward shift is PROJ's own step; only the reverse is an approximation.
    EXPECT_LT(worstForward, 1e-5);
}

TEST(DatumShift, AvailableOnlyWithinADatumOrBetweenItrfAndEd50) {
    struct Case {
        int from, to;
        bool available;
    };
    const Case cases[] = {
        {DATUM_ITRF, DATUM_ITRF, true},   {DATUM_ED50, DATUM_ED50, true},  {DATUM_WGS84, DATUM_WGS84, true},
        {DATUM_ITRF, DATUM_ED50, true},   {DATUM_ED50, DATUM_ITRF, true},  {DATUM_ITRF, DATUM_WGS84, false},
        {DATUM_WGS84, DATUM_ITRF, false}, {DATUM_ED50, DATUM_WGS84, false}, {DATUM_WGS84, DATUM_ED50, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatumShiftAvailable(c.from, c.to), c.available) << c.from << " -> " << c.to;
}
