// The RW5 import of a large radio job (100 reference points, 100,000 rovers) against a plain line-by-line
// read of the same file, and the reopening of a project of 20 jobs of 5,000 rovers against the import of
// the same 20 job files, in one run. Prints the times, their ratios (minimum and median of several timed
// passes, taken in turn so that a busy machine slows both sides alike) and the peak memory of the process.
//
//   bench_import [--benchmark_* options]
//   bench_import --peak-import     one import of the large job and nothing else: run it under
//                                  /usr/bin/time -v to read the import's peak memory (maximum resident set)
#include "BenchStats.h"
#include "BenchJobText.h"
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "ResourcePaths.h"
#include "ScriptedDoubles.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kBases = 100;
constexpr int kRoversPerBase = 1000;
constexpr int kProjectJobs = 20;
constexpr int kProjectBases = 5;
constexpr int kProjectRoversPerBase = 1000;
constexpr int kTimedPasses = 5;

std::string g_folder, g_job, g_antennas, g_project;
std::vector<std::string> g_projectJobs;

// A radio job of `bases` reference points with `rovers` rovers each; `shift` moves the whole job so that
// two jobs are at different places.
void WriteJob(const std::string& path, int bases, int rovers, double shift) {
    std::ofstream out(path, std::ios::binary);
    out << "JB,NMBENCH,DT06-14-2024,TM08:00:00\r\n"
           "--Vemira Saha Yazilimi, Alici: ZR200\r\n"
           "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\r\n"
           "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\r\n"
           "--RTK Method: CMR+, UHF\r\n";
    int ms = 300000000;
    for (int b = 0; b < bases; ++b) {
        const double lat = 39.5 + shift + b * 0.002, lon = 32.6 + shift + b * 0.003;
        out << "BP,PNB" << b << ",LA" << Dms(lat) << ",LN" << Dms(lon) << ",EL905.1734,AG1.6500,PA0.0000,--B\r\n"
            << "--Entered Rover HR: 2.0000 m, Vertical\r\n";
        for (int r = 0; r < rovers; ++r) {
            const int n = b * rovers + r;
            out << "GPS,PN" << n << ",LA" << Dms(lat + r * 0.00001) << ",LN" << Dms(lon + r * 0.00001)
                << ",EL906.1234,--KOD" << (r % 17) << "\r\n"
                << "--GT,PN" << n << ",SW2318,ST" << ms << ",EW2318,ET" << ms + 5000 << "\r\n"
                << "--Valid Readings: 5 of 5\r\n"
                << "--HSDV:0.008, VSDV:0.012, STATUS:FIXED, SATS:15, AGE:1.0, PDOP:1.600\r\n";
            ms += 6000;
        }
    }
}

CVemiraGNSSDoc::Options DocOptions(ScriptedPrompt& prompt, const std::string& work) {
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = g_antennas;
    o.workRoot = g_folder + "/" + work;
    o.prompt = &prompt;
    return o;
}

// The baseline: the file read and split into lines, nothing else.
size_t ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    return lines;
}

void ImportProjectJobs(CVemiraGNSSDoc& doc) {
    for (const std::string& job : g_projectJobs)
        if (!doc.OnOpenDocument(job)) std::fprintf(stderr, "import of %s failed\n", job.c_str());
}

