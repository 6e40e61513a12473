/*
 * Reads ZIP archives through minizip over a ZipFileView and writes them through minizip over a
 * plain file descriptor. Open checks the end record's declared count first, then walks the central
 * directory once, recording each member in m_members and where its entry and local header lie in
 * the parallel m_places. OpenMember checks a member's local header and shows minizip its ZIP64
 * values before opening it. Stream, Read and ReadPacked all go through OpenMember and share one
 * inflate counter against one limit. WriteZip takes members as bytes, producers or raw compressed
 * copies, and the single-member functions build on it and on Open.
 */
#include "ZipArchive.h"
#include "FileIo.h"
#include "NumberText.h"
#include "ZipEndRecord.h"
#include "ZipFileView.h"
#include "ZipHeader.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <ioapi.h>
#include <unistd.h>
#include <unordered_set>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace {

// 64 KiB: each read from a member and each read from a source file moves at most this much.
constexpr size_t kChunk = 64 * 1024;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Stamps written members with the local time; if localtime_r fails every date field stays zero.
// The year is stored whole (tm_year 124 becomes 2024) and the month stays zero-based, as std::tm
// gives it.
zip_fileinfo NowInfo() {
    zip_fileinfo info{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) {
        info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    return info;
}

// minizip's file functions for writing an archive to a plain descriptor: every write is retried after a
// signal, which its own stdio functions are not. (Archives are read through ZipFileView.)
struct ArchiveFile {
    int fd = -1;
    // Set by any failed read or write, so that ArchiveClose and ArchiveError report it even when
    // minizip ignored the short count.
    bool failed = false;
};

voidpf ArchiveOpen(voidpf, const void* path, int mode) {
    // An existing archive is opened for reading and writing; otherwise the file is created, or
    // emptied if it exists.
    const int flags = (mode & ZLIB_FILEFUNC_MODE_EXISTING) ? O_RDWR : O_WRONLY | O_CREAT | O_TRUNC;
    const int fd = path ? OpenRetrying(static_cast<const char*>(path), flags) : -1;
    if (fd < 0) return nullptr;
    auto* f = new ArchiveFile;
    f->fd = fd;
    return f;
}

uLong ArchiveRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<ArchiveFile*>(stream);
    const size_t n = ReadFully(f->fd, buf, size);
    // A short read counts as a failure only when errno is set; a short read without it is taken as
    // the end of the file.
    if (n < size && errno != 0) f->failed = true;
    return static_cast<uLong>(n);
}

uLong ArchiveWrite(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* f = static_cast<ArchiveFile*>(stream);
    if (WriteFully(f->fd, buf, size)) return size;
    f->failed = true;
    return 0;
}

ZPOS64_T ArchiveTell(voidpf, voidpf stream) {
    const off_t at = ::lseek(static_cast<ArchiveFile*>(stream)->fd, 0, SEEK_CUR);
    // On failure this returns the largest ZPOS64_T value.
    return at < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(at);
}

long ArchiveSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END : SEEK_SET;
    return ::lseek(static_cast<ArchiveFile*>(stream)->fd, static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
}

int ArchiveClose(voidpf, voidpf stream) {
    auto* f = static_cast<ArchiveFile*>(stream);
    const int rc = ::close(f->fd);
    // A close interrupted by a signal counts as done, but an earlier failed write still makes the
    // close fail.
    const bool ok = (rc == 0 || errno == EINTR) && !f->failed;
    delete f;
    return ok ? 0 : -1;
}

int ArchiveError(voidpf, voidpf stream) { return static_cast<ArchiveFile*>(stream)->failed ? 1 : 0; }

zlib_filefunc64_def ArchiveFunctions() {
    zlib_filefunc64_def f{};
    f.zopen64_file = ArchiveOpen;
    f.zread_file = ArchiveRead;
    f.zwrite_file = ArchiveWrite;
    f.ztell64_file = ArchiveTell;
    f.zseek64_file = ArchiveSeek;
    f.zclose_file = ArchiveClose;
    f.zerror_file = ArchiveError;
    return f;
}

} // namespace

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive() { Close(); }

// m_limit and m_declared are kept, so an inflate limit set before survives closing and reopening.
void ZipArchive::Close() {
    if (m_file) unzClose(static_cast<unzFile>(m_file));
    m_file = nullptr;
    m_view.reset();
    m_members.clear();
    m_places.clear();
    m_inflated = 0;
}

