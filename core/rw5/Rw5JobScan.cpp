#include "Rw5JobScan.h"
#include "BufferLine.h"
#include "Rw5Fields.h"
#include "Rw5Keywords.h"
#include "Rw5LineReader.h"

namespace {

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The start of a file searched for the marks of a job file.
constexpr uint64_t kIdentitySpan = uint64_t(1) << 20;

} // namespace

Rw5JobScan ScanRw5Job(Rw5LineReader& file) {
    Rw5JobScan scan;
    file.Rewind();
    static const std::string_view kMakerWords[] = {"Vemira", "VEMIRA", "ZR100", "ZR200"};
    static const std::string_view kDepthSounder = "--Depth Sounder:";
    // The last piece that holds the keyword names the depth sounder.
    auto takeDepthSounder = [&scan](std::string_view piece) {
        const size_t ds = piece.find(kDepthSounder);
        if (ds == std::string_view::npos) return;
        scan.depth = true;
        scan.sounder = std::string(TrimRw5(piece.substr(ds + kDepthSounder.size())));
    };
    // Every reference point and rover the import can build starts a line with its record.
    auto countPoint = [&scan, &file](std::string_view line) {
        if (!file.StartsLine()) return;
        for (const std::string_view record : Rw5PointRecords)
            if (StartsWith(line, record)) ++scan.points;
    };
    std::string_view line;
    try {
        // A job file names its maker and its method in its header: a file that does not within its first
        // kIdentitySpan bytes is no job file, however large it is, and is not read further.
        while (!(scan.maker && scan.rtk) && file.BytesRead() < kIdentitySpan && file.NextLine(line)) {
            countPoint(line);
            size_t pos = 0;
            for (std::string_view piece; !(piece = NextBufferPiece(line, pos)).empty();) {
                if (!scan.maker)
                    for (std::string_view w : kMakerWords)
                        if (Contains(piece, w)) {
                            scan.maker = true;
                            break;
                        }
                takeDepthSounder(piece);
                if (!scan.rtk && Contains(piece, "--RTK Method:")) scan.rtk = true;
            }
        }
        if (!(scan.maker && scan.rtk)) return scan;
        // Once the file is known, only point records and depth-sounder lines matter, wherever they stand.
        // The rest is skimmed for both at once; only a file that names a depth sounder there is read on line
        // by line, and only the lines that hold the keyword piece by piece as above.
        if (size_t points = 0; file.SkimRest(kDepthSounder, Rw5PointRecords, points)) {
            scan.points += points;
            return scan;
        }
        while (file.NextLine(line)) {
            countPoint(line);
            if (line.find(kDepthSounder) == std::string_view::npos) continue;
            size_t pos = 0;
            for (std::string_view piece; !(piece = NextBufferPiece(line, pos)).empty();) takeDepthSounder(piece);
        }
    } catch (const Rw5ReadError&) {
    }
    return scan;
}
