// Output files written to temporaries and renamed into place together.
#include "RoadFileSet.h"
#include "TextCodec.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

std::string TemporaryBeside(const std::string& path) {
    std::error_code ec;
    for (int i = 0;; ++i) {
        std::string candidate = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(i);
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

bool WriteBytes(const std::string& path, const std::string& bytes, std::string& reason) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        reason = std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

} // namespace

bool RoadFileSet::WriteAll(std::string& failedPath, std::string& reason) {
    std::vector<std::string> temps;
    std::error_code ec;
    auto removeTemps = [&] {
        for (const std::string& t : temps) std::filesystem::remove(t, ec);
    };
    for (const File& f : m_files) {
        temps.push_back(TemporaryBeside(f.path));
        if (!WriteBytes(temps.back(), EncodeCp1254(f.text), reason)) {
            failedPath = f.path;
            removeTemps();
            return false;
        }
    }
    for (size_t i = 0; i < m_files.size(); ++i) {
        std::filesystem::rename(temps[i], m_files[i].path, ec);
        if (ec) {
            failedPath = m_files[i].path;
            reason = ec.message();
            for (size_t j = i; j < temps.size(); ++j) std::filesystem::remove(temps[j], ec);
            return false;
        }
    }
    return true;
}
