#include "InflateProgress.h"
#include "FileIo.h"
#include "ZipArchive.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes bytes to an open file. 0 when written, else the errno of the failed write.
int WriteBytes(int fd, std::string_view bytes) {
    if (WriteFully(fd, bytes.data(), bytes.size())) return 0;
    return errno ? errno : EIO;
}

// Closes a file written to path, removing it when writing failed. 0, or the errno of the first failure.
int CloseWritten(int fd, const std::string& path, int error) {
    if (::close(fd) != 0 && error == 0) error = errno ? errno : EIO;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

} // namespace

std::string InflateInto(const std::string& zipPath, const std::string& member, unsigned long long limit,
                        char* buffer, size_t length, InflateProgress& progress) {
    struct Ended {
        InflateProgress& progress;
        ~Ended() { progress.End(); }
    } ended{progress};
    ZipArchive zip;
    std::string error;
    if (!OpenSingleMemberZip(zip, zipPath, member, limit, error)) return error;
    if (zip.Members()[0].size != length) return "\"" + member + "\" okunurken değişti";
    size_t got = 0;
    const bool ok = zip.Stream(member, [&](std::string_view piece) {
        if (progress.Stopped()) return false;
        if (piece.size() > length - got) return false;
        std::memcpy(buffer + got, piece.data(), piece.size());
        got += piece.size();
        progress.Reached(got);
        return true;
    }, error, true);
    if (ok || progress.Stopped()) return {};
    return error.empty() ? "\"" + member + "\" okunurken değişti" : error;
}

int WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno ? errno : EIO;
    return CloseWritten(fd, path, WriteBytes(fd, bytes));
}

int WriteAsInflated(const std::string& path, const char* buffer, size_t length, InflateProgress& progress) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno ? errno : EIO;
    int error = 0;
    size_t written = 0;
    while (error == 0 && written < length) {
        // A few large writes rather than one per inflated piece.
        constexpr size_t kStep = 1 << 20;
        const size_t there = progress.Wait(written + std::min(kStep, length - written));
        if (there <= written) break;  // the rest never came: the open is refused for that
        error = WriteBytes(fd, std::string_view(buffer + written, there - written));
        written = there;
    }
    if (error == 0 && written < length) {
        ::close(fd);
        ::unlink(path.c_str());
        return 0;
    }
    return CloseWritten(fd, path, error);
}
