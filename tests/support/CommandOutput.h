// Runs a shell command from a test and collects what it writes to standard output.
#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testsupport {

// The command's exit status, or -1 when it could not be started or did not exit normally; its standard
// output in `output` (standard error goes wherever the command line sends it).
inline int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testsupport

#include <sstream>
#include <vector>

namespace testsupport {

// A probe's run: its exit status and its standard output as lines.
struct ProbeLines {
    int status = -1;
    std::vector<std::string> lines;
    // The lines that begin with the prefix, in order.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

inline ProbeLines RunProbeLines(const std::string& command) {
    ProbeLines run;
    std::string text;
    run.status = RunCommand(command, text);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

} // namespace testsupport
