/*
 * Validates the compound-document container of an .xls file before its workbook is handed to a
 * reader. CheckXlsCompoundFile opens and measures the file, then Compound::Check reads the header,
 * the sector table with its extension chain, the directory chain and the mini sector table, in
 * that order, because each step uses fields the previous one checked. CheckEntries then walks
 * every directory entry and follows each stream's chain, marking sectors in shared used maps so
 * that no two chains share a sector, and requires a stream named WORKBOOK or BOOK. Every refusal
 * gives kNotXls with the reason in brackets.
 */
#include "XlsCompoundFile.h"
#include "FileIo.h"
#include "NumberText.h"
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Values up to this are regular sector numbers; larger ones are markers, of which end-of-chain
// closes a chain and no-stream marks an absent directory link.
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr size_t kEntrySize = 128;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
// Far more than any workbook has; they bound the tables read here.
constexpr uint64_t kMaxFileSize = 1ull << 30;
constexpr size_t kMaxEntries = 4096;
constexpr size_t kMaxMiniFatSectors = 4096;

const char* const kNotXls = "bir Excel 97-2003 (*.xls) dosyası değil ya da bozuk";

// Little-endian reads: U32 joins two U16 halves, so the bytes 01 02 03 04 give 0x04030201.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

class Compound {
public:
    Compound(std::FILE* file, uint64_t size) : m_file(file), m_size(size) {}

    bool Check(std::string& error) {
        if (!ReadHeader(error) || !ReadFat(error) || !ReadDirectory(error) || !ReadMiniFat(error)) return false;
        return CheckEntries(error);
    }

private:
    bool Fail(std::string& error, const std::string& what) {
        error = std::string(kNotXls) + " (" + what + ")";
        return false;
    }

    bool ReadAt(uint64_t offset, size_t count, unsigned char* into) {
        // offset is checked against m_size first, so count is compared with m_size - offset and
        // the sum never overflows.
        if (offset > m_size || count > m_size - offset) return false;
        return std::fseek(m_file, static_cast<long>(offset), SEEK_SET) == 0 &&
               ReadFully(m_file, into, count) == count;
    }
    bool ReadSector(uint32_t sector, unsigned char* into) {
        // Sector 0 follows the header sector: with 512-byte sectors, sector 3 begins at (3 + 1) <<
        // 9 = 2048.
        return sector < m_sectorCount && ReadAt((static_cast<uint64_t>(sector) + 1) << m_shift, m_sectorSize, into);
    }

    bool ReadHeader(std::string& error) {
        static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        if (!ReadAt(0, 512, m_header) || std::char_traits<char>::compare(reinterpret_cast<const char*>(m_header),
                                                                       reinterpret_cast<const char*>(kSignature), 8))
            return Fail(error, "bileşik belge imzası yok");
        const uint16_t major = U16(m_header + 26);
        m_shift = U16(m_header + 30);
        // Accepted: byte-order mark 0xFFFE, version 3 with 512-byte sectors or version 4 with
        // 4096-byte ones, mini sectors of 2^6 = 64 bytes, and a mini stream cutoff of 4096.
        if (U16(m_header + 28) != 0xFFFE || !((major == 3 && m_shift == 9) || (major == 4 && m_shift == 12)) ||
            U16(m_header + 32) != 6 || U32(m_header + 56) != kMiniStreamCutoff)
            return Fail(error, "bileşik belge başlığı geçersiz");
        m_sectorSize = 1u << m_shift;
        if (m_size < m_sectorSize * 2ull) return Fail(error, "dosya yarıda kesilmiş");
        // The count leaves out the header's sector: a 5120-byte version 3 file has (5120 - 512) /
        // 512 = 9 sectors.
        m_sectorCount = static_cast<uint32_t>((m_size - m_sectorSize) / m_sectorSize);
        return true;
    }

    // Follows a chain of `table` from start, marking its sectors in `used` (sized to the sectors that
    // exist); false for a sector outside, a free or special sector inside the chain, a loop, or a sector
    // that another chain holds already (no two streams of a sound file share one).
    static bool Chain(const std::vector<uint32_t>& table, uint32_t start, std::vector<bool>& used,
                      std::vector<uint32_t>& out, size_t maxLength = ~size_t(0)) {
        out.clear();
        // A loop ends in false because a sector met twice is already marked in used. table[s]
        // stays in range because every used map is sized no larger than its table.
        for (uint32_t s = start; s != kEndOfChain; s = table[s]) {
            if (s >= used.size() || used[s] || out.size() >= maxLength) return false;
            used[s] = true;
            out.push_back(s);
        }
        return true;
    }

