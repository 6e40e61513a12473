// The transition run's curves against independent geometry: the clothoid by numerical Fresnel
// integration, the circle's radius and centre from both sides, the chainages, the line layout, and
// chainages that do not depend on where and which way the road lies.
#include "CSpiralObject.h"
#include "RoadTestSupport.h"
#include "TransitionCurve.h"
#include <gtest/gtest.h>

using namespace roadtest;

namespace {

struct P2 {
    double y, x;
};

P2 Along(P2 p, double d, double azGrads) {
    const double a = azGrads * M_PI / 200.0;
    return {p.y + d * std::sin(a), p.x + d * std::cos(a)};
}

double Dist(P2 a, P2 b) { return std::hypot(a.y - b.y, a.x - b.x); }
double Az(P2 a, P2 b) {
    double az = std::atan2(b.y - a.y, b.x - a.x) * 200.0 / M_PI;
    return az < 0 ? az + 400 : az;
}

// Clothoid of length L ending at radius R, integrated with Simpson's rule: (along, across) of its end.
void FresnelEnd(double L, double R, double& along, double& across) {
    const int n = 20000;
    const double h = L / n;
    along = across = 0;
    for (int i = 0; i <= n; ++i) {
        const double s = i * h;
        const double phi = s * s / (2 * R * L);
        const double wgt = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        along += wgt * std::cos(phi);
        across += wgt * std::sin(phi);
    }
    along *= h / 3;
    across *= h / 3;
}

// Runs a road through the transition computation; the centerline lines, or the message.
std::string RunRoad(const std::vector<RoadPoint>& road, double startChainage, std::vector<ClLine>& lines) {
    std::vector<CYolNokta> pts;
    for (const RoadPoint& p : road) {
        CYolNokta y(p.name, p.y, p.x, p.radius, 1);
        y.m_dSpiralIn = p.before;
        y.m_dSpiralOut = p.after;
        pts.push_back(y);
    }
    TransitionRunState run;
    StartTransitionRun(run, pts.front(), startChainage);
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        CSpiralObject w;
        w.m_points = {pts[i - 1], pts[i], pts[i + 1]};
        w.m_dSpiralIn = pts[i].m_dSpiralIn;
        w.m_dSpiralOut = pts[i].m_dSpiralOut;
        w.m_dRadius = pts[i].m_dRadius;
        const std::string m = ComputeTransitionElement(w, run);
        if (!m.empty()) return m;
    }
    const std::string m = FinishTransitionRun(run, pts.back());
    if (!m.empty()) return m;
    lines = ParseCl(run.text);
    return {};
}

const ClLine& Kind(const std::vector<ClLine>& lines, const std::string& kind, int nth = 0) {
    for (const ClLine& l : lines)
        if (l.kind == kind && nth-- == 0) return l;
    static ClLine none;
    ADD_FAILURE() << "no " << kind;
    return none;
}

P2 At(const ClLine& l) { return {l.y, l.x}; }

} // namespace

