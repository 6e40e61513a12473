// The one line reader of the tools' text inputs (DNS, KTB, KSE/KSP): the whole file is read, decoded to
// UTF-8 (code page 1254, or UTF-8 when the bytes are well-formed UTF-8, DecodeInputText) and split into
// lines numbered from 1 as an editor shows them.
//
// A line ends at LF; a CR right before it is dropped, so LF and CR LF files read alike. A last line
// without a line end is a line; a line end at the end of the file starts no further line. Nothing else
// is changed: blanks, tabs and any other byte stay in the line.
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

    InputTextFile() = default;
    // The lines point into the text the object holds: it is neither copied nor moved.
    InputTextFile(const InputTextFile&) = delete;
    InputTextFile& operator=(const InputTextFile&) = delete;

    // Reads the file at path. False, with the reason in the system's words, when it is no readable file
    // (missing, a folder, a read error); the object is then empty.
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
