// Writes the output files of one conversion together: each into a temporary file beside its target (in
// code page 1254), and only when all of them were written completely are they renamed over their targets.
// On a failure nothing is left under any chosen name that was not there before.
#pragma once
#include <string>
#include <vector>

class RoadFileSet {
public:
    // text is UTF-8 with CR LF line ends.
    void Add(const std::string& path, const std::string& text) { m_files.push_back({path, text}); }
    // True when every file was written; otherwise failedPath and reason tell which and why.
    bool WriteAll(std::string& failedPath, std::string& reason);

private:
    struct File {
        std::string path;
        std::string text;
    };
    std::vector<File> m_files;
};
