// Runs a piece of a test in a child process whose address space may grow by at most a given number of
// bytes beyond what the test process has already mapped (RLIMIT_AS): a step that would take gigabytes
// fails there at once (an allocation fails, the child dies) instead of slowing the machine down.
#pragma once
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The bytes the process has mapped now.
inline unsigned long long MappedBytes() {
    unsigned long long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

// 0 when step returned true in the child, 1 when it returned false, 128 + the signal when the child died
// of one, -1 when no child could be made.
inline int RunWithMemoryLimit(unsigned long long extraBytes, const std::function<bool()>& step) {
    std::fflush(nullptr);
    const unsigned long long limit = MappedBytes() + extraBytes;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_AS, &rl);
        bool ok = false;
        try {
            ok = step();
        } catch (...) {
            ::_exit(2);
        }
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testsupport
