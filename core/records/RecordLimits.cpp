/*
 * Counts the UTF-8 characters of a point name and refuses names over the limit.
 */
#include "RecordLimits.h"

size_t PointNameLength(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length; a stray continuation byte or an invalid lead counts as
        // one.
        size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        if (i + len > utf8.size()) len = 1;
        // A truncated or broken sequence counts its lead alone: C3 A9 is one character, C3 41 is
        // two.
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) { len = 1; break; }
        i += len;
    }
    return count;
}

std::string PointNameRefusal(std::string_view utf8) {
    const size_t length = PointNameLength(utf8);
    if (length <= kMaxPointNameChars) return {};
    return "Nokta adı en çok " + std::to_string(kMaxPointNameChars) + " karakter olabilir; girilen ad " +
           std::to_string(length) + " karakter.";
}
