// The limit marks of matched pairs (strict comparisons, widened single-precision limits), the pages'
// beyond-limits list, the duration text of the pair grids, and the probe's PAIR and BEYOND lines.
#include "CEslesenNokta.h"
#include "CommandOutput.h"
#include "DurationText.h"
#include "MatchLimits.h"
#include <gtest/gtest.h>
#include <cmath>
#include <deque>
#include <sstream>

namespace {

// The two occupations of every pair made here; they live as long as the test program, as rovers live as
// long as their pairs.
std::deque<CGPSNokta>& Occupations() {
    static std::deque<CGPSNokta> occupations;
    return occupations;
}

// A pair with these differences whose occupations end `hours` apart: the first at the origin, the second
// at the differences.
CEslesenNokta Pair(double dE, double dN, double dH, double hours, int index = 100) {
    CGPSNokta& a = Occupations().emplace_back();
    CGPSNokta& b = Occupations().emplace_back();
    b.m_dEasting = dE;
    b.m_dNorthing = dN;
    b.m_fHeight = static_cast<float>(dH);  // the matching forms the height difference in single precision
    a.m_nEndWeek = b.m_nEndWeek = 2200;
    b.m_nEndMs = static_cast<int>(std::lround(hours * 3600000.0));
    return CEslesenNokta(a, b, index);
}

}  // namespace

TEST(MatchLimits, StrictComparisonsWithTheDefaultLimits) {
    const MatchLimits limits;  // 0.07, 0.07, 0.07, 1.0
    struct Case {
        double dE, dN, dH, hours;
        const char* marks;
    } cases[] = {
        {0.071, 0.0, 0.0, 2.0, "E"},
        {0.069, 0.0, 0.0, 2.0, "-"},
        {0.07, 0.07, 0.0, 1.0, "-"},           // equal to a limit: not marked
        {0.0, 0.0, 0.07, 1.0, "-"},            // 0.07f against 0.07f widened
        {0.0, 0.0, 0.0701, 1.0, "H"},
        {0.0, 0.0701, 0.0, 1.0, "N"},
        {0.0, 0.0, 0.0, 0.5, "T"},
        {0.0, 0.0, 0.0, 0.0, "T"},
        {0.5, 0.5, 0.5, 0.25, "ENHT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckMatchLimits(Pair(c.dE, c.dN, c.dH, c.hours), limits).Letters(), c.marks)
            << c.dE << " " << c.dN << " " << c.dH << " " << c.hours;

    // Other limits take effect at once.
    const MatchLimits wide{0.1, 0.1, 0.1f, 0.25f};
    EXPECT_EQ(CheckMatchLimits(Pair(0.071, 0.09, 0.08, 0.5), wide).Letters(), "-");
    EXPECT_EQ(CheckMatchLimits(Pair(0.11, 0.09, 0.08, 0.2), wide).Letters(), "ET");
}

TEST(MatchLimits, BeyondPageKeepsListOrder) {
    CEslesenNokta a = Pair(0.01, 0.01, 0.01, 5, 100), b = Pair(0.08, 0.01, 0.01, 5, 101),
                  c = Pair(0.01, 0.01, 0.01, 0.5, 102), d = Pair(0.01, 0.01, 0.01, 5, 103);
    const MatchList all{a, b, c, d};
    const auto beyond = PairsBeyondLimits(all, MatchLimits{});
    ASSERT_EQ(beyond.size(), 2u);
    EXPECT_EQ(beyond[0]->m_nIndex, 101);
    EXPECT_EQ(beyond[1]->m_nIndex, 102);
}

TEST(DurationText, HoursMinutesSecondsFromTheRoundedSeconds) {
    struct Case {
        float hours;
        const char* text;
    } cases[] = {
        {0.5f, "30dakika "},
        {1.5f, "1saat 30dakika "},
        {0.0125f, "45saniye "},
        {0.0f, ""},
        {25.05f, "25saat 3dakika "},      // 25.0499992 h is 90180 s when rounded
        {2.9999998f, "3saat "},
        {168.0f, "168saat "},
        {1.0f + 1.0f / 3600.0f, "1saat 1saniye "},
        {-1.0f, ""},
        {std::nanf(""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDuration(c.hours), c.text) << c.hours;
}

TEST(DurationText, ProbeShowsMarksDurationsAndTheBeyondPage) {
    // The sample job measures each mark twice, a week apart: with a minimum of 200 hours every pair is
    // too close in time; with an easting limit of 0.04 only the pairs whose easting differs more.
    const std::string jobs = std::string(" '") + VEMIRA_TEST_FIXTURES + "/process/itrf33.rw5'";
    const std::string probe = std::string("'") + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" + VEMIRA_SOURCE_RES +
                              "/AntenTip.txt'" + jobs;
    std::string text;
    ASSERT_EQ(testsupport::RunCommand(probe + " --limits 0.04:0.07:0.07:1 --match 0.5 2>/dev/null", text), 0);
    std::vector<std::string> pairs, beyond;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("PAIR ", 0) == 0) pairs.push_back(line);
        if (line.rfind("BEYOND ", 0) == 0) beyond.push_back(line);
    }
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], "PAIR 100 2 5 0.0476 0.0523 0.0100 168.0000 -99999 E \"168saat \" \"101\" \"101B\"");
    EXPECT_EQ(pairs[1], "PAIR 101 3 6 0.0310 0.0462 0.0200 170.0000 -99999 - \"170saat \" \"102\" \"102B\"");
    EXPECT_EQ(beyond, std::vector<std::string>{"BEYOND 1 100"});

    ASSERT_EQ(testsupport::RunCommand(probe + " --limits 1:1:1:169 --match 0.5 2>/dev/null", text), 0);
    EXPECT_NE(text.find("BEYOND 1 100\n"), std::string::npos);
    EXPECT_EQ(text.find("BEYOND 2"), std::string::npos) << "170 hours are not below 169";
    EXPECT_NE(text.find(" T \"168saat \""), std::string::npos);

    EXPECT_NE(testsupport::RunCommand(probe + " --limits 1:1:-1:1 --match 0.5 2>/dev/null", text), 0);
}
