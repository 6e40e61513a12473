// Shared helpers of the road tool suites: a temporary folder, reading files, the lines of a centerline
// file as records, a road file made from points, and the plane transformations of the invariance tests.
#pragma once
#include "TempFolder.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace roadtest {

namespace fs = std::filesystem;

using TempFolder = testsupport::TempFolder;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/road/" + name; }

// One line of a centerline file: "number,value,kind,northing,easting[,extra]".
struct ClLine {
    int number = 0;
    double value = 0;
    std::string kind;
    double x = 0, y = 0;
    double extra = 0;
};

inline std::vector<ClLine> ParseCl(const std::string& text) {
    std::vector<ClLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f;
        std::stringstream s(line);
        std::string part;
        while (std::getline(s, part, ',')) f.push_back(part);
        if (f.size() < 5) continue;
        ClLine c;
        c.number = std::stoi(f[0]);
        c.value = std::stod(f[1]);
        c.kind = f[2];
        c.x = std::stod(f[3]);
        c.y = std::stod(f[4]);
        if (f.size() > 5) c.extra = std::stod(f[5]);
        lines.push_back(c);
    }
    return lines;
}

struct RoadPoint {
    std::string name;
    double y, x, radius, before = 0, after = 0;
};

// A KTB file of the points; with transitions a "$GECIS" section too.
inline std::string KtbText(const std::vector<RoadPoint>& points, bool transitions, double startChainage = 0) {
    std::ostringstream s;
    s.precision(17);
    s << "$KM0\r\n" << startChainage << "\r\n$YATAY\r\n";
    for (const RoadPoint& p : points) s << p.name << ' ' << p.y << ' ' << p.x << ' ' << p.radius << "\r\n";
    s << "$SON\r\n";
    if (transitions) {
        s << "$GECIS\r\n";
        for (const RoadPoint& p : points) s << p.name << " 1 " << p.before << ' ' << p.after << "\r\n";
        s << "$SON\r\n";
    }
    return s.str();
}

// Rotation by angle (grads, clockwise as azimuths turn) about the origin, then a shift; mirror flips the
// easting first.
struct PlaneMove {
    double angle = 0, dy = 0, dx = 0;
    bool mirror = false;
    void Apply(double& y, double& x) const {
        if (mirror) y = -y;
        const double a = angle * M_PI / 200.0;
        const double ny = y * std::cos(a) + x * std::sin(a);
        const double nx = -y * std::sin(a) + x * std::cos(a);
        y = ny + dy;
        x = nx + dx;
    }
};

} // namespace roadtest
