// The largest document the import admits, saved and opened again: one radio job of kMaxDocumentPoints
// points whose file fills what a project holds beside them (kMaxProjectBytes), every rover renamed to a
// name of 199 of the costliest characters and its reference point corrected to one. Each step runs in a
// process of its own, under an address-space limit, and prints its time and peak memory; the reopened
// document must show every point as the session did.
//
//   bench_largest_project [folder] [address-space limit in MB, default 6144]
#include "BenchChildStep.h"
#include "BenchDocOptions.h"
#include "BenchJobText.h"
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "ProjectLimits.h"
#include "RecordLimits.h"
#include "ResourcePaths.h"
#include "ScriptedDoubles.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kRovers = static_cast<int>(kMaxDocumentPoints) - 1;

// A name of `chars` characters that the project stores at its longest: '"' and '\'' take 6 bytes escaped.
std::string WorstName(const std::string& prefix, size_t chars) {
    static const char* const kCycle[] = {"\"", "Ş", "'", "&", "\"", "<", "'", "ğ", "\"", ">", "İ", "'"};
    std::string name = prefix;
    for (size_t i = prefix.size(); i < chars; ++i) name += kCycle[i % (sizeof kCycle / sizeof *kCycle)];
    return name;
}

// The job: a reference point, kRovers rovers, then a comment line that makes the job's share of a project
// exactly kMaxProjectBytes.
void WriteJob(const std::string& path) {
    std::string text = "JB,NMBUYUK,DT06-14-2024,TM08:00:00\r\n"
                       "--Vemira Saha Yazilimi, Alici: ZR200\r\n"
                       "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\r\n"
                       "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\r\n"
                       "--RTK Method: CMR+, UHF\r\n"
                       "BP,PNB1,LA39.3000000,LN32.3600000,EL905.1734,AG1.6500,PA0.0000,--B\r\n";
    for (int r = 0; r < kRovers; ++r)
        text += "GPS,PN" + std::to_string(r) + ",LA" + Dms(39.5 + (r % 400) * 1e-4) + ",LN" +
                Dms(32.6 + (r / 400) * 1e-4) + ",EL906.1234,--KOD\r\n";
    const JobMeasure bare{"", text.size() + 9, kMaxDocumentPoints};  // "--Not: " and CR LF
    const unsigned long long room = kMaxProjectBytes - ProjectBytesOf({bare});
    text += "--Not: " + std::string(room, 'n') + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
}

std::string Shown(const CVemiraGNSSDoc& doc) {
    std::string s;
    auto point = [&s](const CGPSNokta& p) {
        s += FormatC("%s E%.17g N%.17g h%.9g lat%.17g lon%.17g X%.17g m%d p%d\n", p.m_strName.c_str(), p.m_dEasting,
                     p.m_dNorthing, double(p.m_fHeight), p.m_dLat, p.m_dLon, p.m_dX, int(p.m_bModified),
                     int(p.m_bProcessed));
    };
    for (const CJobHeader* job : doc.m_jobs)
        for (const CGPSBaseNokta* b : job->m_bases) {
            point(*b);
            for (const CGPSNokta* r : b->m_rovers) point(*r);
        }
    return s;
}

void PrintMessages(const ScriptedPrompt& prompt) {
    for (const auto& m : prompt.shown) std::printf("  message: %.300s\n", m.text.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : (fs::temp_directory_path() / "vemira-largest").string();
    const unsigned long long limit = (argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 6144ull) << 20;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string job = folder + "/buyuk.rw5", project = folder + "/buyuk.vemira";
    const std::string shownSaved = folder + "/saved.txt", shownOpened = folder + "/opened.txt";
    WriteJob(job);
    std::printf("job file %llu bytes, %zu points; project limit %llu bytes\n",
                static_cast<unsigned long long>(fs::file_size(job)), kMaxDocumentPoints, kMaxProjectBytes);

    bool ok = RunChildStep("import, rename every point, save", limit, [&] {
        ScriptedPrompt prompt;
        CVemiraGNSSDoc doc(BenchDocOptions(prompt, folder + "/w1"));
        if (!doc.OnOpenDocument(job)) return PrintMessages(prompt), false;
        CGPSBaseNokta* b = doc.m_jobs.at(0)->m_bases.at(0);
        if (doc.RecordBaseCorrection(b->m_nID, WorstName("B-", kMaxPointNameChars), b->m_dEasting + 0.25,
                                     b->m_dNorthing, b->m_fHeight, 2.99999976f, b->m_nAntennaMeasure, b->m_anten) !=
                CVemiraGNSSDoc::BaseCorrectionResult::Recorded ||
            doc.ProcessBase(b->m_nID) != CVemiraGNSSDoc::BaseCommandResult::Done)
            return PrintMessages(prompt), false;
        // A rename by hand of every rover, as the rover dialog leaves it (name, modified).
        size_t k = 0;
        for (CGPSNokta* r : b->m_rovers) {
            r->m_strName = WorstName(FormatC("N%zu-", k++), kMaxPointNameChars);
            r->m_bModified = true;
        }
        std::ofstream(shownSaved, std::ios::binary) << Shown(doc);
        const bool saved = doc.SaveProject(project);
        PrintMessages(prompt);
        if (saved)
            std::printf("  container %llu bytes, project file %llu bytes\n",
                        static_cast<unsigned long long>(fs::file_size(doc.m_strTempFolder + "vmracab")),
                        static_cast<unsigned long long>(fs::file_size(project)));
        return saved;
    }).ok;
    ok = ok && RunChildStep("open the project", limit, [&] {
        ScriptedPrompt prompt;
        CVemiraGNSSDoc doc(BenchDocOptions(prompt, folder + "/w2"));
        const bool opened = doc.OpenProject(project);
        PrintMessages(prompt);
        std::ofstream(shownOpened, std::ios::binary) << Shown(doc);
        return opened && prompt.shown.empty();
    }).ok;
    if (ok) {
        std::ifstream a(shownSaved, std::ios::binary), b(shownOpened, std::ios::binary);
        const std::string sa((std::istreambuf_iterator<char>(a)), {}), sb((std::istreambuf_iterator<char>(b)), {});
        ok = !sa.empty() && sa == sb;
        std::printf("reopened document %s the saved one (%zu bytes shown)\n", ok ? "equals" : "DIFFERS FROM", sa.size());
    }
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
