/*
 * Gathers pieces of a file in memory and hands them to a StagedFile a block at a time; a write
 * error is remembered and makes Commit fail, leaving the target untouched.
 */
#include "ReplacingFile.h"
#include "FileIo.h"
#include <cerrno>
#include <cstring>

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Open(const std::string& path, std::string& reason) {
    Abandon();
    m_error = 0;
    m_staged = std::make_unique<StagedFile>(path);
    if (!m_staged->Open(reason)) {
        m_staged.reset();
        return false;
    }
    // A block plus a quarter, so an append that pushes the buffer just past kBlock does not have
    // to reallocate.
    m_buffer.reserve(kBlock + (kBlock >> 2));
    return true;
}

void ReplacingFile::Flush() {
    if (!m_staged || !m_staged->Stream() || m_buffer.empty()) return;
    if (!m_error && !WriteFully(m_staged->Stream(), m_buffer.data(), m_buffer.size()))
        m_error = errno ? errno : EIO;
    m_buffer.clear();
}

bool ReplacingFile::Commit(std::string& reason) {
    if (!m_staged) {
        reason = std::strerror(EBADF);
        return false;
    }
    // errno is cleared so that a failing write reports its own cause, with EIO when none is set.
    errno = 0;
    Flush();
    bool ok = false;
    if (m_error)
        reason = std::strerror(m_error);  // the temporary file goes with the staged file
    else
        ok = m_staged->Commit(reason);
    m_staged.reset();
    return ok;
}

void ReplacingFile::Abandon() {
    if (m_staged) m_staged->Discard();
    m_staged.reset();
    m_buffer.clear();
}
