// KSE/KSP section records to SCT lines.
#include "SectionFile.h"
#include "KtbFile.h"
#include "NumberText.h"
#include "RoadText.h"
#include <cmath>

// Builds the SCT text in one pass; left and right tell which side's START header is open under the
// current station. A point on the other side opens a new header, so offsets -2, 3, -1 under one
// station give START L, START R and START L again.
SectionConversion ConvertSectionLines(const InputTextFile& file) {
    SectionConversion out;
    bool left = false, right = false;
    // After a station line that cannot be read, its points are skipped too: written on, they would stand
    // under the station before it.
    bool stationUnread = false;
    for (const InputTextFile::Line& line : file.Lines()) {
        const auto w = SplitWords(line.text);
        if (w.empty()) continue;
        int type = 0;
        if (!ParseInt(w[0], type)) {
            out.skipped.Add(line.number);
            continue;
        }
        // Lines of any other type are passed over without being counted as skipped.
        if (type != 0 && type != 1) continue;
        double a = 0, b = 0;
        if (w.size() < 3 || !ParseDouble(w[1], a) || !ParseDouble(w[2], b)) {
            out.skipped.Add(line.number);
            // Only an unread station sets the flag; an unread point line leaves it as it was.
            if (type == 1) stationUnread = true;
            continue;
        }
        if (type == 1) {
            stationUnread = false;
        } else if (stationUnread) {
            out.skipped.Add(line.number);
            continue;
        }
        const std::string code = w.size() > 3 ? std::string(w[3]) : std::string();
        if (type == 1) {
            out.text += "STATION\r\n" + FormatRoadFixed(b, 3) + "\r\n";
            left = right = false;
            ++out.stations;
        } else {
            // An offset of exactly 0 counts as the right side.
            if (a < 0 && !left) {
                out.text += "START 0 0\r\nL\r\n";
                left = true;
                right = false;
            } else if (a >= 0 && !right) {
                out.text += "START 0 0\r\nR\r\n";
                right = true;
                left = false;
            }
            // The side is in the header, so the offset is written without its sign: a = -2.5, b =
            // 101.2 and code K give "    2.5000000 101.2000000 K"; with no code the line ends in a
            // blank.
            out.text += "    " + FormatRoadFixed(std::fabs(a), 7) + " " + FormatRoadFixed(b, 7) + " " + code + "\r\n";
            ++out.points;
        }
    }
    return out;
}

SectionConversion ConvertSectionText(std::string_view input) {
    InputTextFile file;
    file.SetBytes(input);
    return ConvertSectionLines(file);
}
