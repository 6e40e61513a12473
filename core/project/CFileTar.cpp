/*
 * Builds and reads the project container whose layout the header gives. AddFile checks one file
 * and keeps its name, type, folder and size in an owned entry. Write then lays out the header and
 * the records, giving each body the offset just past the previous one, and copies every body from
 * its source file. All reading goes through ReadDirectoryFromStart: ReadDirectory feeds it the
 * header and records read from disk, and ReadDirectoryFromBytes feeds it a whole buffer. It checks
 * the count, the names, the body ranges and whether any bodies overlap; ExtractFile relies on
 * those checks before it copies a body.
 */
#include "CFileTar.h"
#include <algorithm>
#include "FileIo.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace {

// The largest container accepted, because every offset and size is stored as a signed 32-bit
// value; both AddFile and Write check against it.
constexpr int64_t kMaxContainerSize = std::numeric_limits<int32_t>::max();

// Deleter that closes the file on every early return; it skips a null handle, so an empty FilePtr
// is harmless.
struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A failed open gives an empty FilePtr, which each caller tests before use.
FilePtr OpenFile(const std::string& path, const char* mode) { return FilePtr(FopenRetrying(path.c_str(), mode)); }

// Stores v least significant byte first, whatever the host byte order. Going through unsigned
// keeps the bit pattern of negative values, so -1 becomes FF FF FF FF.
void PutInt32(unsigned char* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>((u >> 8) & 0xFF);
    p[2] = static_cast<unsigned char>((u >> 16) & 0xFF);
    p[3] = static_cast<unsigned char>((u >> 24) & 0xFF);
}

// Inverse of PutInt32: FF FF FF FF reads back as -1, which the readers then refuse as a count or
// size.
int32_t GetInt32(const unsigned char* p) {
    const uint32_t u = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return static_cast<int32_t>(u);
}

// Record layout: offset at 0, size at 4, name at 8 (256 bytes), folder at 264 (260 bytes), type at
// 524 (256 bytes), flag at 780, which ends the record at 784. The text fields are copied whole,
// zero fill included.
void SerializeEntry(const TarEntry& e, unsigned char* out) {
    PutInt32(out, e.m_nDataOffset);
    PutInt32(out + 4, e.m_nSize);
    std::memcpy(out + 8, e.m_szName, sizeof e.m_szName);
    std::memcpy(out + 264, e.m_szFolder, sizeof e.m_szFolder);
    std::memcpy(out + 524, e.m_szType, sizeof e.m_szType);
    PutInt32(out + 780, e.m_nFlag);
}

// Same offsets as SerializeEntry; the text fields arrive raw and may lack a NUL, which each caller
// handles.
void DeserializeEntry(const unsigned char* in, TarEntry& e) {
    e.m_nDataOffset = GetInt32(in);
    e.m_nSize = GetInt32(in + 4);
    std::memcpy(e.m_szName, in + 8, sizeof e.m_szName);
    std::memcpy(e.m_szFolder, in + 264, sizeof e.m_szFolder);
    std::memcpy(e.m_szType, in + 524, sizeof e.m_szType);
    e.m_nFlag = GetInt32(in + 780);
}

// Text of a fixed field up to its first NUL (the whole field when it has none).
std::string_view FieldText(const char* field, size_t size) {
    // A field holding "ab" then zeros gives "ab"; a field of 256 non-NUL bytes gives all 256.
    const void* nul = std::memchr(field, 0, size);
    return std::string_view(field, nul ? static_cast<const char*>(nul) - field : size);
}

// Copies text into a zero-filled field, leaving room for the terminating NUL; false when it does not fit.
bool CopyField(char* field, size_t size, std::string_view text) {
    // The field is zeroed before the size check, so a refused text leaves it empty. A 256-byte
    // field holds at most 255 bytes of text.
    std::memset(field, 0, size);
    if (text.size() >= size) return false;
    std::memcpy(field, text.data(), text.size());
    return true;
}

// Seeks to the end and back to the start, so the caller reads from offset 0 afterwards; either
// failed seek gives -1.
int64_t FileLength(std::FILE* f) {
    if (fseeko(f, 0, SEEK_END) != 0) return -1;
    const off_t len = ftello(f);
    if (fseeko(f, 0, SEEK_SET) != 0) return -1;
    return len;
}

// Copies exactly size bytes from in (at its position) to out in blocks of kBlockSize.
bool CopyBytes(std::FILE* in, std::FILE* out, int64_t size) {
    char buffer[CFileTar::kBlockSize];
    while (size > 0) {
        // Each pass moves a full block or the remainder: 20000 bytes go as 8092, 8092 and 3816. A
        // short read fails instead of padding.
        const size_t want = size > CFileTar::kBlockSize ? size_t(CFileTar::kBlockSize) : size_t(size);
        if (ReadFully(in, buffer, want) != want) return false;
        if (!WriteFully(out, buffer, want)) return false;
        size -= int64_t(want);
    }
    return true;
}

}  // namespace

