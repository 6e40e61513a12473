// Reference point merging and point matching at their worst, each against the import of the same job file,
// in one run:
//   - a radio job with 50,000 reference point records, 25,000 marks each set up twice (the second setup
//     within half a millimetre), one rover under each setup: the import (which merges) against the merge
//     alone, done again on the job's 50,000 setups (and, for comparison, the pairwise rule on them);
//   - a radio job with 3,000 rovers all within one matching tolerance of each other (0.6 m, tolerance
//     0.99 m): the import against one matching run, which keeps about 4.5 million pairs; and the common
//     case, 3,000 rovers on 1,500 marks each occupied twice.
// Prints the times, their ratios and the memory the matching run added (resident set, after minus before),
// with the process's peak resident set after the first run. Then the run is repeated, alternating with a
// plain all-pairs loop over the same rovers (each pair (A, B) with B after A tested by the rule's
// comparisons, each taken pair appended as a pair record; no grid, no groups, no flags): the minimum and
// median of each and the ratio of the run to the loop.
//
//   bench_merge_match [merge|match]     (both when neither is named)
#include "BenchStats.h"
#include "BaseMerger.h"
#include "BenchDocOptions.h"
#include "BenchJobText.h"
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "PointMatcher.h"
#include "ResourcePaths.h"
#include "ScriptedDoubles.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kMarks = 25000;
constexpr int kClusterRovers = 3000;

const char* kHeader = "JB,NMBENCH,DT06-14-2024,TM08:00:00\r\n"
                      "--Vemira Saha Yazilimi, Alici: ZR200\r\n"
                      "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\r\n"
                      "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\r\n"
                      "--RTK Method: CMR+, UHF\r\n"
                      "--Entered Rover HR: 2.0000 m, Vertical\r\n";

void Rover(std::ofstream& out, int n, double lat, double lon, int& ms) {
    out << "GPS,PN" << n << ",LA" << Dms(lat) << ",LN" << Dms(lon) << ",EL906.1234,--KOD\r\n"
        << "--GT,PN" << n << ",SW2318,ST" << ms << ",EW2318,ET" << ms + 5000 << "\r\n"
        << "--HSDV:0.008, VSDV:0.012, STATUS:FIXED, SATS:15, AGE:1.0, PDOP:1.600\r\n";
    ms += 6000;
}

// 25,000 marks on a grid about 20 m apart, each set up twice: once in the first half of the file, again in
// the second half (the dms text moves the second setup by less than half a millimetre).
void WriteSetups(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << kHeader;
    int ms = 300000000, n = 0;
    for (int round = 0; round < 2; ++round)
        for (int m = 0; m < kMarks; ++m) {
            const double lat = 39.5 + (m / 160) * 0.0002, lon = 32.6 + (m % 160) * 0.00025;
            out << "BP,PNB" << m << ",LA" << Dms(lat) << ",LN" << Dms(lon) << ",EL905.1734,AG1.6500,PA0.0000,--B\r\n";
            Rover(out, n++, lat + 0.0001, lon + 0.0001, ms);
        }
}

// 3,000 rovers within about 0.5 m in easting and northing, at one height, under one reference point.
void WriteCluster(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << kHeader << "BP,PNR1,LA" << Dms(39.52) << ",LN" << Dms(32.71) << ",EL905.1734,AG1.6500,PA0.0000,--B\r\n";
    int ms = 300000000;
    for (int i = 0; i < kClusterRovers; ++i) {
        // About 0.0000045 degrees (0.5 m) of latitude and 0.000006 degrees (0.5 m) of longitude at most.
        const double lat = 39.52 + (i % 55) * 0.0000045 / 55, lon = 32.71 + (i / 55) * 0.000006 / 55;
        Rover(out, i, lat, lon, ms);
    }
}

double Seconds(const std::chrono::steady_clock::time_point& t0);
double ResidentMb();

// 3,000 rovers: 1,500 marks about 20 m apart, each occupied twice within a few centimetres.
void WriteTwiceOccupied(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << kHeader << "BP,PNR1,LA" << Dms(39.52) << ",LN" << Dms(32.71) << ",EL905.1734,AG1.6500,PA0.0000,--B\r\n";
    int ms = 300000000;
    for (int i = 0; i < kClusterRovers; ++i) {
        const int mark = i % (kClusterRovers / 2);
        const double lat = 39.52 + (mark / 40) * 0.0002 + (i >= kClusterRovers / 2 ? 0.0000002 : 0.0);
        const double lon = 32.71 + (mark % 40) * 0.00025;
        Rover(out, i, lat, lon, ms);
    }
}

// The plain all-pairs loop; the pairs it keeps.
size_t PlainAllPairs(const std::vector<CGPSNokta*>& rovers, double tolerance, MatchList& out) {
    out.clear();
    int index = kFirstMatchIndex;
    for (size_t i = 0; i < rovers.size(); ++i) {
        const CGPSNokta& a = *rovers[i];
        for (size_t j = i + 1; j < rovers.size(); ++j) {
            const CGPSNokta& b = *rovers[j];
            if (a.m_datumZone.m_nID != b.m_datumZone.m_nID) continue;
            const double dE = std::fabs(a.m_dEasting - b.m_dEasting);
            const double dN = std::fabs(a.m_dNorthing - b.m_dNorthing);
            const float dH = std::fabs(a.m_fHeight - b.m_fHeight);
            if (dE < kSamePointLimit && dN < kSamePointLimit && dH < kSamePointLimit) continue;
            if (dE <= tolerance && dN <= tolerance && dH <= tolerance) out.emplace_back(a, b, index++);
        }
    }
    return out.size();
}

