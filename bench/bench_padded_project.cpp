// A project padded with what the configuration writer never writes opens, or is refused, at the cost of
// the same project unpadded: a job of 60,000 rovers as a controller writes them, saved, then its
// configuration padded up to the size its points allow (about 234 MiB) with empty elements, comments, one
// long value, blanks, and copies of a rover. Each open runs in a process of its own; its time and peak
// memory are printed beside the unpadded open's, with their ratios.
//
//   bench_padded_project [folder]
#include "BenchChildStep.h"
#include "BenchDocOptions.h"
#include "BenchJobText.h"
#include "CFileTar.h"
#include "CVemiraGNSSDoc.h"
#include "ConfigSizeBound.h"
#include "NumberText.h"
#include "ResourcePaths.h"
#include "ScriptedDoubles.h"
#include "ZipArchive.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRovers = 60000;

void WriteJob(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "JB,NMDOLGU,DT06-14-2024,TM08:00:00\r\n--Vemira Saha Yazilimi, Alici: ZR200\r\n"
           "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\r\n"
           "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\r\n--RTK Method: CMR+, UHF\r\n"
           "BP,PNB1,LA39.3000000,LN32.3600000,EL905.1734,AG1.6500,PA0.0000,--B\r\n";
    for (int i = 0; i < kRovers; ++i)
        out << "GPS,PN" << i << ",LA" << Dms(39.5 + (i % 400) * 1e-4) << ",LN" << Dms(32.6 + (i / 400) * 1e-4)
            << ",EL905.8842,--KOSE\r\n--GT,PN" << i << ",SW2318,ST462011000,EW2318,ET462016000\r\n"
            << "--Valid Readings: 5 of 5\r\n--Fixed Readings: 5 of 5\r\n"
            << "--HSDV:0.007, VSDV:0.011, STATUS:FIXED, SATS:16, AGE:1.0, PDOP:1.500, HDOP:0.800\r\n";
}

// The project again with its configuration padded before its last `anchor` up to the size its points
// allow.
bool Pad(const std::string& from, const std::string& to, const std::string& anchor, const std::string& unit,
         const std::string& head = "", const std::string& tail = "") {
    std::string container, error;
    if (!ReadSingleMemberZip(from, "vmracab", size_t(1) << 30, container, error)) return false;
    std::vector<TarEntry> entries;
    if (!CFileTar::ReadDirectoryFromStart(container, static_cast<int64_t>(container.size()), entries, error)) return false;
    const fs::path folder = fs::path(to).parent_path() / "pad";
    fs::remove_all(folder);
    fs::create_directories(folder);
    CFileTar tar;
    tar.SetTitle("Vemira Geoveran Project File");
    tar.m_strDefaultFolder = folder.string() + "/";
    const unsigned long long allowed = ConfigBytesFor(kRovers + 1);
    for (const TarEntry& e : entries) {
        std::string body(CFileTar::EntryData(container, e));
        if (e.m_nFlag != 0) {
            const size_t end = body.rfind(anchor);
            const size_t room = allowed - body.size() - head.size() - tail.size() - 64;
            std::string filler = head;
            if (unit.size() == 1)
                filler.append(room, unit[0]);
            else
                for (size_t n = room / unit.size(); n > 0; --n) filler += unit;
            body.insert(end, filler + tail);
        }
        std::ofstream(folder / e.Name(), std::ios::binary) << body;
        if (tar.AddFile(e.Name(), e.m_nFlag ? "config file" : "original file", e.m_nFlag) != 0) return false;
    }
    if (tar.Write("vmracab") != 0) return false;
    const bool ok = WriteSingleMemberZip(to, "vmracab", folder.string() + "/vmracab", error);
    fs::remove_all(folder);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : (fs::temp_directory_path() / "vemira-padded").string();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string job = folder + "/dolgu.rw5", project = folder + "/dolgu.vemira";
    WriteJob(job);
    // Everything runs in children, so that each peak is the step's own.
    if (!RunChildStep("import and save", 0, [&] {
             ScriptedPrompt prompt;
             CVemiraGNSSDoc doc(BenchDocOptions(prompt, folder + "/w0"));
             return doc.OnOpenDocument(job) && doc.SaveProject(project);
         }).ok)
        return 1;
    struct Padding {
        const char* name;
        std::string anchor, unit, head, tail;
    };
    const std::string rover = "<RoverPoint firstname=\"1\" lastname=\"1\" antenH=\"2\" deleted=\"0\" modified=\"0\"/>\r\n";
    const std::vector<Padding> paddings = {
        {"empty elements", "</Root>", "<a/>"},
        {"comments", "</Root>", "<!--x-->"},
        {"one long value", "</Root>", "v", "<a v=\"", "\"/>"},
        {"blanks", "</Root>", " "},
        {"copies of a rover", "</RoverPoints>", rover},
    };
    auto open = [&](const std::string& path, bool expectOpen) {
        ScriptedPrompt prompt;
        CVemiraGNSSDoc doc(BenchDocOptions(prompt, folder + "/w1"));
        const bool opened = doc.OpenProject(path);
        for (const auto& m : prompt.shown) std::printf("  message: %.240s\n", m.text.c_str());
        return opened == expectOpen;
    };
    const ChildStepResult plain = RunChildStep("unpadded", 0, [&] { return open(project, true); });
    bool ok = plain.ok;
    for (const Padding& p : paddings) {
        const std::string padded = folder + "/padded.vemira";
        if (!RunChildStep("  pad", 0, [&] { return Pad(project, padded, p.anchor, p.unit, p.head, p.tail); }).ok) return 1;
        const ChildStepResult r = RunChildStep(p.name, 0, [&] { return open(padded, false); });
        std::printf("  %.2f times the time, %.2f times the memory of the unpadded open\n", r.seconds / plain.seconds,
                    double(r.peakMb) / double(plain.peakMb));
        ok = ok && r.ok;
    }
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
