// The ZIP layer of project files and .xlsx workbooks (minizip, deflate through zlib).
//
// Reading: ZipArchive lists the members of an archive from its central directory without inflating any of
// them; a member's bytes are inflated only when asked for, whole (Read) or piece by piece (Stream), and
// every byte inflated through one ZipArchive counts against one limit, so an archive of unused huge
// members costs nothing and a member that would pass the limit is refused before a byte is inflated.
// Archives that other tools write are read as well: behind a long archive comment, with ZIP64 records.
//
//   ZipArchive zip;
//   if (!zip.Open(path, error)) ...                  // error: the reason, in Turkish
//   zip.SetInflateLimit(64 << 20);
//   if (!zip.Read("xl/workbook.xml", bytes, error)) ...
//
// Writing: WriteZip creates an archive from a list of members, each given as bytes, as a producer that
// hands its bytes in pieces (a large sheet or a file on disk is never held whole), or as the compressed
// bytes of a member of another archive, copied unchanged without inflating them.
//
// The project file is an archive with exactly one member; the three single-member functions at the end
// keep its checks in one place;
// OpenSingleMemberZip lets a reader stream the member itself.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ZipFileView;

struct ZipMember {
    std::string name;                  // path inside the archive, e.g. "xl/worksheets/sheet1.xml"
    unsigned long long size = 0;       // inflated size, as the central directory declares it
    unsigned long long packedSize = 0; // compressed size
    unsigned long crc = 0;
    int method = 0;                    // 0 stored, 8 deflate; anything else is refused when read
    bool encrypted = false;
};

// Receives bytes piece by piece; returning false stops the reading or writing.
using ZipSink = std::function<bool(std::string_view piece)>;

class ZipArchive {
public:
    // An archive listing more members than this is refused (a real workbook has some dozens).
    static constexpr size_t kMaxMembers = 100000;
    static constexpr unsigned long long kNoLimit = ~0ull;
    // The fewest bytes an entry of the central directory takes (its fixed part, an empty name).
    static constexpr unsigned long long kCentralEntryBytes = 46;

    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the archive at path and reads its list of members. False with the reason for a file that is
    // no ZIP archive, lists more members than maxMembers (or kMaxMembers), or lists one name twice;
    // nothing is inflated. The end record is found behind an archive comment of up to 65,535 bytes, and
    // ZIP64 end records, sizes and offsets are read (ZipEndRecord, ZipHeader say what is checked). The
    // member count the end records declare is checked first, so an archive of too many members is refused
    // without listing any of them. The file is read through a window of 64 KiB (ZipFileView): listing costs
    // about one read of the file per 64 KiB of its central directory.
    bool Open(const std::string& path, std::string& error, size_t maxMembers = kMaxMembers);
    void Close();

    // The member count the end record of the archive last given to Open declares (also when Open refused
    // the archive for it; 0 when Open did not get as far).
    unsigned long long DeclaredMembers() const { return m_declared; }

    const std::vector<ZipMember>& Members() const { return m_members; }
    // The member with exactly that name, or nullptr.
    const ZipMember* Find(std::string_view name) const;

    // The most bytes that all reads of this archive together may inflate (no limit by default).
    void SetInflateLimit(unsigned long long bytes) { m_limit = bytes; }
    unsigned long long InflateLimit() const { return m_limit; }
    // The bytes inflated so far.
    unsigned long long Inflated() const { return m_inflated; }

