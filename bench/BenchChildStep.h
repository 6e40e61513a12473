// A step of a bench run in a process of its own, so that its peak memory is its own: the child's time and
// peak resident memory are printed, and it may run under an address-space limit.
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildStepResult {
    bool ok = false;
    double seconds = 0;
    long peakMb = 0;
};

// Runs step in a child under the limit (0: none); prints a line with the name, the time and the peak.
inline ChildStepResult RunChildStep(const char* name, unsigned long long limitBytes, const std::function<bool()>& step) {
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (limitBytes) {
            rlimit l{limitBytes, limitBytes};
            ::setrlimit(RLIMIT_AS, &l);
        }
        const bool done = step();
        std::fflush(nullptr);
        std::_Exit(done ? 0 : 1);
    }
    int status = 0;
    rusage use{};
    ::wait4(pid, &status, 0, &use);
    ChildStepResult r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakMb = use.ru_maxrss / 1024;
    std::printf("%-44s %s %8.2f s %8ld MB peak\n", name, r.ok ? "ok    " : "FAILED", r.seconds, r.peakMb);
    return r;
}
