// Running tasks on a few threads when memory runs out: a thread that cannot be started leaves its work to
// the calling thread, and no thread is left running (or unjoined) when the call returns or throws.
#include "FailingAllocations.h"
#include "ParallelTasks.h"
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The allocation numbered n from arming (counted from 1) throws std::bad_alloc; 0: none does.
void Arm(long n) { failing_allocations::FailAllocation(n); }

} // namespace

// Every allocation RunInParallel makes fails once in turn: either the call throws std::bad_alloc before
// any task ran, or every task ran exactly once.
TEST(ParallelTasks, AnAllocationThatFailsLeavesTheWorkToTheCallingThread) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: no thread is started";
    constexpr size_t kTasks = 64;
    for (long n = 1; n <= 12; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        std::vector<std::atomic<int>> runs(kTasks);
        bool threw = false;
        Arm(n);
        try {
            RunInParallel(kTasks, [&](size_t i) { ++runs[i]; });
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        Arm(0);
        int total = 0;
        for (const auto& r : runs) {
            EXPECT_LE(r.load(), 1);
            total += r.load();
        }
        EXPECT_EQ(total, threw ? 0 : int(kTasks));
    }
}

// A task's exception comes back to the caller after every other task ran.
TEST(ParallelTasks, ATaskThatThrowsIsReportedAfterTheOthersRan) {
    std::vector<std::atomic<int>> runs(40);
    EXPECT_THROW(RunInParallel(runs.size(), [&](size_t i) {
                     ++runs[i];
                     if (i == 7) throw std::runtime_error("yedi");
                 }),
                 std::runtime_error);
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}
