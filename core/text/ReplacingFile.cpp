#include "ReplacingFile.h"
#include "FileReplace.h"
#include <cerrno>
#include <cstring>

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Open(const std::string& path, std::string& reason) {
    Abandon();
    m_path = path;
    m_temporary = TemporaryPathBeside(path);
    m_error = 0;
    m_file = std::fopen(m_temporary.c_str(), "wb");
    if (!m_file) {
        reason = std::strerror(errno);
        return false;
    }
    m_buffer.reserve(kBlock + (kBlock >> 2));
    return true;
}

void ReplacingFile::Flush() {
    if (!m_file || m_buffer.empty()) return;
    if (!m_error && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        m_error = errno ? errno : EIO;
    m_buffer.clear();
}

bool ReplacingFile::Commit(std::string& reason) {
    if (!m_file) {
        reason = std::strerror(EBADF);
        return false;
    }
    errno = 0;
    Flush();
    std::FILE* f = m_file;
    m_file = nullptr;
    if (std::fclose(f) != 0 && !m_error) m_error = errno ? errno : EIO;
    if (m_error) {
        reason = std::strerror(m_error);
        std::remove(m_temporary.c_str());
        m_temporary.clear();
        return false;
    }
    const bool ok = ReplaceWithTemporary(m_temporary, m_path, reason);
    m_temporary.clear();
    return ok;
}

void ReplacingFile::Abandon() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty()) std::remove(m_temporary.c_str());
    m_temporary.clear();
    m_buffer.clear();
}