bool ZipArchive::Open(const std::string& path, std::string& error, size_t maxMembers) {
    Close();
    // Reset before anything can fail, so DeclaredMembers reads 0 when the end record was never
    // found.
    m_declared = 0;
    const std::string unreadable = "ZIP arşivinin içindekiler okunamıyor";
    auto view = std::make_unique<ZipFileView>();
    ZipEndRecord end;
    if (!view->Open(path)) {
        error = "dosya bir ZIP arşivi değil ya da okunamıyor";
        return false;
    }
    if (!end.Locate(*view, error)) return false;
    // The count the end record declares is checked before a member is listed: an archive of too many
    // members costs no more than its last bytes, and one whose central directory could not hold that many
    // entries (each takes at least kCentralEntryBytes) is refused as damaged without listing it either.
    m_declared = end.Members();
    // The caller's bound can only lower kMaxMembers, never raise it.
    const size_t most = std::min(maxMembers, kMaxMembers);
    if (m_declared > most) {
        error = FormatC("arşivde çok fazla öğe var (%llu; en çok %zu)", m_declared, most);
        return false;
    }
    // Example: a directory of 460 bytes holds at most 460 / 46 = 10 entries, so a declared count
    // of 11 is refused.
    if (m_declared > end.DirectorySize() / kCentralEntryBytes) {
        error = unreadable;
        return false;
    }
    // minizip is shown the file up to the end record, so that it finds the record behind a comment of any
    // length, and the ZIP64 end record where it lies; what it reads of the end records is what Locate checked
    // (the count and the directory's start are compared below).
    view->Show(end.At() + ZipEndRecord::kSize);
    end.ShowZip64(*view);
    zlib_filefunc64_def functions = view->Functions();
    unzFile uf = unzOpen2_64(path.c_str(), &functions);
    if (!uf) {
        error = "dosya bir ZIP arşivi değil ya da okunamıyor";
        return false;
    }
    m_file = uf;
    m_view = std::move(view);
    // Offsets the archive states are relative to its start; m_shift is added wherever they are
    // turned into file offsets.
    m_shift = end.Shift();
    m_directoryAt = end.DirectoryAt();
    unz_global_info64 global{};
    // minizip must count the same number of members as Locate did, or the two readings of the end
    // record disagree.
    if (unzGetGlobalInfo64(uf, &global) != UNZ_OK || global.number_entry != m_declared) {
        Close();
        error = unreadable;
        return false;
    }
    std::unordered_set<std::string> names;
    // A name has at most 65535 bytes: one buffer takes any, so each member's entry is read once.
    std::string name(0x10000, '\0');
    bool listed = m_declared == 0;
    // An empty archive skips the loop; listed is already true for it.
    for (int status = m_declared ? unzGoToFirstFile(uf) : UNZ_END_OF_LIST_OF_FILE; status == UNZ_OK;
         status = unzGoToNextFile(uf)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            break;
        // The name's length is capped at the buffer, so a stated length larger than the buffer
        // cannot read past it.
        const std::string_view memberName(name.data(), std::min<size_t>(info.size_filename, name.size()));
        unz64_file_pos pos{};
        // The first entry must lie at the directory start the end record states; if not, or if
        // minizip cannot say where the entry is, the loop stops and the archive is refused as
        // unreadable.
        if (unzGetFilePos64(uf, &pos) != UNZ_OK || (m_members.empty() && pos.pos_in_zip_directory != m_directoryAt))
            break;
        // Guards the listing itself as well as the declared count: more entries than allowed are
        // refused as soon as one too many comes.
        if (m_members.size() >= most) {
            Close();
            error = FormatC("arşivde çok fazla öğe var (en çok %zu)", most);
            return false;
        }
        // Names are unique from here on, so Find's first match is the only one.
        if (!names.emplace(memberName).second) {
            Close();
            error = "arşivde aynı adı taşıyan iki öğe var: " + Quoted(memberName);
            return false;
        }
        // The entry's ZIP64 values, which minizip does not read.
        ZipHeader header;
        std::string reason;
        if (!header.ReadCentral(*m_view, pos.pos_in_zip_directory + m_shift, reason)) {
            error = unreadable + " (" + Quoted(memberName) + ": " + reason + ")";
            Close();
            return false;
        }
        ZipMember m;
        m.name = memberName;
        m.size = header.Size();
        m.packedSize = header.PackedSize();
        m.crc = info.crc;
        m.method = static_cast<int>(info.compression_method);
        m.encrypted = (info.flag & 1) != 0;
        m_members.push_back(std::move(m));
        // m_places stays parallel to m_members: the same index describes the same member.
        m_places.push_back({pos.pos_in_zip_directory, pos.num_of_file, header.LocalAt(), header.Fits()});
        // Only a loop that ends with exactly the declared count of members leaves listed true; one
        // that breaks early leaves it false.
        listed = m_members.size() == m_declared;
    }
    if (!listed) {
        Close();
        error = unreadable;
        return false;
    }
    return true;
}

