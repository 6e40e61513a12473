/*
 * Maps code page 1254 bytes to Unicode code points and back, and converts between 8-bit text and
 * UTF-8 on that basis. Bytes 0x80 to 0x9F go through a 32-entry table, six bytes above 0x9F map to
 * Turkish letters, and the rest keep their own value as code points; the reverse mapping undoes
 * each of these. NextUtf8CodePoint is the one UTF-8 decoder that encoding, validation and input
 * detection share.
 */
#include "TextCodec.h"
#include <cstdint>

namespace {

// Code points of bytes 0x80..0x9F; undefined positions keep their own value.
const char32_t kHigh80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x009E, 0x0178,
};

char32_t ByteToCodePoint(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xA0) return kHigh80[b - 0x80];
    switch (b) {
    case 0xD0: return 0x011E; // Ğ
    case 0xDD: return 0x0130; // İ
    case 0xDE: return 0x015E; // Ş
    case 0xF0: return 0x011F; // ğ
    case 0xFD: return 0x0131; // ı
    case 0xFE: return 0x015F; // ş
    default: return b;
    }
}

// Searches the 32 table entries in order, then the six Turkish letters, then the Latin-1 range; -1
// means that no byte holds the code point.
int CodePointToByte(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh80[i] == cp) return 0x80 + i;
    switch (cp) {
    case 0x011E: return 0xD0;
    case 0x0130: return 0xDD;
    case 0x015E: return 0xDE;
    case 0x011F: return 0xF0;
    case 0x0131: return 0xFD;
    case 0x015F: return 0xFE;
    default: break;
    }
    // A Latin-1 character whose byte position holds a Turkish letter has no byte, so U+00D0 gives
    // -1 and is encoded as '?'.
    if (cp >= 0xA0 && cp <= 0xFF && cp != 0xD0 && cp != 0xDD && cp != 0xDE && cp != 0xF0 && cp != 0xFD && cp != 0xFE)
        return static_cast<int>(cp);
    return -1;
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Example: U+011F gives 0xC0 | 0x04 = 0xC4, then 0x80 | 0x1F = 0x9F.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string DecodeCp1254(std::string_view bytes) {
    std::string out;
    // Each byte of 0x80 or more grows to two or three UTF-8 bytes, so an eighth more is reserved.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string EncodeCp1254(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        const size_t len = NextUtf8CodePoint(utf8, i, cp);
        if (len == 0) {
            // A byte that starts no well-formed sequence is copied unchanged, so text already in
            // code page 1254 comes through as it was.
            out += utf8[i];
            ++i;
            continue;
        }
        const int b = CodePointToByte(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
        i += len;
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const size_t len = NextUtf8CodePoint(bytes, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string DecodeInputText(std::string_view bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    // ASCII text reads the same in both encodings and is returned as it is.
    if (ascii) return std::string(bytes);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return DecodeCp1254(bytes);
}

size_t NextUtf8CodePoint(std::string_view s, size_t i, char32_t& cp) {
    // i must be below s.size(); only the bytes after the lead byte are bounds-checked.
    const unsigned char b = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t min;
    if (b < 0x80) { cp = b; return 1; }
    if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms, values above 0x10FFFF and surrogates: C3 A7 gives (0x03 << 6) | 0x27
    // = 0xE7, while C0 80 gives 0, below the minimum 0x80, and is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
