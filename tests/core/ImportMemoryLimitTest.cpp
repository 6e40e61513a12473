// A project's open that runs out of memory holds each of its jobs whole or not at all. Under address-space
// limits stepped down from what the open of a project of two jobs needs, the open either holds every edit
// of both jobs, or the first job alone as if the second had never been read (no part of it in the jobs,
// the rows or the merged-away points, the id counters as the first left them, the unpacked files kept),
// or was refused before it closed the job that was open, which is then unchanged.
#include "ImportRollbackSupport.h"
#include <functional>

using namespace rollback;

// Two jobs of marks each set up twice (the import merges the second set-up into the first), 100 rovers
// after each set-up: 1,000 rovers in the first, 2,000 in the second. Every import after the first reaches
// past what the document held before it, so the limits between what the first job needs and what both need
// end the second job's import (as the configuration's zone step puts every point of the job aside). Each
// open runs in a child process of this one, which does no work of its own (memory it freed would be room
// the limit does not count); the limit holds for the open alone.
TEST(ImportMemoryLimit, AnOpenOutOfMemoryHoldsEachOfTheProjectsJobsWholeOrNotAtAll) {
    TempFolder t;
    const TwoJobProject project = MakeTwoJobProject(t, 5, 10, 100);
    ASSERT_FALSE(project.path.empty());

    std::string seen;  // the outcomes in order (TwoJobProject::Letter)
    auto stepAt = [&](unsigned long long kib) {
        const int outcome = testsupport::RunCodeWithMemoryLimit(1ull << 40, [&] {
            DocFixture f;
            OpenSampleJob(f);
            if (!(HeldBy(*f.doc) == project.kept)) return int(TwoJobProject::kOther);
            bool ok = false;
            {
                const testsupport::ScopedMemoryLimit limit(kib << 10);
                ok = f.doc->OpenProject(project.path);
            }
            return project.Classify(*f.doc, ok, f.prompt);
        });
        seen += TwoJobProject::Letter(outcome);
        EXPECT_TRUE(outcome >= TwoJobProject::kOpened && outcome < TwoJobProject::kOther) << kib << " KiB: " << outcome;
        return outcome;
    };
    // The least room (in KiB, to 16 KiB) with which the open holds both jobs, then the least with which it
    // is not refused before it closes the open job: the imports end between the two, where 24 steps go.
    auto least = [](unsigned long long low, unsigned long long high,
                    const std::function<bool(unsigned long long)>& enough) {
        while (high - low > 16) {
            const unsigned long long mid = (low + high) / 2;
            (enough(mid) ? high : low) = mid;
        }
        return high;
    };
    unsigned long long room = 4 << 10;
    while (room < (4ull << 20) && stepAt(room) != TwoJobProject::kOpened) room *= 2;
    const unsigned long long opens =
        least(room / 2, room, [&](unsigned long long kib) { return stepAt(kib) == TwoJobProject::kOpened; });
    const unsigned long long closes =
        least(0, opens, [&](unsigned long long kib) { return stepAt(kib) != TwoJobProject::kRefusedKept; });
    seen += ' ';
    int firstOnly = 0;
    for (int step = 0; step <= 24; ++step)
        firstOnly += stepAt(closes - 16 + (opens - closes + 16) * step / 24) == TwoJobProject::kFirstOnly;
    std::printf("the open holds both jobs from %llu KiB on and closes the open job from %llu KiB on; outcomes: %s\n",
                opens, closes, seen.c_str());
    // The limit ended the second job's import, not only the open before it.
    EXPECT_GT(firstOnly, 0);
}