// Decodes only up to the first NUL, or the whole field when it has none.
std::string TarEntry::Name() const { return DecodeCp1254(FieldText(m_szName, sizeof m_szName)); }
std::string TarEntry::Type() const { return DecodeCp1254(FieldText(m_szType, sizeof m_szType)); }

CFileTar::CFileTar() = default;

CFileTar::~CFileTar() = default;  // the entry records are owned by m_entries

void CFileTar::SetTitle(const std::string& title) {
    std::string bytes = EncodeCp1254(title);
    // The title is cut to 511 bytes before CopyField, so a long title is truncated rather than
    // refused.
    if (bytes.size() >= sizeof m_szTitle) bytes.resize(sizeof m_szTitle - 1);
    CopyField(m_szTitle, sizeof m_szTitle, bytes);
}

bool CFileTar::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    // A letter followed by ":" is treated as a drive prefix, as in "C:x", and is refused on every
    // system.
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return false;
    return true;
}

int CFileTar::AddFile(const std::string& name, const std::string& type, int32_t flag) {
    if (!IsPlainFileName(name)) return 1;
    const std::string nameBytes = EncodeCp1254(name);
    if (DecodeCp1254(nameBytes) != name) return 1;  // a character code page 1254 cannot hold
    const std::string typeBytes = EncodeCp1254(type);

    const std::string path = m_strDefaultFolder + name;
    struct stat st {};
    // The path is checked before opening so that a FIFO is never opened for reading, which would
    // block waiting for a writer.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 1;  // a folder or a pipe is no file
    FilePtr f = OpenFile(path, "rb");
    if (!f) return 1;
    // Checked again on the open handle, since the path may have changed between stat and fopen.
    if (fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) return 1;
    if (m_nCount >= kMaxEntries) return 1;

    // The whole container must stay addressable with signed 32-bit offsets.
    int64_t total = kHeaderSize + int64_t(kEntrySize) * (m_nCount + 1) + int64_t(st.st_size);
    // The total is the header, every record including the new one, the new body and the bodies
    // already held. A first file of 10 bytes gives 516 + 784 + 10 = 1310.
    for (const auto& e : m_entries) total += e->m_nSize;
    if (total > kMaxContainerSize) return 1;

    auto entry = std::make_unique<TarEntry>();
    // Fits in 32 bits because the total check above has passed.
    entry->m_nSize = static_cast<int32_t>(st.st_size);
    // Every failure returns before push_back, so the unique_ptr frees the entry and the container
    // stays unchanged.
    if (!CopyField(entry->m_szName, sizeof entry->m_szName, nameBytes)) return 1;
    if (!CopyField(entry->m_szType, sizeof entry->m_szType, typeBytes)) return 1;
    // The folder is informational only; a long one is cut to its field.
    std::string folderBytes = EncodeCp1254(m_strRecordedFolder.empty() ? m_strDefaultFolder : m_strRecordedFolder);
    if (folderBytes.size() >= sizeof entry->m_szFolder) folderBytes.resize(sizeof entry->m_szFolder - 1);
    CopyField(entry->m_szFolder, sizeof entry->m_szFolder, folderBytes);
    entry->m_nFlag = flag;

    m_entries.push_back(std::move(entry));
    // Kept equal to m_entries.size(); Write, Count and Entry rely on it.
    ++m_nCount;
    return 0;
}