TEST(TransitionCurve, SpiralCurveAgainstFresnelIntegration) {
    struct Case {
        RoadPoint a, b, c;
    } cases[] = {
        {{"A", 1000, 1000, 0}, {"B", 1400, 1900, 220, 70, 70}, {"C", 2300, 2100, 0}},   // right, symmetric
        {{"A", 1000, 1000, 0}, {"B", 1400, 1900, 220, 40, 90}, {"C", 800, 2600, 0}},    // left, asymmetric
        {{"A", 0, 0, 0}, {"B", 0, -800, 300, 0, 60}, {"C", -700, -1300, 0}},            // due south, exit only
        {{"A", 0, 0, 0}, {"B", -100, 800, 250, 55, 0}, {"C", 400, 1500, 0}},            // across north, entry only
    };
    for (const Case& c : cases) {
        std::vector<ClLine> l;
        ASSERT_EQ(RunRoad({c.a, c.b, c.c}, 0, l), "");
        const P2 p0{c.a.y, c.a.x}, p1{c.b.y, c.b.x}, p2{c.c.y, c.c.x};
        const double R = c.b.radius;
        const double L1 = c.b.before == 0 ? 0.0001 : c.b.before, L2 = c.b.after == 0 ? 0.0001 : c.b.after;
        const double azIn = Az(p0, p1), azOut = Az(p1, p2);
        double w = azOut - azIn;
        if (w > 200) w -= 400;
        if (w <= -200) w += 400;
        const double s = w > 0 ? 1 : -1;

        const P2 ts = At(Kind(l, "TS")), sc = At(Kind(l, "SC")), cs = At(Kind(l, "CS")), st = At(Kind(l, "ST"));
        const P2 centre = At(Kind(l, "R", 1));
        // SC from TS along the entry clothoid.
        double u, v;
        FresnelEnd(L1, R, u, v);
        const P2 scExpected = Along(Along(ts, u, azIn), v, azIn + s * 100);
        EXPECT_NEAR(sc.y, scExpected.y, 2e-3);
        EXPECT_NEAR(sc.x, scExpected.x, 2e-3);
        // CS from ST backwards along the exit clothoid.
        FresnelEnd(L2, R, u, v);
        const P2 csExpected = Along(Along(st, -u, azOut), v, azOut + s * 100);
        EXPECT_NEAR(cs.y, csExpected.y, 2e-3);
        EXPECT_NEAR(cs.x, csExpected.x, 2e-3);
        // Both ends of the circle lie on it.
        EXPECT_NEAR(Dist(sc, centre), R, 2e-3);
        EXPECT_NEAR(Dist(cs, centre), R, 2e-3);
        // The centre rebuilt from the exit side: shifted circle k2 back along the exit tangent, q2 across.
        const double tau2 = L2 / (2 * R);
        const P2 c2 = Along(Along(st, -(u - R * std::sin(tau2)), azOut), v + R * std::cos(tau2), azOut + s * 100);
        EXPECT_NEAR(c2.y, centre.y, 2e-3);
        EXPECT_NEAR(c2.x, centre.x, 2e-3);
        // TS and ST on their tangents.
        EXPECT_NEAR(std::fabs(Az(ts, p1) - azIn), 0, 1e-6);
        EXPECT_NEAR(std::fabs(Az(p1, st) - azOut), 0, 1e-6);
        // Chainages: ST - TS = L1 + arc + L2; the TS at the start chainage plus the straight before it.
        const double arc = R * (std::fabs(w) * M_PI / 200 - L1 / (2 * R) - L2 / (2 * R));
        EXPECT_NEAR(Kind(l, "ST").value - Kind(l, "TS").value, L1 + arc + L2, 2e-6);
        EXPECT_NEAR(Kind(l, "TS").value, Dist(p0, ts), 2e-6);
        EXPECT_NEAR(Kind(l, "L", 3).value - Kind(l, "ST").value, Dist(st, p2), 2e-6);
        // Angle values are positive for a left-hand curve.
        EXPECT_EQ(Kind(l, "R", 1).value > 0, w < 0);
    }
}

TEST(TransitionCurve, SymmetricSpiralHasEqualTangents) {
    std::vector<ClLine> l;
    ASSERT_EQ(RunRoad({{"A", 0, 0, 0}, {"B", 0, 1000, 300, 80, 80}, {"C", 800, 1400, 0}}, 0, l), "");
    const P2 p1{0, 1000};
    EXPECT_NEAR(Dist(At(Kind(l, "TS")), p1), Dist(At(Kind(l, "ST")), p1), 1e-5);
    EXPECT_LT(Dist(At(Kind(l, "TS")), At(Kind(l, "SC"))), 80);
    EXPECT_GT(Dist(At(Kind(l, "TS")), At(Kind(l, "SC"))), 79.5);
}

