/*
 * Hands out a text in pieces of at most kBufferLinePiece bytes, each ending just after its first
 * CR or LF.
 */
#include "BufferLine.h"

bool ReadBufferLine(std::string& dest, std::string_view text, size_t& pos) {
    dest.clear();
    if (pos >= text.size()) return false;
    size_t end = pos;
    const size_t limit = std::min(text.size(), pos + kBufferLinePiece);
    while (end < limit) {
        const char c = text[end++];
        // A CR LF pair gives two pieces, the second being only the LF.
        if (c == '\n' || c == '\r') break;
    }
    dest.assign(text.substr(pos, end - pos));
    pos = end;
    return true;
}
