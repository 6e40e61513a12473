/*
 * Wraps the POSIX and stdio calls for opening, reading, writing, whole-file reading and copying so
 * that a call broken off by a signal (EINTR) is retried, not reported. Writes to a stream flush
 * stdio's buffer first and then go straight to its descriptor; ReadWholeFile and CopyFileContents
 * are built on these retrying loops.
 */
#include "FileIo.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::FILE* FopenRetrying(const char* path, const char* mode) {
    std::FILE* f;
    do {
        // Cleared before each try so that an EINTR left over from an earlier call is not taken for
        // this one's.
        errno = 0;
        f = std::fopen(path, mode);
    } while (!f && errno == EINTR);
    return f;
}

ssize_t ReadSome(int fd, void* data, size_t size) {
    ssize_t n;
    do {
        n = ::read(fd, data, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

ssize_t ReadSomeAt(int fd, void* data, size_t size, off_t offset) {
    ssize_t n;
    do {
        n = ::pread(fd, data, size, offset);
    } while (n < 0 && errno == EINTR);
    return n;
}

size_t ReadFully(int fd, void* data, size_t size) {
    size_t got = 0;
    // Starts at 0 so that, after a short result, the caller can tell the end of the file (errno
    // still 0) from a failed read.
    errno = 0;
    while (got < size) {
        const ssize_t n = ReadSome(fd, static_cast<char*>(data) + got, size - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

size_t ReadFully(std::FILE* f, void* data, size_t size) {
    size_t got = 0;
    errno = 0;
    while (got < size) {
        got += std::fread(static_cast<char*>(data) + got, 1, size - got, f);
        // Reads on only when fread stopped short with the stream's error flag set by EINTR; the
        // end of the file, a short read without error, or any other errno ends the loop.
        if (got == size || std::feof(f) || !std::ferror(f) || errno != EINTR) break;
        // Interrupted: what was read is counted, the stream's buffer is intact; read on.
        std::clearerr(f);
        errno = 0;
    }
    return got;
}

bool WriteFully(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write that takes no bytes would loop forever, so it is reported as a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteFully(std::FILE* f, const void* data, size_t size) {
    // The bytes stdio still holds must reach the file before these, or the file's order would
    // break.
    if (std::fflush(f) != 0) return false;
    return WriteFully(::fileno(f), data, size);
}

bool CloseFile(std::FILE* f) {
    const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
    // Saved because fclose may change errno; an interrupted close still counts as success.
    const int flushErrno = errno;
    const int rc = std::fclose(f);
    if (!flushed) {
        errno = flushErrno;
        return false;
    }
    return rc == 0 || errno == EINTR;
}

WholeFileRead ReadWholeFile(const std::string& path, std::string& bytes) {
    WholeFileRead result;
    bytes.clear();
    std::FILE* f = FopenRetrying(path.c_str(), "rb");
    if (!f) {
        result.error = errno;
        return result;
    }
    result.opened = true;
    char buffer[1 << 16];
    for (;;) {
        const size_t n = ReadFully(f, buffer, sizeof buffer);
        bytes.append(buffer, n);
        // A short ReadFully means end of file or an error, so only a full buffer reads on; a file
        // of exactly 64 KiB ends with one more read that returns 0.
        if (n < sizeof buffer) break;
    }
    // Falls back to EIO so that error is never 0 after a failed read.
    if (std::ferror(f)) result.error = errno != 0 ? errno : EIO;
    std::fclose(f);
    return result;
}

bool CopyFileContents(const std::string& from, const std::string& to, std::string& reason) {
    const int in = OpenRetrying(from.c_str(), O_RDONLY);
    if (in < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const int out = OpenRetrying(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (out < 0) {
        reason = std::strerror(errno);
        ::close(in);
        return false;
    }
    constexpr size_t kChunk = size_t(1) << 18;
    const std::unique_ptr<char[]> buffer(new char[kChunk]);
    bool ok = true;
    for (;;) {
        const ssize_t n = ReadSome(in, buffer.get(), kChunk);
        if (n == 0) break;
        if (n < 0 || !WriteFully(out, buffer.get(), static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    if (!ok) reason = std::strerror(errno);
    ::close(in);
    // A close error is reported only when the copy itself succeeded, so the first failure's reason
    // is kept.
    if (::close(out) != 0 && errno != EINTR && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    return ok;
}
