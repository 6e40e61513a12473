// Point matching through the document: the run with its views and flags, cancelling pairs, resetting,
// and a run over an imported job whose second occupations lie a week later.
#include "CEslesenNokta.h"
#include "DocumentTestSupport.h"
#include "PointMatcher.h"
#include <gtest/gtest.h>

#include <clocale>

#include <algorithm>

using namespace doctest;

namespace {

// The suite runs in the environment's locale, as the application does (the Turkish run of the tests
// checks that nothing here depends on the decimal separator).
[[maybe_unused]] const bool kEnvironmentLocale = std::setlocale(LC_ALL, "") != nullptr;

constexpr int kItrf33 = 3;

struct RoverRow {
    const char* name;
    double e, n;
    float h;
};

// A radio job built in memory (the document owns it), with one reference point holding the rovers, and the
// point lists rebuilt. Returns the job.
CJobHeader* AddJob(CVemiraGNSSDoc& doc, const std::vector<RoverRow>& rovers) {
    auto* job = new CJobHeader;
    job->m_nID = ++doc.m_nJobCounter;
    job->m_strName = "JOB" + std::to_string(job->m_nID);
    job->m_nLinkType = LINK_RADIO;
    job->m_datumZone = *FindDatumZoneById(kItrf33);
    auto* base = new CGPSBaseNokta;
    base->m_nID = doc.m_nPointCounter++;
    base->m_strName = "R";
    base->m_datumZone = job->m_datumZone;
    job->m_bases.push_back(base);
    for (const RoverRow& s : rovers) {
        auto* r = new CGPSNokta;
        r->m_nID = doc.m_nPointCounter++;
        r->m_nBaseID = base->m_nID;
        r->m_strName = s.name;
        r->m_dEasting = s.e;
        r->m_dNorthing = s.n;
        r->m_fHeight = s.h;
        r->m_datumZone = job->m_datumZone;
        base->m_rovers.push_back(r);
    }
    doc.m_jobs.push_back(job);
    doc.RebuildRoverLists();
    return job;
}

struct PairRow {
    int index, id1, id2, group;
    bool operator==(const PairRow&) const = default;
};
std::vector<PairRow> Pairs(const CVemiraGNSSDoc& doc) {
    std::vector<PairRow> out;
    for (const CEslesenNokta& m : doc.m_matches) out.push_back({m.m_nIndex, m.ID1(), m.ID2(), m.m_nGroup});
    return out;
}
std::vector<bool> Flags(const CVemiraGNSSDoc& doc) {
    std::vector<bool> out;
    for (const CGPSNokta* r : doc.m_rovers) out.push_back(r->m_bMatched);
    return out;
}

} // namespace

TEST(DocumentMatching, RunFindsPairsGroupsFlagsAndShowsTheMatchingPage) {
    DocFixture f;
    f.doc->m_dMatchTolerance = 0.5;
    // ids: base 1, then P 2, far 3, Q 4, R 5, S 6, T 7
    AddJob(*f.doc, {{"P", 1000.0, 2000.0, 50.0f},
                    {"far", 9000.0, 2000.0, 50.0f},
                    {"Q", 1000.25, 2000.0, 50.0f},
                    {"R", 1000.0, 2000.5, 50.5f},
                    {"S", 3000.0, 3000.0, 60.0f},
                    {"T", 3000.0, 3000.0, 60.5f}});
    f.views.calls.clear();
    f.doc->MatchPoints();
    EXPECT_EQ(Pairs(*f.doc), (std::vector<PairRow>{{100, 2, 4, 1}, {101, 2, 5, 1}, {103, 4, 5, kNoMatchGroup},
                                                   {106, 6, 7, kNoMatchGroup}}));
    EXPECT_EQ(f.doc->m_nMatchGroup, 2);
    EXPECT_EQ(Flags(*f.doc), (std::vector<bool>{true, false, true, true, true, true}));
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"FillAllMatches", "FillMatchesBeyondTolerance",
                                                       "FillUnmatchedPoints", "SelectPage 3"}));
    EXPECT_TRUE(f.prompt.shown.empty());

    // A second run starts afresh from index 100.
    f.doc->MatchPoints();
    EXPECT_EQ(f.doc->m_matches.size(), 4u);
    EXPECT_EQ(f.doc->m_matches.front().m_nIndex, 100);
}

