// A folder of its own under the system's temporary folder for one test, removed at the end.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("vemira_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Writes the bytes as they are into the folder and returns the file's path.
    std::string File(const std::string& name, const std::string& content) const {
        const std::filesystem::path p = path / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string Path(const std::string& name) const { return (path / name).string(); }
    // Names of the files in the folder.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        return names;
    }
    std::filesystem::path path;
};

} // namespace testsupport
