// The plain run's circular curves and centerline: hand-computed curves, the line layout, the geometry that
// is refused, and chainages that do not depend on where and which way the road lies.
#include "CarlsonFiles.h"
#include "HorizontalAlignment.h"
#include "RoadTestSupport.h"
#include <gtest/gtest.h>

using namespace roadtest;

namespace {

std::vector<CKurb> Elements(const std::vector<RoadPoint>& points) {
    std::vector<CKurb> e;
    for (const RoadPoint& p : points) {
        CKurb k;
        k.m_point = CYolNokta(p.name, p.y, p.x, p.radius, 1);
        e.push_back(k);
    }
    return e;
}

} // namespace

TEST(PlainAlignment, HandComputedHundredGradRightTurn) {
    // North 1000 m, then east: R = 300 gives T = 300, arc = 150 pi.
    auto e = Elements({{"P0", 1000, 1000, 0}, {"P1", 1000, 2000, 300}, {"P2", 2000, 2000, 0}});
    ASSERT_EQ(ComputeHorizontalAlignment(e, 0), "");
    EXPECT_NEAR(e[1].m_dDeflection, 100, 1e-12);
    EXPECT_NEAR(e[1].m_dTangent, 300, 1e-9);
    EXPECT_NEAR(e[1].m_dArcLength, 150 * M_PI, 1e-9);
    EXPECT_EQ(FormatPlainCenterline(e),
              "0,0.00000000,L,1000.0000000000,1000.0000000000\r\n"
              "1,700.00000000,L,1700.0000000000,1000.0000000000\r\n"
              "1,700.00000000,PC,1700.0000000000,1000.0000000000\r\n"
              "0,-90.000000000000,R,1700.0000000000,1300.0000000000\r\n"
              "2,1171.23889804,PT,2000.0000000000,1300.0000000000\r\n"
              "3,1871.23889804,L,2000.0000000000,2000.0000000000\r\n"
              "0,0,L,0,0\r\n");
    // The mirror image turns left: no sign on the angle text, centre on the other side.
    auto m = Elements({{"P0", -1000, 1000, 0}, {"P1", -1000, 2000, 300}, {"P2", -2000, 2000, 0}});
    ASSERT_EQ(ComputeHorizontalAlignment(m, 0), "");
    EXPECT_EQ(m[1].m_strDeflection, "90.000000000000");
    EXPECT_NEAR(m[1].m_dCentreY, -1300, 1e-9);
}

TEST(PlainAlignment, TwoPointsAndLineNumbers) {
    auto two = Elements({{"A", 1000, 1000, 0}, {"B", 1000, 2000, 0}});
    ASSERT_EQ(ComputeHorizontalAlignment(two, 0), "");
    EXPECT_EQ(FormatPlainCenterline(two), "0,0.00000000,L,1000.0000000000,1000.0000000000\r\n"
                                          "1,1000.00000000,L,2000.0000000000,1000.0000000000\r\n"
                                          "0,0,L,0,0\r\n");

    // Two curves with straights between: 0; 1,1; 0; 2; 3,3; 0; 4; 5.
    auto e = Elements({{"S", 0, 0, 0}, {"I1", 0, 1000, 200}, {"I2", 1000, 1000, 200}, {"E", 1000, 2000, 0}});
    ASSERT_EQ(ComputeHorizontalAlignment(e, 0), "");
    std::vector<std::pair<int, std::string>> seen;
    for (const ClLine& l : ParseCl(FormatPlainCenterline(e))) seen.push_back({l.number, l.kind});
    std::vector<std::pair<int, std::string>> want = {{0, "L"}, {1, "L"}, {1, "PC"}, {0, "R"}, {2, "PT"}, {3, "L"},
                                                     {3, "PC"}, {0, "R"}, {4, "PT"}, {5, "L"}, {0, "L"}};
    EXPECT_EQ(seen, want);

    // Curves whose PT and PC meet: no straight between them, the PC repeats the PT's number.
    auto tight = Elements({{"S", 0, 0, 0}, {"I1", 0, 1000, 500}, {"I2", 1000, 1000, 500}, {"E", 1000, 0, 0}});
    ASSERT_EQ(ComputeHorizontalAlignment(tight, 0), "");
    seen.clear();
    for (const ClLine& l : ParseCl(FormatPlainCenterline(tight))) seen.push_back({l.number, l.kind});
    want = {{0, "L"}, {1, "L"}, {1, "PC"}, {0, "R"}, {2, "PT"}, {2, "PC"}, {0, "R"}, {3, "PT"}, {4, "L"}, {0, "L"}};
    EXPECT_EQ(seen, want);
}

