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
