#include "ZipArchive.h"
#include "FileIo.h"
#include "NumberText.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <ioapi.h>
#include <unistd.h>
#include <unordered_set>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace {

constexpr size_t kChunk = 64 * 1024;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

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

// minizip's file functions on a plain descriptor: every read and write is retried after a signal, which
// its own stdio functions are not.
//
// A file opened for reading is read through a window of kReadWindow bytes held in memory. minizip asks for
// the central directory a byte or two at a time and seeks between the fields (every four bytes of an extra
// field cost it four reads and a seek), so each of those calls is served from the window; the file itself is
// read with pread a window at a time. The window follows the position minizip keeps, so a seek anywhere,
// backwards included, reads the right bytes; the descriptor's own position is not used.
constexpr size_t kReadWindow = 64 * 1024;

struct ArchiveFile {
    int fd = -1;
    bool failed = false;
    // Reading only (null when writing): the window, the part of the file it holds and minizip's position.
    std::unique_ptr<char[]> window;
    unsigned long long windowStart = 0;
    size_t windowLength = 0;
    unsigned long long position = 0;
    unsigned long long length = 0;  // the file's length when it was opened
};

// What a ZipArchive learns of its file while minizip opens it (the functions' opaque pointer).
struct ArchiveOpened {
    unsigned long long length = 0;
};

voidpf ArchiveOpen(voidpf opaque, const void* path, int mode) {
    int flags;
    const bool reading = (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ;
    if (reading)
        flags = O_RDONLY;
    else if (mode & ZLIB_FILEFUNC_MODE_EXISTING)
        flags = O_RDWR;
    else
        flags = O_WRONLY | O_CREAT | O_TRUNC;
    const int fd = path ? OpenRetrying(static_cast<const char*>(path), flags) : -1;
    if (fd < 0) return nullptr;
    auto* f = new ArchiveFile;
    f->fd = fd;
    if (reading) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            delete f;
            return nullptr;
        }
        f->window.reset(new char[kReadWindow]);
        f->length = static_cast<unsigned long long>(st.st_size);
        if (opaque) static_cast<ArchiveOpened*>(opaque)->length = f->length;
    }
    return f;
}

uLong ArchiveRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<ArchiveFile*>(stream);
    if (!f->window) {
        const size_t n = ReadFully(f->fd, buf, size);
        if (n < size && errno != 0) f->failed = true;
        return static_cast<uLong>(n);
    }
    char* out = static_cast<char*>(buf);
    size_t done = 0;
    while (done < size) {
        if (f->position >= f->windowStart && f->position - f->windowStart < f->windowLength) {
            const size_t at = static_cast<size_t>(f->position - f->windowStart);
            const size_t n = std::min<size_t>(size - done, f->windowLength - at);
            std::memcpy(out + done, f->window.get() + at, n);
            done += n;
            f->position += n;
            continue;
        }
        if (f->position >= f->length) break;  // the end of the file
        // The window starts where the read does, unless the read lies just before the window: minizip
        // looks for the end records from the end of the file backwards, a kilobyte at a time, and a window
        // that ends with such a read holds the reads before it too.
        unsigned long long start = f->position;
        if (f->windowLength > 0 && f->position < f->windowStart && f->windowStart - f->position < kReadWindow) {
            const unsigned long long end = std::max<unsigned long long>(f->position + (size - done), f->windowStart);
            start = end > kReadWindow ? end - kReadWindow : 0;
        }
        f->windowStart = start;
        f->windowLength = 0;
        const ssize_t n = ReadSomeAt(f->fd, f->window.get(), kReadWindow, static_cast<off_t>(start));
        if (n < 0) f->failed = true;
        if (n <= 0) break;
        f->windowLength = static_cast<size_t>(n);
    }
    return static_cast<uLong>(done);
}

uLong ArchiveWrite(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* f = static_cast<ArchiveFile*>(stream);
    if (!f->window && WriteFully(f->fd, buf, size)) return size;
    f->failed = true;
    return 0;
}

ZPOS64_T ArchiveTell(voidpf, voidpf stream) {
    auto* f = static_cast<ArchiveFile*>(stream);
    if (f->window) return static_cast<ZPOS64_T>(f->position);
    const off_t at = ::lseek(f->fd, 0, SEEK_CUR);
    return at < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(at);
}

long ArchiveSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* f = static_cast<ArchiveFile*>(stream);
    const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END : SEEK_SET;
    if (!f->window) return ::lseek(f->fd, static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
    // As lseek: the offset is signed from the current position or the end, and no position is negative
    // or past what off_t holds. A position past the end is allowed; reading there gives nothing.
    const long long from = whence == SEEK_CUR ? static_cast<long long>(f->position)
                           : whence == SEEK_END ? static_cast<long long>(f->length)
                                                : 0;
    const long long by = static_cast<long long>(offset);
    if (whence == SEEK_SET ? offset > static_cast<ZPOS64_T>(LLONG_MAX)
                           : (by > 0 && from > LLONG_MAX - by) || from + by < 0)
        return -1;
    f->position = whence == SEEK_SET ? static_cast<unsigned long long>(offset)
                                     : static_cast<unsigned long long>(from + by);
    return 0;
}

int ArchiveClose(voidpf, voidpf stream) {
    auto* f = static_cast<ArchiveFile*>(stream);
    const int rc = ::close(f->fd);
    const bool ok = (rc == 0 || errno == EINTR) && !f->failed;
    delete f;
    return ok ? 0 : -1;
}

int ArchiveError(voidpf, voidpf stream) { return static_cast<ArchiveFile*>(stream)->failed ? 1 : 0; }

