/*
 * Stages a replacement file: picks an unused name beside the target, then renames that file over
 * the target, deleting it when the rename fails.
 */
#include "FileReplace.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

std::string TemporaryPathBeside(const std::string& path) {
    std::error_code ec;
    for (int i = 0;; ++i) {
        std::string candidate = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(i);
        // symlink_status does not follow links, so even a dangling link counts as taken and the
        // counter moves on.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

bool ReplaceWithTemporary(const std::string& temporary, const std::string& path, std::string& reason) {
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    reason = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
}
