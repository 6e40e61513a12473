// The drawing, the DXF file and the web map's data on 100,000 rovers under 100 reference points (one radio
// job), against a plain write of the same points as text (name, easting, northing per line). Benchmarks:
//   BuildDrawing      the job drawer filling the drawing (points, labels, lines)
//   PaintWholeExtent  the canvas painting the whole drawing into a 1400 x 900 image
//   WriteDxf          the drawing written as DXF through dxflib
//   WriteMapData      both map data files built and written
//   PlainTextWrite    the points written as plain text lines, the yardstick of the two writes
// Goals: drawing under 0.5 s, full repaint under 100 ms, DXF and map data each within 3 times the plain
// write.
#include "CadDrawing.h"
#include "DxfWriter.h"
#include "JobDrawer.h"
#include "MapDataFiles.h"
#include "NumberText.h"
#include "ScriptedDoubles.h"
#include "../tests/support/SyntheticJobs.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>
#ifdef VEMIRA_BENCH_CANVAS
#include "CCadCanvas.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#endif

namespace {

struct LargeJob {
    ScriptedPrompt prompt;
    std::unique_ptr<CVemiraGNSSDoc> doc;
    int jobId = 0;
    CadDrawing drawing;
    std::string folder;

    LargeJob() {
        CVemiraGNSSDoc::Options o;
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        jobId = synthetic::AddLargeRadioJob(*doc, 100, 1000)->m_nID;
        JobDrawer::Draw(*doc, {jobId}, drawing);
        folder = (std::filesystem::temp_directory_path() / ("vemira-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        folder += "/";
    }
    ~LargeJob() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

LargeJob& Job() {
    static LargeJob job;
    return job;
}

void BuildDrawing(benchmark::State& state) {
    LargeJob& j = Job();
    size_t entities = 0;
    for (auto _ : state) {
        CadDrawing d;  // a new drawing each time, as the first drawing of a session
        JobDrawer::Draw(*j.doc, {j.jobId}, d);
        entities = d.Entities().size();
        benchmark::DoNotOptimize(d.Entities().data());
    }
    state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BuildDrawing)->Unit(benchmark::kMillisecond);

#ifdef VEMIRA_BENCH_CANVAS
void PaintWholeExtent(benchmark::State& state) {
    LargeJob& j = Job();
    CCadCanvas canvas;
    canvas.resize(1400, 900);
    canvas.SetDrawing(&j.drawing);
    canvas.ZoomAll();
    QImage image(1400, 900, QImage::Format_RGB32);
    int labels = 0;
    for (auto _ : state) {
        QPainter p(&image);
        labels = canvas.PaintDrawing(p, image.size());
    }
    state.counters["labels"] = labels;
}
BENCHMARK(PaintWholeExtent)->Unit(benchmark::kMillisecond);

void PaintZoomedIn(benchmark::State& state) {
    LargeJob& j = Job();
    CCadCanvas canvas;
    canvas.resize(1400, 900);
    canvas.SetDrawing(&j.drawing);
    canvas.ZoomAll();
    // About 60 m across around the first reference point: every label there is readable.
    canvas.ZoomAt(canvas.ToWidget(480000.0, 4419000.0), 200.0);
    QImage image(1400, 900, QImage::Format_RGB32);
    int labels = 0;
    for (auto _ : state) {
        QPainter p(&image);
        labels = canvas.PaintDrawing(p, image.size());
    }
    state.counters["labels"] = labels;
}
BENCHMARK(PaintZoomedIn)->Unit(benchmark::kMillisecond);
#endif

void WriteDxf(benchmark::State& state) {
    LargeJob& j = Job();
    std::string reason;
    for (auto _ : state)
        if (!DxfWriter::Write(j.drawing, j.folder + "bench.dxf", reason)) state.SkipWithError(reason.c_str());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(j.folder + "bench.dxf"));
}
BENCHMARK(WriteDxf)->Unit(benchmark::kMillisecond);

void WriteMapData(benchmark::State& state) {
    LargeJob& j = Job();
    std::string file, reason;
    for (auto _ : state)
        if (!WriteMapDataFiles(j.doc->FindJobsByIds({j.jobId}), j.folder, file, reason))
            state.SkipWithError(reason.c_str());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(j.folder + "vemirajsondata.js"));
}
BENCHMARK(WriteMapData)->Unit(benchmark::kMillisecond);

void PlainTextWrite(benchmark::State& state) {
    LargeJob& j = Job();
    const CJobHeader* job = j.doc->FindJobById(j.jobId);
    for (auto _ : state) {
        std::FILE* f = std::fopen((j.folder + "plain.txt").c_str(), "w");
        for (const CGPSBaseNokta* b : job->m_bases) {
            std::fprintf(f, "%s %.3f %.3f\r\n", b->m_strName.c_str(), b->m_dEasting, b->m_dNorthing);
            for (const CGPSNokta* r : b->m_rovers)
                std::fprintf(f, "%s %.3f %.3f\r\n", r->m_strName.c_str(), r->m_dEasting, r->m_dNorthing);
        }
        std::fclose(f);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(j.folder + "plain.txt"));
}
BENCHMARK(PlainTextWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
#ifdef VEMIRA_BENCH_CANVAS
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