void PlainRead(benchmark::State& state) {
    size_t lines = 0;
    for (auto _ : state) {
        lines = ReadLines(g_job);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// Times one action on a fresh document per round; making and destroying the document is not timed.
template <class Action>
void OnFreshDocument(benchmark::State& state, Action action) {
    ScriptedPrompt prompt;
    const CVemiraGNSSDoc::Options o = DocOptions(prompt, "work");
    size_t rovers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CVemiraGNSSDoc>(o);
        state.ResumeTiming();
        if (!action(*doc)) state.SkipWithError("the document refused the files");
        rovers = doc->m_rovers.size();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["rovers"] = static_cast<double>(rovers);
}

void Import(benchmark::State& state) {
    OnFreshDocument(state, [](CVemiraGNSSDoc& doc) { return doc.OnOpenDocument(g_job); });
}

void ProjectJobsImport(benchmark::State& state) {
    OnFreshDocument(state, [](CVemiraGNSSDoc& doc) {
        ImportProjectJobs(doc);
        return true;
    });
}

void ProjectReopen(benchmark::State& state) {
    OnFreshDocument(state, [](CVemiraGNSSDoc& doc) { return doc.OpenProject(g_project); });
}

double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The machine's load average over the last minute (others share the machine), or -1.
double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return load;
}

double PeakMegabytes() {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

// Timed passes of the two sides in turn; prints the minimum and median times and the ratios.
void CompareInTurn(const char* what, const char* baseName, const std::function<double()>& base,
                   const char* measuredName, const std::function<double()>& measured) {
    std::vector<double> b, m, ratios;
    for (int i = 0; i < kTimedPasses; ++i) {
        b.push_back(base());
        m.push_back(measured());
        ratios.push_back(m.back() / b.back());
    }
    std::printf("%s: %s min %.3f s median %.3f s; %s min %.3f s median %.3f s; ratio of minima %.2f, median "
                "ratio %.2f\n",
                what, baseName, *std::min_element(b.begin(), b.end()), Median(b), measuredName,
                *std::min_element(m.begin(), m.end()), Median(m),
                *std::min_element(m.begin(), m.end()) / *std::min_element(b.begin(), b.end()), Median(ratios));
}

void PrepareFiles() {
    g_job = g_folder + "/radio100k.rw5";
    WriteJob(g_job, kBases, kRoversPerBase, 0.0);
    for (int j = 0; j < kProjectJobs; ++j) {
        g_projectJobs.push_back(FormatC("%s/job%02d.rw5", g_folder.c_str(), j + 1));
        WriteJob(g_projectJobs.back(), kProjectBases, kProjectRoversPerBase, j * 0.01);
    }
    // The project of the 20 jobs, saved once.
    g_project = g_folder + "/bench.vemira";
    ScriptedPrompt prompt;
    CVemiraGNSSDoc doc(DocOptions(prompt, "save"));
    ImportProjectJobs(doc);
    if (!doc.SaveProject(g_project)) std::fprintf(stderr, "saving the project failed\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "bench-import-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    g_folder = pattern;
    g_antennas = FindResourceFile("AntenTip.txt");  // beside the program, installed, or in the source tree
    auto cleanUp = [] {
        CVemiraGNSSDoc::DeleteFolderContents(g_folder);
        fs::remove(g_folder);
    };

    if (argc > 1 && std::strcmp(argv[1], "--peak-import") == 0) {
        g_job = g_folder + "/radio100k.rw5";
        WriteJob(g_job, kBases, kRoversPerBase, 0.0);
        ScriptedPrompt prompt;
        size_t rovers = 0;
        double seconds = 0;
        {
            CVemiraGNSSDoc doc(DocOptions(prompt, "work"));
            seconds = Seconds([&] { doc.OnOpenDocument(g_job); });
            rovers = doc.m_rovers.size();
        }
        std::printf("one import of %zu rovers: %.3f s, peak memory %.1f MB, load average %.2f\n", rovers, seconds,
                    PeakMegabytes(), LoadAverage());
        cleanUp();
        return 0;
    }

    std::printf("load average at start %.2f\n", LoadAverage());
    PrepareFiles();
    std::printf("job file: %.1f MB, %d reference points, %d rovers; project: %d jobs of %d rovers\n",
                static_cast<double>(fs::file_size(g_job)) / 1e6, kBases, kBases * kRoversPerBase, kProjectJobs,
                kProjectBases * kProjectRoversPerBase);

    benchmark::RegisterBenchmark("PlainLineRead", PlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("Rw5Import", Import)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("ProjectJobsImport", ProjectJobsImport)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("ProjectReopen", ProjectReopen)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    ScriptedPrompt prompt;
    const CVemiraGNSSDoc::Options o = DocOptions(prompt, "work");
    CompareInTurn(
        "import of 100,000 rovers", "plain read",
        [] { return Seconds([] { benchmark::DoNotOptimize(ReadLines(g_job)); }); }, "import",
        [&] {
            CVemiraGNSSDoc doc(o);
            return Seconds([&] { doc.OnOpenDocument(g_job); });
        });
    CompareInTurn(
        "project of 20 x 5,000 rovers", "import of its jobs",
        [&] {
            CVemiraGNSSDoc doc(o);
            return Seconds([&] { ImportProjectJobs(doc); });
        },
        "reopen",
        [&] {
            CVemiraGNSSDoc doc(o);
            return Seconds([&] { doc.OpenProject(g_project); });
        });
    std::printf("peak memory of this run %.1f MB (one import alone: bench_import --peak-import); load average %.2f\n",
                PeakMegabytes(), LoadAverage());
    cleanUp();
    benchmark::Shutdown();
    return 0;
}