    bool ReadFat(std::string& error) {
        const uint32_t fatSectors = U32(m_header + 44);
        const uint32_t perSector = m_sectorSize / 4;
        // The table describes every sector of the file; a few more table sectors than that needs are allowed.
        if (fatSectors == 0 || fatSectors > m_sectorCount / perSector + 8) return Fail(error, "sektör tablosu geçersiz");
        std::vector<uint32_t> fatList;
        // The header lists up to 109 table sectors from offset 76; the rest come from extension
        // sectors.
        for (uint32_t i = 0; i < 109 && fatList.size() < fatSectors; ++i) fatList.push_back(U32(m_header + 76 + 4 * i));
        std::vector<unsigned char> sector(m_sectorSize);
        std::vector<bool> seenDifat(m_sectorCount, false);
        uint32_t difat = U32(m_header + 68);
        // Each extension sector gives perSector - 1 table sector numbers and names the next
        // extension sector in its last slot; a repeated sector or passing the count at header
        // offset 72 refuses the file.
        for (uint32_t n = 0; fatList.size() < fatSectors; ++n) {
            if (difat >= m_sectorCount || seenDifat[difat] || n >= U32(m_header + 72) || !ReadSector(difat, sector.data()))
                return Fail(error, "sektör tablosu zinciri geçersiz");
            seenDifat[difat] = true;
            for (uint32_t i = 0; i + 1 < perSector && fatList.size() < fatSectors; ++i)
                fatList.push_back(U32(sector.data() + 4 * i));
            difat = U32(sector.data() + 4 * (perSector - 1));
        }
        m_fat.reserve(static_cast<size_t>(fatSectors) * perSector);
        for (uint32_t s : fatList) {
            if (s > kMaxRegularSector || !ReadSector(s, sector.data())) return Fail(error, "sektör tablosu dosyanın dışında");
            for (uint32_t i = 0; i < perSector; ++i) m_fat.push_back(U32(sector.data() + 4 * i));
        }
        // The used map covers only sectors that both exist in the file and have a table entry.
        m_usedFat.assign(std::min<size_t>(m_fat.size(), m_sectorCount), false);
        return true;
    }

    bool ReadDirectory(std::string& error) {
        std::vector<uint32_t> chain;
        // The directory may span at most kMaxEntries entries: 4096 × 128 / 512 = 1024 sectors in
        // version 3.
        if (!Chain(m_fat, U32(m_header + 48), m_usedFat, chain, kMaxEntries * kEntrySize / m_sectorSize) ||
            chain.empty())
            return Fail(error, "dizin zinciri geçersiz ya da dizin çok büyük");
        m_directory.resize(chain.size() * m_sectorSize);
        for (size_t i = 0; i < chain.size(); ++i)
            if (!ReadSector(chain[i], m_directory.data() + i * m_sectorSize)) return Fail(error, "dizin okunamıyor");
        return true;
    }

    bool ReadMiniFat(std::string& error) {
        const uint32_t start = U32(m_header + 60);
        // With no mini table, m_miniFat stays empty, so any later stream that needs it fails in
        // Chain.
        if (start == kEndOfChain || U32(m_header + 64) == 0) return true;
        std::vector<uint32_t> chain;
        if (!Chain(m_fat, start, m_usedFat, chain, kMaxMiniFatSectors))
            return Fail(error, "küçük sektör tablosu zinciri geçersiz");
        std::vector<unsigned char> sector(m_sectorSize);
        for (uint32_t s : chain) {
            if (!ReadSector(s, sector.data())) return Fail(error, "küçük sektör tablosu okunamıyor");
            for (uint32_t i = 0; i < m_sectorSize / 4; ++i) m_miniFat.push_back(U32(sector.data() + 4 * i));
        }
        return true;
    }