TEST(TransitionCurve, HandComputedHundredGradRightTurnWithoutTransitions) {
    // Start line always written (18), then the straight at PC, PC, radius point, PT, end and closing.
    std::vector<ClLine> l;
    ASSERT_EQ(RunRoad({{"A", 1000, 1000, 0}, {"B", 1000, 2000, 300}, {"C", 2000, 2000, 0}}, 0, l), "");
    ASSERT_EQ(l.size(), 7u);
    const char* kinds[] = {"L", "L", "PC", "R", "PT", "L", "L"};
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].kind, kinds[i]);
        EXPECT_EQ(l[i].number, 18 + static_cast<int>(i));
    }
    EXPECT_NEAR(l[0].value, 0, 1e-9);
    EXPECT_NEAR(l[2].value, 700, 1e-6);  // no nudge of the first curve
    EXPECT_NEAR(l[2].x, 1700, 1e-6);
    EXPECT_NEAR(l[2].y, 1000, 1e-6);
    EXPECT_NEAR(l[3].value, -90, 1e-9);
    EXPECT_NEAR(l[3].y, 1300, 1e-6);
    EXPECT_NEAR(l[4].value, 700 + 150 * M_PI, 1e-6);
    EXPECT_NEAR(l[5].value, 1400 + 150 * M_PI, 1e-6);
    EXPECT_EQ(l[6].value, 0);

    // Two points: start line, end line and closing line.
    ASSERT_EQ(RunRoad({{"A", 1000, 1000, 0}, {"B", 1000, 2000, 0}}, 100, l), "");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].number, 18);
    EXPECT_NEAR(l[0].value, 100, 1e-9);
    EXPECT_EQ(l[1].number, 19);
    EXPECT_NEAR(l[1].value, 1100, 1e-9);
    EXPECT_EQ(l[2].number, 20);
}

TEST(TransitionCurve, PointsWithoutTransitionsAreAnglePointsWithRadiusOrDeflectionZero) {
    // Radius 0: PC and PT at the intersection point, the centre at the PC.
    std::vector<ClLine> l;
    ASSERT_EQ(RunRoad({{"A", 1000, 1000, 0}, {"B", 1000, 2000, 0}, {"C", 2000, 2000, 0}}, 0, l), "");
    const char* kinds[] = {"L", "L", "PC", "R", "PT", "L", "L"};
    const double values[] = {0, 1000, 1000, -90, 1000, 2000, 0};
    ASSERT_EQ(l.size(), 7u);
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].kind, kinds[i]);
        EXPECT_EQ(l[i].number, 18 + static_cast<int>(i));
        EXPECT_NEAR(l[i].value, values[i], 1e-9) << i;
    }
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_NEAR(l[i].y, 1000, 1e-9) << i;
        EXPECT_NEAR(l[i].x, 2000, 1e-9) << i;
    }
    // Deflection 0 with a radius: the same lines, the centre R to the left, an angle value of 0.
    ASSERT_EQ(RunRoad({{"A", 0, 0, 0}, {"B", 0, 1000, 300}, {"C", 0, 2000, 0}}, 0, l), "");
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[2].kind, "PC");
    EXPECT_NEAR(l[2].x, 1000, 1e-9);
    EXPECT_EQ(l[3].value, 0.0);
    EXPECT_NEAR(l[3].y, -300, 1e-9);
    EXPECT_NEAR(l[4].value, 1000, 1e-9);
    EXPECT_NEAR(l[5].value, 2000, 1e-9);
    // Only the spiral formulas refuse them (see GeometryThatCannotBeHeldIsRefusedNamingThePoint).
}

TEST(TransitionCurve, NoNumberIsWrittenWithoutItsValueOrAsMinusZero) {
    // The findings' road: a last leg beyond any number; refused naming its end point.
    std::vector<ClLine> l;
    EXPECT_EQ(RunRoad({{"P1", -1e308, 0, 0}, {"P2", 1e308, 0, 0}}, 0, l), "P2 noktasının hesabı geçersiz bir değer verdi!");
    EXPECT_NE(RunRoad({{"A", -1e308, 0, 0}, {"B", 0, 0, 300}, {"C", 1e308, 1, 0}}, 0, l), "");
    // A centre whose easting comes out as -7e-14: "0.000000", never "-0.000000".
    std::vector<CYolNokta> pts = {CYolNokta("A", 1000, 0, 0, 1), CYolNokta("B", -300, 0, 300, 1),
                                  CYolNokta("C", -300, 1000, 0, 1)};
    TransitionRunState run;
    StartTransitionRun(run, pts[0], 0);
    CSpiralObject w;
    w.m_points = {pts[0], pts[1], pts[2]};
    w.m_dRadius = 300;
    ASSERT_EQ(ComputeTransitionElement(w, run), "");
    ASSERT_EQ(FinishTransitionRun(run, pts[2]), "");
    EXPECT_NE(run.text.find("21,-90.000000,R,300.000000,0.000000\r\n"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("-0.000000"), std::string::npos) << run.text;
}

TEST(TransitionCurve, SpiralElementUsesEightLines) {
    std::vector<ClLine> l;
    ASSERT_EQ(RunRoad({{"A", 0, 0, 0}, {"B", 0, 1000, 300, 50, 50}, {"C", 800, 1400, 0}}, 0, l), "");
    const char* kinds[] = {"L", "L", "TS", "R", "SC", "R", "CS", "ST", "L", "L", "L"};
    ASSERT_EQ(l.size(), 11u);
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].kind, kinds[i]) << i;
        EXPECT_EQ(l[i].number, 18 + static_cast<int>(i));
    }
}