TEST(PlainAlignment, AnglePointsAreOrdinaryElements) {
    struct Case {
        std::vector<RoadPoint> points;
        const char* cl;
    } cases[] = {
        // Radius 0: T and L are 0, PC and PT are the intersection point, the centre is the PC.
        {{{"P0", 1000, 1000, 0}, {"P1", 1000, 2000, 0}, {"P2", 2000, 2000, 0}},
         "0,0.00000000,L,1000.0000000000,1000.0000000000\r\n"
         "1,1000.00000000,L,2000.0000000000,1000.0000000000\r\n"
         "1,1000.00000000,PC,2000.0000000000,1000.0000000000\r\n"
         "0,-90.000000000000,R,2000.0000000000,1000.0000000000\r\n"
         "2,1000.00000000,PT,2000.0000000000,1000.0000000000\r\n"
         "3,2000.00000000,L,2000.0000000000,2000.0000000000\r\n"
         "0,0,L,0,0\r\n"},
        // Deflection 0: T and L are 0; the centre lies R to the left of the PC; the angle has no sign.
        {{{"P0", 0, 0, 0}, {"P1", 0, 1000, 300}, {"P2", 0, 2000, 0}},
         "0,0.00000000,L,0.0000000000,0.0000000000\r\n"
         "1,1000.00000000,L,1000.0000000000,0.0000000000\r\n"
         "1,1000.00000000,PC,1000.0000000000,0.0000000000\r\n"
         "0,00.000000000000,R,1000.0000000000,-300.0000000000\r\n"
         "2,1000.00000000,PT,1000.0000000000,0.0000000000\r\n"
         "3,2000.00000000,L,2000.0000000000,0.0000000000\r\n"
         "0,0,L,0,0\r\n"},
    };
    for (const Case& c : cases) {
        auto e = Elements(c.points);
        ASSERT_EQ(ComputeHorizontalAlignment(e, 0), "");
        EXPECT_EQ(FormatPlainCenterline(e), c.cl);
    }
    // Three points on a line that is not an axis: the rounding of the azimuths leaves no sign either.
    auto slanted = Elements({{"P0", 0, 0, 0}, {"P1", 300, 700, 250}, {"P2", 600, 1400, 0}});
    ASSERT_EQ(ComputeHorizontalAlignment(slanted, 0), "");
    EXPECT_EQ(slanted[1].m_dDeflection, 0.0);
    EXPECT_EQ(slanted[1].m_strDeflection, "00.000000000000");
    EXPECT_EQ(slanted[1].m_dTangent, 0.0);
}

TEST(PlainAlignment, NoCoordinateIsWrittenAsMinusZero) {
    // The centre's easting comes out as -7e-14: written 0, not -0.
    auto e = Elements({{"P0", 1000, 0, 0}, {"P1", -300, 0, 300}, {"P2", -300, 1000, 0}});
    ASSERT_EQ(ComputeHorizontalAlignment(e, 0), "");
    EXPECT_LT(e[1].m_dCentreY, 0.0);
    EXPECT_EQ(FormatPlainCenterline(e), "0,0.00000000,L,0.0000000000,1000.0000000000\r\n"
                                        "1,1000.00000000,L,0.0000000000,0.0000000000\r\n"
                                        "1,1000.00000000,PC,0.0000000000,0.0000000000\r\n"
                                        "0,-90.000000000000,R,300.0000000000,0.0000000000\r\n"
                                        "2,1471.23889804,PT,300.0000000000,-300.0000000000\r\n"
                                        "3,2171.23889804,L,1000.0000000000,-300.0000000000\r\n"
                                        "0,0,L,0,0\r\n");
}

