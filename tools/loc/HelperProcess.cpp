/*
 * Runs a helper program through posix_spawn and reads its standard output from a pipe. Start wires
 * /dev/null to input and error and the pipe's write end to output. It keeps the read end and the
 * pid. ReadSome is then called until End, TimedOut or Failed, and Wait reaps the helper for its
 * exit status. Kill, which the destructor also calls, sends SIGKILL, reaps the helper and closes
 * the pipe, so no child or descriptor outlives the object.
 */
#include "HelperProcess.h"
#include "FileIo.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

HelperProcess::~HelperProcess() { Kill(); }

bool HelperProcess::Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the helper. The dup2 onto descriptor 1 makes a
    // copy without that flag, so only that copy survives into the helper.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("yardımcı program başlatılamadı: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // This action needs glibc 2.34 or later.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    std::vector<char*> argv;
    // argv[0] is the program path itself, and the list ends with the null pointer that posix_spawn
    // requires.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        m_pid = -1;
        error = "yardımcı program \"" + program + "\" başlatılamadı: " + std::strerror(rc);
        return false;
    }
    m_out = pipeFds[0];
    m_status = -1;
    return true;
}

HelperProcess::Read HelperProcess::ReadSome(std::string& piece, std::chrono::steady_clock::time_point deadline) {
    piece.clear();
    if (m_out < 0) return Read::Failed;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Read::TimedOut;
        pollfd p{m_out, POLLIN, 0};
        // Waits at most one second at a time, and the loop checks the deadline again after each
        // wait. With 2500 ms left, the waits are 1000, 1000 and 500 ms.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Read::Failed;
        if (ready == 0) continue;
        char buffer[65536];
        const ssize_t n = ::ReadSome(m_out, buffer, sizeof buffer);
        if (n < 0 && errno == EAGAIN) continue;
        if (n < 0) return Read::Failed;
        // A read of zero bytes means the helper closed its output.
        if (n == 0) return Read::End;
        piece.assign(buffer, static_cast<size_t>(n));
        return Read::Data;
    }
}

void HelperProcess::Kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        // Reaping after the kill keeps the helper from staying behind as a zombie, and records its
        // status.
        Wait();
    }
    if (m_out >= 0) ::close(m_out);
    m_out = -1;
}

int HelperProcess::Wait() {
    if (m_pid > 0) {
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(m_pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        // A helper ended by SIGKILL (signal 9) gives 128 + 9 = 137. An exit with code 3 gives 3.
        if (r == m_pid) m_status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // With the pid cleared, a later Wait or Kill does not wait again and returns the status
        // already recorded.
        m_pid = -1;
    }
    return m_status;
}
