#include "Rw5LineReader.h"
#include "BufferLine.h"
#include "FileIo.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kChunk = Rw5LineReader::kChunkBytes;
constexpr size_t kNone = std::string::npos;

// A file is kept in the page cache for the passes of an import up to this many bytes; what is read beyond
// them is let go again (kDropStep at a time), so that reading gigabytes (a card's tail of zero bytes, a
// file opened by mistake) neither pushes other files out of memory nor costs their reclaiming, many times
// the reading itself.
constexpr uint64_t kCachedBytes = uint64_t(64) << 20;
constexpr uint64_t kDropStep = uint64_t(16) << 20;

// The next place of c in [from, end) of the buffer, remembered in at with the end of the search in
// searched, so that no byte is searched twice however the lines fall.
size_t FindFrom(const std::string& buffer, size_t begin, size_t end, char c, size_t& at, size_t& searched) {
    if (at != kNone && at >= begin) return at;
    const size_t from = std::max(begin, searched);
    const void* p = from < end ? std::memchr(buffer.data() + from, c, end - from) : nullptr;
    if (p) {
        at = static_cast<size_t>(static_cast<const char*>(p) - buffer.data());
        searched = at + 1;
    } else {
        at = kNone;
        searched = end;
    }
    return at;
}

} // namespace

Rw5LineReader::Rw5LineReader() = default;

Rw5LineReader::~Rw5LineReader() {
    if (m_fd >= 0) ::close(m_fd);
}

bool Rw5LineReader::Open(const std::string& path) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = OpenRetrying(path.c_str(), O_RDONLY);
    m_bFromText = false;
    m_bFromBytes = false;
    m_text.clear();
    m_coding = Coding::Undecided;
    Rewind();
    return m_fd >= 0;
}

void Rw5LineReader::OpenText(std::string text) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_bFromText = true;
    m_bFromBytes = false;
    m_text = std::move(text);
    m_coding = Coding::Utf8;
    Rewind();
}

void Rw5LineReader::OpenBytes(std::string_view bytes) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_bFromText = false;
    m_bFromBytes = true;
    m_text.clear();
    m_bytes = bytes;
    m_coding = Coding::Undecided;
    Rewind();
}

ssize_t Rw5LineReader::ReadAt(char* to, size_t size, uint64_t offset) const {
    if (!m_bFromBytes) return ReadSomeAt(m_fd, to, size, static_cast<off_t>(offset));
    if (offset >= m_bytes.size()) return 0;
    const size_t n = std::min<uint64_t>(size, m_bytes.size() - offset);
    std::memcpy(to, m_bytes.data() + offset, n);
    return static_cast<ssize_t>(n);
}

void Rw5LineReader::Rewind() {
    if (m_bFromText) {
        m_buffer = m_text;  // lines are cut in place; the text itself stays whole for the next pass
        m_end = m_buffer.size();
        m_bEof = true;
    } else {
        if (m_fd >= 0) ::lseek(m_fd, 0, SEEK_SET);
        m_readOffset = 0;
        m_end = 0;
        m_bEof = m_fd < 0 && !m_bFromBytes;
    }
    m_begin = 0;
    m_asciiEnd = 0;
    m_lf = m_cr = kNone;
    m_lfSearched = m_crSearched = 0;
    m_fileOffset = 0;
    m_dropped = 0;
    m_nLine = 0;
    m_bStarted = false;
    m_bLineEnded = true;
    m_bStartsLine = false;
}

void Rw5LineReader::Fail(const std::string& what) const { throw Rw5ReadError(what); }

void Rw5LineReader::LetGo(uint64_t& dropped, uint64_t upTo) const {
    const uint64_t from = std::max(dropped, kCachedBytes);
    if (m_fd < 0 || upTo < from + kDropStep) return;
    ::posix_fadvise(m_fd, static_cast<off_t>(from), static_cast<off_t>(upTo - from), POSIX_FADV_DONTNEED);
    dropped = upTo;
}

