// Runs independent tasks on a few threads: task(i) for every i below count, each exactly once, in no
// fixed order. The tasks must not touch shared state without their own guard; each usually fills its
// own slot of a vector the caller made. Returns when every task has ended; the first exception a task
// threw (by task number) is thrown again then. A thread that cannot be started (no thread, no memory for
// it) only means fewer threads: the calling thread does the rest.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

template <class Task>
void RunInParallel(size_t count, Task task) {
    // More threads than this gain nothing on the few files of a project.
    constexpr unsigned kMostThreads = 8;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({count, cores, kMostThreads});
    std::vector<std::exception_ptr> errors(count);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    try {
        pool.reserve(threads);
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (...) {
        // No more threads to be had (std::system_error, std::bad_alloc): the ones running and this one
        // do the rest.
    }
    work();
    for (std::thread& t : pool) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}