    bool CheckEntries(std::string& error) {
        const size_t count = m_directory.size() / kEntrySize;
        bool workbook = false;
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = m_directory.data() + i * kEntrySize;
            const uint16_t nameBytes = U16(e + 64);
            const unsigned type = e[66];
            // Every entry, used or not, is checked: a reader may look at the names of all of them.
            if (nameBytes > 64 || nameBytes % 2 != 0)
                return Fail(error, FormatC("dizin kaydı %zu: ad uzunluğu %u bayt", i, static_cast<unsigned>(nameBytes)));
            if (type != 0 && type != 1 && type != 2 && type != 5)
                return Fail(error, FormatC("dizin kaydı %zu: bilinmeyen tür %u", i, type));
            // Entry 0 must be the root (type 5), and no other entry may be.
            if ((i == 0) != (type == 5)) return Fail(error, "kök dizin kaydı geçersiz");
            // An unused entry (type 0) needs only a sound name length and type.
            if (type == 0) continue;
            // The stored length includes a terminating UTF-16 zero, which must be present;
            // nameBytes >= 2 keeps e + nameBytes - 2 inside the entry.
            if (nameBytes < 2 || U16(e + nameBytes - 2) != 0)
                return Fail(error, FormatC("dizin kaydı %zu: adı geçersiz", i));
            // The left sibling, right sibling and child must each be an entry of this directory or
            // no-stream.
            for (int link : {68, 72, 76}) {
                const uint32_t id = U32(e + link);
                if (id != kNoStream && id >= count) return Fail(error, FormatC("dizin kaydı %zu: bağlantısı geçersiz", i));
            }
            // Version 3 files keep only the low 32 bits of a size.
            const uint64_t size = m_shift == 9 ? U32(e + 120) : (U32(e + 120) | (static_cast<uint64_t>(U32(e + 124)) << 32));
            const uint32_t start = U32(e + 116);
            if (type == 1) continue;
            if (type == 5) {
                // The root's stream is the mini stream, held in regular sectors. Its length in
                // 64-byte units bounds the mini used map. Entry 0 is always the root, so this runs
                // before any stream entry uses m_usedMini.
                if (!CheckStream(m_fat, start, size, m_sectorSize, m_usedFat))
                    return Fail(error, "küçük sektör akışı zinciri geçersiz");
                m_usedMini.assign(std::min<uint64_t>(m_miniFat.size(), size / kMiniSectorSize), false);
                continue;
            }
            // Streams under 4096 bytes live in the mini stream and are chained through the mini
            // table; larger ones use the sector table.
            const bool mini = size < kMiniStreamCutoff;
            if (mini ? !CheckStream(m_miniFat, start, size, kMiniSectorSize, m_usedMini)
                     : !CheckStream(m_fat, start, size, m_sectorSize, m_usedFat))
                return Fail(error, FormatC("dizin kaydı %zu: akış zinciri geçersiz", i));
            std::string name;
            // The name is upper-cased from its UTF-16 units without the terminating zero, and
            // non-ASCII units become '?', so only plain ASCII names can match.
            for (uint16_t k = 0; k + 2 < nameBytes; k += 2) {
                const uint16_t c = U16(e + k);
                name += c < 0x80 ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : '?';
            }
            if (name == "WORKBOOK" || name == "BOOK") workbook = true;
        }
        if (!workbook) return Fail(error, "dosyada çalışma kitabı akışı yok");
        return true;
    }

    // A stream of `size` bytes starting at `start` in a table of sectors of `sectorSize` bytes: its
    // chain is sound, its own, and long enough.
    static bool CheckStream(const std::vector<uint32_t>& table, uint32_t start, uint64_t size, uint32_t sectorSize,
                            std::vector<bool>& used) {
        // An empty stream needs no chain, whatever its start.
        if (size == 0) return true;
        std::vector<uint32_t> chain;
        // For example, a 5000-byte stream in 512-byte sectors needs a chain of at least 10
        // sectors; a longer chain is accepted.
        return Chain(table, start, used, chain) && static_cast<uint64_t>(chain.size()) * sectorSize >= size;
    }

    std::FILE* m_file;
    uint64_t m_size;
    unsigned char m_header[512] = {};
    uint32_t m_shift = 9;
    uint32_t m_sectorSize = 512;
    uint32_t m_sectorCount = 0;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<bool> m_usedFat;   // sectors that a chain holds
    std::vector<bool> m_usedMini;  // mini sectors that a chain holds
    std::vector<unsigned char> m_directory;
};

} // namespace

bool CheckXlsCompoundFile(const std::string& path, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> file(FopenRetrying(path.c_str(), "rb"));
    // The size comes from seeking to the end and ftell; a failure of either gets the same message
    // as a missing file.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        error = "dosya bulunamadı ya da okunamıyor";
        return false;
    }
    const long size = std::ftell(file.get());
    if (size < 0) {
        error = "dosya bulunamadı ya da okunamıyor";
        return false;
    }
    // Bounding the size at 2^30 bytes also keeps every offset that ReadAt passes to fseek within a
    // 32-bit long.
    if (static_cast<uint64_t>(size) > kMaxFileSize) {
        error = FormatC("dosya çok büyük (%ld bayt)", size);
        return false;
    }
    // The file stays open while compound uses it, and the unique_ptr closes it on every return.
    Compound compound(file.get(), static_cast<uint64_t>(size));
    return compound.Check(error);
}
