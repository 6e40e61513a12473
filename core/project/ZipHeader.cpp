/*
 * Reads a member's central directory entry and local header from the file as stored through
 * ZipFileView::ReadAt. Each field holding its escape value is replaced by the matching value of
 * the ZIP64 extra field, through ReadZip64, which both readers share. ReadCentral keeps the
 * resolved sizes and local offset; CheckLocal and Patch are static and take such values as
 * arguments. Patch only queues overlays in the view and writes nothing to the file.
 */
#include "ZipHeader.h"
#include "LittleEndian.h"
#include "ZipFileView.h"

namespace {

constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint16_t kZip64Id = 1;
constexpr unsigned long long kEscape32 = 0xFFFFFFFF;

// Indexes of the values and escaped arrays, in the order a ZIP64 extra field stores its values.
enum Field { kUnpacked, kPacked, kOffset, kDisk };

// The `length` bytes at `at`, as stored; false when the file ends before them.
bool ReadBytes(ZipFileView& file, unsigned long long at, size_t length, std::string& bytes) {
    bytes.assign(length, '\0');
    return file.ReadAt(at, bytes.data(), length) == length;
}

} // namespace

bool ZipHeader::ReadZip64(std::string_view extra, const bool escaped[4], unsigned long long values[4]) {
    // Walks the blocks of the extra field, each an id and a length of two bytes each, then its
    // data.
    for (size_t at = 0; at + 4 <= extra.size();) {
        const uint16_t id = le::U16(&extra[at]), length = le::U16(&extra[at + 2]);
        at += 4;
        // A block claiming more than remains ends the search; writing it as a subtraction cannot
        // overflow, since at never passes the size here.
        if (length > extra.size() - at) break;
        if (id == kZip64Id) {
            std::string_view field = extra.substr(at, length);
            for (int i = kUnpacked; i <= kDisk; ++i) {
                // Only escaped fields have values, packed in order: if just the packed size and
                // offset are escaped, the block needs 16 bytes, packed size first.
                if (!escaped[i]) continue;
                const unsigned bytes = i == kDisk ? 4 : 8;
                if (field.size() < bytes) return false;
                values[i] = le::Field(field.data(), bytes);
                field.remove_prefix(bytes);
            }
            // The first ZIP64 block decides; any later one is not read.
            return true;
        }
        at += length;
    }
    return false;
}

bool ZipHeader::ReadCentral(ZipFileView& file, unsigned long long at, std::string& reason) {
    *this = ZipHeader();
    std::string entry;
    if (!ReadBytes(file, at, kCentralSize, entry) || le::U32(entry.data()) != kCentralSignature) {
        reason = "merkez dizini kaydı bozuk";
        return false;
    }
    // Uncompressed size at 24, compressed at 20, local header offset at 42 and starting disk at
    // 34, in Field order.
    unsigned long long values[4] = {le::U32(&entry[24]), le::U32(&entry[20]), le::U32(&entry[42]), le::U16(&entry[34])};
    bool escaped[4];
    for (int i = kUnpacked; i <= kDisk; ++i) escaped[i] = values[i] == (i == kDisk ? 0xFFFF : kEscape32);
    std::string extra;
    // The extra field is read only when some field is escaped; it lies after the 46 bytes and the
    // name, whose length is at 28, and its own length is at 30.
    if ((escaped[kUnpacked] || escaped[kPacked] || escaped[kOffset] || escaped[kDisk]) &&
        (!ReadBytes(file, at + kCentralSize + le::U16(&entry[28]), le::U16(&entry[30]), extra) ||
         !ReadZip64(extra, escaped, values))) {
        reason = "ZIP64 alanı eksik";
        return false;
    }
    // The disk value is resolved but not kept.
    m_size = values[kUnpacked];
    m_packed = values[kPacked];
    m_local = values[kOffset];
    return true;
}

void ZipHeader::Patch(ZipFileView& file, unsigned long long at, unsigned long long size, unsigned long long packed,
                      unsigned long long local) {
    // Offsets as ReadCentral reads them; the view keeps these patches until ClearPatches.
    file.Patch(at + 24, static_cast<uint32_t>(size));
    file.Patch(at + 20, static_cast<uint32_t>(packed));
    file.Patch(at + 42, static_cast<uint32_t>(local));
}

bool ZipHeader::Fits() const { return m_size <= kEscape32 && m_packed <= kEscape32 && m_local <= kEscape32; }

bool ZipHeader::CheckLocal(ZipFileView& file, unsigned long long at, unsigned long long end, unsigned long long size,
                           unsigned long long packed, std::string& reason) {
    std::string header, extra;
    // Preset for every early false below.
    reason = "arşivdeki yeri tutmuyor";
    // at > end is tested first so that end - at cannot wrap.
    if (at > end || end - at < kLocalSize || !ReadBytes(file, at, kLocalSize, header) ||
        le::U32(header.data()) != kLocalSignature)
        return false;
    // The extra field follows the 30 bytes and the name, whose length is at 26; its own length is
    // at 28.
    const unsigned long long extraAt = at + kLocalSize + le::U16(&header[26]);
    const unsigned extraLength = le::U16(&header[28]);
    // Header, name, extra field and packed bytes must end by end: with at 1,000, a 10-byte name
    // and a 20-byte extra field, extraAt is 1,040, so with end 2,000 at most 940 packed bytes fit.
    if (extraAt + extraLength > end || packed > end - extraAt - extraLength) return false;
    if (le::U16(&header[6]) & 8) return true;  // the sizes follow the packed bytes
    // Uncompressed size at 22, compressed at 18; a local header has no offset or disk, so those
    // are never escaped.
    unsigned long long values[4] = {le::U32(&header[22]), le::U32(&header[18]), 0, 0};
    const bool escaped[4] = {values[kUnpacked] == kEscape32, values[kPacked] == kEscape32, false, false};
    if ((escaped[kUnpacked] || escaped[kPacked]) &&
        (!ReadBytes(file, extraAt, extraLength, extra) || !ReadZip64(extra, escaped, values))) {
        reason = "yerel başlığında ZIP64 alanı eksik";
        return false;
    }
    if (values[kUnpacked] != size || values[kPacked] != packed) {
        reason = "yerel başlığındaki boyutlar merkez dizinindekileri tutmuyor";
        return false;
    }
    return true;
}