const ZipMember* ZipArchive::Find(std::string_view name) const {
    for (const ZipMember& m : m_members)
        if (m.name == name) return &m;
    return nullptr;
}

std::string ZipArchive::TooLarge(const ZipMember& member) const {
    // When nothing has been inflated yet, or all that was inflated is this one member, the message
    // gives the member's own size; otherwise it names the shared limit.
    if (m_inflated == 0 || m_inflated == member.size)
        return FormatC("\"%s\" çok büyük (%llu bayt; en çok %llu)", member.name.c_str(), member.size, m_limit);
    return FormatC("\"%s\" çok büyük (arşivden açılanlar birlikte en çok %llu bayt olabilir)", member.name.c_str(),
                   m_limit);
}

bool ZipArchive::OpenMember(const ZipMember*& member, std::string_view name, bool raw, bool whole,
                            std::string& error) {
    member = Find(name);
    if (!m_file || !member) {
        error = Quoted(name) + " arşivde yok";
        return false;
    }
    // The remaining budget is computed without going below zero: with a limit of 100 and 120
    // already inflated it is 0, so any member of nonzero size is refused. Raw reads and readers
    // that pass bytes on skip this check.
    if (!raw && whole && member->size > m_limit - std::min(m_limit, m_inflated)) {
        error = TooLarge(*member);
        return false;
    }
    if (member->encrypted) {
        error = Quoted(name) + " şifreli";
        return false;
    }
    if (member->method != 0 && member->method != Z_DEFLATED) {
        error = FormatC("\"%s\" desteklenmeyen bir yöntemle sıkıştırılmış (%d)", member->name.c_str(), member->method);
        return false;
    }
    // The member's index in m_members selects its Place.
    const Place& place = m_places[static_cast<size_t>(member - m_members.data())];
    // The local header, with the member's bytes after it, lies before the central directory and states the
    // sizes the entry does (minizip compares neither the ZIP64 sizes nor where the bytes end).
    std::string reason;
    // A local offset past the directory's is mapped to ~0ull instead of being shifted, so adding
    // m_shift cannot wrap it round to a small offset.
    const unsigned long long local = place.local <= m_directoryAt ? place.local + m_shift : ~0ull;
    if (!ZipHeader::CheckLocal(*m_view, local, m_directoryAt + m_shift, member->size, member->packedSize, reason)) {
        error = Quoted(name) + " bozuk (" + reason + ")";
        return false;
    }
    if (!place.fits) {
        error = Quoted(name) + " okunamıyor (4 GiB'yi aşan öğeler desteklenmiyor)";
        return false;
    }
    // minizip reads the entry again to open the member: it is shown the entry's ZIP64 values there.
    m_view->ClearPatches();
    ZipHeader::Patch(*m_view, place.directory + m_shift, member->size, member->packedSize, place.local);
    unzFile uf = static_cast<unzFile>(m_file);
    // The stored entry position and number let minizip jump straight to the entry without walking
    // the directory again.
    unz64_file_pos pos{place.directory, place.number};
    int method = 0, level = 0;
    if (unzGoToFilePos64(uf, &pos) != UNZ_OK ||
        (raw ? unzOpenCurrentFile2(uf, &method, &level, 1) : unzOpenCurrentFile(uf)) != UNZ_OK) {
        error = Quoted(name) + " açılamadı";
        return false;
    }
    return true;
}

bool ZipArchive::Stream(std::string_view name, const ZipSink& sink, std::string& error, bool kept) {
    const ZipMember* member = nullptr;
    if (!OpenMember(member, name, false, kept, error)) return false;
    unzFile uf = static_cast<unzFile>(m_file);
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    unsigned long long total = 0;
    bool ok = true;
    for (;;) {
        const int n = unzReadCurrentFile(uf, buffer.get(), static_cast<unsigned>(kChunk));
        if (n < 0) {
            ok = false;
            error = Quoted(name) + " açılamadı (bozuk sıkıştırma)";
            break;
        }
        if (n == 0) break;
        total += static_cast<unsigned long long>(n);
        // The shared counter grows before the checks, so bytes inflated by a read that then fails
        // still count against the limit.
        m_inflated += static_cast<unsigned long long>(n);
        if (total > member->size) {
            ok = false;
            error = Quoted(name) + " bildirilen boyutundan uzun";
            break;
        }
        // Example: with a limit of 100 and 90 inflated, a piece of 20 brings the total to 110, and
        // reading stops before the sink gets it.
        if (m_inflated > m_limit) {
            ok = false;
            error = TooLarge(*member);
            break;
        }
        if (!sink(std::string_view(buffer.get(), static_cast<size_t>(n)))) {
            ok = false;
            break;
        }
    }
    // The member is always closed, even after an error. minizip checks the CRC only when the whole
    // member was read, so a CRC error is reported only after an otherwise good read.
    const int closed = unzCloseCurrentFile(uf);
    if (ok && closed == UNZ_CRCERROR) {
        ok = false;
        error = Quoted(name) + " bozuk (CRC tutmuyor)";
    }
    // Catches a member that ends before its declared size.
    if (ok && total != member->size) {
        ok = false;
        error = Quoted(name) + " eksik";
    }
    return ok;
}

