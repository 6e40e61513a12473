#include "BufferLine.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A UTF-8 sequence is at most four bytes long, so 199 characters never take more than this.
constexpr size_t kPieceBytes = kBufferLinePiece * 4;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

bool IsAsciiText(std::string_view text) {
    // Eight bytes at a time: a job file has hundreds of thousands of lines.
    const char* p = text.data();
    const size_t n = text.size();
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

std::string_view NextBufferPiece(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return {};
    const char* begin = text.data() + pos;
    size_t window = std::min(text.size() - pos, kPieceBytes);
    // The piece ends just after the first CR or LF, if that comes soon enough.
    if (const void* lf = std::memchr(begin, '\n', window)) window = static_cast<const char*>(lf) - begin + 1;
    if (const void* cr = std::memchr(begin, '\r', window)) window = static_cast<const char*>(cr) - begin + 1;
    size_t end = window;
    if (window > kBufferLinePiece) {
        // More bytes than the piece may hold characters: count the characters (lead bytes).
        size_t chars = 0;
        end = 0;
        while (end < window) {
            if (!IsContinuation(begin[end]) && ++chars > kBufferLinePiece) break;
            ++end;
        }
    }
    pos += end;
    return std::string_view(begin, end);
}

bool ReadBufferLine(std::string& dest, std::string_view text, size_t& pos) {
    if (pos >= text.size()) {
        dest.clear();
        return false;
    }
    dest.assign(NextBufferPiece(text, pos));
    return true;
}
