// Writing the output page of 100,000 rows: as an .xlsx workbook (the grid Excel export), as an NCN file
// and as a text table, against a plain write of the same rows as CSV text (fprintf of the same numbers).
// Every iteration formats and writes all rows to a file in the system's temporary folder.
// Goals on the development machine: the workbook under 1 s, NCN within 2 times the plain write.
#include "CGPSNokta.h"
#include "NcnFile.h"
#include "OutputTable.h"
#include "PointTableWorkbook.h"
#include "TextTableFile.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kRows = 100000;

const std::vector<CGPSNokta>& OutputPoints() {
    static const std::vector<CGPSNokta> points = [] {
        std::vector<CGPSNokta> v(kRows);
        std::mt19937 gen(7);
        std::uniform_real_distribution<double> u(0, 1);
        for (size_t i = 0; i < kRows; ++i) {
            CGPSNokta& p = v[i];
            p.m_nID = static_cast<int>(i + 2);
            p.m_strName = "P" + std::to_string(i + 1);
            p.m_strCode = i % 3 ? "KOSE" : "BINA KOSESI";
            p.m_dEasting = 400000 + 200000 * u(gen);
            p.m_dNorthing = 4000000 + 600000 * u(gen);
            p.m_fHeight = static_cast<float>(1500 * u(gen));
            p.m_dLat = 36 + 6 * u(gen);
            p.m_dLon = 26 + 18 * u(gen);
            p.m_dX = 4100000 + 100000 * u(gen);
            p.m_dY = 2600000 + 100000 * u(gen);
            p.m_dZ = 4000000 + 100000 * u(gen);
        }
        return v;
    }();
    return points;
}

std::string Target(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("vemira-bench-") + name)).string();
}

void BM_PlainCsv(benchmark::State& state) {
    const auto& points = OutputPoints();
    const std::string path = Target("plain.csv");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (const CGPSNokta& p : points)
            std::fprintf(f, "%s,%.3f,%.3f,%.3f,%s\r\n", p.m_strName.c_str(), p.m_dEasting, p.m_dNorthing,
                         static_cast<double>(p.m_fHeight), p.m_strCode.c_str());
        std::fclose(f);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlainCsv)->Unit(benchmark::kMillisecond);

void BM_Ncn(benchmark::State& state) {
    const auto& points = OutputPoints();
    std::vector<const CGPSNokta*> list;
    for (const CGPSNokta& p : points) list.push_back(&p);
    const std::string path = Target("out.ncn");
    std::string error;
    for (auto _ : state)
        if (!WriteNcnFile(path, list, false, error)) state.SkipWithError(error.c_str());
    std::filesystem::remove(path);
}
BENCHMARK(BM_Ncn)->Unit(benchmark::kMillisecond);

void BM_TextTable(benchmark::State& state) {
    const auto& points = OutputPoints();
    const std::string path = Target("out.txt");
    std::string error;
    for (auto _ : state)
        if (!WriteTextTableFile(path, OutputPageTable(points, 1), error)) state.SkipWithError(error.c_str());
    std::filesystem::remove(path);
}
BENCHMARK(BM_TextTable)->Unit(benchmark::kMillisecond);

// Format 0: eleven columns, 1.1 million cells.
void BM_Workbook(benchmark::State& state) {
    const auto& points = OutputPoints();
    const std::string path = Target("out.xlsx");
    std::string error;
    for (auto _ : state)
        if (!WritePointTableWorkbook(path, OutputPageTable(points, 0), error)) state.SkipWithError(error.c_str());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
