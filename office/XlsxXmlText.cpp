/*
 * Builds the text of workbook XML. ASCII bytes are escaped one at a time, multi-byte sequences are
 * checked with NextUtf8CodePoint and copied whole, and numbers go through std::to_chars with no
 * format, which gives the shortest form that reads back exactly.
 */
#include "XlsxXmlText.h"
#include "TextCodec.h"
#include <charconv>

void AppendXmlEscaped(std::string& out, std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') out += '?';
                else out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t n = NextUtf8CodePoint(text, i, cp);
        // n is 0 for an ill-formed sequence, and then only one byte is skipped, so each following
        // stray byte gets its own "?". U+FFFE and U+FFFF decode, but XML 1.0 excludes them.
        if (n == 0 || cp == 0xFFFE || cp == 0xFFFF) {
            out += '?';
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
}

std::string ShortestNumberText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string ShortestNumberText(float value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