zlib_filefunc64_def ArchiveFunctions(ArchiveOpened* opened = nullptr) {
    zlib_filefunc64_def f{};
    f.opaque = opened;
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

void ZipArchive::Close() {
    if (m_file) unzClose(static_cast<unzFile>(m_file));
    m_file = nullptr;
    m_members.clear();
    m_positions.clear();
    m_inflated = 0;
}

bool ZipArchive::Open(const std::string& path, std::string& error, size_t maxMembers) {
    Close();
    m_declared = 0;
    ArchiveOpened opened;
    zlib_filefunc64_def functions = ArchiveFunctions(&opened);
    unzFile uf = unzOpen2_64(path.c_str(), &functions);
    if (!uf) {
        error = "dosya bir ZIP arşivi değil ya da okunamıyor";
        return false;
    }
    m_file = uf;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(uf, &global) != UNZ_OK) {
        Close();
        error = "ZIP arşivi okunamıyor";
        return false;
    }
    // The count the end record declares is checked before a member is listed: an archive of too many
    // members costs no more than its last bytes, and one whose central directory could not hold that many
    // entries (each takes at least kCentralEntryBytes) is refused as damaged without listing it either.
    m_declared = global.number_entry;
    const size_t most = std::min(maxMembers, kMaxMembers);
    if (global.number_entry > most) {
        Close();
        error = FormatC("arşivde çok fazla öğe var (%llu; en çok %zu)",
                        static_cast<unsigned long long>(global.number_entry), most);
        return false;
    }
    if (global.number_entry > opened.length / kCentralEntryBytes) {
        Close();
        error = "ZIP arşivinin içindekiler okunamıyor";
        return false;
    }
    std::unordered_set<std::string> names;
    // A name has at most 65535 bytes: one buffer takes any, so each member's entry is read once.
    std::string name(0x10000, '\0');
    bool listed = global.number_entry == 0;
    for (int status = global.number_entry ? unzGoToFirstFile(uf) : UNZ_END_OF_LIST_OF_FILE; status == UNZ_OK;
         status = unzGoToNextFile(uf)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            break;
        const std::string_view memberName(name.data(), std::min<size_t>(info.size_filename, name.size()));
        unz64_file_pos pos{};
        if (unzGetFilePos64(uf, &pos) != UNZ_OK) break;
        if (m_members.size() >= most) {
            Close();
            error = FormatC("arşivde çok fazla öğe var (en çok %zu)", most);
            return false;
        }
        if (!names.emplace(memberName).second) {
            Close();
            error = "arşivde aynı adı taşıyan iki öğe var: " + Quoted(memberName);
            return false;
        }
        ZipMember m;
        m.name = memberName;
        m.size = info.uncompressed_size;
        m.packedSize = info.compressed_size;
        m.crc = info.crc;
        m.method = static_cast<int>(info.compression_method);
        m.encrypted = (info.flag & 1) != 0;
        m_members.push_back(std::move(m));
        m_positions.emplace_back(pos.pos_in_zip_directory, pos.num_of_file);
        listed = m_members.size() == global.number_entry;
    }
    if (!listed) {
        Close();
        error = "ZIP arşivinin içindekiler okunamıyor";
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
    unzFile uf = static_cast<unzFile>(m_file);
    const auto& at = m_positions[static_cast<size_t>(member - m_members.data())];
    unz64_file_pos pos{at.first, at.second};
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
        m_inflated += static_cast<unsigned long long>(n);
        if (total > member->size) {
            ok = false;
            error = Quoted(name) + " bildirilen boyutundan uzun";
            break;
        }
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
    const int closed = unzCloseCurrentFile(uf);
    if (ok && closed == UNZ_CRCERROR) {
        ok = false;
        error = Quoted(name) + " bozuk (CRC tutmuyor)";
    }
    if (ok && total != member->size) {
        ok = false;
        error = Quoted(name) + " eksik";
    }
    return ok;
}

bool ZipArchive::Read(std::string_view name, std::string& bytes, std::string& error) {
    bytes.clear();
    if (const ZipMember* m = Find(name); m && m->size <= m_limit - std::min(m_limit, m_inflated))
        bytes.reserve(static_cast<size_t>(std::min<unsigned long long>(m->size, 1ull << 30)));
    const bool ok = Stream(name, [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    }, error, true);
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
    zipFile zf = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zf) {
        error = path + " oluşturulamadı";
        return false;
    }
    const zip_fileinfo info = NowInfo();
    bool ok = true;
    for (const ZipEntry& e : entries) {
        const bool raw = e.packedFrom != nullptr;
        const int method = raw ? e.packedFrom->method : Z_DEFLATED;
        const bool large = raw ? e.packedFrom->size >= 0xFFFFFFFFull || e.packedFrom->packedSize >= 0xFFFFFFFFull
                               : e.large || e.bytes.size() >= 0xFFFFFFFFull;
        if (zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, e.level,
                                    raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0,
                                    large ? 1 : 0) != ZIP_OK) {
            ok = false;
            error = Quoted(e.name) + " arşive eklenemedi";
            break;
        }
        const ZipSink write = [&](std::string_view piece) {
            while (ok && !piece.empty()) {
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
            if (!e.produce(write, reason) && ok) {
                ok = false;
                error = reason.empty() ? Quoted(e.name) + " arşive yazılamadı" : reason;
            }
        } else {
            write(e.bytes);
        }
        const int closed = raw ? zipCloseFileInZipRaw64(zf, e.packedFrom->size, e.packedFrom->crc) : zipCloseFileInZip(zf);
        if (closed != ZIP_OK && ok) {
            ok = false;
            error = Quoted(e.name) + " arşive yazılamadı";
        }
        if (!ok) break;
    }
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
    if (!zip.Open(zipPath, error, 1)) return zip.DeclaredMembers() > 1 ? notOne(zip.DeclaredMembers()) : false;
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
    return OpenSingleMemberZip(zip, zipPath, memberName, maxSize, error) && zip.Read(memberName, bytes, error);
}

bool ExtractSingleMemberZip(const std::string& zipPath, const std::string& memberName, unsigned long long maxSize,
                            const std::string& outPath, std::string& error) {
    ZipArchive zip;
    if (!OpenSingleMemberZip(zip, zipPath, memberName, maxSize, error)) return false;
    const ZipMember& member = zip.Members()[0];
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
    bool ok = zip.Stream(memberName, [&](std::string_view piece) {
        written = WriteFully(out, piece.data(), piece.size());
        return written;
    }, error);
    if (!written) error = Quoted(memberName) + " yazılamadı";
    if (!CloseFile(out) && ok) {
        ok = false;
        error = outPath + " yazılamadı";
    }
    if (!ok) std::remove(outPath.c_str());
    return ok;
}
