// Code page 1254 (Turkish Windows) to and from UTF-8, and the reading of 8-bit text files.
//
// Decoding is lossless: the five byte values that code page 1254 leaves undefined (0x81, 0x8D to 0x90,
// 0x9D, 0x9E) decode to the C1 control characters of the same value, and encode back to the same byte.
#pragma once
#include <string>
#include <string_view>

std::string DecodeCp1254(std::string_view bytes);
// Characters that code page 1254 cannot hold are written as '?'. Invalid UTF-8 bytes are passed through.
std::string EncodeCp1254(std::string_view utf8);
// Appends the UTF-8 bytes of one code point (at most 0x10FFFF).
void AppendUtf8(std::string& out, char32_t cp);
// Length of the well-formed UTF-8 sequence at byte i and its code point; 0 when it is not well formed.
size_t NextUtf8CodePoint(std::string_view text, size_t i, char32_t& cp);
// True when every byte below 0x80 or the text is well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// Bytes of an input file to internal UTF-8: well-formed UTF-8 with non-ASCII bytes is taken as UTF-8,
// anything else is decoded from code page 1254.
std::string DecodeInputText(std::string_view bytes);
