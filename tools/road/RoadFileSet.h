// Writes the output files of one conversion together: each into a temporary file beside its target (in
// code page 1254), and only when all of them were written completely are they renamed over their targets.
// On a failure nothing is left under any chosen name that was not there before.
#pragma once
#include <string>
#include <utility>
#include <vector>

class RoadFileSet {
public:
    // text is UTF-8 with CR LF line ends.
    void Add(const std::string& path, std::string text) { m_files.push_back({path, std::move(text)}); }
    // True when every file was written; otherwise failedPath and reason tell which and why. A failure
    // while the files are renamed into place may leave the ones renamed before it (FailureText names them).
    bool WriteAll(std::string& failedPath, std::string& reason);
    // The message of a failed WriteAll: the file and the reason, and which files were written (none, or
    // those already renamed into place).
    std::string FailureText(const std::string& failedPath, const std::string& reason) const;

private:
    struct File {
        std::string path;
        std::string text;
    };
    std::vector<File> m_files;
    std::vector<std::string> m_committed;
};
