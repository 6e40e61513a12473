// Small figures the benches report: the median of some timings and the process's peak memory.
#pragma once
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Peak resident set size of the process so far, in MB (0 where /proc cannot tell).
inline double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1e3;
    return 0;
}
