// geodesy_probe: CProjXY on the command line, for checking the geodesy from outside (built with the tests,
// never installed).
//
// Reads lines from standard input and writes exactly one line per input line:
//   fwd ZONE LAT LON H   ->  E N X Y Z          (FromGeodetic)
//   inv ZONE E N H       ->  LAT LON X Y Z      (FromGridHeight)
//   geoc ZONE X Y Z      ->  LAT LON H E N      (FromCartesian)
// ZONE is a DatumZone id, 1..31. Degrees are written with 10 decimals, metres with 6, separated by one
// blank. A malformed line or an invalid result gives "error REASON", and the probe goes on with the next
// line. Numbers are read and written in the C locale whatever the process locale (NumberText.h).
#include "CProjXY.h"
#include "DatumZone.h"
#include "NumberText.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Fixed notation; a value that rounds to zero is written without a minus sign.
std::string Fixed(double v, int decimals) {
    std::string s = FormatFixed(v, decimals);
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string Degrees(double v) { return Fixed(v, 10); }
std::string Metres(double v) { return Fixed(v, 6); }

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

std::string Answer(const std::string& line) {
    const std::vector<std::string> t = Tokens(line);
    if (t.empty()) return "error empty line";
    const std::string& op = t[0];
    if (op != "fwd" && op != "inv" && op != "geoc") return "error unknown operation '" + op + "' (fwd, inv or geoc)";
    if (t.size() != 5) return "error '" + op + "' takes 4 values (ZONE and three numbers), got " + std::to_string(t.size() - 1);
    int zoneId = 0;
    if (!ParseInt(t[1], zoneId)) return "error zone '" + t[1] + "' is not a whole number";
    const DatumZone* zone = FindDatumZoneById(zoneId);
    if (!zone) return "error zone " + std::to_string(zoneId) + " is outside 1.." + std::to_string(kDatumZoneCount);
    double v[3];
    for (int i = 0; i < 3; ++i)
        if (!ParseDouble(t[2 + i], v[i])) return "error '" + t[2 + i] + "' is not a finite number";

    if (op == "fwd") {
        if (std::fabs(v[0]) > 90.0) return "error latitude " + t[2] + " is outside -90..90";
        const CProjXY p = CProjXY::FromGeodetic(v[0], v[1], v[2], *zone);
        if (!p.IsValid() || !AllFinite({p.m_dEasting, p.m_dNorthing, p.m_dX, p.m_dY, p.m_dZ}))
            return "error invalid result";
        return Metres(p.m_dEasting) + " " + Metres(p.m_dNorthing) + " " + Metres(p.m_dX) + " " + Metres(p.m_dY) +
               " " + Metres(p.m_dZ);
    }
    if (op == "inv") {
        const CProjXY p = CProjXY::FromGridHeight(v[0], v[1], v[2], *zone);
        if (!p.IsValid() || !AllFinite({p.m_dLat, p.m_dLon, p.m_dX, p.m_dY, p.m_dZ}) || std::fabs(p.LatDeg()) > 90.0)
            return "error invalid result";
        return Degrees(p.LatDeg()) + " " + Degrees(p.LonDeg()) + " " + Metres(p.m_dX) + " " + Metres(p.m_dY) + " " +
               Metres(p.m_dZ);
    }
    const CProjXY p = CProjXY::FromCartesian(v[0], v[1], v[2], *zone);
    if (!p.IsValid() || !AllFinite({p.m_dLat, p.m_dLon, p.m_dH, p.m_dEasting, p.m_dNorthing}))
        return "error invalid result";
    return Degrees(p.LatDeg()) + " " + Degrees(p.LonDeg()) + " " + Metres(p.m_dH) + " " + Metres(p.m_dEasting) + " " +
           Metres(p.m_dNorthing);
}

} // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string out = Answer(line) + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout); // one answer per question, also when driven line by line through a pipe
    }
    return 0;
}
