// The limit marks of matched pairs (the values as the grids show them against the limits), the pages'
// beyond-limits list, the duration text of the pair grids, and the probe's PAIR and BEYOND lines.
#include "CEslesenNokta.h"
#include "CommandOutput.h"
#include "DurationText.h"
#include "MatchLimits.h"
#include "NumberText.h"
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
        {0.0, 0.0, 0.0706, 1.0, "H"},
        {0.0, 0.0706, 0.0, 1.0, "N"},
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

// Each limit with values on it, just under and just over it, as real coordinates give them: grid
// coordinates in double precision, heights in single precision, occupation ends in milliseconds. A value
// whose text shows the limit is within it; the next value the text can show is beyond it.
TEST(MatchLimits, ValuesThatShowAsTheirLimitAreWithinIt) {
    struct Case {
        char limit;            // E, N, H or T
        double first, second;  // the two occupations' coordinate, height, or end in seconds
        const char* shown;     // the grid's text of the difference
        bool beyond;
    } cases[] = {
        {'E', 445123.45, 445123.52, "0.070", false},  // 0.07000000000698
        {'E', 445123.45, 445123.5205, "0.070", false},
        {'E', 445123.45, 445123.519, "0.069", false},
        {'E', 4417106.18, 4417106.2505, "0.071", true},  // 0.07050000038
        {'E', 445123.45, 445123.521, "0.071", true},
        {'N', 4417106.18, 4417106.25, "0.070", false},  // 0.07000000030
        {'N', 4417106.18, 4417106.249, "0.069", false},
        {'N', 4417106.18, 4417106.251, "0.071", true},
        {'H', 951.20, 951.27, "0.070", false},  // 0.0700073 in single precision
        {'H', 951.20, 951.2696, "0.070", false},  // 0.0695801
        {'H', 951.20, 951.2705, "0.070", false},  // 0.0704956
        {'H', 951.20, 951.2694, "0.069", false},
        {'H', 951.20, 951.271, "0.071", true},  // 0.0709839
        {'T', 0, 3600, "1saat ", false},
        {'T', 0, 3599.6, "1saat ", false},
        {'T', 0, 3601, "1saat 1saniye ", false},
        {'T', 0, 3599.4, "59dakika 59saniye ", true},
        {'T', 0, 3599, "59dakika 59saniye ", true},
    };
    const MatchLimits limits;  // 0.07, 0.07, 0.07, 1.0
    for (const Case& c : cases) {
        CGPSNokta& a = Occupations().emplace_back();
        CGPSNokta& b = Occupations().emplace_back();
        a.m_dEasting = b.m_dEasting = 445000.0;
        a.m_dNorthing = b.m_dNorthing = 4417000.0;
        a.m_fHeight = b.m_fHeight = 950.0f;
        a.m_nEndWeek = b.m_nEndWeek = 2200;
        b.m_nEndMs = 2 * 3600000;
        double CGPSNokta::*coordinate = c.limit == 'E' ? &CGPSNokta::m_dEasting : &CGPSNokta::m_dNorthing;
        if (c.limit == 'E' || c.limit == 'N') {
            a.*coordinate = c.first;
            b.*coordinate = c.second;
        } else if (c.limit == 'H') {
            a.m_fHeight = static_cast<float>(c.first);
            b.m_fHeight = static_cast<float>(c.second);
        } else {
            a.m_nEndMs = static_cast<int>(std::lround(c.first * 1000));
            b.m_nEndMs = static_cast<int>(std::lround(c.second * 1000));
        }
        const CEslesenNokta pair(a, b, 100);
        const double difference = c.limit == 'E' ? pair.DE() : c.limit == 'N' ? pair.DN() : pair.DH();
        const std::string shown =
            c.limit == 'T' ? FormatDuration(static_cast<float>(pair.Hours())) : FormatFixed(difference, 3);
        EXPECT_EQ(shown, c.shown) << c.limit << " " << c.second;
        EXPECT_EQ(CheckMatchLimits(pair, limits).Letters(), c.beyond ? std::string(1, c.limit) : "-")
            << c.limit << " " << c.second;
        EXPECT_EQ(PairsBeyondLimits(MatchList{pair}, limits).size(), c.beyond ? 1u : 0u) << c.limit << " " << c.second;
    }
    // A limit of the dialog's other values is compared the same way.
    EXPECT_FALSE(BeyondMaximum(0.0500004, 0.05));
    EXPECT_TRUE(BeyondMaximum(0.0505001, 0.05));
    EXPECT_FALSE(BelowMinimumHours(0.2499999, 0.25f));
    EXPECT_TRUE(BelowMinimumHours(0.2497, 0.25f));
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
