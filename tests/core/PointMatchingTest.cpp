// The matching computation on its own: the pairwise rule on small tables of exactly representable
// numbers, and the grid-indexed search against the pairwise rule on a few thousand generated rovers.
#include "CGPSNokta.h"
#include "DatumZone.h"
#include "PointMatcher.h"
#include <gtest/gtest.h>

#include <clocale>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The suite runs in the environment's locale, as the application does (the Turkish run of the tests
// checks that nothing here depends on the decimal separator).
[[maybe_unused]] const bool kEnvironmentLocale = std::setlocale(LC_ALL, "") != nullptr;

constexpr int kItrf33 = 3, kItrf36 = 4, kEd50Zone33 = 19;

// Rovers owned by the test, listed in order.
struct Rovers {
    std::vector<std::unique_ptr<CGPSNokta>> owned;
    std::vector<CGPSNokta*> list;
    CGPSNokta& Add(const std::string& name, double e, double n, float h, int zoneId = kItrf33, int week = 2200,
                   int ms = 0) {
        auto r = std::make_unique<CGPSNokta>();
        r->m_nID = static_cast<int>(owned.size()) + 1;
        r->m_strName = name;
        r->m_dEasting = e;
        r->m_dNorthing = n;
        r->m_fHeight = h;
        r->m_datumZone = *FindDatumZoneById(zoneId);
        r->m_nEndWeek = week;
        r->m_nEndMs = ms;
        r->m_nEpochs = 3;
        list.push_back(r.get());
        owned.push_back(std::move(r));
        return *list.back();
    }
};

// A whole run as the document does it: pairs, mirrors removed, groups numbered.
MatchList RunMatching(const std::vector<CGPSNokta*>& rovers, double tolerance, bool indexed,
                      int* groupCounter = nullptr) {
    MatchList pairs = indexed ? FindMatchPairs(rovers, tolerance) : FindMatchPairsPairwise(rovers, tolerance);
    if (indexed)
        RemoveMirroredPairs(pairs);
    else
        RemoveMirroredPairsPairwise(pairs);
    const int counter = indexed ? NumberPairGroups(pairs) : NumberPairGroupsPairwise(pairs);
    if (groupCounter) *groupCounter = counter;
    return pairs;
}

// index, first id, second id, group
struct Expected {
    int index, id1, id2, group;
};

void ExpectPairs(const MatchList& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].m_nIndex, want[i].index) << "pair " << i;
        EXPECT_EQ(got[i].ID1(), want[i].id1) << "pair " << i;
        EXPECT_EQ(got[i].ID2(), want[i].id2) << "pair " << i;
        EXPECT_EQ(got[i].m_nGroup, want[i].group) << "pair " << i;
    }
}

bool SamePair(const CEslesenNokta& a, const CEslesenNokta& b) {
    return a.Name1() == b.Name1() && a.Name2() == b.Name2() && a.Epochs1() == b.Epochs1() &&
           a.Epochs2() == b.Epochs2() && a.DE() == b.DE() && a.DN() == b.DN() && a.DH() == b.DH() &&
           a.Hours() == b.Hours() && a.MeanE() == b.MeanE() && a.MeanN() == b.MeanN() && a.MeanH() == b.MeanH() &&
           a.m_nIndex == b.m_nIndex && a.ID1() == b.ID1() && a.ID2() == b.ID2() && a.m_nGroup == b.m_nGroup &&
           a.Zone() == b.Zone();
}

} // namespace

TEST(PointMatching, OnePairWithItsDifferencesMeansAndIndex) {
    Rovers r;
    r.Add("A", 1000.0, 2000.0, 100.25f, kItrf33, 2200, 3600000);
    r.Add("B", 1000.25, 2000.125, 100.75f, kItrf33, 2200, 3600000 + 9000000);  // 2.5 hours later
    const MatchList pairs = RunMatching(r.list, 0.5, true);
    ASSERT_EQ(pairs.size(), 1u);
    const CEslesenNokta& p = pairs[0];
    EXPECT_EQ(p.Name1(), "A");
    EXPECT_EQ(p.Name2(), "B");
    EXPECT_EQ(p.m_nIndex, 100);
    EXPECT_EQ(p.DE(), 0.25);
    EXPECT_EQ(p.DN(), 0.125);
    EXPECT_EQ(p.DH(), 0.5);
    EXPECT_EQ(p.Hours(), 2.5);
    EXPECT_EQ(p.MeanE(), 1000.125);
    EXPECT_EQ(p.MeanN(), 2000.0625);
    EXPECT_EQ(p.MeanH(), 100.5);
    EXPECT_EQ(p.Epochs1(), 3);
    EXPECT_EQ(p.m_nGroup, kNoMatchGroup);
    EXPECT_EQ(p.Zone().m_nID, kItrf33);
}