bool ZipArchive::Read(std::string_view name, std::string& bytes, std::string& error) {
    bytes.clear();
    // Memory is reserved only when the member fits the remaining budget, and never more than 1
    // GiB, because the declared size comes from the archive.
    if (const ZipMember* m = Find(name); m && m->size <= m_limit - std::min(m_limit, m_inflated))
        bytes.reserve(static_cast<size_t>(std::min<unsigned long long>(m->size, 1ull << 30)));
    const bool ok = Stream(name, [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    }, error, true);
    // Swapping with an empty string frees the buffer too, not just its contents.
    if (!ok) std::string().swap(bytes);
    return ok;
}

bool ZipArchive::ReadPacked(std::string_view name, std::string& packed, std::string& error) {
    packed.clear();
    const ZipMember* member = nullptr;
    if (!OpenMember(member, name, true, false, error)) return false;
    unzFile uf = static_cast<unzFile>(m_file);
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    bool ok = true;
    for (;;) {
        const int n = unzReadCurrentFile(uf, buffer.get(), static_cast<unsigned>(kChunk));
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (packed.size() + static_cast<size_t>(n) > member->packedSize) {
            ok = false;
            break;
        }
        packed.append(buffer.get(), static_cast<size_t>(n));
    }
    unzCloseCurrentFile(uf);
    if (!ok || packed.size() != member->packedSize) {
        std::string().swap(packed);
        error = Quoted(name) + " okunamadı";
        return false;
    }
    return true;
}

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string& error) {
    zlib_filefunc64_def functions = ArchiveFunctions();
    // Through ArchiveFunctions, creating the archive empties any file already at path.
    zipFile zf = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zf) {
        error = path + " oluşturulamadı";
        return false;
    }
    // One timestamp is taken for all members of the archive.
    const zip_fileinfo info = NowInfo();
    bool ok = true;
    for (const ZipEntry& e : entries) {
        const bool raw = e.packedFrom != nullptr;
        const int method = raw ? e.packedFrom->method : Z_DEFLATED;
        // Any size of 0xFFFFFFFF or more needs ZIP64, because that value is reserved in the 32-bit
        // fields.
        const bool large = raw ? e.packedFrom->size >= 0xFFFFFFFFull || e.packedFrom->packedSize >= 0xFFFFFFFFull
                               : e.large || e.bytes.size() >= 0xFFFFFFFFull;
        // -MAX_WBITS asks for raw deflate with no zlib header, as ZIP stores it. With raw set, the
        // bytes written are taken as already compressed with the copied member's method.
        if (zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, e.level,
                                    raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0,
                                    large ? 1 : 0) != ZIP_OK) {
            ok = false;
            error = Quoted(e.name) + " arşive eklenemedi";
            break;
        }
        const ZipSink write = [&](std::string_view piece) {
            while (ok && !piece.empty()) {
                // Pieces of at most 1 MiB (16 × 64 KiB) keep each length within minizip's unsigned
                // count.
                const size_t n = std::min<size_t>(kChunk * 16, piece.size());
                if (zipWriteInFileInZip(zf, piece.data(), static_cast<unsigned>(n)) != ZIP_OK) {
                    ok = false;
                    error = Quoted(e.name) + " arşive yazılamadı";
                }
                piece.remove_prefix(n);
            }
            return ok;
        };
        if (raw) {
            write(e.packed);
        } else if (e.produce) {
            std::string reason;
            // A producer's failure is reported only if the sink has not already set error; an
            // empty reason gets a general message.
            if (!e.produce(write, reason) && ok) {
                ok = false;
                error = reason.empty() ? Quoted(e.name) + " arşive yazılamadı" : reason;
            }
        } else {
            write(e.bytes);
        }
        // For a raw copy minizip cannot compute the inflated size or CRC, so the copied member's
        // own values are passed.
        const int closed = raw ? zipCloseFileInZipRaw64(zf, e.packedFrom->size, e.packedFrom->crc) : zipCloseFileInZip(zf);
        if (closed != ZIP_OK && ok) {
            ok = false;
            error = Quoted(e.name) + " arşive yazılamadı";
        }
        if (!ok) break;
    }
    // zipClose runs even after a failure, to close the file; it writes the central directory, so a
    // full disk often shows up only here.
    if (zipClose(zf, nullptr) != ZIP_OK && ok) {
        ok = false;
        error = "arşiv kapatılamadı (disk dolu olabilir)";
    }
    return ok;
}