TEST(TransitionCurve, GeometryThatCannotBeHeldIsRefusedNamingThePoint) {
    struct Case {
        std::vector<RoadPoint> road;
        const char* fragment;
    } cases[] = {
        {{{"A", 0, 0, 0}, {"G1", 0, 100, 0, 10, 10}, {"C", 100, 200, 0}}, "G1 noktasının yarıçapı sıfır"},
        {{{"A", 0, 0, 0}, {"G2", 0, 100, 200, 10, 10}, {"C", 0, 300, 0}}, "G2 noktasında sapma açısı sıfır"},
        // 20 grads of deflection cannot hold two spirals of 0.2 rad (12.7 grads) each.
        {{{"A", 0, 0, 0}, {"G3", 0, 1000, 200, 80, 80}, {"C", 314.5, 1968, 0}}, "G3 noktasında geçiş eğrileri"},
        {{{"A", 0, 0, 0}, {"G4", 0, 100, 300, 60, 60}, {"C", 1000, 100, 0}}, "G4 noktasının kurbu"},
        {{{"A", 0, 0, 0}, {"G5", 0, 1000, 300, 60, 60}, {"C", 100, 1000, 0}}, "G5 noktasının kurbu"},
        {{{"A", 0, 0, 0}, {"G6", 0, 0, 300, 60, 60}, {"C", 100, 1000, 0}}, "A ve G6 noktaları aynı yerde"},
    };
    for (const Case& c : cases) {
        std::vector<ClLine> l;
        const std::string m = RunRoad(c.road, 0, l);
        EXPECT_NE(m.find(c.fragment), std::string::npos) << m;
    }
}

TEST(TransitionCurve, ChainagesDoNotDependOnPositionOrDirection) {
    const std::vector<RoadPoint> road = {{"P0", 0, 0, 0},
                                         {"P1", 300, 900, 350, 60, 60},
                                         {"P2", 200, 1800, 500, 0, 45},
                                         {"P3", 900, 2300, 250, 0, 0},
                                         {"P4", 1000, 3200, 400, 70, 0},
                                         {"P5", 1600, 3700, 0}};
    std::vector<ClLine> base;
    ASSERT_EQ(RunRoad(road, 2150, base), "");
    const PlaneMove moves[] = {{200, 0, 0, false},       {175, 500000, 4500000, false}, {386.5, -20, 7, false},
                               {100, 0, 0, true},         {223.4, 12345.6, -9.87, true},  {0, 0, 0, true}};
    for (const PlaneMove& mv : moves) {
        std::vector<RoadPoint> moved = road;
        for (RoadPoint& p : moved) mv.Apply(p.y, p.x);
        std::vector<ClLine> l;
        ASSERT_EQ(RunRoad(moved, 2150, l), "") << mv.angle;
        ASSERT_EQ(l.size(), base.size());
        for (size_t i = 0; i + 1 < l.size(); ++i) {
            EXPECT_EQ(l[i].kind, base[i].kind);
            double y = base[i].y, x = base[i].x;
            mv.Apply(y, x);
            EXPECT_NEAR(l[i].y, y, 2e-6) << mv.angle << " line " << i;
            EXPECT_NEAR(l[i].x, x, 2e-6) << mv.angle << " line " << i;
            const double want = (l[i].kind == "R" && mv.mirror) ? -base[i].value : base[i].value;
            EXPECT_NEAR(l[i].value, want, 2e-6) << mv.angle << " line " << i;
            if (l[i].kind == "ST") EXPECT_NEAR(l[i].extra, mv.mirror ? -base[i].extra : base[i].extra, 2e-6);
        }
    }
}
