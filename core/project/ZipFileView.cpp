/*
 * Serves minizip's file functions from one descriptor through a window buffer of kWindow bytes,
 * keeping minizip's position in m_position and reading the file at explicit offsets through
 * ReadSomeAt. Read refills the window whenever the position lies outside it, copies from it, and,
 * for minizip's reads only, stops at the shown length and overlays the patches. ReadAt uses the
 * same path but saves and restores minizip's position and reads the stored file up to its opened
 * length, unpatched. Open must succeed before minizip gets Functions, since OpenFn refuses a view
 * without a descriptor; a failed read sets m_failed for good, and CloseFn and ErrorFn report it.
 */
#include "ZipFileView.h"
#include "FileIo.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZipFileView::~ZipFileView() {
    if (m_fd >= 0) ::close(m_fd);
}

bool ZipFileView::Open(const std::string& path) {
    const int fd = OpenRetrying(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat st {};
    // Anything but a regular file is refused; its st_size becomes the length every read is bounded
    // by.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_window.reset(new char[kWindow]);
    // m_shown starts at the full length and Show can only lower it; the window is allocated here
    // once, before any Read uses it.
    m_length = m_shown = static_cast<unsigned long long>(st.st_size);
    return true;
}

size_t ZipFileView::ReadAt(unsigned long long offset, void* buffer, size_t size) {
    const unsigned long long kept = m_position;
    // Read works from m_position, so it is borrowed and restored, and minizip's next read or tell
    // is unaffected by checks made between its calls.
    m_position = offset;
    const size_t n = Read(buffer, size, m_length, false);
    m_position = kept;
    return n;
}

size_t ZipFileView::Read(void* buffer, size_t size, unsigned long long end, bool patched) {
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size && m_position < end) {
        if (m_position >= m_windowStart && m_position - m_windowStart < m_windowLength) {
            const size_t at = static_cast<size_t>(m_position - m_windowStart);
            const size_t n = static_cast<size_t>(
                std::min<unsigned long long>({size - done, m_windowLength - at, end - m_position}));
            std::memcpy(out + done, m_window.get() + at, n);
            // Patches are matched by file offset, so a patch split across two window copies is
            // applied in both parts.
            if (patched) ApplyPatches(m_position, out + done, n);
            done += n;
            m_position += n;
            continue;
        }
        // The window starts where the read does, unless the read lies just before the window: minizip
        // looks for the end records from the end of the file backwards, a kilobyte at a time, and a window
        // that ends with such a read holds the reads before it too.
        unsigned long long start = m_position;
        // For a read of 1,024 bytes at 99,000 with the window at 100,000: last is max(100,024,
        // 100,000) = 100,024, so the new window starts at 34,488 and ends with this read.
        if (m_windowLength > 0 && m_position < m_windowStart && m_windowStart - m_position < kWindow) {
            const unsigned long long last = std::max<unsigned long long>(m_position + (size - done), m_windowStart);
            start = last > kWindow ? last - kWindow : 0;
        }
        m_windowStart = start;
        // Zeroed before reading, so a failed or empty read leaves no stale window behind.
        m_windowLength = 0;
        const ssize_t n = ReadSomeAt(m_fd, m_window.get(), kWindow, static_cast<off_t>(start));
        // A negative result marks the view failed; zero is the file's end; either way the loop
        // returns what it has copied.
        if (n < 0) m_failed = true;
        if (n <= 0) break;
        m_windowLength = static_cast<size_t>(n);
        // This happens only when the window was placed before the position and the read came back
        // shorter than that distance.
        if (m_position - m_windowStart >= m_windowLength) break;  // the file is shorter than it was
    }
    return done;
}

void ZipFileView::ApplyPatches(unsigned long long from, char* bytes, size_t size) const {
    for (const auto& [at, value] : m_patches)
        for (unsigned i = 0; i < 4; ++i)
            if (at + i >= from && at + i - from < size) bytes[at + i - from] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

long ZipFileView::Seek(ZPOS64_T offset, int origin) {
    // As lseek: the offset is signed from the current position or the end, and no position is negative or
    // past what off_t holds. A position past the end is allowed; reading there gives nothing.
    const long long from = origin == ZLIB_FILEFUNC_SEEK_CUR   ? static_cast<long long>(m_position)
                           : origin == ZLIB_FILEFUNC_SEEK_END ? static_cast<long long>(m_shown)
                                                              : 0;
    const long long by = static_cast<long long>(offset);
    // A SEEK_SET offset above LLONG_MAX is refused; otherwise the sum is checked for overflow
    // before it is formed, and a negative result is refused: at position 10, SEEK_CUR by -20 gives
    // -10 and returns -1. SEEK_END counts from m_shown, the end minizip is shown.
    if (origin == ZLIB_FILEFUNC_SEEK_SET ? offset > static_cast<ZPOS64_T>(LLONG_MAX)
                                         : (by > 0 && from > LLONG_MAX - by) || from + by < 0)
        return -1;
    m_position = origin == ZLIB_FILEFUNC_SEEK_SET ? static_cast<unsigned long long>(offset)
                                                  : static_cast<unsigned long long>(from + by);
    return 0;
}

zlib_filefunc64_def ZipFileView::Functions() {
    zlib_filefunc64_def f{};
    // Every callback casts opaque or stream back to this view.
    f.opaque = this;
    f.zopen64_file = OpenFn;
    f.zread_file = ReadFn;
    f.zwrite_file = WriteFn;
    f.ztell64_file = TellFn;
    f.zseek64_file = SeekFn;
    f.zclose_file = CloseFn;
    f.zerror_file = ErrorFn;
    return f;
}

voidpf ZipFileView::OpenFn(voidpf opaque, const void*, int mode) {
    auto* view = static_cast<ZipFileView*>(opaque);
    // Only reading is accepted; each open starts minizip at offset 0 and keeps the window.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || view->m_fd < 0) return nullptr;
    view->m_position = 0;
    return view;
}

uLong ZipFileView::ReadFn(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* view = static_cast<ZipFileView*>(stream);
    // minizip's reads end at the shown length and see the patches.
    return static_cast<uLong>(view->Read(buffer, size, view->m_shown, true));
}

// Every write reports zero bytes written.
uLong ZipFileView::WriteFn(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZipFileView::TellFn(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(static_cast<ZipFileView*>(stream)->m_position);
}

long ZipFileView::SeekFn(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    return static_cast<ZipFileView*>(stream)->Seek(offset, origin);
}

int ZipFileView::CloseFn(voidpf, voidpf stream) { return static_cast<ZipFileView*>(stream)->m_failed ? -1 : 0; }

int ZipFileView::ErrorFn(voidpf, voidpf stream) { return static_cast<ZipFileView*>(stream)->m_failed ? 1 : 0; }
