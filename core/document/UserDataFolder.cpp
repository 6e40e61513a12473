/*
 * Finds the per-user data folder by the XDG base-directory rule and creates it when missing.
 */
#include "UserDataFolder.h"
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string UserDataFolder() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is ignored, and HOME is used instead.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {};
        base = std::string(home) + "/.local/share";
    }
    const std::filesystem::path folder = std::filesystem::path(base) / "vemiragnss";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return {};
    return folder.string() + "/";
}