bool WriteSingleMemberZip(const std::string& zipPath, const std::string& memberName, const std::string& sourcePath,
                          std::string& error) {
    std::FILE* in = FopenRetrying(sourcePath.c_str(), "rb");
    if (!in) {
        error = sourcePath + " okunamadı";
        return false;
    }
    ZipEntry entry;
    entry.name = memberName;
    entry.produce = [&](const ZipSink& write, std::string& reason) {
        std::unique_ptr<char[]> buffer(new char[kChunk]);
        for (;;) {
            // A read shorter than a full chunk marks the end of the file or an error, and
            // std::ferror tells the two apart.
            const size_t n = ReadFully(in, buffer.get(), kChunk);
            if (n > 0 && !write(std::string_view(buffer.get(), n))) return false;
            if (n < kChunk) break;
        }
        if (std::ferror(in)) {
            reason = sourcePath + " okunamadı";
            return false;
        }
        return true;
    };
    const bool ok = WriteZip(zipPath, {entry}, error);
    // The file is closed only after WriteZip, since the producer uses in until then.
    std::fclose(in);
    return ok;
}

bool OpenSingleMemberZip(ZipArchive& zip, const std::string& zipPath, const std::string& memberName,
                         unsigned long long maxSize, std::string& error) {
    // More members than one are refused from the count the end record declares, before any is listed.
    const auto notOne = [&](unsigned long long count) {
        error = FormatC("arşivde %llu öğe var; bir proje dosyasında yalnız \"%s\" bulunur", count, memberName.c_str());
        return false;
    };
    // With maxMembers 1, Open refuses any archive that declares more members; its error is then
    // replaced by the count message.
    if (!zip.Open(zipPath, error, 1)) return zip.DeclaredMembers() > 1 ? notOne(zip.DeclaredMembers()) : false;
    // Catches an empty archive, which Open accepts; the message then gives the count 0.
    if (zip.Members().size() != 1) return notOne(zip.Members().size());
    if (zip.Members()[0].name != memberName) {
        error = FormatC("arşivdeki öğe \"%s\" değil: \"%s\"", memberName.c_str(), zip.Members()[0].name.c_str());
        return false;
    }
    zip.SetInflateLimit(maxSize);
    return true;
}

bool ReadSingleMemberZip(const std::string& zipPath, const std::string& memberName, size_t maxSize,
                         std::string& bytes, std::string& error) {
    bytes.clear();
    ZipArchive zip;
    // maxSize becomes the archive's inflate limit, and Read checks the declared size against it
    // before inflating.
    return OpenSingleMemberZip(zip, zipPath, memberName, maxSize, error) && zip.Read(memberName, bytes, error);
}

bool ExtractSingleMemberZip(const std::string& zipPath, const std::string& memberName, unsigned long long maxSize,
                            const std::string& outPath, std::string& error) {
    ZipArchive zip;
    if (!OpenSingleMemberZip(zip, zipPath, memberName, maxSize, error)) return false;
    const ZipMember& member = zip.Members()[0];
    // Checked before outPath is created, so a member that is too large leaves no file behind.
    if (member.size > maxSize) {
        error = FormatC("\"%s\" çok büyük (%llu bayt; en çok %llu)", memberName.c_str(), member.size, maxSize);
        return false;
    }
    std::FILE* out = FopenRetrying(outPath.c_str(), "wb");
    if (!out) {
        error = outPath + " oluşturulamadı";
        return false;
    }
    bool written = true;
    // Stream runs without kept, so the limit is checked as bytes arrive rather than up front.
    bool ok = zip.Stream(memberName, [&](std::string_view piece) {
        written = WriteFully(out, piece.data(), piece.size());
        return written;
    }, error);
    // A failing sink makes Stream return false without setting error, so the reason is set here.
    if (!written) error = Quoted(memberName) + " yazılamadı";
    if (!CloseFile(out) && ok) {
        ok = false;
        error = outPath + " yazılamadı";
    }
    // A partial output file is removed on any failure, including one from closing it.
    if (!ok) std::remove(outPath.c_str());
    return ok;
}
