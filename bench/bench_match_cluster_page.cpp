// The matching command at its worst, as the surveyor runs it: 3,000 rovers of one mark occupied all day,
// all within a few centimetres of one another (4,498,500 pairs), matched with the three pages of the
// matching view filled and shown (offscreen). Prints the time of each run with the pages painted, and the
// process's peak resident set after the first run and at the end; then the time of filling a rover grid of
// 100,000 rows (one reference point's rovers), alone and with the shown grid painted.
//
//   bench_match_cluster_page [rounds] [page|grid]     (5 rounds, both parts when not named)
#include "BenchStats.h"
#include "CEslenenNoktaView.h"
#include "CEslesmeView.h"
#include "MatchPageViews.h"
#include "CGridCtrl.h"
#include "CRoverGridView.h"
#include "CTekKalanNoktaView.h"
#include "CVemiraGNSSDoc.h"
#include "ScriptedDoubles.h"
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kClusterRovers = 3000;
constexpr int kGridRovers = 100000;

// A radio job in memory with one reference point holding `count` rovers made by `place`.
template <class Place>
CGPSBaseNokta* AddJob(CVemiraGNSSDoc& doc, int count, Place place) {
    const DatumZone zone = *FindDatumZoneById(3);
    auto* job = new CJobHeader;
    job->m_nID = ++doc.m_nJobCounter;
    job->m_nLinkType = LINK_RADIO;
    job->m_datumZone = zone;
    auto* base = new CGPSBaseNokta;
    base->m_nID = doc.m_nPointCounter++;
    base->m_datumZone = zone;
    job->m_bases.push_back(base);
    doc.m_jobs.push_back(job);
    for (int i = 0; i < count; ++i) {
        auto* r = new CGPSNokta;
        r->m_nID = doc.m_nPointCounter++;
        r->m_nBaseID = base->m_nID;
        r->m_strName = "PN" + std::to_string(i);
        r->m_datumZone = zone;
        r->m_nLinkType = LINK_RADIO;
        r->m_nEpochs = 5;
        r->m_nSatellites = 15;
        r->m_fHRms = 0.008f;
        r->m_fVRms = 0.012f;
        r->m_fPdop = 1.6f;
        r->m_strStatus = "FIXED";
        r->m_strSessionTime = "2024-06-14  08:20:11";
        r->m_fAntennaHeight = 2.0f;
        r->m_nEndWeek = 2318;
        r->m_nEndMs = 300000000 + 6000 * i;  // one every six seconds: five hours in all
        place(*r, i);
        base->m_rovers.push_back(r);
    }
    doc.RebuildRoverLists();
    return base;
}

double Seconds(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Report(const char* what, const std::vector<double>& times) {
    std::printf("%s: %zu rounds, min %.3f s, median %.3f s\n", what, times.size(),
                *std::min_element(times.begin(), times.end()), Median(times));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : "";
    ScriptedPrompt prompt;
    CVemiraGNSSDoc::Options o;
    o.prompt = &prompt;

    if (only != "grid") {
        CVemiraGNSSDoc doc(o);
        // Within about 0.5 m in easting and northing and 0.1 m in height of one another.
        AddJob(doc, kClusterRovers, [](CGPSNokta& r, int i) {
            r.m_dEasting = 482300.0 + (i % 55) * 0.5 / 55;
            r.m_dNorthing = 4419200.0 + (i / 55) * 0.5 / 55;
            r.m_fHeight = 903.8f + static_cast<float>(i % 10) * 0.01f;
        });
        CEslesmeView page(doc);
        page.resize(1400, 900);
        page.show();
        MatchPageViews views;
        views.page = &page;
        doc.SetViews(&views);
        QApplication::processEvents();
        const double before = PeakResidentMb();

        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            const auto t0 = std::chrono::steady_clock::now();
            doc.MatchPoints();
            QApplication::processEvents();  // the shown page is painted
            times.push_back(Seconds(t0));
            if (round == 0)
                std::printf("matching page: %zu rovers, %zu pairs, %d rows beyond the limits, %d unmatched; peak "
                            "resident set %.0f MB before the first run, %.0f MB after it\n",
                            doc.m_rovers.size(), doc.m_matches.size(), page.BeyondLimitsView()->Grid()->GetRowCount(),
                            page.UnmatchedView()->Grid()->GetRowCount(), before, PeakResidentMb());
        }
        Report("matching with the pages filled and painted", times);
        std::printf("peak resident set after %d runs: %.0f MB\n", rounds, PeakResidentMb());
        doc.SetViews(nullptr);
    }

    if (only != "page") {
        CVemiraGNSSDoc doc(o);
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> spread(0.0, 20000.0);
        const CGPSBaseNokta* base = AddJob(doc, kGridRovers, [&](CGPSNokta& r, int) {
            r.m_dEasting = 470000.0 + spread(rng);
            r.m_dNorthing = 4400000.0 + spread(rng);
            r.m_fHeight = 950.0f;
        });
        CRoverGridView grid(doc);
        grid.resize(1400, 900);
        grid.show();
        QApplication::processEvents();
        std::vector<double> fills, painted;
        for (int round = 0; round < rounds; ++round) {
            grid.FillRows(nullptr);
            QApplication::processEvents();
            const auto t0 = std::chrono::steady_clock::now();
            grid.FillRows(base);
            fills.push_back(Seconds(t0));
            QApplication::processEvents();  // the shown grid is painted
            painted.push_back(Seconds(t0));
        }
        std::printf("rover grid: %d rows\n", grid.Grid()->GetRowCount());
        Report("rover grid filled", fills);
        Report("rover grid filled and painted", painted);
    }
    return 0;
}
