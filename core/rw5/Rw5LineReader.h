// Reads an 8-bit text file (a job file or the antenna table) line by line into UTF-8, in pieces: however
// large the file, only a window of it is held. A file that is well-formed UTF-8 is read as UTF-8 (without
// a leading byte order mark), any other as code page 1254; the choice is made for the whole file the first
// time a line holds a byte above 0x7F. A line ends at an LF, a CR LF pair or a lone CR (a file from a
// radio or an old Mac), and is handed out with an LF as its terminator; a last line without one keeps
// none.
//
// A line of any length is read. One longer than kMaxPartBytes (a card's tail of zero bytes after a power
// cut, a comment block) is handed out in parts, in order: every part but the last is a whole number of
// kBufferLinePiece-character pieces without a terminator, so cutting each part into pieces (BufferLine.h)
// gives the same pieces as cutting the whole line; no character and no CR LF pair is ever split between
// two parts. The memory held stays under kChunkBytes plus one decoded part (three bytes a character), and
// of a file of gigabytes the page cache is left to hold only its first 64 MiB (Rw5LineReader.cpp).
// A failed read throws Rw5ReadError, whose Turkish text names the line.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

class Rw5ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Rw5LineReader {
public:
    // The longest text handed out at once, in bytes of the file.
    static constexpr size_t kMaxPartBytes = size_t(1) << 16;
    // The file is read this many bytes at a time.
    static constexpr size_t kChunkBytes = size_t(1) << 18;

    Rw5LineReader();
    ~Rw5LineReader();
    Rw5LineReader(const Rw5LineReader&) = delete;
    Rw5LineReader& operator=(const Rw5LineReader&) = delete;

    // False when the file cannot be opened. Nothing is read yet.
    bool Open(const std::string& path);
    // Takes the text directly (already decoded), for tests.
    void OpenText(std::string text);
    // Reads bytes held in memory exactly as Open reads a file of those bytes (coding, byte order mark, line
    // ends), without copying them: the caller keeps them alive while the reader is used.
    void OpenBytes(std::string_view bytes);

    // The next line, terminator included, or the next part of a long line; false at the end of the text.
    // The view holds until the next call. Throws Rw5ReadError for a failed read.
    bool NextLine(std::string_view& line);
    // True when the text last handed out begins its line (a whole line, or the first part of a long one).
    bool StartsLine() const { return m_bStartsLine; }
    // Number of the line the text last handed out belongs to, from 1.
    int LineNumber() const { return m_nLine; }
    // Back to the start of the text.
    void Rewind();

private:
    enum class Coding { Undecided, Utf8, Cp1254 };
    bool Fill();  // reads more of the file behind the bytes kept; false at its end
    void SkipByteOrderMark();
    size_t PartEnd();  // where a part of a long line starting at m_begin ends: after its last whole piece
    void DecideCoding(uint64_t from);  // from: file offset of the first line that is not ASCII
    ssize_t ReadAt(char* to, size_t size, uint64_t offset) const;  // from the file or the bytes
    [[noreturn]] void Fail(const std::string& what) const;
    void LetGo(uint64_t& dropped, uint64_t upTo) const;  // the page cache's copy of the file before upTo

    int m_fd = -1;
    bool m_bFromText = false;
    bool m_bFromBytes = false;
    std::string_view m_bytes;  // the bytes given to OpenBytes
    uint64_t m_readOffset = 0; // where the next Fill reads the bytes from
    std::string m_text;    // the text given to OpenText
    std::string m_buffer;  // [m_begin, m_end) not yet handed out
    size_t m_begin = 0, m_end = 0;
    size_t m_asciiEnd = 0;  // every byte of the buffer before this one is ASCII
    // The next LF and CR at or after m_begin (npos: none before m_...Searched, where the search goes on).
    size_t m_lf = std::string::npos, m_cr = std::string::npos;
    size_t m_lfSearched = 0, m_crSearched = 0;
    bool m_bEof = false;
    bool m_bStarted = false;     // the start of the text (a byte order mark) has been looked at
    bool m_bLineEnded = true;    // the text last handed out ended its line
    bool m_bStartsLine = false;
    uint64_t m_fileOffset = 0;  // file offset of m_buffer[0]
    uint64_t m_dropped = 0;     // the page cache holds no more of the file between kCachedBytes and this
    Coding m_coding = Coding::Undecided;
    std::string m_line;  // a decoded line
    int m_nLine = 0;
};
