// Runs a piece of a test in a child process whose address space may grow by at most a given number of
// bytes beyond what the test process has already mapped (RLIMIT_AS): a step that would take gigabytes
// fails there at once (an allocation fails, the child dies) instead of slowing the machine down. Or limits
// one scope of such a child.
#pragma once
#include <csignal>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <pthread.h>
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

// What step returned in the child (0 to 125), 126 when it threw, 128 + the signal when the child died of
// one, -1 when no child could be made.
inline int RunCodeWithMemoryLimit(unsigned long long extraBytes, const std::function<int()>& step) {
    std::fflush(nullptr);
    const unsigned long long limit = MappedBytes() + extraBytes;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_AS, &rl);
        int code = 126;
        try {
            code = step();
        } catch (...) {
            ::_exit(126);
        }
        std::fflush(nullptr);
        ::_exit(code >= 0 && code < 126 ? code : 126);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0 when step returned true in the child, 1 when it returned false, 2 when it threw, 128 + the signal when
// the child died of one, -1 when no child could be made.
inline int RunWithMemoryLimit(unsigned long long extraBytes, const std::function<bool()>& step) {
    const int rc = RunCodeWithMemoryLimit(extraBytes, [&] { return step() ? 0 : 1; });
    return rc == 126 ? 2 : rc;
}

// Within a child process: the address space may grow by at most extraBytes beyond what is mapped now,
// until the end of the scope (the soft limit; the hard one stays, so that it can be lifted again). From
// then on the child's threads allocate from the one heap and start with stacks of 1 MiB: a thread's own
// heap reserves 64 MiB of address space at once (a thread that cannot have one takes a page for each
// allocation), and its stack 8 MiB; the limit would measure those, and how many threads happen to run,
// instead of what the code allocates.
class ScopedMemoryLimit {
public:
    explicit ScopedMemoryLimit(unsigned long long extraBytes) {
        ::mallopt(M_ARENA_MAX, 1);
        pthread_attr_t threads;
        if (::pthread_attr_init(&threads) == 0) {
            ::pthread_attr_setstacksize(&threads, 1u << 20);
            ::pthread_setattr_default_np(&threads);
            ::pthread_attr_destroy(&threads);
        }
        ::getrlimit(RLIMIT_AS, &m_before);
        const rlimit rl{MappedBytes() + extraBytes, m_before.rlim_max};
        ::setrlimit(RLIMIT_AS, &rl);
    }
    ~ScopedMemoryLimit() { ::setrlimit(RLIMIT_AS, &m_before); }
    ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
    ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;

private:
    rlimit m_before{};
};

} // namespace testsupport
