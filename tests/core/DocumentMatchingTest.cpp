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
