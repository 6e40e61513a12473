// A helper program run as a process of its own, so that a fault inside it (a crash, a read outside its
// memory, a loop) ends the helper alone and reaches the application only as a message. Its standard
// output is read through a pipe against a deadline; standard input and error are /dev/null; it inherits
// no other open file. A helper still running when the object goes is killed and reaped.
#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class HelperProcess {
public:
    enum class Read { Data, End, TimedOut, Failed };

    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Starts program with the arguments (program is not looked up in PATH). False with the reason.
    bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error);
    // Waits until the helper writes something (into piece), closes its output (End) or the deadline
    // passes (TimedOut).
    Read ReadSome(std::string& piece, std::chrono::steady_clock::time_point deadline);
    // Ends the helper at once (SIGKILL) and reaps it.
    void Kill();
    // Waits for the helper to end: its exit status, or 128 + the signal that ended it; -1 when there is
    // none.
    int Wait();

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = -1;
};