TEST(PointMatching, ToleranceIsInclusiveAndSamePointIsSkipped) {
    const double over = std::nextafter(1000.5, 2000.0);  // beyond the tolerance by the least amount
    struct Case {
        const char* what;
        double e2, n2;
        float h2;
        size_t pairs;
    };
    const Case cases[] = {
        {"easting exactly at the tolerance", 1000.5, 2000.0, 50.0f, 1},
        {"northing exactly at the tolerance", 1000.0, 2000.5, 50.0f, 1},
        {"height exactly at the tolerance", 1000.0, 2000.0, 50.5f, 1},
        {"all three at the tolerance", 1000.5, 2000.5, 49.5f, 1},
        {"easting just beyond", over, 2000.0, 50.0f, 0},
        {"height just beyond", 1000.0, 2000.0, std::nextafter(50.5f, 100.0f), 0},
        {"identical coordinates and height", 1000.0, 2000.0, 50.0f, 0},
        {"all differences below 0.00001", 1000.000004, 2000.000004, 50.0f, 0},
        {"one difference of 2^-16 (above 0.00001) is a pair", 1000.0 + 1.0 / 65536, 2000.0, 50.0f, 1},
    };
    for (const Case& c : cases) {
        Rovers r;
        r.Add("A", 1000.0, 2000.0, 50.0f);
        r.Add("B", c.e2, c.n2, c.h2);
        EXPECT_EQ(RunMatching(r.list, 0.5, true).size(), c.pairs) << c.what;
        EXPECT_EQ(RunMatching(r.list, 0.5, false).size(), c.pairs) << c.what;
    }
}

TEST(PointMatching, ThreeOccupationsGiveThreePairsAndOneGroup) {
    Rovers r;
    r.Add("P", 1000.0, 2000.0, 50.0f);
    r.Add("far", 5000.0, 2000.0, 50.0f);
    r.Add("Q", 1000.25, 2000.0, 50.0f);
    r.Add("R", 1000.0, 2000.25, 50.25f);
    int counter = 0;
    // Before mirror removal: (P,Q)100 (P,R)101 (Q,P)102 (Q,R)103 (R,P)104 (R,Q)105.
    ExpectPairs(RunMatching(r.list, 0.5, true, &counter), {{100, 1, 3, 1}, {101, 1, 4, 1}, {103, 3, 4, kNoMatchGroup}});
    EXPECT_EQ(counter, 2);
    ExpectPairs(RunMatching(r.list, 0.5, false), {{100, 1, 3, 1}, {101, 1, 4, 1}, {103, 3, 4, kNoMatchGroup}});
}

TEST(PointMatching, MirrorsAreFoundByIdsNotByNames) {
    // Three occupations all named alike, the two later ones symmetric about the first: by names and
    // differences (A,C) would look like the mirror of (A,B) and be lost.
    Rovers r;
    r.Add("K1", 1000.0, 2000.0, 50.0f);
    r.Add("K1", 1000.125, 2000.0, 50.0f);
    r.Add("K1", 999.875, 2000.0, 50.0f);
    ExpectPairs(RunMatching(r.list, 0.5, true), {{100, 1, 2, 1}, {101, 1, 3, 1}, {103, 2, 3, kNoMatchGroup}});
    ExpectPairs(RunMatching(r.list, 0.5, false), {{100, 1, 2, 1}, {101, 1, 3, 1}, {103, 2, 3, kNoMatchGroup}});
}

TEST(PointMatching, OnlyRoversOfOneCoordinateSystemArePaired) {
    Rovers r;
    r.Add("A", 1000.0, 2000.0, 50.0f, kItrf33);
    r.Add("B", 1000.25, 2000.0, 50.0f, kEd50Zone33);
    r.Add("C", 1000.25, 2000.0, 50.0f, kItrf36);
    r.Add("D", 1000.125, 2000.0, 50.0f, kItrf33);
    ExpectPairs(RunMatching(r.list, 0.5, true), {{100, 1, 4, kNoMatchGroup}});
    ExpectPairs(RunMatching(r.list, 0.5, false), {{100, 1, 4, kNoMatchGroup}});
}