    // Inflates the member whole into bytes. False with the reason for a missing member, an encrypted one,
    // a compression other than stored or deflate, a declared size that would pass the limit (checked
    // before anything is inflated), a local header that is not where the entry says or states other sizes,
    // a size or offset past 4 GiB, damaged data, more or fewer bytes than declared, or a wrong CRC.
    bool Read(std::string_view name, std::string& bytes, std::string& error);
    // The same, handing the bytes to sink in pieces of at most 64 KiB. A reader that keeps what it reads
    // (kept) has the declared size checked first, as Read; one that passes the bytes on has the limit
    // checked as they come, so that it may stop early without ever reaching it. When the sink returns
    // false the reading stops and Stream returns false without touching error (the sink's owner knows
    // why).
    bool Stream(std::string_view name, const ZipSink& sink, std::string& error, bool kept = false);
    // The member's compressed bytes as they are stored, to copy them unchanged into another archive.
    bool ReadPacked(std::string_view name, std::string& packed, std::string& error);

private:
    bool OpenMember(const ZipMember*& member, std::string_view name, bool raw, bool whole, std::string& error);
    std::string TooLarge(const ZipMember& member) const;

    // Where a member's entry is (minizip's position of it) and its local header, as the archive states it;
    // fits is false for a member whose sizes or offset pass 4 GiB, which minizip cannot be shown.
    struct Place {
        unsigned long long directory, number, local;
        bool fits;
    };

    std::unique_ptr<ZipFileView> m_view;
    void* m_file = nullptr;  // unzFile, reading m_view
    std::vector<ZipMember> m_members;
    std::vector<Place> m_places;  // per member
    unsigned long long m_directoryAt = 0;  // the central directory's offset, as the archive states it
    unsigned long long m_shift = 0;        // bytes before the archive's start
    unsigned long long m_limit = kNoLimit;
    unsigned long long m_inflated = 0;
    unsigned long long m_declared = 0;
};

// One member to write.
struct ZipEntry {
    std::string name;
    // The bytes (they must outlive the call) ...
    std::string_view bytes;
    // ... or a producer that hands them to the sink in pieces and returns false, with the reason in error,
    // when it cannot ...
    std::function<bool(const ZipSink& write, std::string& error)> produce;
    // ... or the compressed bytes of a member of another archive (packed, as ReadPacked gives them, with
    // that member's description), written unchanged.
    const ZipMember* packedFrom = nullptr;
    std::string_view packed;
    // Compression level of zlib (-1 its default, 1 fastest); the member is deflated.
    int level = -1;
    // The member may pass 4 GiB (written with the ZIP64 extension).
    bool large = false;
};

// Creates (or replaces) the archive at path with the members in order. False with the reason when a step
// fails; the caller removes what was left at path.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string& error);

// Creates (or replaces) the archive zipPath holding the file sourcePath as its one member memberName,
// deflated, not encrypted. False with a message in error when any step fails; the caller removes what
// was left at zipPath.
bool WriteSingleMemberZip(const std::string& zipPath, const std::string& memberName, const std::string& sourcePath,
                          std::string& error);

// Opens the archive zipPath into zip and checks that it holds exactly one member, named memberName; the
// archive's inflate limit is set to maxSize. False with a message in error otherwise. An archive whose end
// record declares more members is refused at once, with that count, without listing them.
bool OpenSingleMemberZip(ZipArchive& zip, const std::string& zipPath, const std::string& memberName,
                         unsigned long long maxSize, std::string& error);

// Reads the archive zipPath, which must hold exactly one member and that one named memberName, stored or
// deflated, not encrypted, at most maxSize bytes long, with a matching CRC. Its bytes go to bytes. False
// with a message in error otherwise; nothing is written anywhere.
bool ReadSingleMemberZip(const std::string& zipPath, const std::string& memberName, size_t maxSize,
                         std::string& bytes, std::string& error);

// Inflates the one member memberName of the archive zipPath into the file outPath, in bounded memory. The
// member's declared size is checked against maxSize before anything is read or written; inflating stops
// as soon as more bytes come than declared. The member must be the archive's only one, stored or
// deflated, not encrypted, with a matching CRC. False with a message in error otherwise, and outPath is
// removed.
bool ExtractSingleMemberZip(const std::string& zipPath, const std::string& memberName, unsigned long long maxSize,
                            const std::string& outPath, std::string& error);
