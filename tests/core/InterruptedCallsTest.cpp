// A signal whose handler was installed without SA_RESTART (a timer here; the end of a helper process in
// the program) interrupts system calls: imports, project saves and opens, and archives read and written
// meanwhile all still succeed.
#include "DocumentTestSupport.h"
#include "ZipArchive.h"
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <map>
#include <sys/time.h>

using namespace doctest;

namespace {

void OnAlarm(int) {}

// SIGALRM every 50 microseconds while it lives, its handler installed without SA_RESTART.
class SignalStorm {
public:
    SignalStorm() {
        struct sigaction sa {};
        sa.sa_handler = OnAlarm;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;
        sigaction(SIGALRM, &sa, &m_old);
        const itimerval t{{0, 50}, {0, 50}};
        setitimer(ITIMER_REAL, &t, nullptr);
    }
    ~SignalStorm() {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &m_old, nullptr);
    }

private:
    struct sigaction m_old {};
};

// Another round: always the first `least`, then more while the time lasts (a busy machine runs fewer).
bool Another(int done, int least, int most, std::chrono::steady_clock::time_point start, double seconds) {
    if (done < least) return true;
    return done < most && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds);
}

} // namespace

TEST(InterruptedCalls, NothingIsRefusedForAnInterruptedCall) {
    const std::string job = SourceRes("samples/radio.rw5");
    std::map<std::string, int> refusals;  // message -> count
    int imports = 0, projects = 0, archives = 0;
    {
        SignalStorm storm;
        // Imports into fresh documents (each reads the antenna table and copies the job into its working
        // folder), for about a second and a half.
        for (const auto start = std::chrono::steady_clock::now(); Another(imports, 20, 2000, start, 1.5); ++imports) {
            DocFixture fx;
            if (!fx.doc->OnOpenDocument(job))
                for (const std::string& m : fx.Messages()) ++refusals[m];
        }
        // Projects saved and opened again.
        for (const auto start = std::chrono::steady_clock::now(); Another(projects, 3, 200, start, 1.0); ++projects) {
            DocFixture a, b;
            const std::string path = a.work.File("p.vemira");
            if (!a.doc->OnOpenDocument(job) || !a.doc->SaveProject(path) || !b.doc->OpenProject(path) ||
                b.doc->m_jobs.size() != 1)
                for (const std::string& m : a.Messages()) ++refusals["project: " + m];
            for (const std::string& m : b.Messages()) ++refusals["opened: " + m];
        }
        // An archive of a few megabytes written and read whole.
        TempFolder t;
        std::string big(3 << 20, '\0');
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7919) % 26);
        for (const auto start = std::chrono::steady_clock::now(); Another(archives, 3, 50, start, 1.0); ++archives) {
            std::string error, back;
            ZipEntry e;
            e.name = "m.txt";
            e.bytes = big;
            ZipArchive zip;
            if (!WriteZip(t.File("a.zip"), {e}, error) || !zip.Open(t.File("a.zip"), error) ||
                !zip.Read("m.txt", back, error) || back != big)
                ++refusals["archive: " + error];
        }
    }
    for (const auto& [text, n] : refusals) ADD_FAILURE() << n << " x " << text;
    std::printf("%d imports, %d project rounds, %d archives under the signals\n", imports, projects, archives);
}
