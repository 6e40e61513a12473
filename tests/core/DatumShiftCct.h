// Runs PROJ's `cct` (package proj-bin) over rows of three numbers, for the datum-shift tests.
#pragma once
#include "CommandOutput.h"
#include "NumberText.h"
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cctrun {

// The seven-parameter ITRF to ED-50 step, coordinate-frame convention, scale -1.0454 ppm.
inline const char* const kHelmertItrfToEd50 =
    "+proj=helmert +convention=coordinate_frame +x=84.831 +y=103.972 +z=127.449 "
    "+rx=-0.1715 +ry=0 +rz=0.3995 +s=-1.0454";

// Searches each directory named in PATH, in order, for an executable `cct` and returns its full
// path; an unset PATH or no match gives an empty string.
inline std::string FindCct() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/cct").c_str(), X_OK) == 0) return dir + "/cct";
    return {};
}

// `cct -d 10 ARGS` over the rows; the first three numbers of every output row. Empty on any failure, with
// the reason in `error`.
inline std::vector<std::array<double, 3>> Run(const std::string& args, const std::vector<std::array<double, 3>>& rows,
                                              std::string& error) {
    const std::string cct = FindCct();
    if (cct.empty()) {
        error = "cct (package proj-bin) is not on the PATH";
        return {};
    }
    std::string inputPath = (std::filesystem::temp_directory_path() / "vemira-cct-XXXXXX").string();
    // mkstemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer; the
    // descriptor is closed because the rows are written by reopening the file by name.
    const int fd = ::mkstemp(inputPath.data());
    if (fd < 0) {
        error = "cannot create a temporary file";
        return {};
    }
    ::close(fd);
    {
        std::ofstream out(inputPath, std::ios::binary);
        for (const auto& r : rows) out << FormatC("%.12f %.12f %.12f\n", r[0], r[1], r[2]);
    }
    // LC_ALL=C makes cct print '.' as the decimal separator, so ParseDouble reads it whatever the
    // test's locale; `-d 10` asks for ten decimals.
    const std::string command = "LC_ALL=C '" + cct + "' -d 10 " + args + " < '" + inputPath + "'";
    std::vector<std::array<double, 3>> result;
    std::string text;
    if (testsupport::RunCommand(command, text) != 0) {
        error = "cct failed: " + command;
    } else {
        std::istringstream lines(text);
        std::string line;
        // Only the first three fields of each line are read, so extra columns are ignored; the
        // loop stops at the first unreadable line.
        while (error.empty() && std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string a, b, c;
            std::array<double, 3> v{};
            if (!(fields >> a >> b >> c) || !ParseDouble(a, v[0]) || !ParseDouble(b, v[1]) || !ParseDouble(c, v[2]))
                error = "unreadable cct line: " + line;
            result.push_back(v);
        }
        // Callers pair input and output by index, so the row counts must match.
        if (error.empty() && result.size() != rows.size()) error = "cct returned a different number of rows";
    }
    // The input file is removed on both success and failure, and a partial result is cleared so
    // that any error leaves the result empty.
    std::filesystem::remove(inputPath);
    if (!error.empty()) result.clear();
    return result;
}

} // namespace cctrun
