/*
 * Finds the program's resource files by reading the running executable's path from Linux and
 * trying its folder first, then two folders fixed at build time, in that order.
 */
#include "ResourcePaths.h"
#include <filesystem>
#include <system_error>

#ifndef VEMIRA_INSTALL_SHARE
// Left undefined at build time, this folder is empty and FindResourceFile skips it.
#define VEMIRA_INSTALL_SHARE ""
#endif
#ifndef VEMIRA_SOURCE_RES
#define VEMIRA_SOURCE_RES ""
#endif

namespace fs = std::filesystem;

std::string ExecutableFolder() {
    std::error_code ec;
    // On any error, or an empty link, the folder is empty.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string FindResourceFile(const std::string& name) {
    const std::string candidates[] = {ExecutableFolder(), std::string(VEMIRA_INSTALL_SHARE),
                                      std::string(VEMIRA_SOURCE_RES)};
    for (const std::string& folder : candidates) {
        if (folder.empty()) continue;
        const fs::path p = fs::path(folder) / name;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}
