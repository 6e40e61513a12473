// A radio job whose reference point record stands N times in a row (the import merges the copies into the
// first, which keeps them for the project file), for N = 10,000 and 100,000: the import, the project save,
// the project open and the job's zone change, each on its own. Each reports the time per N for the
// complexity fit; a cost linear in the records shows as about the same time per record for both sizes.
//
//   bench_repeated_setups [--benchmark_filter=Save]
#include "BenchDocOptions.h"
#include "CVemiraGNSSDoc.h"
#include "DatumZone.h"
#include "ResourcePaths.h"
#include "ScriptedDoubles.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* kHeader = "JB,NMBENCH,DT06-14-2024,TM08:00:00\r\n"
                      "--Vemira Saha Yazilimi, Alici: ZR200\r\n"
                      "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\r\n"
                      "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\r\n"
                      "--RTK Method: CMR+, UHF\r\n";
const char* kBase = "BP,PNR1,LA39.542213460000,LN32.473318950000,EL905.1734,AG1.6500,PA0.0000,ATAPC,SRROVER,--R1\r\n";
const char* kRovers = "--Entered Rover HR: 2.0000 m, Vertical\r\n"
                      "GPS,PN101,LA39.542561230000,LN32.473522100000,EL905.8842,--KOSE\r\n"
                      "--GT,PN101,SW2318,ST462011000,EW2318,ET462016000\r\n"
                      "BP,PNR2,LA39.544018220000,LN32.475410370000,EL911.0455,AG1.7200,PA0.0000,ATAPC,SRROVER,--R2\r\n"
                      "GPS,PN201,LA39.544402550000,LN32.475903110000,EL911.5120,--DIREK\r\n"
                      "--GT,PN201,SW2318,ST462500000,EW2318,ET462505000\r\n";

// The folder the files are written in, removed at exit.
struct Workspace {
    std::string folder;
    ScriptedPrompt prompt;
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "bench-repeated-setups-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    CVemiraGNSSDoc::Options Options() { return BenchDocOptions(prompt, folder + "/work"); }
};

Workspace& Space() {
    static Workspace space;
    return space;
}

// The job file with the record `copies` times; written once per size.
std::string JobFile(long copies) {
    const std::string path = Space().folder + "/same-" + std::to_string(copies) + ".rw5";
    if (!fs::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        out << kHeader;
        for (long i = 0; i < copies; ++i) out << kBase;
        out << kRovers;
    }
    return path;
}

// The project saved from that job; written once per size.
std::string ProjectFile(long copies) {
    const std::string path = Space().folder + "/same-" + std::to_string(copies) + ".vemira";
    if (!fs::exists(path)) {
        CVemiraGNSSDoc doc(Space().Options());
        if (!doc.OnOpenDocument(JobFile(copies)) || !doc.SaveProject(path)) return {};
    }
    return path;
}

// The document's end is not part of what is measured.
void EndUntimed(benchmark::State& state, std::unique_ptr<CVemiraGNSSDoc>& doc) {
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
}

void Import(benchmark::State& state) {
    const std::string job = JobFile(state.range(0));
    for (auto _ : state) {
        auto doc = std::make_unique<CVemiraGNSSDoc>(Space().Options());
        if (!doc->OnOpenDocument(job)) state.SkipWithError("the job was not imported");
        EndUntimed(state, doc);
    }
    state.SetComplexityN(state.range(0));
}

void Save(benchmark::State& state) {
    CVemiraGNSSDoc doc(Space().Options());
    if (!doc.OnOpenDocument(JobFile(state.range(0)))) state.SkipWithError("the job was not imported");
    const std::string path = Space().folder + "/saved.vemira";
    for (auto _ : state)
        if (!doc.SaveProject(path)) state.SkipWithError("the project was not saved");
    state.SetComplexityN(state.range(0));
}

void Open(benchmark::State& state) {
    const std::string project = ProjectFile(state.range(0));
    for (auto _ : state) {
        auto doc = std::make_unique<CVemiraGNSSDoc>(Space().Options());
        if (!doc->OpenProject(project) || doc->m_jobs.size() != 1) state.SkipWithError("the project was not opened");
        EndUntimed(state, doc);
    }
    state.SetComplexityN(state.range(0));
}

// The job's zone moves between two systems, one change per iteration.
void ZoneChange(benchmark::State& state) {
    CVemiraGNSSDoc doc(Space().Options());
    if (!doc.OnOpenDocument(JobFile(state.range(0)))) state.SkipWithError("the job was not imported");
    CJobHeader* job = doc.m_jobs.empty() ? nullptr : doc.m_jobs.front();
    int next = 4;
    for (auto _ : state) {
        if (!job) break;
        job->m_targetDatumZone = *FindDatumZoneById(next);
        job->m_bZoneChangePending = true;
        if (!doc.ApplyJobZoneChange(job)) state.SkipWithError("the zone was not changed");
        next = next == 4 ? 3 : 4;
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

#define REPEATED_SETUPS(fn)                                                                                   \
    BENCHMARK(fn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN)
REPEATED_SETUPS(Import);
REPEATED_SETUPS(Save);
REPEATED_SETUPS(Open);
REPEATED_SETUPS(ZoneChange);

BENCHMARK_MAIN();
