// The antenna table "AntenTip.txt" and the antenna a job file names.
#include "BufferLine.h"
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "ResourcePaths.h"
#include "Rw5Fields.h"
#include "Rw5LineReader.h"

namespace {

// One table line: name, radius, slant offset, phase offset, second phase offset, comma separated; a run of
// commas counts as one separator. The name is kept as written, without the line terminator.
void ParseAntennaLine(std::string_view piece, CAnten& a) {
    std::vector<std::string_view> filled;
    for (std::string_view f : SplitRw5Fields(piece))
        if (!f.empty()) filled.push_back(f);
    auto field = [&](size_t i) { return i < filled.size() ? filled[i] : std::string_view(); };
    a.m_strName = std::string(field(0));
    a.m_fRadius = static_cast<float>(ParseLeadingDouble(field(1)));
    a.m_fSlantOffset = static_cast<float>(ParseLeadingDouble(field(2)));
    a.m_fPhaseOffset = static_cast<float>(ParseLeadingDouble(field(3)));
    a.m_fPhaseOffset2 = static_cast<float>(ParseLeadingDouble(field(4)));
}

} // namespace

bool CVemiraGNSSDoc::LoadAntennaTable() {
    const std::string path =
        m_options.antennaTablePath.empty() ? FindResourceFile("AntenTip.txt") : m_options.antennaTablePath;
    if (path.empty()) return false;
    Rw5LineReader file;
    if (!file.Open(path)) return false;
    std::string_view line;
    std::string piece;
    int id = 0;
    try {
        while (file.NextLine(line)) {
            size_t pos = 0;
            while (ReadBufferLine(piece, line, pos)) {
                auto* a = new CAnten;
                a->m_nID = ++id;
                ParseAntennaLine(piece, *a);
                m_antennas.push_back(a);
            }
        }
    } catch (const Rw5ReadError&) {
        // A failed read: no table at all rather than half of one.
        for (CAnten* a : m_antennas) delete a;
        m_antennas.clear();
        return false;
    }
    return true;
}

CAnten* CVemiraGNSSDoc::FindJobAntenna(const std::string& path) {
    Rw5LineReader* file = JobText(path);
    if (!file) return nullptr;
    std::string_view line;
    while (file->NextLine(line)) {
        size_t pos = 0;
        for (std::string_view piece; !(piece = NextBufferPiece(line, pos)).empty();) {
            if (piece.find("--Antenna Type:") == std::string_view::npos) continue;
            for (CAnten* a : m_antennas)
                // A blank table line (nothing but blanks) keeps its id but names no antenna.
                if (!TrimRw5(a->m_strName).empty() && piece.find(a->m_strName) != std::string_view::npos) return a;
        }
    }
    return nullptr;
}

CAnten* CVemiraGNSSDoc::FindAntennaById(int id) const {
    for (CAnten* a : m_antennas)
        if (a->m_nID == id) return a;
    return nullptr;
}
