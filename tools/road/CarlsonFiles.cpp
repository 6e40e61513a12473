// Carlson centerline (plain run) and profile texts.
#include "CarlsonFiles.h"
#include "NumberText.h"
#include "RoadText.h"
#include <cmath>

namespace {

// One centerline line: number, chainage to 8 decimals, kind, then X (northing) before Y (easting)
// to 10 decimals each, ended by CRLF.
std::string Line(int number, double chainage, const char* kind, double x, double y) {
    return std::to_string(number) + "," + FormatRoadFixed(chainage, 8) + "," + kind + "," + FormatRoadFixed(x, 10) +
           "," + FormatRoadFixed(y, 10) + "\r\n";
}

} // namespace

std::string FormatPlainCenterline(const std::vector<CKurb>& elements) {
    std::string out;
    if (elements.empty()) return out;
    const CYolNokta& start = elements.front().m_point;
    int c = 0;
    out += Line(c, start.m_dChainage, "L", start.m_dX, start.m_dY);
    double prevPt = start.m_dChainage;
    // Only interior elements carry curves; the first and last give the start and end lines.
    for (size_t i = 1; i + 1 < elements.size(); ++i) {
        const CKurb& e = elements[i];
        // An extra L line is added only when the curve starts more than 1 mm after the previous
        // PT. For example, a PT at 100.0 and the next PC at 100.0005 add no line.
        if (std::fabs(e.m_dPcChainage - prevPt) > 0.001) out += Line(++c, e.m_dPcChainage, "L", e.m_dPcX, e.m_dPcY);
        out += Line(c, e.m_dPcChainage, "PC", e.m_dPcX, e.m_dPcY);
        out += "0," + e.m_strDeflection + ",R," + FormatRoadFixed(e.m_dCentreX, 10) + "," +
               FormatRoadFixed(e.m_dCentreY, 10) + "\r\n";
        // PC reuses number c; PT takes the next one.
        out += Line(++c, e.m_dPtChainage, "PT", e.m_dPtX, e.m_dPtY);
        prevPt = e.m_dPtChainage;
    }
    const CYolNokta& end = elements.back().m_point;
    // The end line takes the next number, and the fixed closing line follows.
    out += Line(c + 1, end.m_dChainage, "L", end.m_dX, end.m_dY);
    out += "0,0,L,0,0\r\n";
    return out;
}

// Each profile point: its three values to 5 decimals, with a trailing comma.
std::string FormatProfile(const std::vector<CKurb>& profile) {
    std::string out;
    for (const CKurb& e : profile)
        out += FormatRoadFixed(e.m_point.m_dY, 5) + "," + FormatRoadFixed(e.m_point.m_dX, 5) + "," +
               FormatRoadFixed(e.m_point.m_dRadius, 5) + ",\r\n";
    return out;
}
