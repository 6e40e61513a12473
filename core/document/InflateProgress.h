// The inflating of a project's member into memory, with the tasks that write and check its bytes as they
// come: how far the inflating has got (InflateProgress), the inflating itself, and the writes that follow
// it.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

// How many bytes of a member have been inflated: tasks that need them wait here. Only a reach that some
// waiting task needs wakes the waiting tasks, so that the inflating is not slowed by them.
class InflateProgress {
public:
    // The first `bytes` are there.
    void Reached(size_t bytes) {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reached = bytes;
            if (bytes >= m_wanted) {
                wake = true;
                m_wanted = kNone;
            }
        }
        if (wake) m_changed.notify_all();
    }
    // The bytes inflated so far are enough: a task found a fault in them that refuses the whole member.
    // The inflating stops at its next piece (InflateInto), and every waiting task wakes.
    void Stop() {
        m_stopped.store(true);
        End();
    }
    bool Stopped() const { return m_stopped.load(); }
    // No more bytes come, whether or not all came.
    void End() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_changed.notify_all();
    }
    // Waits until the first `bytes` are there or no more come; how many are there.
    size_t Wait(size_t bytes) {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_reached < bytes && !m_ended) {
            m_wanted = std::min(m_wanted, bytes);
            m_changed.wait(lock);
        }
        return m_reached;
    }
    bool WaitFor(size_t bytes) { return Wait(bytes) >= bytes; }

private:
    static constexpr size_t kNone = ~size_t(0);
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_reached = 0;
    size_t m_wanted = kNone;  // the fewest bytes a waiting task needs
    bool m_ended = false;
    std::atomic<bool> m_stopped{false};
};

// Inflates the one member of the archive into buffer (length bytes, the member's declared size, at most
// limit), telling progress as the bytes come and ending it in any case. The reason when it fails, else
// empty; empty too when a task stopped it (progress.Stopped()).
std::string InflateInto(const std::string& zipPath, const std::string& member, unsigned long long limit,
                        char* buffer, size_t length, InflateProgress& progress);

// Writes bytes to the file at path, created or emptied. 0 when written, else the errno of the step that
// failed; a partly written file is removed.
int WriteWholeFile(const std::string& path, std::string_view bytes);

// Writes the length bytes of buffer to the file at path as progress says they come. 0 when all were
// written, the errno of a failed step, or 0 with nothing left at path when not all came.
int WriteAsInflated(const std::string& path, const char* buffer, size_t length, InflateProgress& progress);
