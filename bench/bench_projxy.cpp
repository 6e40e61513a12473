// CProjXY against PROJ's proj_trans on the same 1e6 points in one run.
//
// The points lie over Turkey (latitude 36..42 N) and across the whole width of the ITRF 6-degree zone with
// central meridian 33 (DatumZoneTable row 14). Each benchmark iteration converts all 1e6 points:
//   forward  CProjXY::FromGeodetic (grid and earth-centred, as callers use it) against proj_trans(PJ_FWD)
//            of "+proj=tmerc ..." (PROJ's default, exact Poder/Engsager algorithm);
//   inverse  CProjXY::FromGrid against proj_trans(PJ_INV).
// For reference it also times CProjXY::GeodeticToGrid alone (no earth-centred part) and PROJ's older
// series (+approx, Evenden/Snyder). At the end it prints the time per point and the ratio PROJ / CProjXY
// (above 1: CProjXY is faster).
#include "AngleConstants.h"
#include "CProjXY.h"
#include "DatumZone.h"
#include "NumberText.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifdef VEMIRA_HAVE_PROJ
#include <proj.h>
#endif

namespace {

// Every benchmark's inner loop covers all kPoints points, and both SetItemsProcessed and
// RatioReporter divide by it. Changing it changes the work per iteration, not the meaning of the
// per-point figures.
constexpr size_t kPoints = 1000000;
// One zone drives the test points, every CProjXY call and the PROJ definition, so both libraries
// project with the same central meridian, scale and ellipsoid.
constexpr int kZoneId = 14;

// Four parallel vectors of kPoints entries, where index i is one point. east and north hold
// CProjXY's forward result for that point, so both inverse benchmarks start from the same grid
// coordinates.
struct Points {
    std::vector<double> lat, lon;   // degrees
    std::vector<double> east, north; // metres, from CProjXY (the inverse input for both)
};

// Built on the first call as a function-local static and returned by reference afterwards. For a
// zone width of 6, dl is uniform in [-3, 3], so with central meridian 33 the longitudes fall in
// 30..36 and the latitudes in 36..42.
const Points& TestPoints() {
    static const Points p = [] {
        Points r;
        const DatumZone& z = *FindDatumZoneById(kZoneId);
        // A fixed seed gives every run, and every benchmark in it, the same points.
        std::mt19937_64 rng(20261212);
        std::uniform_real_distribution<double> lat(36.0, 42.0), dl(-z.m_nZoneWidth / 2.0, z.m_nZoneWidth / 2.0);
        r.lat.resize(kPoints), r.lon.resize(kPoints), r.east.resize(kPoints), r.north.resize(kPoints);
        for (size_t i = 0; i < kPoints; ++i) {
            r.lat[i] = lat(rng);
            r.lon[i] = z.m_fCentralMeridian + dl(rng);
            // Height 0, the same call the forward benchmark times. Its grid output is kept as the
            // inverse input.
            const CProjXY f = CProjXY::FromGeodetic(r.lat[i], r.lon[i], 0, z);
            r.east[i] = f.m_dEasting;
            r.north[i] = f.m_dNorthing;
        }
        return r;
    }();
    return p;
}

// Builds a full CProjXY for each point through FromGeodetic, as callers do. The outputs are summed
// and passed to DoNotOptimize so the compiler cannot drop the loop.
void BM_CProjXY_Forward(benchmark::State& state) {
    const Points& p = TestPoints();
    const DatumZone& z = *FindDatumZoneById(kZoneId);
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < kPoints; ++i) {
            const CProjXY f = CProjXY::FromGeodetic(p.lat[i], p.lon[i], 0, z);
            sum += f.m_dEasting + f.m_dNorthing;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Items count points rather than iterations, so the items-per-second column is points per
    // second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}

// Times GeodeticToGrid alone on one reused object: only m_dLat and m_dLon are overwritten for each
// point, so the set-up that FromGeodetic does runs once, before the loop.
void BM_CProjXY_GridOnly(benchmark::State& state) {
    const Points& p = TestPoints();
    const DatumZone& z = *FindDatumZoneById(kZoneId);
    // Made from the first point only to get an object already set up for zone z; its own result is
    // overwritten in the loop.
    CProjXY f = CProjXY::FromGeodetic(p.lat[0], p.lon[0], 0, z);
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < kPoints; ++i) {
            f.m_dLat = p.lat[i] / RO;
            f.m_dLon = p.lon[i] / RO;
            f.GeodeticToGrid();
            sum += f.m_dEasting + f.m_dNorthing;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}

// The inverse starts from CProjXY's own forward output, so each FromGrid input is a point that
// FromGeodetic produced.
void BM_CProjXY_Inverse(benchmark::State& state) {
    const Points& p = TestPoints();
    const DatumZone& z = *FindDatumZoneById(kZoneId);
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < kPoints; ++i) {
            const CProjXY g = CProjXY::FromGrid(p.east[i], p.north[i], z);
            sum += g.m_dLat + g.m_dLon;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}

#ifdef VEMIRA_HAVE_PROJ
std::string TmercDefinition(bool approx) {
    const DatumZone& z = *FindDatumZoneById(kZoneId);
    return FormatC("+proj=tmerc +lat_0=0 +lon_0=%.17g +k=%.17g +x_0=500000 +y_0=0 +a=%.17g +rf=%.17g +units=m%s",
                   static_cast<double>(z.m_fCentralMeridian), z.m_nZoneWidth == 3 ? 1.0 : 0.9996, z.m_dA,
                   z.m_dInvF, approx ? " +approx" : "");
}

// Owns a PROJ context and one operation created in it. Get returns null when proj_create failed,
// and the benchmarks check for that before timing.
class ProjOperation {
public:
    explicit ProjOperation(bool approx) : ctx_(proj_context_create()) {
        pj_ = proj_create(ctx_, TmercDefinition(approx).c_str());
    }
    // The operation is destroyed before the context it was created in.
    ~ProjOperation() {
        if (pj_) proj_destroy(pj_);
        proj_context_destroy(ctx_);
    }
    PJ* Get() const { return pj_; }

private:
    PJ_CONTEXT* ctx_;
    PJ* pj_ = nullptr;
};

// range(0) selects the exact algorithm (0) or +approx (1). When creation fails the run is skipped
// with an error, so RatioReporter keeps no sample for it and the ratios that need it are not
// printed.
void BM_PROJ_Forward(benchmark::State& state) {
    const Points& p = TestPoints();
    ProjOperation op(state.range(0) != 0);
    if (!op.Get()) {
        state.SkipWithError("proj_create failed");
        return;
    }
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < kPoints; ++i) {
            // proj_coord takes longitude before latitude, the lam, phi order of this operation,
            // with the height and time left at 0.
            const PJ_COORD c = proj_trans(op.Get(), PJ_FWD, proj_coord(p.lon[i] / RO, p.lat[i] / RO, 0, 0));
            sum += c.xy.x + c.xy.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}

// Uses the same grid points as BM_CProjXY_Inverse. The result is read back as phi and lam.
void BM_PROJ_Inverse(benchmark::State& state) {
    const Points& p = TestPoints();
    ProjOperation op(state.range(0) != 0);
    if (!op.Get()) {
        state.SkipWithError("proj_create failed");
        return;
    }
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < kPoints; ++i) {
            const PJ_COORD c = proj_trans(op.Get(), PJ_INV, proj_coord(p.east[i], p.north[i], 0, 0));
            sum += c.lp.phi + c.lp.lam;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}
#endif

// Prints as the console reporter does and keeps the time per point of every run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only successful iteration runs, not aggregate rows, as real nanoseconds per point. For
    // example, 3 iterations taking 0.6 s in all give 0.6e9 / (3 × 1e6) = 200 ns. It then prints
    // them as the console reporter does.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration && r.iterations > 0)
                samples_[r.benchmark_name()].push_back(r.real_accumulated_time * 1e9 / (double(r.iterations) * kPoints));
        ConsoleReporter::ReportRuns(runs);
    }
    // With --benchmark_repetitions=N the median of the N repetitions is used.
    void PrintRatios() {
        // Every vector holds at least one sample, since entries are created only by push_back. The
        // median of [10, 12, 15] is 12; of [10, 12, 15, 20] it is (12 + 15) / 2 = 13.5.
        for (auto& [name, v] : samples_) {
            std::sort(v.begin(), v.end());
            nsPerPoint_[name] = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        }
        std::printf("\nPer point (%zu points, zone %d, median of the repetitions):\n", kPoints, kZoneId);
        for (const auto& [name, ns] : nsPerPoint_) std::printf("  %-28s %8.2f ns\n", name.c_str(), ns);
#ifdef VEMIRA_HAVE_PROJ
        // PROJ runs are named with their argument: /0 for the exact algorithm and /1 for +approx,
        // as registered below.
        Ratio("forward", "BM_CProjXY_Forward", "BM_PROJ_Forward/0");
        Ratio("inverse", "BM_CProjXY_Inverse", "BM_PROJ_Inverse/0");
        Ratio("forward grid only", "BM_CProjXY_GridOnly", "BM_PROJ_Forward/0");
        Ratio("forward vs +approx", "BM_CProjXY_Forward", "BM_PROJ_Forward/1");
        Ratio("grid only vs +approx", "BM_CProjXY_GridOnly", "BM_PROJ_Forward/1");
        Ratio("inverse vs +approx", "BM_CProjXY_Inverse", "BM_PROJ_Inverse/1");
#else
        std::printf("PROJ (libproj-dev) was not found at build time: no ratio.\n");
#endif
    }

private:
    // Prints nothing when either run is missing, for example when filtered out or skipped. PROJ
    // 120 ns against CProjXY 60 ns gives 2.00.
    void Ratio(const char* what, const std::string& ours, const std::string& proj) const {
        const auto a = nsPerPoint_.find(ours), b = nsPerPoint_.find(proj);
        if (a == nsPerPoint_.end() || b == nsPerPoint_.end()) return;
        std::printf("  ratio %-20s PROJ / CProjXY = %.2f  (%s)\n", what, b->second / a->second,
                    b->second >= a->second ? "CProjXY at least as fast" : "CProjXY slower");
    }
    // Filled by ReportRuns during the runs. nsPerPoint_ is filled only in PrintRatios, so
    // PrintRatios must follow RunSpecifiedBenchmarks.
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> nsPerPoint_;
};

} // namespace

// The unit affects only the console columns. The per-point figures come from RatioReporter.
BENCHMARK(BM_CProjXY_Forward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CProjXY_Inverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CProjXY_GridOnly)->Unit(benchmark::kMillisecond);
#ifdef VEMIRA_HAVE_PROJ
BENCHMARK(BM_PROJ_Forward)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PROJ_Inverse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv) {
    // Parses the --benchmark_ flags, such as --benchmark_repetitions, before anything runs. Any
    // other argument ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TestPoints(); // built once, outside the timings
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must come after the runs, because it reads the samples ReportRuns collected.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