int CFileTar::Write(const std::string& name, const char* folder) {
    // A missing trailing "/" is added, so folder "out" and name "p.vpf" give "out/p.vpf".
    std::string path = folder ? std::string(folder) : m_strDefaultFolder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;

    FilePtr out = OpenFile(path, "wb");
    if (!out) return 1;
    // Closes the handle before removing the partly written container, and returns the error code.
    auto fail = [&]() {
        out.reset();
        std::remove(path.c_str());
        return 1;
    };

    unsigned char header[kHeaderSize];
    // The title goes out raw with its zero fill, followed by the count at byte 512.
    std::memcpy(header, m_szTitle, kTitleSize);
    PutInt32(header + kTitleSize, m_nCount);
    if (!WriteFully(out.get(), header, sizeof header)) return fail();

    // Bodies start right after the last record. Two entries of 10 and 20 bytes get offsets 516 + 2
    // × 784 = 2084 and 2094.
    int64_t offset = kHeaderSize + int64_t(kEntrySize) * m_nCount;
    unsigned char record[kEntrySize];
    for (int i = 0; i < m_nCount; ++i) {
        TarEntry& e = *m_entries[i];
        if (offset + e.m_nSize > kMaxContainerSize) return fail();
        // The offsets are stored into the held entries, so Entry shows what was written.
        e.m_nDataOffset = static_cast<int32_t>(offset);
        SerializeEntry(e, record);
        if (!WriteFully(out.get(), record, sizeof record)) return fail();
        offset += e.m_nSize;
    }

    // Bodies are copied in record order, the order the offsets above assumed.
    for (int i = 0; i < m_nCount; ++i) {
        const TarEntry& e = *m_entries[i];
        // Read from the folder the entry was added from, which is what the record says.
        const std::string source = m_strDefaultFolder + e.Name();
        FilePtr in = OpenFile(source, "rb");
        if (!in) return fail();
        // Copies exactly the size recorded by AddFile; a file that has shrunk since then fails
        // inside CopyBytes.
        if (!CopyBytes(in.get(), out.get(), e.m_nSize)) return fail();
        if (std::fgetc(in.get()) != EOF) return fail();  // the file grew since it was added
    }

    // Buffered write errors appear only at flush or in the error flag, so both are checked before
    // the close.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) return fail();
    // release passes the handle to CloseFile so FilePtr does not close it again; a failed close
    // still removes the output.
    if (!CloseFile(out.release())) {
        std::remove(path.c_str());
        return 1;
    }
    return 0;
}

size_t CFileTar::DirectoryBytes(std::string_view start) {
    if (start.size() < size_t(kHeaderSize)) return kHeaderSize;
    const int32_t count = GetInt32(reinterpret_cast<const unsigned char*>(start.data()) + kTitleSize);
    // A count of 3 gives 516 + 3 × 784 = 2868 bytes.
    return count < 0 || count > kMaxEntries ? size_t(kHeaderSize) : kHeaderSize + size_t(kEntrySize) * count;
}

// The checks of a container's directory, given its first bytes (head: the header and as many records as
// could be read, or the whole container) and its whole length.
bool CFileTar::ReadDirectoryFromStart(std::string_view head, int64_t length, std::vector<TarEntry>& entries,
                                      std::string& error) {
    using T = CFileTar;
    entries.clear();
    // The length is checked first, so a truncated file reports its byte count even when the head
    // is short as well.
    if (length < T::kHeaderSize) {
        error = FormatC("dosya başlığı eksik (%lld bayt)", static_cast<long long>(length < 0 ? 0 : length));
        return false;
    }
    if (head.size() < size_t(T::kHeaderSize)) {
        error = "dosya başlığı okunamadı";
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    const int32_t count = GetInt32(bytes + T::kTitleSize);
    if (count < 0 || count > T::kMaxEntries) {
        error = FormatC("kayıt sayısı geçersiz (%d)", count);
        return false;
    }
    const int64_t dataStart = T::kHeaderSize + int64_t(T::kEntrySize) * count;
    // All records must lie inside the file before any is decoded; a count of 2 needs at least 2084
    // bytes.
    if (dataStart > length) {
        error = FormatC("%d kaydın tablosu dosyanın sonunu aşıyor", count);
        return false;
    }

    entries.resize(count);
    for (int i = 0; i < count; ++i) {
        const size_t at = T::kHeaderSize + size_t(T::kEntrySize) * i;
        // The head may be shorter than the records when reading stopped early.
        if (head.size() < at + T::kEntrySize) {
            error = FormatC("%d. kayıt okunamadı", i + 1);
            entries.clear();
            return false;
        }
        TarEntry& e = entries[i];
        DeserializeEntry(bytes + at, e);
        // The name's NUL is tested on the raw bytes. Folder and type instead get their last byte
        // forced to NUL, so they are accepted cut short while an unterminated name is refused.
        const bool terminated = std::memchr(e.m_szName, 0, sizeof e.m_szName) != nullptr;
        e.m_szFolder[sizeof e.m_szFolder - 1] = 0;
        e.m_szType[sizeof e.m_szType - 1] = 0;
        const std::string name = e.Name();
        if (!terminated || !T::IsPlainFileName(name)) {
            error = FormatC("%d. kaydın dosya adı geçersiz: \"%s\"", i + 1, name.c_str());
            entries.clear();
            return false;
        }
        // Each body must begin behind the records and end within the file; the end is summed in 64
        // bits, so offset plus size cannot overflow.
        if (e.m_nSize < 0 || e.m_nDataOffset < dataStart || int64_t(e.m_nDataOffset) + e.m_nSize > length) {
            error = FormatC("%d. kaydın verisi dosyanın dışında (konum %d, boyut %d, dosya %lld bayt)", i + 1,
                            e.m_nDataOffset, e.m_nSize, static_cast<long long>(length));
            entries.clear();
            return false;
        }
    }
    // Bodies lie back to back: none may share bytes with another, so together they never exceed the
    // container (a few records pointing at one body would otherwise make a small file unpack huge).
    std::vector<std::pair<int64_t, int64_t>> spans;
    spans.reserve(entries.size());
    for (const TarEntry& e : entries)
        if (e.m_nSize > 0) spans.emplace_back(e.m_nDataOffset, int64_t(e.m_nDataOffset) + e.m_nSize);
    // After sorting by start, an overlap shows as a start before the previous end: spans
    // [2084,2094) and [2090,2100) fail at 2090.
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second) {
            error = FormatC("kayıtların verileri üst üste biniyor (konum %lld)", static_cast<long long>(spans[i].first));
            entries.clear();
            return false;
        }
    return true;
}

