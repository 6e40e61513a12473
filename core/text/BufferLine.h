// The line reader shared by the readers of job files and the antenna table.
//
// A text is read one line at a time (CR LF pairs read as LF, as in text mode); each line is consumed in
// pieces of at most 199 characters that end with the first CR or LF, which stays part of the piece. The
// texts are UTF-8 (decoded from code page 1254 where the file is 8-bit), so a character is a code point:
// a piece never ends inside a character, and Turkish letters count one each, as in the 8-bit file.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The next piece of the text from position pos, without copying; pos moves past it. An empty view when
// pos is already at the end of the text.
std::string_view NextBufferPiece(std::string_view text, size_t& pos);

// Copies the next piece of the text from position pos into dest and moves pos past it; false (dest
// emptied) when pos is already at the end of the text.
bool ReadBufferLine(std::string& dest, std::string_view text, size_t& pos);

// Longest piece handed out by ReadBufferLine, in characters.
constexpr size_t kBufferLinePiece = 199;

// True when every byte of the text is ASCII, so that each of its characters is one byte.
bool IsAsciiText(std::string_view text);

// Calls visit(piece) for each piece of a line as the line reader hands it out (a whole line with its LF, or
// a part of a long one: no CR or LF before its last byte), in order. The pieces are those NextBufferPiece
// cuts; an ASCII line is cut every kBufferLinePiece bytes without counting its characters.
template <class Visit>
void ForEachLinePiece(std::string_view line, Visit&& visit) {
    if (line.size() <= kBufferLinePiece) {
        if (!line.empty()) visit(line);
    } else if (IsAsciiText(line)) {
        for (size_t at = 0; at < line.size(); at += kBufferLinePiece) visit(line.substr(at, kBufferLinePiece));
    } else {
        size_t pos = 0;
        for (std::string_view piece; !(piece = NextBufferPiece(line, pos)).empty();) visit(piece);
    }
}