TEST(DocumentMatching, CancellingPairsRenumbersGroupsAndClearsFlags) {
    DocFixture f;
    f.doc->m_dMatchTolerance = 0.5;
    AddJob(*f.doc, {{"P", 1000.0, 2000.0, 50.0f}, {"Q", 1000.25, 2000.0, 50.0f}, {"R", 1000.0, 2000.5, 50.5f}});
    f.doc->MatchPoints();
    ASSERT_EQ(Pairs(*f.doc), (std::vector<PairRow>{{100, 2, 3, 1}, {101, 2, 4, 1}, {103, 3, 4, kNoMatchGroup}}));

    f.views.calls.clear();
    EXPECT_TRUE(f.doc->DeleteMatch(100));
    EXPECT_EQ(Pairs(*f.doc), (std::vector<PairRow>{{101, 2, 4, kNoMatchGroup}, {103, 3, 4, kNoMatchGroup}}));
    EXPECT_EQ(f.doc->m_nMatchGroup, 1);
    EXPECT_EQ(Flags(*f.doc), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(f.views.calls,
              (std::vector<std::string>{"FillAllMatches", "FillMatchesBeyondTolerance", "FillUnmatchedPoints"}));

    // Q takes part in no other pair once (Q,R) goes.
    EXPECT_TRUE(f.doc->DeleteMatch(103));
    EXPECT_EQ(Flags(*f.doc), (std::vector<bool>{true, false, true}));
    // An index no pair has (a mirror's, or one already cancelled) removes nothing.
    EXPECT_FALSE(f.doc->DeleteMatch(102));
    EXPECT_FALSE(f.doc->DeleteMatch(103));
    EXPECT_EQ(Pairs(*f.doc), (std::vector<PairRow>{{101, 2, 4, kNoMatchGroup}}));
}

TEST(DocumentMatching, ResetDiscardsPairsAndRebuildsTheLists) {
    DocFixture f;
    f.doc->m_dMatchTolerance = 0.5;
    AddJob(*f.doc, {{"P", 1000.0, 2000.0, 50.0f}, {"Q", 1000.25, 2000.0, 50.0f}});
    f.doc->MatchPoints();
    ASSERT_EQ(f.doc->m_matches.size(), 1u);
    f.views.calls.clear();
    f.doc->ResetMatching();
    EXPECT_TRUE(f.doc->m_matches.empty());
    EXPECT_EQ(Flags(*f.doc), (std::vector<bool>{false, false}));
    EXPECT_EQ(f.doc->m_outputPoints.size(), 2u);
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"SetOutputSettings 3", "FillAllPoints", "FillOutput 0",
                                                       "ClearMatchViews"}));
}

TEST(DocumentMatching, NoRoversLeavesThePreviousPairsAlone) {
    DocFixture f;
    f.doc->m_dMatchTolerance = 0.5;
    CJobHeader* job = AddJob(*f.doc, {{"P", 1000.0, 2000.0, 50.0f}, {"Q", 1000.25, 2000.0, 50.0f}});
    f.doc->MatchPoints();
    for (CGPSNokta* r : job->m_bases[0]->m_rovers) r->m_bDeleted = true;
    f.doc->RebuildRoverLists();
    ASSERT_TRUE(f.doc->m_rovers.empty());
    f.views.calls.clear();
    f.doc->MatchPoints();
    EXPECT_EQ(f.doc->m_matches.size(), 1u);
    EXPECT_TRUE(f.views.calls.empty());
}

TEST(DocumentMatching, SecondOccupationsAWeekLaterCountTheWeek) {
    // The job's 101B repeats 101 at the same time of week one GPS week later; 102B repeats 102 a week and
    // two hours later. Its copy in ED-50 lies in another coordinate system and pairs only with itself.
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(Fixture("process/itrf33.rw5")));
    ASSERT_TRUE(f.doc->OnOpenDocument(Fixture("process/ed50_33.rw5")));
    f.doc->m_dMatchTolerance = 0.5;
    f.doc->MatchPoints();
    ASSERT_EQ(f.doc->m_matches.size(), 4u);
    const CEslesenNokta& first = f.doc->m_matches[0];
    EXPECT_EQ(first.Name1(), "101");
    EXPECT_EQ(first.Name2(), "101B");
    EXPECT_DOUBLE_EQ(first.Hours(), 168.0);
    EXPECT_EQ(first.Zone().m_nID, kItrf33);
    EXPECT_DOUBLE_EQ(f.doc->m_matches[1].Hours(), 170.0);
    for (const CEslesenNokta& m : f.doc->m_matches) EXPECT_EQ(m.Zone().m_nID == kItrf33, m.m_nIndex < 104);
}