TEST(PointMatching, TimeBetweenOccupationsCountsGpsWeeks) {
    struct Case {
        int week1, ms1, week2, ms2;
        double hours;
    };
    const Case cases[] = {
        {2200, 7200000, 2200, 3600000, 1.0},
        {2200, 3600000, 2201, 3600000, 168.0},      // same time of week, one week apart
        {2200, 604799000, 2201, 1000, 2.0 / 3600},  // across the week's end
        {2201, 0, 2199, 0, 336.0},
    };
    for (const Case& c : cases) {
        Rovers r;
        r.Add("A", 1000.0, 2000.0, 50.0f, kItrf33, c.week1, c.ms1);
        r.Add("B", 1000.25, 2000.0, 50.0f, kItrf33, c.week2, c.ms2);
        const MatchList pairs = RunMatching(r.list, 0.5, true);
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_DOUBLE_EQ(pairs[0].Hours(), c.hours) << c.week1 << ":" << c.ms1 << " " << c.week2 << ":" << c.ms2;
    }
}

TEST(PointMatching, ToleranceBelowTheSamePointLimitOrNotFiniteTakesNothing) {
    Rovers r;
    r.Add("A", 1000.0, 2000.0, 50.0f);
    r.Add("B", 1000.000005, 2000.0, 50.0f);
    r.Add("C", 1500.0, 2500.0, 60.0f);
    for (double tol : {0.0, -1.0, 0.000009, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_TRUE(FindMatchPairs(r.list, tol).empty()) << tol;
        EXPECT_TRUE(FindMatchPairsPairwise(r.list, tol).empty()) << tol;
    }
}

TEST(PointMatching, RoversWithoutFiniteCoordinatesNeverMatch) {
    Rovers r;
    r.Add("A", 1000.0, 2000.0, 50.0f);
    r.Add("nan", std::nan(""), 2000.0, 50.0f);
    r.Add("inf", HUGE_VAL, 2000.0, 50.0f);
    r.Add("inf2", HUGE_VAL, 2000.0, 50.0f);
    r.Add("hnan", 1000.25, 2000.0, std::nanf(""));
    r.Add("B", 1000.25, 2000.0, 50.0f);
    r.list.insert(r.list.begin() + 2, nullptr);
    ExpectPairs(RunMatching(r.list, 0.5, true), {{100, 1, 6, kNoMatchGroup}});
    ExpectPairs(RunMatching(r.list, 0.5, false), {{100, 1, 6, kNoMatchGroup}});
}

// The indexed search gives exactly the pairwise rule's pairs, order, indexes, mirrors and groups on a few
// thousand rovers: marks measured up to four times, offsets on and around the tolerance, two coordinate
// systems at the same numbers, repeated records of one point, and occupations spread over three weeks.
TEST(PointMatching, IndexedSearchEqualsThePairwiseRule) {
    for (double tolerance : {0.5, 0.07, 3.0}) {
        std::mt19937 rng(20240611u + static_cast<unsigned>(tolerance * 100));
        std::uniform_real_distribution<double> spread(0.0, 1.0);
        std::uniform_int_distribution<int> pick(0, 99);
        const double t = tolerance;
        // Offsets that probe the inclusive limit: inside, exactly at it, and just beyond it.
        const double offsets[] = {0.0, t / 4, t / 2, t, -t, std::nextafter(t, 2 * t), t * 1.5, -t * 0.75};
        Rovers r;
        for (int mark = 0; mark < 2500; ++mark) {
            // Marks close together (a few tolerances apart) so that cells and their neighbours are busy.
            const double e = 480000.0 + std::floor(spread(rng) * 4000) * t * 0.5;
            const double n = 4420000.0 + std::floor(spread(rng) * 200) * t * 0.5;
            const float h = static_cast<float>(800.0 + std::floor(spread(rng) * 8) * 0.25);
            const int zone = pick(rng) < 10 ? kEd50Zone33 : kItrf33;
            const int occupations = pick(rng) < 70 ? 1 : (pick(rng) < 60 ? 2 : (pick(rng) < 50 ? 3 : 4));
            for (int o = 0; o < occupations; ++o) {
                const double de = o == 0 ? 0.0 : offsets[pick(rng) % 8];
                const double dn = o == 0 ? 0.0 : offsets[pick(rng) % 8];
                const float dh = o == 0 ? 0.0f : static_cast<float>(offsets[pick(rng) % 8]);
                r.Add("P" + std::to_string(mark) + "_" + std::to_string(o), e + de, n + dn, h + dh, zone,
                      2200 + pick(rng) % 3, pick(rng) * 3600000);
            }
        }
        // Shuffle the list so that the occupations of one mark are not neighbours in it.
        std::shuffle(r.list.begin(), r.list.end(), rng);
        ASSERT_GT(r.list.size(), 3000u);

        int counterIndexed = 0, counterPairwise = 0;
        const MatchList indexed = RunMatching(r.list, tolerance, true, &counterIndexed);
        const MatchList pairwise = RunMatching(r.list, tolerance, false, &counterPairwise);
        ASSERT_EQ(indexed.size(), pairwise.size()) << "tolerance " << tolerance;
        EXPECT_GT(pairwise.size(), 150u) << "tolerance " << tolerance;
        for (size_t i = 0; i < pairwise.size(); ++i)
            ASSERT_TRUE(SamePair(indexed[i], pairwise[i])) << "tolerance " << tolerance << ", pair " << i;
        EXPECT_EQ(counterIndexed, counterPairwise);

        // The search alone already gives the groups, and the rovers taking part, of the whole run.
        MatchList searched;
        const MatchSearch found = AppendMatchPairs(r.list, tolerance, kFirstMatchIndex, searched);
        ASSERT_TRUE(found.builtOnce);
        ASSERT_EQ(searched.size(), pairwise.size());
        for (size_t i = 0; i < pairwise.size(); ++i)
            ASSERT_TRUE(SamePair(searched[i], pairwise[i])) << "tolerance " << tolerance << ", pair " << i;
        EXPECT_EQ(found.groupCounter, counterPairwise);
        std::set<int> ids;
        for (const CEslesenNokta& p : pairwise) ids.insert({p.ID1(), p.ID2()});
        for (size_t i = 0; i < r.list.size(); ++i)
            ASSERT_EQ(found.inPair[i] != 0, ids.count(r.list[i]->m_nID) > 0) << "rover " << i;
        EXPECT_GT(counterPairwise, 10);
    }
}

// Each pair is built once: what the search hands out is already what the mirror marking would keep, with the
// rule's indexes (the dropped mirrors leave their gaps).
TEST(PointMatching, EachPairIsBuiltOnce) {
    Rovers r;
    r.Add("P", 1000.0, 2000.0, 50.0f);
    r.Add("X", 1500.0, 2000.0, 50.0f);
    r.Add("Q", 1000.02, 2000.01, 50.03f);
    r.Add("R", 1000.04, 2000.0, 50.0f);
    MatchList pairs;
    const MatchSearch found = AppendMatchPairs(r.list, 0.99, kFirstMatchIndex, pairs);
    EXPECT_TRUE(found.builtOnce);
    // The rule: P-Q 100, P-R 101, Q-P 102 (mirror), Q-R 103, R-P 104 (mirror), R-Q 105 (mirror). The two
    // pairs of P are made together and form group 1 at once; X takes part in no pair.
    ExpectPairs(pairs, {{100, 1, 3, 1}, {101, 1, 4, 1}, {103, 3, 4, kNoMatchGroup}});
    EXPECT_EQ(found.groupCounter, 2);
    EXPECT_EQ(found.inPair, (std::vector<char>{1, 0, 1, 1}));
    // Two records with one id cannot be told from their mirrors by id: then every pair is handed out and
    // the marking decides, as the rule does.
    r.list.push_back(r.list[0]);
    MatchList withMirrors;
    EXPECT_FALSE(AppendMatchPairs(r.list, 0.99, kFirstMatchIndex, withMirrors).builtOnce);
    EXPECT_EQ(withMirrors.size(), 10u);
    const MatchList indexed = RunMatching(r.list, 0.99, true), rule = RunMatching(r.list, 0.99, false);
    ASSERT_EQ(indexed.size(), rule.size());
    for (size_t i = 0; i < rule.size(); ++i) EXPECT_TRUE(SamePair(indexed[i], rule[i])) << i;
}