void MatchAgainstImport(const CVemiraGNSSDoc::Options& o, const std::string& path, const char* what) {
    CVemiraGNSSDoc doc(o);
    auto t0 = std::chrono::steady_clock::now();
    if (!doc.OnOpenDocument(path)) return;
    const double import = Seconds(t0);
    doc.m_dMatchTolerance = 0.99;
    const double before = ResidentMb();
    t0 = std::chrono::steady_clock::now();
    doc.MatchPoints();
    const double match = Seconds(t0);
    const double after = ResidentMb();
    const size_t pairs = doc.m_matches.size();
    std::printf("matching (%s): %zu rovers, %zu pairs kept; import %.3f s, matching %.3f s, ratio %.2f; memory "
                "added %.0f MB, %.0f bytes per pair kept\n",
                what, doc.m_rovers.size(), pairs, import, match, match / import, after - before,
                pairs ? (after - before) * 1e6 / static_cast<double>(pairs) : 0.0);
    std::printf("  peak resident set after the import and the first run: %.0f MB\n", PeakResidentMb());

    constexpr int kRounds = 7;
    std::vector<double> runs, loops;
    MatchList plain;
    size_t plainPairs = 0;
    for (int round = 0; round < kRounds; ++round) {
        plain.clear();
        t0 = std::chrono::steady_clock::now();
        doc.MatchPoints();
        runs.push_back(Seconds(t0));
        const std::vector<CGPSNokta*> rovers = doc.m_rovers;
        doc.m_matches.clear();
        t0 = std::chrono::steady_clock::now();
        plainPairs = PlainAllPairs(rovers, doc.m_dMatchTolerance, plain);
        loops.push_back(Seconds(t0));
    }
    std::printf("  %d rounds: matching run min %.3f s, median %.3f s; plain all-pairs loop (%zu pairs) min %.3f s, "
                "median %.3f s; ratio run/loop: min %.2f, median %.2f\n",
                kRounds, *std::min_element(runs.begin(), runs.end()), Median(runs), plainPairs,
                *std::min_element(loops.begin(), loops.end()), Median(loops),
                *std::min_element(runs.begin(), runs.end()) / *std::min_element(loops.begin(), loops.end()),
                Median(runs) / Median(loops));
}

double Seconds(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Resident set size in MB.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    std::string pattern = (fs::temp_directory_path() / "bench-merge-match-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::string folder = pattern;
    ScriptedPrompt prompt;
    const CVemiraGNSSDoc::Options o = BenchDocOptions(prompt, folder + "/work");

    // Merging.
    const std::string setups = folder + "/setups.rw5";
    if (only != "match") {
        WriteSetups(setups);
        CVemiraGNSSDoc doc(o);
        auto t0 = std::chrono::steady_clock::now();
        if (!doc.OnOpenDocument(setups)) return 1;
        const double import = Seconds(t0);
        CJobHeader& job = *doc.m_jobs[0];
        // The merge again on 50,000 fresh setups at the job's positions (each survivor twice, in file order).
        std::vector<std::unique_ptr<CGPSBaseNokta>> owned;
        std::vector<CGPSBaseNokta*> list;
        for (int round = 0; round < 2; ++round)
            for (const CGPSBaseNokta* b : job.m_bases) {
                auto c = std::make_unique<CGPSBaseNokta>();
                c->m_nID = static_cast<int>(owned.size()) + 1;
                c->m_dEasting = b->m_dEasting + round * 0.0004, c->m_dNorthing = b->m_dNorthing;
                c->m_fHeight = b->m_fHeight;
                c->m_rovers.push_back(b->m_rovers[0]);
                list.push_back(c.get());
                owned.push_back(std::move(c));
            }
        t0 = std::chrono::steady_clock::now();
        MarkMergedBases(list);
        const double merge = Seconds(t0);
        size_t merged = 0;
        for (const CGPSBaseNokta* b : list) merged += b->m_bMerged;
        // The same setups through the pairwise rule, for comparison.
        for (CGPSBaseNokta* b : list) {
            b->m_bMerged = false;
            b->m_rovers.resize(1);
        }
        t0 = std::chrono::steady_clock::now();
        MarkMergedBasesPairwise(list);
        const double pairwise = Seconds(t0);
        std::printf("merging: %zu reference points in the file, %zu after the import; import %.3f s, merge of "
                    "%zu setups %.3f s (%zu merged), ratio %.2f; the pairwise rule %.3f s\n",
                    static_cast<size_t>(2 * kMarks), job.m_bases.size(), import, list.size(), merge, merged,
                    merge / import, pairwise);
    }

    // Matching.
    const std::string cluster = folder + "/cluster.rw5";
    if (only != "merge") {
        WriteCluster(cluster);
        MatchAgainstImport(o, cluster, "all within one tolerance");
        const std::string twice = folder + "/twice.rw5";
        WriteTwiceOccupied(twice);
        MatchAgainstImport(o, twice, "marks occupied twice");
    }
    CVemiraGNSSDoc::DeleteFolderContents(folder);
    fs::remove(folder);
    return 0;
}
