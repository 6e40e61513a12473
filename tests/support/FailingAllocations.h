// A test program's allocations counted, and the one of a chosen number made to fail as when memory has run
// out: the replacement operator new and delete of the whole program. Include it in one source file of a
// test program only.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_allocations {

inline std::atomic<long> g_count{0};   // allocations since the last arming
inline std::atomic<long> g_failAt{0};  // the one that fails, counted from 1; 0: none

// From now on the allocation numbered at fails (0: none does); the count starts again.
inline void FailAllocation(long at) {
    g_count = 0;
    g_failAt = at;
}
// No allocation fails any more; the count goes on.
inline void StopFailing() { g_failAt = 0; }
// Allocations since the last call of FailAllocation.
inline long Allocations() { return g_count.load(); }

}  // namespace failing_allocations

void* operator new(std::size_t size) {
    using namespace failing_allocations;
    if (++g_count == g_failAt.load()) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
