// Reference point merging: repeated setups on one mark become the earliest of them.
#include "BaseMerger.h"
#include "DocumentTestSupport.h"
#include <algorithm>
#include <cmath>
#include <random>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

struct MergeFixture : ::testing::Test {
    CGPSBaseNokta* Base(double e, double n, float h) {
        auto* b = new CGPSBaseNokta;
        b->m_nID = nextId++;
        b->m_dEasting = e, b->m_dNorthing = n, b->m_fHeight = h;
        for (int i = 0; i < 2; ++i) {
            auto* r = new CGPSNokta;
            r->m_nID = nextId++;
            r->m_nBaseID = b->m_nID;
            b->m_rovers.push_back(r);
        }
        job->m_bases.push_back(b);
        return b;
    }
    void Merge() { fx.doc->MergeDuplicateBases(job); }
    ~MergeFixture() override {
        // Hand the job to the document so that it is released with it.
        fx.doc->m_jobs.push_back(job);
    }
    DocFixture fx;
    CJobHeader* job = new CJobHeader;
    int nextId = 1;
};

} // namespace

TEST_F(MergeFixture, ThreeSetupsOnOneMark) {
    CGPSBaseNokta* p1 = Base(500000.0, 4400000.0, 900.0f);
    CGPSBaseNokta* other = Base(500010.0, 4400000.0, 900.0f);
    CGPSBaseNokta* p2 = Base(500000.0, 4400000.0, 900.0f);
    CGPSBaseNokta* p3 = Base(500000.0005, 4399999.9995, 900.0005f);
    const std::vector<CGPSNokta*> expected = {p1->m_rovers[0], p1->m_rovers[1], p2->m_rovers[0],
                                              p2->m_rovers[1], p3->m_rovers[0], p3->m_rovers[1]};
    Merge();
    EXPECT_EQ(job->m_bases, (std::vector<CGPSBaseNokta*>{p1, other}));
    EXPECT_EQ(p1->m_rovers, expected);
    EXPECT_EQ(p2->m_rovers.size(), 2u);               // a merged point keeps its own list
    EXPECT_EQ(expected[2]->m_nBaseID, p2->m_nID);      // rovers keep their reference id
    EXPECT_TRUE(p2->m_bMerged && p3->m_bMerged);
}

TEST_F(MergeFixture, LimitsAreStrict) {
    struct Case {
        double de, dn;
        float dh;
        bool merged;
    } cases[] = {
        {0.0009, 0, 0, true},    {0.0011, 0, 0, false}, {0, 0.0009, 0, true},
        {0, 0.0011, 0, false},   {0, 0, 0.0009f, true}, {0, 0, 0.0011f, false},
        {-0.0009, -0.0009, -0.0009f, true},
    };
    for (const Case& c : cases) {
        fx.doc->m_jobs.push_back(job);  // the previous case's job goes to the document
        job = new CJobHeader;
        CGPSBaseNokta* a = Base(500000.0, 4400000.0, 900.0f);
        Base(500000.0 + c.de, 4400000.0 + c.dn, 900.0f + c.dh);
        Merge();
        EXPECT_EQ(job->m_bases.size(), c.merged ? 1u : 2u) << c.de << " " << c.dn << " " << c.dh;
        EXPECT_EQ(a->m_rovers.size(), c.merged ? 4u : 2u);
    }
}

TEST_F(MergeFixture, PendingCorrectionIsNeitherMergedNorReceives) {
    CGPSBaseNokta* a = Base(500000.0, 4400000.0, 900.0f);
    CGPSBaseNokta* b = Base(500000.0, 4400000.0, 900.0f);
    a->m_bModified = true;
    Merge();
    EXPECT_EQ(job->m_bases.size(), 2u);
    EXPECT_EQ(a->m_rovers.size(), 2u);
    EXPECT_EQ(b->m_rovers.size(), 2u);
}

TEST_F(MergeFixture, ClosenessIsTestedWithTheSurvivorOnly) {
    CGPSBaseNokta* a = Base(500000.0, 4400000.0, 900.0f);
    Base(500000.0008, 4400000.0, 900.0f);
    CGPSBaseNokta* c = Base(500000.0016, 4400000.0, 900.0f);  // close to the merged one, not to a
    Merge();
    EXPECT_EQ(job->m_bases, (std::vector<CGPSBaseNokta*>{a, c}));
}

TEST(MergeImport, RadioJobWithRepeatedSetup) {
    DocFixture fx;
    const std::string base = "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,--\n";
    ASSERT_TRUE(fx.Open("m.rw5", Header() + "--RTK Method: CMR+, UHF\n" + base +
                                     "GPS,PN1,LA39.5317,LN32.4202,EL960.1,--A\n" + base +
                                     "GPS,PN2,LA39.5318,LN32.4203,EL960.2,--B\n"));
    const CJobHeader& job = *fx.doc->m_jobs[0];
    ASSERT_EQ(job.m_bases.size(), 1u);
    ASSERT_EQ(job.m_bases[0]->m_rovers.size(), 2u);
    EXPECT_EQ(job.m_bases[0]->m_rovers[1]->m_strName, "2");
    EXPECT_EQ(fx.doc->FindBaseById(job.m_bases[0]->m_nID), job.m_bases[0]);
}

