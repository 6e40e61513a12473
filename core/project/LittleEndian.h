// Unsigned little-endian fields of a byte buffer, as ZIP headers store them. The caller has checked that
// the bytes are there.
#pragma once
#include <cstdint>

namespace le {

inline uint64_t Field(const char* at, unsigned bytes) {
    uint64_t value = 0;
    for (unsigned i = bytes; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}
inline uint16_t U16(const char* at) { return static_cast<uint16_t>(Field(at, 2)); }
inline uint32_t U32(const char* at) { return static_cast<uint32_t>(Field(at, 4)); }
inline uint64_t U64(const char* at) { return Field(at, 8); }

} // namespace le
