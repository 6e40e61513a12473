// A file written in pieces through a StagedFile (a temporary file beside its target, which replaces the
// target only when every piece was written). Pieces are gathered in a buffer of about a megabyte, so large
// files are written in big blocks without holding the whole text in memory. A file that is neither
// committed nor abandoned is removed when the object goes.
#pragma once
#include "StagedFile.h"
#include <memory>
#include <string>
#include <string_view>

class ReplacingFile {
public:
    static constexpr size_t kBlock = 1 << 20;

    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; false with the reason when it cannot be created.
    bool Open(const std::string& path, std::string& reason);
    // The buffer to append to; call Flush now and then (Append does it itself).
    std::string& Buffer() { return m_buffer; }
    void Append(std::string_view text) {
        m_buffer.append(text);
        if (m_buffer.size() >= kBlock) Flush();
    }
    // Writes the buffer out when it holds a block or more.
    void FlushIfFull() {
        if (m_buffer.size() >= kBlock) Flush();
    }
    // Writes out what is buffered, closes the file and puts it in place of the target. False with the
    // reason when any write failed; the target is then as it was.
    bool Commit(std::string& reason);
    // Removes the temporary file.
    void Abandon();

private:
    void Flush();

    std::unique_ptr<StagedFile> m_staged;
    std::string m_buffer;
    int m_error = 0;
};
