#include "ZipEndRecord.h"
#include "LittleEndian.h"
#include "ZipFileView.h"
#include <algorithm>

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kLocatorSignature = 0x07064b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr unsigned long long kLocatorSize = 20;
constexpr unsigned long long kZip64EndSize = 56;  // without an extensible data sector

const char* const kNotZip = "dosya bir ZIP arşivi değil ya da okunamıyor";

// A field of the end record agrees with its ZIP64 value when it holds that value or the escape value.
bool Agrees(unsigned long long field, unsigned long long escape, unsigned long long value) {
    return field == escape || field == value;
}

} // namespace

bool ZipEndRecord::Locate(ZipFileView& file, std::string& error) {
    *this = ZipEndRecord();
    const unsigned long long length = file.Length();
    if (length < kSize) {
        error = kNotZip;
        return false;
    }
    const size_t tail = static_cast<size_t>(std::min(length, kSize + kMaxComment));
    std::string bytes(tail, '\0');
    if (file.ReadAt(length - tail, bytes.data(), tail) != tail) {
        error = kNotZip;
        return false;
    }
    // The record whose comment ends the file; else, as other readers take it, the last one whose comment
    // ends within the file (bytes a copy or a download added behind an archive).
    bool seen = false, found = false;
    size_t i = tail - kSize + 1;
    while (!found && i-- > 0) {
        if (le::U32(&bytes[i]) != kEndSignature) continue;
        seen = true;
        found = i + kSize + le::U16(&bytes[i + 20]) == tail;
    }
    if (!found && seen)
        for (i = tail - kSize + 1; !found && i-- > 0;)
            found = le::U32(&bytes[i]) == kEndSignature && i + kSize + le::U16(&bytes[i + 20]) <= tail;
    if (!found) {
        error = seen ? "ZIP arşivinin son kaydı yerinde değil (açıklamasının uzunluğu dosyanın sonunu tutmuyor)"
                     : kNotZip;
        return false;
    }
    const char* end = &bytes[i];
    m_at = length - tail + i;
    m_disk = le::U16(end + 4);
    m_directoryDisk = le::U16(end + 6);
    m_membersHere = le::U16(end + 8);
    m_members = le::U16(end + 10);
    m_directorySize = le::U32(end + 12);
    m_directoryAt = le::U32(end + 16);
    unsigned long long central = m_at;
    char locator[kLocatorSize];
    if (m_at >= kLocatorSize && file.ReadAt(m_at - kLocatorSize, locator, kLocatorSize) == kLocatorSize &&
        le::U32(locator) == kLocatorSignature) {
        if (!ReadZip64(file, locator, error)) return false;
        central = m_zip64At;
    }
    if (!m_zip64 && (m_disk != 0 || m_directoryDisk != 0 || m_membersHere != m_members)) {
        error = "ZIP arşivi birden çok parçaya bölünmüş; okunamıyor";
        return false;
    }
    if (m_directoryAt > central || m_directorySize > central - m_directoryAt) {
        error = "ZIP arşivinin son kaydı bozuk (merkez dizini son kayıttan önce bitmiyor)";
        return false;
    }
    m_shift = central - m_directoryAt - m_directorySize;
    return true;
}

// The ZIP64 end record, where the locator just before the end record says it is; else, as other readers
// take it, right before the locator (bytes put before the archive move it from where the locator says),
// when it is a record of its own length only and the central directory it states ends where the locator
// says the record is: the bytes between are the shift of every offset.
bool ZipEndRecord::ReadZip64(ZipFileView& file, const char* locator, std::string& error) {
    if (le::U32(locator + 4) != 0 || le::U32(locator + 16) != 1) {
        error = "ZIP arşivi birden çok parçaya bölünmüş; okunamıyor";
        return false;
    }
    m_locatorAt = m_at - kLocatorSize;
    m_zip64Stated = le::U64(locator + 8);
    char record[kZip64EndSize];
    auto recordAt = [&](unsigned long long at) {
        return at <= m_locatorAt && m_locatorAt - at >= kZip64EndSize &&
               file.ReadAt(at, record, kZip64EndSize) == kZip64EndSize && le::U32(record) == kZip64EndSignature &&
               le::U64(record + 4) == m_locatorAt - at - 12;
    };
    const unsigned long long before = m_locatorAt - std::min(m_locatorAt, kZip64EndSize);
    if (recordAt(m_zip64Stated)) {
        m_zip64At = m_zip64Stated;
    } else if (m_zip64Stated < before && recordAt(before) && le::U64(record + 48) <= m_zip64Stated &&
               m_zip64Stated - le::U64(record + 48) == le::U64(record + 40)) {
        m_zip64At = before;
    } else {
        error = "ZIP arşivinin ZIP64 son kaydı gösterildiği yerde değil";
        return false;
    }
    const unsigned long long disk = le::U32(record + 16), directoryDisk = le::U32(record + 20);
    const unsigned long long membersHere = le::U64(record + 24), members = le::U64(record + 32);
    const unsigned long long size = le::U64(record + 40), offset = le::U64(record + 48);
    if (disk != 0 || directoryDisk != 0 || membersHere != members) {
        error = "ZIP arşivi birden çok parçaya bölünmüş; okunamıyor";
        return false;
    }
    if (!Agrees(m_disk, 0xFFFF, disk) || !Agrees(m_directoryDisk, 0xFFFF, directoryDisk) ||
        !Agrees(m_membersHere, 0xFFFF, membersHere) || !Agrees(m_members, 0xFFFF, members) ||
        !Agrees(m_directorySize, 0xFFFFFFFF, size) || !Agrees(m_directoryAt, 0xFFFFFFFF, offset)) {
        error = "ZIP arşivinin ZIP64 son kaydı son kayıtla tutmuyor";
        return false;
    }
    m_zip64 = true;
    m_members = members;
    m_directorySize = size;
    m_directoryAt = offset;
    return true;
}

void ZipEndRecord::ShowZip64(ZipFileView& file) const {
    if (!m_zip64 || m_zip64At == m_zip64Stated) return;
    file.Patch(m_locatorAt + 8, static_cast<uint32_t>(m_zip64At & 0xFFFFFFFFu));
    file.Patch(m_locatorAt + 12, static_cast<uint32_t>(m_zip64At >> 32));
}
