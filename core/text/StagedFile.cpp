/*
 * Creates a temporary file beside the target with mkstemp, lets callers write through its stream
 * or by its name, and renames it over the target on Commit. A failure in Open or Commit removes
 * the temporary file, and the destructor removes it as well unless Commit succeeded.
 */
#include "StagedFile.h"
#include "FileIo.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

std::string LastSystemError() { return std::strerror(errno); }

StagedFile::StagedFile(std::string target) : m_target(std::move(target)) {}

StagedFile::~StagedFile() {
    if (!m_committed) Discard();
}

bool StagedFile::Open(std::string& error) {
    Discard();
    if (m_target.empty()) {
        error = "dosya adı boş";
        return false;
    }
    std::string pattern = m_target + ".tmp-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = LastSystemError();
        return false;
    }
    m_temp = pattern;
    // mkstemp makes the file private; the finished file gets the permissions any new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        error = LastSystemError();
        ::close(fd);
        Discard();
        return false;
    }
    return true;
}

bool StagedFile::CloseStream(std::string& error) {
    if (!m_file) return true;
    const bool failed = std::ferror(m_file) != 0;
    // ferror and errno are read before CloseFile, which may change errno, so an earlier failed
    // write reports its own cause.
    const int savedErrno = errno;
    const bool closed = CloseFile(m_file);
    m_file = nullptr;
    if (failed || !closed) {
        errno = failed ? savedErrno : errno;
        error = errno ? LastSystemError() : "yazma hatası";
        return false;
    }
    return true;
}

bool StagedFile::Commit(std::string& error) {
    if (m_temp.empty()) {
        error = "geçici dosya açılmadı";
        return false;
    }
    // Closing first brings out buffered-write errors before anything is renamed.
    if (!CloseStream(error)) {
        Discard();
        return false;
    }
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        error = LastSystemError();
        Discard();
        return false;
    }
    // m_committed keeps the destructor from calling Discard once the file bears the target's name.
    m_temp.clear();
    m_committed = true;
    return true;
}

void StagedFile::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteFileStaged(const std::string& path, const std::string& bytes, std::string& error) {
    StagedFile out(path);
    if (!out.Open(error)) return false;
    if (!bytes.empty() && !WriteFully(out.Stream(), bytes.data(), bytes.size())) {
        error = LastSystemError();
        // Returning here destroys out, whose destructor removes the temporary file.
        return false;
    }
    return out.Commit(error);
}

std::string WriteFailureText(const std::string& path, const std::string& reason) {
    return "\"" + path + "\" dosyası yazılamadı: " + reason;
}