// One mark occupied all day: every rover within the tolerance of every other. The document's run keeps each
// unordered pair once, with the rule's indexes, groups and flags, as the literal pairwise rule does.
TEST(DocumentMatching, AMarkOccupiedAllDayGivesEveryPairOnceAsTheRuleDoes) {
    DocFixture f;
    f.doc->m_dMatchTolerance = 0.99;
    std::vector<RoverRow> rows;
    std::vector<std::string> names;
    constexpr int kRovers = 96;
    names.reserve(kRovers);
    for (int i = 0; i < kRovers; ++i) names.push_back("K" + std::to_string(i));
    for (int i = 0; i < kRovers; ++i)
        rows.push_back({names[static_cast<size_t>(i)].c_str(), 482300.0 + (i % 16) * 0.03125,
                        4419200.0 + (i / 16) * 0.03125, 903.5f + static_cast<float>(i % 4) * 0.25f});
    // Two records of one position among them are the same point and form no pair.
    rows[7].e = rows[3].e, rows[7].n = rows[3].n, rows[7].h = rows[3].h;
    AddJob(*f.doc, rows);
    f.doc->MatchPoints();

    MatchList rule = FindMatchPairsPairwise(f.doc->m_rovers, 0.99);
    RemoveMirroredPairsPairwise(rule);
    const int counter = NumberPairGroupsPairwise(rule);
    ASSERT_EQ(f.doc->m_matches.size(), rule.size());
    EXPECT_EQ(rule.size(), static_cast<size_t>(kRovers * (kRovers - 1) / 2 - 1));
    for (size_t i = 0; i < rule.size(); ++i) {
        const CEslesenNokta& got = f.doc->m_matches[i];
        ASSERT_EQ((PairRow{got.m_nIndex, got.ID1(), got.ID2(), got.m_nGroup}),
                  (PairRow{rule[i].m_nIndex, rule[i].ID1(), rule[i].ID2(), rule[i].m_nGroup}))
            << "pair " << i;
    }
    EXPECT_EQ(f.doc->m_nMatchGroup, counter);
    EXPECT_EQ(Flags(*f.doc), std::vector<bool>(kRovers, true));
    // The pairs read their names, differences and means from their rovers.
    const CEslesenNokta& last = f.doc->m_matches.back();
    EXPECT_EQ(last.Name1(), "K94");
    EXPECT_EQ(last.Name2(), "K95");
    EXPECT_EQ(last.DE(), 0.03125);
    EXPECT_EQ(last.DN(), 0.0);
    EXPECT_EQ(last.DH(), 0.25);
    EXPECT_EQ(last.MeanE(), 482300.0 + 14.5 * 0.03125);
    EXPECT_EQ(last.MeanH(), 904.125);
}

// The in-match flags follow the pairs whatever the rovers' ids: ids from the document's counter, ids spread
// wide, negative ids.
TEST(DocumentMatching, FlagsFollowThePairsWhateverTheIds) {
    struct Case {
        const char* what;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"counter", {2, 3, 4, 5, 6}},
        {"spread wide", {5, 1000000, 9, 2000000000, -7}},
        {"negative", {-1, -2, -3, -4, -5}},
    };
    for (const Case& c : cases) {
        DocFixture f;
        f.doc->m_dMatchTolerance = 0.5;
        CJobHeader* job = AddJob(*f.doc, {{"P", 1000.0, 2000.0, 50.0f},
                                          {"Q", 1000.25, 2000.0, 50.0f},
                                          {"far", 9000.0, 2000.0, 50.0f},
                                          {"R", 1000.0, 2000.5, 50.5f},
                                          {"S", 1000.5, 2000.0, 50.0f}});
        for (size_t i = 0; i < c.ids.size(); ++i) job->m_bases[0]->m_rovers[i]->m_nID = c.ids[i];
        f.doc->RebuildRoverLists();
        f.doc->MatchPoints();
        const int p = c.ids[0], q = c.ids[1], r = c.ids[3], s = c.ids[4];
        // P-Q, P-R, P-S share P; Q-R (dE 0.25, dN 0.5, dH 0.5) and Q-S; R-S lies 0.5 and 0.5 apart with dH 0.5.
        EXPECT_EQ(Pairs(*f.doc), (std::vector<PairRow>{{100, p, q, 1}, {101, p, r, 1}, {102, p, s, 1},
                                                       {104, q, r, 2}, {105, q, s, 2}, {108, r, s, kNoMatchGroup}}))
            << c.what;
        EXPECT_EQ(Flags(*f.doc), (std::vector<bool>{true, true, false, true, true})) << c.what;

        // Cancelling works out the flags from the pairs that are left.
        for (int index : {100, 101, 102, 104, 105}) EXPECT_TRUE(f.doc->DeleteMatch(index)) << c.what;
        EXPECT_EQ(Flags(*f.doc), (std::vector<bool>{false, false, false, true, true})) << c.what;
        EXPECT_TRUE(f.doc->DeleteMatch(108)) << c.what;
        EXPECT_EQ(Flags(*f.doc), std::vector<bool>(5, false)) << c.what;
    }
}

// A pair is found by its index, also after others were cancelled; a mirror's index or a cancelled one finds
// nothing.
TEST(DocumentMatching, PairsAreFoundByTheirIndex) {
    DocFixture f;
    f.doc->m_dMatchTolerance = 0.5;
    AddJob(*f.doc, {{"P", 1000.0, 2000.0, 50.0f}, {"Q", 1000.25, 2000.0, 50.0f}, {"R", 1000.0, 2000.5, 50.5f}});
    f.doc->MatchPoints();
    ASSERT_TRUE(f.doc->DeleteMatch(101));
    struct Case {
        int index;
        const char* name2;  // nullptr: no pair
    };
    const Case cases[] = {{100, "Q"}, {101, nullptr}, {102, nullptr}, {103, "R"}, {99, nullptr}, {104, nullptr}};
    for (const Case& c : cases) {
        const CEslesenNokta* m = f.doc->FindMatch(c.index);
        if (!c.name2) {
            EXPECT_EQ(m, nullptr) << c.index;
            continue;
        }
        ASSERT_NE(m, nullptr) << c.index;
        EXPECT_EQ(m->m_nIndex, c.index);
        EXPECT_EQ(m->Name2(), c.name2);
    }
}