TEST(PlainAlignment, GeometryThatCannotBeHeldIsRefusedNamingThePoint) {
    struct Case {
        std::vector<RoadPoint> points;
        const char* fragment;
    } cases[] = {
        {{{"A", 0, 0, 0}}, "en az iki nokta"},
        {{{"A", 0, 0, 0}, {"K7", 0, 100, -50}, {"C", 100, 200, 0}}, "K7 noktasının yarıçapı negatif"},
        {{{"A", 0, 0, 0}, {"K9", 0, 100, 50}, {"C", 0, 0, 0}}, "K9 noktasında yol geri dönüyor"},
        {{{"A", 0, 0, 0}, {"B", 0, 0, 50}, {"C", 0, 200, 0}}, "A ve B noktaları aynı yerde"},
        // T = 300 at each curve on a 400 m leg between them.
        {{{"A", 0, 0, 0}, {"U1", 0, 1000, 300}, {"U2", 400, 1000, 300}, {"E", 400, 0, 0}}, "U2 noktasının kurbu"},
        // T = 300 on a 100 m first leg, and on a 100 m last leg.
        {{{"A", 0, 900, 0}, {"U3", 0, 1000, 300}, {"E", 1000, 1000, 0}}, "U3 noktasının kurbu"},
        {{{"A", 0, 0, 0}, {"U4", 0, 1000, 300}, {"E", 100, 1000, 0}}, "U4 noktasının kurbu"},
    };
    for (const Case& c : cases) {
        auto e = Elements(c.points);
        const std::string message = ComputeHorizontalAlignment(e, 0);
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
}

TEST(PlainAlignment, ChainagesDoNotDependOnPositionOrDirection) {
    const std::vector<RoadPoint> road = {{"P0", 0, 0, 0},     {"P1", 300, 800, 350}, {"P2", 200, 1600, 500},
                                         {"P3", 900, 2100, 250}, {"P4", 1000, 3000, 0}};
    auto base = Elements(road);
    ASSERT_EQ(ComputeHorizontalAlignment(base, 1250), "");
    // Rotations put legs due south, due west and across north; shifts and the mirror image.
    const PlaneMove moves[] = {{200, 0, 0, false},       {180, 500000, 4500000, false}, {386.5, -20, 7, false},
                               {100, 0, 0, true},         {223.4, 12345.6, -9.87, true},  {0, 0, 0, true}};
    for (const PlaneMove& mv : moves) {
        std::vector<RoadPoint> moved = road;
        for (RoadPoint& p : moved) mv.Apply(p.y, p.x);
        auto e = Elements(moved);
        ASSERT_EQ(ComputeHorizontalAlignment(e, 1250), "") << mv.angle;
        for (size_t i = 0; i < e.size(); ++i) {
            EXPECT_NEAR(e[i].m_point.m_dChainage, base[i].m_point.m_dChainage, 1e-6) << mv.angle << " " << i;
            if (i == 0 || i + 1 == e.size()) continue;
            EXPECT_NEAR(e[i].m_dPcChainage, base[i].m_dPcChainage, 1e-6);
            EXPECT_NEAR(e[i].m_dPtChainage, base[i].m_dPtChainage, 1e-6);
            EXPECT_NEAR(e[i].m_dDeflection, mv.mirror ? -base[i].m_dDeflection : base[i].m_dDeflection, 1e-9);
            double y = base[i].m_dCentreY, x = base[i].m_dCentreX;
            mv.Apply(y, x);
            EXPECT_NEAR(e[i].m_dCentreY, y, 1e-6);
            EXPECT_NEAR(e[i].m_dCentreX, x, 1e-6);
            y = base[i].m_dPtY, x = base[i].m_dPtX;
            mv.Apply(y, x);
            EXPECT_NEAR(e[i].m_dPtY, y, 1e-6);
            EXPECT_NEAR(e[i].m_dPtX, x, 1e-6);
        }
    }
}
