// The web map of 100,000 rovers under 100 reference points (one radio job, 200,100 features) in Qt WebEngine
// on the offscreen platform, timed from the load to the moment the page can be used, against a page that
// only reads the same two data files. Benchmarks (times are wall clock of one load each):
//   MapPageDrawn    our page: Leaflet, the data, every point and line drawn on its canvas, clicks ready
//   DataParseOnly   a page that loads the same ortanokta.js and vemirajsondata.js and nothing else
// The ratio of the two is printed at the end. Goal: the map page drawn within 2.5 s.
#include "MapDataFiles.h"
#include "ScriptedDoubles.h"
#include "../tests/support/MapPageSession.h"
#include "../tests/support/SyntheticJobs.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// The same data files read the same way as the map page reads them, and nothing else.
const char* const kParseOnlyPage =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<script>\n"
    "  var vemiraStamp = Date.now();\n"
    "  document.write('<script src=\"ortanokta.js?' + vemiraStamp + '\"><\\/script>');\n"
    "  document.write('<script src=\"vemirajsondata.js?' + vemiraStamp + '\"><\\/script>');\n"
    "</script>\n</head><body>\n"
    "<script>window.vemiraReady = Array.isArray(vemiraRows);</script>\n"
    "</body></html>\n";

struct LargeMap {
    ScriptedPrompt prompt;
    std::unique_ptr<CVemiraGNSSDoc> doc;
    std::string folder;
    std::unique_ptr<mappage::Session> session;
    bool ok = false;

    LargeMap() {
        CVemiraGNSSDoc::Options o;
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        const int job = synthetic::AddLargeRadioJob(*doc, 100, 1000)->m_nID;
        folder = (std::filesystem::temp_directory_path() / ("vemira-mapbench-" + std::to_string(::getpid()))).string();
        doc->m_strMapFolder = folder;
        ok = doc->WriteMapDataFiles({job});
        std::ofstream(folder + "/yalnizveri.htm") << kParseOnlyPage;
        session = std::make_unique<mappage::Session>(QSize(1400, 900));
        // The first file page of a session starts its renderer; neither benchmark pays for that.
        session->Load(QString::fromStdString(folder + "/yalnizveri.htm"), QString(), "window.vemiraReady === true",
                      120000);
    }
    ~LargeMap() {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Made by the first benchmark that runs, gone before the application.
std::unique_ptr<LargeMap> g_map;

LargeMap& Map() {
    if (!g_map) g_map = std::make_unique<LargeMap>();
    return *g_map;
}

double g_mapMs = 0, g_parseMs = 0;

void TimeLoads(benchmark::State& state, const char* page, const char* query, double& meanMs) {
    LargeMap& m = Map();
    if (!m.ok) {
        state.SkipWithError("the map's files were not written");
        return;
    }
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double ms = m.session->Load(QString::fromStdString(m.folder + "/" + page), QString::fromLatin1(query),
                                          "window.vemiraReady === true", 120000);
        if (ms < 0) {
            state.SkipWithError("the page was not ready within 120 s");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        ++runs;
    }
    meanMs = runs ? total / runs : 0;
    state.counters["features"] = m.session->Run("vemiraRows.length").toDouble();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(m.folder + "/vemirajsondata.js"));
}

void MapPageDrawn(benchmark::State& state) {
    TimeLoads(state, "vemiramap.htm", "notiles", g_mapMs);
    if (state.error_occurred()) return;
    LargeMap& m = Map();
    state.counters["drawn_points"] = m.session->Run("vemiraDrawn.points + vemiraDrawn.references").toDouble();
    state.counters["drawn_lines"] = m.session->Run("vemiraDrawn.lines").toDouble();
    if (!m.session->Errors().isEmpty()) state.SkipWithError(qPrintable(m.session->Errors().join('\n')));
}
BENCHMARK(MapPageDrawn)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void DataParseOnly(benchmark::State& state) { TimeLoads(state, "yalnizveri.htm", "", g_parseMs); }
BENCHMARK(DataParseOnly)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_mapMs > 0 && g_parseMs > 0)
        std::printf("map page drawn / data parsed only: %.0f ms / %.0f ms = %.2f\n", g_mapMs, g_parseMs,
                    g_mapMs / g_parseMs);
    g_map.reset();
    return 0;
}
