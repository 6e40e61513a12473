// The headers of one archive member as they are stored: its entry in the central directory, with the ZIP64
// values (the extra field of id 1) in place of the fields that hold their escape value (0xFFFFFFFF, 0xFFFF),
// and its local header, checked against that entry.
//
// minizip reads the same headers, but the minizip this program is built with takes no ZIP64 value from an
// entry's extra field: Patch shows it the values found here in the entry's own fields, which is exact for any
// value below 4 GiB, for the one member it is about to read. A member whose sizes or offset pass that is
// listed with its true values and refused when read (Fits).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class ZipFileView;

class ZipHeader {
public:
    static constexpr unsigned long long kCentralSize = 46;  // an entry without its name, extra field, comment
    static constexpr unsigned long long kLocalSize = 30;

    // Reads the entry of the central directory at the file offset `at`. False with the reason (to follow the
    // member's name) when no entry is there or its ZIP64 field lacks a value that an escaped field needs.
    bool ReadCentral(ZipFileView& file, unsigned long long at, std::string& reason);
    // Whether every value fits the 32-bit fields, so that minizip reads the member right.
    bool Fits() const;

    unsigned long long Size() const { return m_size; }
    unsigned long long PackedSize() const { return m_packed; }
    // The local header's offset as the archive states it (from the archive's start).
    unsigned long long LocalAt() const { return m_local; }

    // Checks the local header at the file offset `at` against the entry's sizes: it is there, it and the
    // member's packed bytes end by `end` (the central directory's start), and it states the same sizes (ZIP64
    // values included) unless it leaves them to a data descriptor (flag bit 3). False with the reason (to
    // follow the member's name) otherwise.
    // Shows minizip, in the 32-bit fields of the entry at the file offset `at`, the sizes and local header
    // offset that Fits.
    static void Patch(ZipFileView& file, unsigned long long at, unsigned long long size, unsigned long long packed,
                      unsigned long long local);

    static bool CheckLocal(ZipFileView& file, unsigned long long at, unsigned long long end, unsigned long long size,
                           unsigned long long packed, std::string& reason);

private:
    // The ZIP64 values of the fields marked escaped (size, packed size, offset, disk, in that order), read
    // from the extra field into values. False when a field is escaped and the extra field has no ZIP64 field
    // or one too short for them.
    static bool ReadZip64(std::string_view extra, const bool escaped[4], unsigned long long values[4]);

    unsigned long long m_size = 0, m_packed = 0, m_local = 0;
};
