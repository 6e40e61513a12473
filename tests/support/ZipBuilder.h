// ZIP archives for tests, written byte by byte with zlib (not through the code under test): members that
// are deflated here, or given as ready deflated bytes with the size and CRC their headers declare (a
// member of 500 MB of zeros is half a megabyte packed, and may declare whatever size a test needs).
#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace testsupport {

struct PackedPart {
    std::string name;
    std::string packed;     // the member's bytes as stored
    uint32_t size = 0;      // the inflated size the headers declare
    uint32_t crc = 0;
    uint16_t method = 8;    // 8 deflate, 0 stored
    std::string extra;      // the extra field of both headers
};

// Deflates (raw deflate, as ZIP stores it) what next() hands out, piece by piece, until it returns false.
inline PackedPart DeflatedStream(const std::string& name, const std::function<bool(std::string& piece)>& next,
                                 int level = Z_BEST_SPEED) {
    PackedPart part;
    part.name = name;
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string piece, out(1 << 16, '\0');
    uLong crc = crc32(0, nullptr, 0);
    uint64_t size = 0;
    bool more = true;
    while (more) {
        piece.clear();
        more = next(piece);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), uInt(piece.size()));
        size += piece.size();
        z.next_in = reinterpret_cast<Bytef*>(piece.data());
        z.avail_in = uInt(piece.size());
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            rc = deflate(&z, more ? Z_NO_FLUSH : Z_FINISH);
            part.packed.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0 || (!more && rc != Z_STREAM_END));
    }
    deflateEnd(&z);
    part.size = uint32_t(size);
    part.crc = uint32_t(crc);
    return part;
}

inline PackedPart Deflated(const std::string& name, const std::string& data, int level = Z_DEFAULT_COMPRESSION) {
    bool given = false;
    return DeflatedStream(name, [&](std::string& piece) {
        if (!given) piece = data;
        given = true;
        return false;
    }, level);
}

// A member stored as it is (method 0).
inline PackedPart Stored(const std::string& name, const std::string& data) {
    PackedPart part;
    part.name = name;
    part.packed = data;
    part.size = uint32_t(data.size());
    part.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
    part.method = 0;
    return part;
}

// A member of `size` zero bytes, deflated in independent pieces of a megabyte (so only one piece is ever
// compressed, whatever the size).
inline PackedPart Zeros(const std::string& name, uint32_t size) {
    const uint32_t mb = 1u << 20;
    const std::string zeros(mb, '\0');
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string block(deflateBound(&z, mb) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = mb;
    z.next_out = reinterpret_cast<Bytef*>(block.data());
    z.avail_out = uInt(block.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
    block.resize(block.size() - z.avail_out);
    deflateEnd(&z);
    PackedPart part;
    part.name = name;
    const uLong one = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), mb);
    uLong crc = crc32(0, nullptr, 0);
    EXPECT_EQ(size % mb, 0u);
    for (uint32_t done = 0; done < size; done += mb) {
        part.packed += block;
        crc = crc32_combine(crc, one, mb);
    }
    part.packed += std::string("\x03\x00", 2);  // the final, empty block
    part.size = size;
    part.crc = uint32_t(crc);
    return part;
}

// Writes the archive: members in order, then the central directory. The end record declares the number
// of members, or `declared` when it is given (an end record that lies).
inline void WriteZipFile(const std::string& path, const std::vector<PackedPart>& parts, int declared = -1) {
    auto put16 = [](std::string& s, uint32_t v) {
        s += char(v & 0xFF);
        s += char((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::string& s, uint32_t v) {
        put16(s, v & 0xFFFF);
        put16(s, v >> 16);
    };
    std::ofstream out(path, std::ios::binary);
    std::string central;
    uint32_t offset = 0;
    // What both headers of a member hold, from the version needed to the extra field's length.
    auto putShared = [&](std::string& s, const PackedPart& p) {
        put16(s, 20);
        put16(s, 0);
        put16(s, p.method);
        put16(s, 0);
        put16(s, 0x21);
        put32(s, p.crc);
        put32(s, uint32_t(p.packed.size()));
        put32(s, p.size);
        put16(s, uint32_t(p.name.size()));
        put16(s, uint32_t(p.extra.size()));
    };
    for (const PackedPart& p : parts) {
        std::string local;
        put32(local, 0x04034b50);
        putShared(local, p);
        local += p.name + p.extra;
        out.write(local.data(), std::streamsize(local.size()));
        out.write(p.packed.data(), std::streamsize(p.packed.size()));
        put32(central, 0x02014b50);
        put16(central, 20);  // version made by
        putShared(central, p);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += p.name + p.extra;
        offset += uint32_t(local.size() + p.packed.size());
    }
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    const uint32_t count = declared < 0 ? uint32_t(parts.size()) : uint32_t(declared);
    put16(end, count);
    put16(end, count);
    put32(end, uint32_t(central.size()));
    put32(end, offset);
    put16(end, 0);
    out.write(central.data(), std::streamsize(central.size()));
    out.write(end.data(), std::streamsize(end.size()));
}

} // namespace testsupport