bool CFileTar::ReadDirectory(const std::string& containerPath, std::vector<TarEntry>& entries,
                             std::string& error) {
    entries.clear();
    FilePtr f = OpenFile(containerPath, "rb");
    if (!f) {
        error = "dosya açılamadı";
        return false;
    }
    const int64_t length = FileLength(f.get());
    // Only the header and the records are read: the bodies are checked against the length alone.
    std::string head;
    // Reads the header, asks DirectoryBytes how far the records reach, and reads them only when
    // they fit the length. Otherwise the head stays at the header and ReadDirectoryFromStart names
    // the fault.
    if (length >= kHeaderSize) {
        head.resize(kHeaderSize);
        head.resize(ReadFully(f.get(), head.data(), head.size()));
        const size_t records = DirectoryBytes(head);
        if (head.size() == size_t(kHeaderSize) && int64_t(records) <= length) {
            head.resize(records);
            // A short read leaves the head shorter, which is then reported as an unreadable
            // record.
            head.resize(kHeaderSize + ReadFully(f.get(), head.data() + kHeaderSize, head.size() - kHeaderSize));
        }
    }
    return ReadDirectoryFromStart(head, length, entries, error);
}

bool CFileTar::ReadDirectoryFromBytes(std::string_view container, std::vector<TarEntry>& entries,
                                      std::string& error) {
    return ReadDirectoryFromStart(container, static_cast<int64_t>(container.size()), entries, error);
}

std::string_view CFileTar::EntryData(std::string_view container, const TarEntry& entry) {
    // Gives an empty view for a negative offset or size, or for a start past the end. substr
    // shortens a body that runs past the end.
    if (entry.m_nSize < 0 || entry.m_nDataOffset < 0 || size_t(entry.m_nDataOffset) > container.size()) return {};
    return container.substr(size_t(entry.m_nDataOffset), size_t(entry.m_nSize));
}

bool CFileTar::ReadEntry(std::FILE* container, TarEntry& entry, int index) {
    // The record's position follows from the index alone: index 1 is at 516, index 2 at 1300.
    if (index < 1 || index > kMaxEntries) return false;
    const int64_t at = kHeaderSize + int64_t(kEntrySize) * (index - 1);
    if (fseeko(container, at, SEEK_SET) != 0) return false;
    unsigned char record[kEntrySize];
    if (ReadFully(container, record, sizeof record) != sizeof record) return false;
    DeserializeEntry(record, entry);
    // The forced NULs keep Name and Type within their fields.
    entry.m_szName[sizeof entry.m_szName - 1] = 0;
    entry.m_szFolder[sizeof entry.m_szFolder - 1] = 0;
    entry.m_szType[sizeof entry.m_szType - 1] = 0;
    return true;
}

bool CFileTar::CopyEntryData(std::FILE* container, const TarEntry& entry, const std::string& outputPath) {
    if (entry.m_nSize < 0 || entry.m_nDataOffset < 0) return false;
    FilePtr out = OpenFile(outputPath, "wb");
    if (!out) return false;
    const bool ok = fseeko(container, entry.m_nDataOffset, SEEK_SET) == 0 &&
                    CopyBytes(container, out.get(), entry.m_nSize) && std::fflush(out.get()) == 0;
    // The output is closed even when the copy failed, then removed.
    const bool closed = CloseFile(out.release());
    if (!ok || !closed) {
        std::remove(outputPath.c_str());
        return false;
    }
    return true;
}

int CFileTar::ExtractFile(const std::string& containerPath, int index, const std::string& outputPath) {
    std::vector<TarEntry> entries;
    std::string error;
    // The entries are checked through ReadDirectory; the record is then read again on a fresh
    // handle and its body copied.
    if (!ReadDirectory(containerPath, entries, error)) return 1;
    if (index < 1 || index > static_cast<int>(entries.size())) return 1;
    FilePtr f = OpenFile(containerPath, "rb");
    if (!f) return 1;
    TarEntry entry;
    if (!ReadEntry(f.get(), entry, index)) return 1;
    return CopyEntryData(f.get(), entry, outputPath) ? 0 : 1;
}