bool Rw5LineReader::Fill() {
    if (m_bEof) return false;
    if (m_begin > 0) {
        // The bytes not handed out move to the front; the remembered places move with them.
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        auto shift = [this](size_t& at, size_t& searched) {
            at = at == kNone || at < m_begin ? kNone : at - m_begin;
            searched = searched > m_begin ? searched - m_begin : 0;
        };
        shift(m_lf, m_lfSearched);
        shift(m_cr, m_crSearched);
        m_asciiEnd = m_asciiEnd > m_begin ? m_asciiEnd - m_begin : 0;
        m_fileOffset += m_begin;
        m_end -= m_begin;
        m_begin = 0;
        LetGo(m_dropped, m_fileOffset);
    }
    // More is read only while fewer than kMaxPartBytes + 1 bytes wait (a part, and the LF after a CR), so
    // the buffer never grows beyond its first size.
    if (m_buffer.empty()) m_buffer.resize(kChunkBytes);
    const ssize_t n = m_bFromBytes ? ReadAt(m_buffer.data() + m_end, m_buffer.size() - m_end, m_readOffset)
                                   : ReadSome(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (n > 0) m_readOffset += static_cast<uint64_t>(n);
    if (n < 0) Fail(FormatC("%d. satır okunurken hata oluştu", m_nLine + (m_bLineEnded ? 1 : 0)));
    if (n == 0) {
        m_bEof = true;
        return false;
    }
    m_end += static_cast<size_t>(n);
    // Whole blocks are told ASCII at once, so that most files need no look at their lines one by one.
    if (IsAsciiText(std::string_view(m_buffer).substr(m_asciiEnd, m_end - m_asciiEnd))) m_asciiEnd = m_end;
    return true;
}

void Rw5LineReader::SkipByteOrderMark() {
    // An editor's byte order mark is no part of the first line of a UTF-8 file.
    m_bStarted = true;
    static constexpr std::string_view kMark = "\xEF\xBB\xBF";
    while (m_end - m_begin < kMark.size() && Fill()) {
    }
    if (std::string_view(m_buffer).substr(m_begin, m_end - m_begin).substr(0, kMark.size()) != kMark) return;
    if (m_coding == Coding::Undecided) DecideCoding(m_fileOffset + m_begin);
    if (m_coding != Coding::Utf8) return;
    m_begin += kMark.size();
}

size_t Rw5LineReader::PartEnd() {
    const std::string_view window = std::string_view(m_buffer).substr(m_begin, kMaxPartBytes);
    if (m_coding == Coding::Undecided && !IsAsciiText(window)) DecideCoding(m_fileOffset + m_begin);
    if (m_coding != Coding::Utf8) return m_begin + window.size() / kBufferLinePiece * kBufferLinePiece;
    // UTF-8: the part ends before the first byte of its last character that would open a piece. A window
    // of kMaxPartBytes holds thousands of characters, so at least one whole piece.
    size_t cut = 0, chars = 0;
    for (size_t i = 0; i < window.size(); ++i)
        if ((static_cast<unsigned char>(window[i]) & 0xC0) != 0x80 && chars++ % kBufferLinePiece == 0) cut = i;
    return m_begin + cut;
}

bool Rw5LineReader::NextLine(std::string_view& line) {
    if (!m_bStarted) SkipByteOrderMark();
    size_t stop, next;  // the part's last byte (a line's terminator made an LF) and the start of the next
    bool ends = true;   // the part ends its line
    for (;;) {
        const size_t lf = FindFrom(m_buffer, m_begin, m_end, '\n', m_lf, m_lfSearched);
        // A CR is searched for only before the LF: in a CR LF file it is the byte before it.
        const size_t crEnd = lf == kNone ? m_end : lf;
        const size_t cr = FindFrom(m_buffer, m_begin, crEnd, '\r', m_cr, m_crSearched);
        const bool atCr = cr != kNone && cr < crEnd;
        const size_t term = atCr ? cr : lf;
        if (term != kNone && term - m_begin < kMaxPartBytes) {
            if (atCr) {
                if (cr + 1 == m_end && !m_bEof) {  // an LF may follow in the bytes still to come
                    Fill();
                    continue;
                }
                stop = cr;
                next = cr + 1 < m_end && m_buffer[cr + 1] == '\n' ? cr + 2 : cr + 1;
                m_buffer[cr] = '\n';
            } else {
                stop = lf;
                next = lf + 1;
            }
        } else if (m_end - m_begin >= kMaxPartBytes) {
            // No line end within a part's bytes: the whole pieces of the window go out, the line goes on.
            next = PartEnd();
            stop = next - 1;
            ends = false;
        } else if (Fill()) {
            continue;
        } else if (m_begin == m_end) {
            return false;
        } else {
            stop = m_end - 1;  // a last line without a terminator
            next = m_end;
        }
        line = std::string_view(m_buffer).substr(m_begin, stop + 1 - m_begin);
        const uint64_t lineOffset = m_fileOffset + m_begin;
        m_begin = next;
        m_bStartsLine = m_bLineEnded;
        if (m_bStartsLine) ++m_nLine;
        m_bLineEnded = ends;
        if (stop >= m_asciiEnd && !IsAsciiText(line)) {
            if (m_coding == Coding::Undecided) DecideCoding(lineOffset);
            if (m_coding == Coding::Cp1254) {
                m_line = DecodeCp1254(line);
                line = m_line;
            }
        }
        return true;
    }
}

void Rw5LineReader::DecideCoding(uint64_t from) {
    // Every byte before this line was ASCII: the file is UTF-8 when the rest of it is. The rest is read
    // aside in pieces and only as far as its first byte that is not well-formed UTF-8 (at once, for a file
    // in code page 1254).
    m_coding = Coding::Utf8;
    std::string piece;
    size_t kept = 0;  // bytes of an unfinished character carried over from the previous piece
    uint64_t dropped = 0;
    for (uint64_t at = from;; LetGo(dropped, at)) {
        piece.resize(kept + kChunk);
        const ssize_t n = ReadAt(piece.data() + kept, kChunk, at);
        if (n < 0) Fail(FormatC("%d. satır okunurken hata oluştu", m_nLine));
        const bool last = n == 0;
        at += static_cast<uint64_t>(n);
        const size_t size = kept + static_cast<size_t>(n);
        size_t i = 0;
        while (i < size) {
            if (static_cast<unsigned char>(piece[i]) < 0x80) {
                ++i;
                continue;
            }
            if (!last && size - i < 4) break;  // the character may go on in the next piece
            char32_t cp;
            const size_t len = NextUtf8CodePoint(std::string_view(piece.data(), size), i, cp);
            if (len == 0) {
                m_coding = Coding::Cp1254;
                return;
            }
            i += len;
        }
        if (last) return;
        kept = size - i;
        std::memmove(piece.data(), piece.data() + i, kept);
    }
}