// A position that is not a number, or infinite, is never compared: such a point neither merges nor receives.
TEST_F(MergeFixture, NonFinitePositionsAreNeverMerged) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    CGPSBaseNokta* a = Base(nan, 4400000.0, 900.0f);
    CGPSBaseNokta* b = Base(nan, 4400000.0, 900.0f);
    CGPSBaseNokta* c = Base(inf, 4400000.0, 900.0f);
    CGPSBaseNokta* d = Base(inf, 4400000.0, 900.0f);
    CGPSBaseNokta* e = Base(500000.0, 4400000.0, std::nanf(""));
    CGPSBaseNokta* f = Base(500000.0, 4400000.0, 900.0f);
    Merge();
    EXPECT_EQ(job->m_bases, (std::vector<CGPSBaseNokta*>{a, b, c, d, e, f}));
    for (const CGPSBaseNokta* p : job->m_bases) EXPECT_EQ(p->m_rovers.size(), 2u);
}

// The indexed merge gives exactly the pairwise rule's result on thousands of generated reference points:
// repeated setups on a mark, offsets on and around the strict limits, pending corrections, chains of points
// each close to the next only, marks set up dozens of times at heights a step apart, and the list shuffled.
TEST(BaseMerger, IndexedMergeEqualsThePairwiseRule) {
    std::mt19937 rng(20240612u);
    std::uniform_int_distribution<int> pick(0, 99);
    const double offsets[] = {0.0, 0.0004, -0.0009, 0.001, std::nextafter(0.001, 0.0), 0.0011, 0.0016, -0.0005};
    const double columnSteps[] = {0.0006, 0.0011, 0.002};
    struct Set {
        std::vector<std::unique_ptr<CGPSBaseNokta>> owned;
        std::vector<std::unique_ptr<CGPSNokta>> rovers;
        std::vector<CGPSBaseNokta*> list;
    } indexed, pairwise;
    int id = 1;
    for (int mark = 0; mark < 3000; ++mark) {
        const double e = 480000.0 + (pick(rng) * 100 + pick(rng)) * 0.0007;
        const double n = 4420000.0 + pick(rng) * 0.0007;
        // Now and then a mark set up over and over at heights a step apart: a chain, or none merging.
        const bool column = pick(rng) < 3;
        const double step = column ? columnSteps[pick(rng) % 3] : 0;
        const int setups = column ? 20 + pick(rng) % 40 : pick(rng) < 60 ? 1 : 1 + pick(rng) % 4;
        for (int s = 0; s < setups; ++s) {
            const double de = s ? offsets[pick(rng) % 8] : 0, dn = s ? offsets[pick(rng) % 8] : 0;
            const float dh = column ? static_cast<float>(s * step) : s ? static_cast<float>(offsets[pick(rng) % 8]) : 0.0f;
            const bool modified = pick(rng) < 5;
            const int baseId = id++, roverId = id++;
            for (Set* set : {&indexed, &pairwise}) {
                auto b = std::make_unique<CGPSBaseNokta>();
                b->m_nID = baseId;
                b->m_dEasting = e + de, b->m_dNorthing = n + dn, b->m_fHeight = 900.0f + dh;
                b->m_bModified = modified;
                auto r = std::make_unique<CGPSNokta>();
                r->m_nID = roverId;
                b->m_rovers.push_back(r.get());
                set->list.push_back(b.get());
                set->owned.push_back(std::move(b));
                set->rovers.push_back(std::move(r));
            }
        }
    }
    // The same order in both lists.
    std::vector<size_t> order(indexed.list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    auto reorder = [&](Set& s) {
        std::vector<CGPSBaseNokta*> l;
        for (size_t i : order) l.push_back(s.list[i]);
        s.list = l;
    };
    reorder(indexed);
    reorder(pairwise);

    MarkMergedBases(indexed.list);
    MarkMergedBasesPairwise(pairwise.list);
    size_t merged = 0;
    for (size_t i = 0; i < indexed.list.size(); ++i) {
        const CGPSBaseNokta& a = *indexed.list[i];
        const CGPSBaseNokta& b = *pairwise.list[i];
        ASSERT_EQ(a.m_bMerged, b.m_bMerged) << i;
        ASSERT_EQ(a.m_rovers.size(), b.m_rovers.size()) << i;
        for (size_t k = 0; k < a.m_rovers.size(); ++k) ASSERT_EQ(a.m_rovers[k]->m_nID, b.m_rovers[k]->m_nID);
        merged += a.m_bMerged;
    }
    EXPECT_GT(merged, 500u);
}
