// The matching page's cost at survey scale: 100,000 rovers over ten jobs, every tenth of them a second
// occupation (a week later, within a few centimetres) of an earlier mark.
//   Matching          the document's matching run alone, without views
//   MatchingAndPages  the same run with the three pages of the matching view filled (all pairs, pairs
//                     beyond the limits, unmatched points); the goal is at most twice the matching alone
// Runs offscreen; the views are real grid views, never shown.
#include "CEslesmeView.h"
#include "MatchPageViews.h"
#include "CEslenenNoktaView.h"
#include "CGridCtrl.h"
#include "CTekKalanNoktaView.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentReports.h"
#include "ScriptedDoubles.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

// 90,000 first occupations plus 10,000 second occupations gives the 100,000 rovers; indices 0 to
// 89,999 are first occupations and 90,000 to 99,999 are second ones.
constexpr int kMarks = 90000;     // first occupations
constexpr int kSecond = 10000;    // second occupations of some of them
constexpr int kJobCount = 10;

// Builds ten jobs, each with one base, then deals rovers to the bases round-robin so that each
// base holds 10,000 rovers; every point shares one datum zone.
struct SurveyOf100k {
    ScriptedPrompt prompt;
    std::unique_ptr<CVemiraGNSSDoc> doc;

    SurveyOf100k() {
        CVemiraGNSSDoc::Options o;
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        const DatumZone zone = *FindDatumZoneById(3);
        std::vector<CGPSBaseNokta*> bases;
        for (int j = 0; j < kJobCount; ++j) {
            auto* job = new CJobHeader;
            // Job IDs are pre-incremented and point IDs post-incremented, so both counters end
            // past the last ID they handed out.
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
        // The fixed seed makes every run build the same survey, so timings compare across runs.
        std::mt19937 rng(11);
        // Easting and northing jitter is doubled, so a second occupation can lie up to 8 cm from
        // its mark in each axis; height jitter stays within 4 cm.
        std::uniform_real_distribution<double> spread(0.0, 20000.0), jitter(-0.04, 0.04);
        std::uniform_int_distribution<int> mark(0, kMarks - 1);
        std::vector<CGPSNokta*> firsts;
        for (int i = 0; i < kMarks + kSecond; ++i) {
            auto* r = new CGPSNokta;
            r->m_nID = doc->m_nPointCounter++;
            r->m_datumZone = zone;
            r->m_anten = CAnten{};
            // Epochs cycle through 5 to 204 and satellites through 12 to 20, so rows are not all
            // identical.
            r->m_nEpochs = 5 + i % 200;
            r->m_nInterval = 1;
            r->m_nSatellites = 12 + i % 9;
            r->m_fHRms = 0.008f;
            r->m_fVRms = 0.012f;
            r->m_fPdop = 1.6f;
            r->m_strStatus = "FIXED";
            r->m_strNetwork = "RTK";
            r->m_strSessionTime = "2024-06-14  08:20:11";
            // End times wrap once a day's worth of seconds is used, so rover 86,400 starts again
            // at 0 ms.
            r->m_nEndMs = (i % 86400) * 1000;
            if (i < kMarks) {
                r->m_strName = "P" + std::to_string(i);
                r->m_dEasting = 470000.0 + spread(rng);
                r->m_dNorthing = 4400000.0 + spread(rng);
                r->m_fHeight = 950.0f + static_cast<float>(i % 300);
                r->m_nEndWeek = 2300;
                firsts.push_back(r);
            } else {
                // Marks are drawn with replacement, so one first occupation can get several second
                // occupations, all with the same name ending in "B".
                const CGPSNokta* first = firsts[static_cast<size_t>(mark(rng))];
                r->m_strName = first->m_strName + "B";
                r->m_dEasting = first->m_dEasting + jitter(rng) * 2.0;
                r->m_dNorthing = first->m_dNorthing + jitter(rng) * 2.0;
                r->m_fHeight = first->m_fHeight + static_cast<float>(jitter(rng));
                r->m_nEndWeek = 2301;
            }
            bases[static_cast<size_t>(i % kJobCount)]->m_rovers.push_back(r);
        }
        // This runs only after every rover is attached, because the benchmarks read doc.m_rovers
        // afterwards.
        doc->RebuildRoverLists();
    }
};

// The function-local static builds the survey once, on first use, outside any timing loop; every
// benchmark then shares the same document.
SurveyOf100k& Survey() {
    static SurveyOf100k survey;
    return survey;
}

void Matching(benchmark::State& state) {
    CVemiraGNSSDoc& doc = *Survey().doc;
    // Clearing the views makes the run match points only, even if an earlier benchmark left views
    // attached.
    doc.SetViews(nullptr);
    for (auto _ : state) doc.MatchPoints();
    state.counters["rovers"] = static_cast<double>(doc.m_rovers.size());
    state.counters["pairs"] = static_cast<double>(doc.m_matches.size());
}
BENCHMARK(Matching)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void MatchingAndPages(benchmark::State& state) {
    CVemiraGNSSDoc& doc = *Survey().doc;
    CEslesmeView page(doc);
    MatchPageViews views;
    views.page = &page;
    doc.SetViews(&views);
    for (auto _ : state) doc.MatchPoints();
    // The row counts come from the pages after the last timed run.
    state.counters["pairs"] = static_cast<double>(page.AllMatchesView()->Grid()->GetRowCount());
    state.counters["beyond"] = static_cast<double>(page.BeyondLimitsView()->Grid()->GetRowCount());
    state.counters["unmatched"] = static_cast<double>(page.UnmatchedView()->Grid()->GetRowCount());
    doc.SetViews(nullptr);
}
BENCHMARK(MatchingAndPages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PagesAlone(benchmark::State& state) {
    CVemiraGNSSDoc& doc = *Survey().doc;
    doc.SetViews(nullptr);
    // Matching once before the loop means only the page fill is timed; argument 0 selects all
    // pairs, 1 the pairs beyond limits, and anything else the unmatched points.
    doc.MatchPoints();
    CEslesmeView page(doc);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: page.AllMatchesView()->FillAllMatches(); break;
        case 1: page.BeyondLimitsView()->FillMatchesBeyondTolerance(); break;
        default: page.UnmatchedView()->FillGrid(); break;
        }
    }
}
BENCHMARK(PagesAlone)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void RtkReport(benchmark::State& state) {
    CVemiraGNSSDoc& doc = *Survey().doc;
    doc.SetViews(nullptr);
    // The process ID in the file name keeps concurrent runs from writing the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench-rtk-" + std::to_string(::getpid()) + ".xlsx")).string();
    const DatumZone zone = doc.m_jobs.front()->m_datumZone;
    for (auto _ : state)
        if (!WriteDocumentReport(doc, ReportKind::AllPoints, zone, path)) state.SkipWithError("not written");
    // The error_code overloads keep a missing file from throwing during cleanup.
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
    std::filesystem::remove(path, ec);
}
BENCHMARK(RtkReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The platform has to be set before QApplication is constructed, because it is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any grid view is created in the benchmarks.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
