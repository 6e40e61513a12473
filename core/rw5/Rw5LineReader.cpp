#include "Rw5LineReader.h"
#include "TextCodec.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Appends bytes with every CR LF pair made an LF (a lone CR stays). A CR at the end of the bytes waits in
// pendingCr for the byte after it; the caller appends it when no byte follows.
void AppendNormalised(std::string& out, const char* data, size_t size, bool& pendingCr) {
    size_t in = 0;
    if (pendingCr && size > 0) {
        if (data[0] != '\n') out += '\r';  // a lone CR; an LF after it is taken below
        pendingCr = false;
    }
    while (in < size) {
        const void* found = std::memchr(data + in, '\r', size - in);
        const size_t cr = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
        out.append(data + in, cr - in);
        in = cr;
        if (in == size) break;
        if (in + 1 == size) {
            pendingCr = true;
        } else if (data[in + 1] != '\n') {
            out += '\r';
        }
        ++in;  // the CR of a CR LF pair goes
    }
}

bool IsAscii(const std::string& s) {
    // Eight bytes at a time: a job file is tens of megabytes.
    const char* p = s.data();
    const size_t n = s.size();
    std::uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ULL) == 0;
}

} // namespace

bool Rw5LineReader::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    // Read through a buffer that stays in the cache, the line ends made LF on the way: the text is
    // written once, not read in, zeroed and moved about.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size));
    constexpr size_t kChunk = size_t(1) << 18;
    const std::unique_ptr<char[]> chunk(new char[kChunk]);
    bool pendingCr = false;
    for (std::streamoff left = size; left > 0;) {
        const std::streamsize want = static_cast<std::streamsize>(std::min<std::streamoff>(left, kChunk));
        if (!in.read(chunk.get(), want)) return false;
        AppendNormalised(bytes, chunk.get(), static_cast<size_t>(want), pendingCr);
        left -= want;
    }
    if (pendingCr) bytes += '\r';
    // Plain ASCII and well-formed UTF-8 are kept as they are (no second copy of a large file); the byte
    // order mark an editor may put before UTF-8 text is no part of the first line.
    if (IsAscii(bytes)) {
        OpenText(std::move(bytes));
    } else if (IsValidUtf8(bytes)) {
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
        OpenText(std::move(bytes));
    } else {
        OpenText(DecodeCp1254(bytes));
    }
    return true;
}

void Rw5LineReader::OpenText(std::string text) {
    m_text = std::move(text);
    m_pos = 0;
    m_nLine = 0;
}

bool Rw5LineReader::NextLine(std::string_view& line) {
    if (m_pos >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_pos);
    end = end == std::string::npos ? m_text.size() : end + 1;
    line = std::string_view(m_text).substr(m_pos, end - m_pos);
    m_pos = end;
    ++m_nLine;
    return true;
}
