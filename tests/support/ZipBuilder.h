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

// The form an archive is written in. By default as most writers do; with zip64 as Info-ZIP's `zip -fz`
// writes it: both headers of every member hold 0xFFFFFFFF for its sizes (and the central one for its offset),
// the values are in a ZIP64 extra field put before the member's own, and a ZIP64 end record and its locator
// come before the end record, which holds escape values for the counts, the directory's size and offset.
struct ZipForm {
    int declared = -1;    // the member count the end records declare (-1: the number of members)
    bool zip64 = false;
    std::string comment;  // the archive comment
};

// The bytes of an archive and where its records start, for tests that damage them.
struct ZipLayout {
    std::string bytes;
    std::vector<size_t> local, central;  // each member's headers
    size_t record = 0, locator = 0;      // the ZIP64 end record and locator (zip64 only)
    size_t end = 0;                      // the end record
};

// Puts the low `size` bytes of value at `at`, little-endian: appended when at is the end of the bytes.
inline void PutLE(std::string& bytes, size_t at, uint64_t value, size_t size) {
    if (at == bytes.size()) bytes.append(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// The archive: members in order, then the central directory and the end records.
inline ZipLayout BuildZip(const std::vector<PackedPart>& parts, const ZipForm& form = {}) {
    ZipLayout z;
    std::string& out = z.bytes;
    std::string central;
    const auto put = [](std::string& s, uint64_t v, size_t size) { PutLE(s, s.size(), v, size); };
    const uint32_t escape = 0xFFFFFFFF;
    // What both headers of a member hold, from the version needed to the extra field's length.
    auto putShared = [&](std::string& s, const PackedPart& p, size_t zip64Extra) {
        put(s, form.zip64 ? 45 : 20, 2);
        put(s, 0, 2);
        put(s, p.method, 2);
        put(s, 0, 2);
        put(s, 0x21, 2);
        put(s, p.crc, 4);
        put(s, form.zip64 ? escape : uint32_t(p.packed.size()), 4);
        put(s, form.zip64 ? escape : p.size, 4);
        put(s, p.name.size(), 2);
        put(s, p.extra.size() + zip64Extra, 2);
    };
    for (const PackedPart& p : parts) {
        const size_t offset = out.size();
        z.local.push_back(offset);
        put(out, 0x04034b50, 4);
        putShared(out, p, form.zip64 ? 20 : 0);
        out += p.name;
        if (form.zip64) {
            put(out, 1, 2);
            put(out, 16, 2);
            put(out, p.size, 8);
            put(out, p.packed.size(), 8);
        }
        out += p.extra + p.packed;
        put(central, 0x02014b50, 4);
        put(central, form.zip64 ? 45 : 20, 2);  // version made by
        putShared(central, p, form.zip64 ? 28 : 0);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, form.zip64 ? escape : offset, 4);
        central += p.name;
        if (form.zip64) {
            put(central, 1, 2);
            put(central, 24, 2);
            put(central, p.size, 8);
            put(central, p.packed.size(), 8);
            put(central, offset, 8);
        }
        central += p.extra;
    }
    const size_t directoryAt = out.size();
    size_t at = directoryAt;
    for (size_t i = 0; i < parts.size(); ++i) {
        z.central.push_back(at);
        at += 46 + parts[i].name.size() + parts[i].extra.size() + (form.zip64 ? 28 : 0);
    }
    out += central;
    const uint64_t count = form.declared < 0 ? parts.size() : uint64_t(form.declared);
    if (form.zip64) {
        z.record = out.size();
        put(out, 0x06064b50, 4);
        put(out, 44, 8);
        put(out, 45, 2);
        put(out, 45, 2);
        put(out, 0, 4);
        put(out, 0, 4);
        put(out, count, 8);
        put(out, count, 8);
        put(out, central.size(), 8);
        put(out, directoryAt, 8);
        z.locator = out.size();
        put(out, 0x07064b50, 4);
        put(out, 0, 4);
        put(out, z.record, 8);
        put(out, 1, 4);
    }
    z.end = out.size();
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, form.zip64 ? 0xFFFF : count, 2);
    put(out, form.zip64 ? 0xFFFF : count, 2);
    put(out, form.zip64 ? escape : central.size(), 4);
    put(out, form.zip64 ? escape : directoryAt, 4);
    put(out, form.comment.size(), 2);
    out += form.comment;
    return z;
}

// Writes the archive. The end record declares the number of members, or `declared` when it is given (an end
// record that lies).
inline void WriteZipFile(const std::string& path, const std::vector<PackedPart>& parts, int declared = -1) {
    ZipForm form;
    form.declared = declared;
    const std::string bytes = BuildZip(parts, form).bytes;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace testsupport
