// Reads a whole 8-bit text file (a job file or the antenna table) into UTF-8 and hands it out line by line.
// A file that is well-formed UTF-8 is read as UTF-8 (without a leading byte order mark), any other as code
// page 1254. CR LF pairs become LF, as a text-mode read gives them; a lone CR stays. Each line keeps its LF,
// except a last line without one.
#pragma once
#include <string>
#include <string_view>

class Rw5LineReader {
public:
    // False when the file cannot be opened or read.
    bool Open(const std::string& path);
    // Takes the text directly (already decoded), for tests.
    void OpenText(std::string text);

    // The next whole line, terminator included; false at the end of the text.
    bool NextLine(std::string_view& line);
    // Number of the line last handed out, from 1.
    int LineNumber() const { return m_nLine; }
    // Offset in the text of the next line.
    size_t Position() const { return m_pos; }
    // Back to the start of the text.
    void Rewind() { m_pos = 0, m_nLine = 0; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    size_t m_pos = 0;
    int m_nLine = 0;
};
