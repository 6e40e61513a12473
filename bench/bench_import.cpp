// The RW5 import of a large radio job (100 reference points, 100,000 rovers) against a plain line-by-line
// read of the same file, in one run. Prints the two times, their ratio and the peak memory of the process.
//
//   bench_import [--benchmark_* options]
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "ResourcePaths.h"
#include "ScriptedDoubles.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kBases = 100;
constexpr int kRoversPerBase = 1000;

std::string g_folder, g_job, g_antennas;

// DDD.MMSSsss text of decimal degrees.
std::string Dms(double deg) {
    const int d = static_cast<int>(deg);
    const double mTotal = (deg - d) * 60.0;
    const int m = static_cast<int>(mTotal);
    const double s = (mTotal - m) * 60.0;
    return FormatC("%d.%02d%02d%07d", d, m, static_cast<int>(s), static_cast<int>((s - static_cast<int>(s)) * 1e7));
}

void WriteJob() {
    std::ofstream out(g_job, std::ios::binary);
    out << "JB,NMBENCH,DT06-14-2024,TM08:00:00\r\n"
           "--Vemira Saha Yazilimi, Alici: ZR200\r\n"
           "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\r\n"
           "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\r\n"
           "--RTK Method: CMR+, UHF\r\n";
    int ms = 300000000;
    for (int b = 0; b < kBases; ++b) {
        const double lat = 39.5 + b * 0.002, lon = 32.6 + b * 0.003;
        out << "BP,PNB" << b << ",LA" << Dms(lat) << ",LN" << Dms(lon) << ",EL905.1734,AG1.6500,PA0.0000,--B\r\n"
            << "--Entered Rover HR: 2.0000 m, Vertical\r\n";
        for (int r = 0; r < kRoversPerBase; ++r) {
            const int n = b * kRoversPerBase + r;
            out << "GPS,PN" << n << ",LA" << Dms(lat + r * 0.00001) << ",LN" << Dms(lon + r * 0.00001)
                << ",EL906.1234,--KOD" << (r % 17) << "\r\n"
                << "--GT,PN" << n << ",SW2318,ST" << ms << ",EW2318,ET" << ms + 5000 << "\r\n"
                << "--Valid Readings: 5 of 5\r\n"
                << "--HSDV:0.008, VSDV:0.012, STATUS:FIXED, SATS:15, AGE:1.0, PDOP:1.600\r\n";
            ms += 6000;
        }
    }
}

void PlainRead(benchmark::State& state) {
    size_t lines = 0;
    for (auto _ : state) {
        std::ifstream in(g_job, std::ios::binary);
        std::string line;
        lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void Import(benchmark::State& state) {
    ScriptedPrompt prompt;
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = g_antennas;
    o.workRoot = g_folder + "/work";
    o.prompt = &prompt;
    size_t rovers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CVemiraGNSSDoc>(o);
        state.ResumeTiming();
        if (!doc->OnOpenDocument(g_job)) state.SkipWithError("import failed");
        rovers = doc->m_rovers.size();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["rovers"] = static_cast<double>(rovers);
}

} // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "bench-import-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    g_folder = pattern;
    g_job = g_folder + "/radio100k.rw5";
    g_antennas = FindResourceFile("AntenTip.txt");  // beside the program, installed, or in the source tree
    WriteJob();
    std::printf("job file: %.1f MB, %d reference points, %d rovers\n",
                static_cast<double>(fs::file_size(g_job)) / 1e6, kBases, kBases * kRoversPerBase);

    benchmark::RegisterBenchmark("PlainLineRead", PlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("Rw5Import", Import)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // One more timed pass of each, for the ratio.
    auto time = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const double plain = time([] {
        std::ifstream in(g_job, std::ios::binary);
        std::string line;
        size_t n = 0;
        while (std::getline(in, line)) ++n;
        benchmark::DoNotOptimize(n);
    });
    ScriptedPrompt prompt;
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = g_antennas;
    o.workRoot = g_folder + "/work";
    o.prompt = &prompt;
    double import = 0;
    {
        CVemiraGNSSDoc doc(o);
        import = time([&] { doc.OnOpenDocument(g_job); });
    }
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    std::printf("plain read %.3f s, import %.3f s, ratio %.2f, peak memory %.1f MB\n", plain, import, import / plain,
                static_cast<double>(ru.ru_maxrss) / 1024.0);
    CVemiraGNSSDoc::DeleteFolderContents(g_folder);
    fs::remove(g_folder);
    benchmark::Shutdown();
    return 0;
}
