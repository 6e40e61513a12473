// The one line reader of the tools' text inputs (DNS, KTB, KSE/KSP): the whole file is read, decoded to
// UTF-8 (code page 1254, or UTF-8 when the bytes are well-formed UTF-8, DecodeInputText) and split into
// lines numbered from 1 as an editor shows them.
//
// A line ends at LF; a CR right before it is dropped, so LF and CR LF files read alike. A last line
// without a line end is a line; a line end at the end of the file starts no further line. Nothing else
// is changed: blanks, tabs and any other byte stay in the line.
//
// A file of more than kMaxBytes bytes or kMaxLines lines is not read: no text input of the tools comes near
// either, and they bound the memory the reading takes (the text, and the line index of 24 bytes a line).
#pragma once
#include <string>
#include <string_view>
#include <vector>

class InputTextFile {
public:
    struct Line {
        int number = 0;          // from 1
        std::string_view text;   // without its line end
    };

    static constexpr size_t kMaxBytes = 64u << 20;
    static constexpr size_t kMaxLines = 4000000;

    InputTextFile() = default;
    // The lines point into the text the object holds: it is neither copied nor moved.
    InputTextFile(const InputTextFile&) = delete;
    InputTextFile& operator=(const InputTextFile&) = delete;

    // Reads the file at path. False, with the reason in the system's words, when it is no readable file
    // (missing, a folder, a read error), or in Turkish when it is too large; the object is then empty.
    bool Read(const std::string& path, std::string& error);
    // Takes the bytes of a file that is already in memory.
    void SetBytes(std::string_view bytes);

    const std::string& Text() const { return m_text; }
    const std::vector<Line>& Lines() const { return m_lines; }

private:
    void Split();

    std::string m_text;
    std::vector<Line> m_lines;
};
