// Point matching on 100,000 rovers, 10 % of them second occupations of another rover's mark.
//
// The marks lie at random over a 20 km square (about 67 m apart on average); a second occupation lies
// within 3 cm and 4 cm of height of the first and is measured a week later. The tolerance is the
// document's default, 0.99 m. Benchmarks:
//   MatchPoints       the document's whole run (pairs, mirrors, groups, flags) over its rover list
//   FindMatchPairs    the grid-indexed pair search alone
//   Pairwise/N        the quadratic pairwise rule on the first N rovers, for comparison
#include "CEslesenNokta.h"
#include "CVemiraGNSSDoc.h"
#include "PointMatcher.h"
#include "ScriptedDoubles.h"
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRovers = 100000;
constexpr int kRepeats = kRovers / 10;
constexpr int kJobs = 10;
constexpr double kTolerance = 0.99;

struct MatchingDocument {
    ScriptedPrompt prompt;
    std::unique_ptr<CVemiraGNSSDoc> doc;

    MatchingDocument() {
        CVemiraGNSSDoc::Options o;
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        doc->m_dMatchTolerance = kTolerance;

        std::mt19937 rng(7);
        std::uniform_real_distribution<double> across(0.0, 20000.0), small(-0.03, 0.03), height(800.0, 1200.0);
        const DatumZone zone = *FindDatumZoneById(3);
        std::vector<CGPSNokta*> all;
        all.reserve(kRovers);
        std::vector<CGPSBaseNokta*> bases;
        for (int j = 0; j < kJobs; ++j) {
            auto* job = new CJobHeader;
            job->m_nID = ++doc->m_nJobCounter;
            job->m_nLinkType = LINK_RADIO;
            job->m_datumZone = zone;
            auto* base = new CGPSBaseNokta;
            base->m_nID = doc->m_nPointCounter++;
            base->m_datumZone = zone;
            job->m_bases.push_back(base);
            doc->m_jobs.push_back(job);
            bases.push_back(base);
        }
        for (int i = 0; i < kRovers; ++i) {
            auto* r = new CGPSNokta;
            r->m_nID = doc->m_nPointCounter++;
            r->m_strName = "N" + std::to_string(i);
            r->m_datumZone = zone;
            r->m_nEndWeek = 2300;
            r->m_nEndMs = i * 1000;
            if (i < kRovers - kRepeats) {
                r->m_dEasting = 480000.0 + across(rng);
                r->m_dNorthing = 4410000.0 + across(rng);
                r->m_fHeight = static_cast<float>(height(rng));
            } else {
                // A second occupation of an earlier mark, a week later.
                std::uniform_int_distribution<int> pick(0, kRovers - kRepeats - 1);
                const CGPSNokta* first = all[static_cast<size_t>(pick(rng))];
                r->m_dEasting = first->m_dEasting + small(rng);
                r->m_dNorthing = first->m_dNorthing + small(rng);
                r->m_fHeight = first->m_fHeight + static_cast<float>(small(rng) * 1.3);
                r->m_nEndWeek = 2301;
            }
            all.push_back(r);
            bases[static_cast<size_t>(i % kJobs)]->m_rovers.push_back(r);
        }
        doc->RebuildRoverLists();
    }
};

MatchingDocument& Document() {
    static MatchingDocument d;
    return d;
}

void MatchPoints(benchmark::State& state) {
    CVemiraGNSSDoc& doc = *Document().doc;
    for (auto _ : state) {
        doc.MatchPoints();
        benchmark::DoNotOptimize(doc.m_matches.size());
    }
    state.counters["rovers"] = static_cast<double>(doc.m_rovers.size());
    state.counters["pairs"] = static_cast<double>(doc.m_matches.size());
}
BENCHMARK(MatchPoints)->Unit(benchmark::kMillisecond);

void FindMatchPairsIndexed(benchmark::State& state) {
    const std::vector<CGPSNokta*>& rovers = Document().doc->m_rovers;
    for (auto _ : state) {
        MatchList pairs = FindMatchPairs(rovers, kTolerance);
        benchmark::DoNotOptimize(pairs.size());
    }
}
BENCHMARK(FindMatchPairsIndexed)->Unit(benchmark::kMillisecond);

void Pairwise(benchmark::State& state) {
    const std::vector<CGPSNokta*>& all = Document().doc->m_rovers;
    const std::vector<CGPSNokta*> rovers(all.begin(), all.begin() + state.range(0));
    for (auto _ : state) {
        MatchList pairs = FindMatchPairsPairwise(rovers, kTolerance);
        benchmark::DoNotOptimize(pairs.size());
    }
}
BENCHMARK(Pairwise)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
