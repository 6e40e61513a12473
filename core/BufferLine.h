// The line reader shared by the readers of job files and the antenna table.
//
// A text is read one line at a time (CR LF pairs read as LF, as in text mode); each line is consumed in
// pieces of at most 199 characters that end with the first CR or LF, which stays part of the piece.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Copies the next piece of the text from position pos into dest and moves pos past it; false (dest
// emptied) when pos is already at the end of the text.
bool ReadBufferLine(std::string& dest, std::string_view text, size_t& pos);

// Longest piece handed out by ReadBufferLine.
constexpr size_t kBufferLinePiece = 199;
