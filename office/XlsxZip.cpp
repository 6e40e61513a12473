/*
 * Moves .xlsx archives between disk and memory through minizip. Reading unpacks each member into
 * an XlsxZipMember after checking encryption, compression method, declared size, CRC and length.
 * Writing deflates caller-owned byte views into a new archive in the given order, and
 * FindZipMember scans the members by exact name. The reader shares one buffer across all members
 * and closes the archive through a unique_ptr on every return.
 */
#include "XlsxZip.h"
#include <ctime>
#include <memory>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace {

// Lets unique_ptr close the unzip handle on each early return.
struct UnzCloser {
    void operator()(void* f) const { if (f) unzClose(static_cast<unzFile>(f)); }
};

// The reader's buffer size; the writer passes pieces of 16 times this, which is 4 MiB.
constexpr size_t kChunk = 256 * 1024;

}  // namespace

bool ReadXlsxZip(const std::string& path, std::vector<XlsxZipMember>& members, std::string& error,
                 size_t maxMemberSize) {
    // Cleared first, so after a failure members holds just the members read before it.
    members.clear();
    std::unique_ptr<void, UnzCloser> holder(unzOpen64(path.c_str()));
    unzFile uf = static_cast<unzFile>(holder.get());
    if (!uf) {
        error = "dosya bir Excel çalışma kitabı (ZIP) değil ya da okunamıyor";
        return false;
    }
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (int status = unzGoToFirstFile(uf); status == UNZ_OK; status = unzGoToNextFile(uf)) {
        unz_file_info64 info{};
        // One byte less than the buffer is offered, and names that fill it are refused, so the
        // name ends in a zero and is never cut short.
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(uf, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= sizeof name - 1) {
            error = "ZIP arşivinin içindekiler okunamıyor";
            return false;
        }
        // Bit 0 of the general-purpose flag marks encryption.
        if (info.flag & 1) {
            error = std::string("\"") + name + "\" şifreli";
            return false;
        }
        if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
            error = std::string("\"") + name + "\" desteklenmeyen bir yöntemle sıkıştırılmış";
            return false;
        }
        // Uses the size the archive declares, before reserving that much memory below.
        if (info.uncompressed_size > maxMemberSize) {
            error = std::string("\"") + name + "\" çok büyük";
            return false;
        }
        if (unzOpenCurrentFile(uf) != UNZ_OK) {
            error = std::string("\"") + name + "\" açılamadı";
            return false;
        }
        XlsxZipMember member;
        member.name = name;
        member.bytes.reserve(static_cast<size_t>(info.uncompressed_size));
        bool ok = true;
        for (;;) {
            const int n = unzReadCurrentFile(uf, buffer.get(), static_cast<unsigned>(kChunk));
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            // Output past the declared size is refused rather than left to grow.
            if (member.bytes.size() + static_cast<size_t>(n) > info.uncompressed_size) {
                ok = false;
                break;
            }
            member.bytes.append(buffer.get(), static_cast<size_t>(n));
        }
        const int closed = unzCloseCurrentFile(uf);
        // The CRC result comes only with closing after the full read; a member cut short fails the
        // length test instead.
        if (!ok || closed == UNZ_CRCERROR || member.bytes.size() != info.uncompressed_size) {
            error = std::string("\"") + name + "\" bozuk";
            return false;
        }
        members.push_back(std::move(member));
    }
    if (members.empty()) {
        error = "ZIP arşivi boş";
        return false;
    }
    return true;
}

bool WriteXlsxZip(const std::string& path, const std::vector<XlsxZipEntry>& entries, std::string& error) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        error = "dosya oluşturulamadı";
        return false;
    }
    zip_fileinfo info{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If localtime_r fails, the zeroed date stays. minizip takes the full year, hence the 1900.
    if (localtime_r(&now, &local)) {
        info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    bool ok = true;
    for (const XlsxZipEntry& e : entries) {
        const std::string name(e.name);
        // Large parts (a sheet of many rows) are deflated at the fastest level: they are mostly digits
        // and still shrink to a fraction, and writing stays quick.
        const int level = e.bytes.size() > (size_t(1) << 20) ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
        // ZIP64 headers are asked for only from 4 GiB, the 32-bit size limit.
        if (zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level,
                                  e.bytes.size() >= 0xFFFFFFFFu ? 1 : 0) != ZIP_OK) {
            ok = false;
            error = "\"" + name + "\" yazılamadı";
            break;
        }
        size_t done = 0;
        while (ok && done < e.bytes.size()) {
            // Each piece must fit the unsigned length that minizip takes.
            const size_t n = std::min(kChunk * 16, e.bytes.size() - done);
            if (zipWriteInFileInZip(zf, e.bytes.data() + done, static_cast<unsigned>(n)) != ZIP_OK) {
                ok = false;
                error = "\"" + name + "\" yazılamadı";
            }
            done += n;
        }
        // The entry is closed even after a failed write, and an earlier message is kept.
        if (zipCloseFileInZip(zf) != ZIP_OK && ok) {
            ok = false;
            error = "\"" + name + "\" yazılamadı";
        }
        if (!ok) break;
    }
    // zipClose runs after a failure as well, which releases the handle.
    if (zipClose(zf, nullptr) != ZIP_OK && ok) {
        ok = false;
        error = "dosya kapatılamadı (disk dolu olabilir)";
    }
    return ok;
}

const XlsxZipMember* FindZipMember(const std::vector<XlsxZipMember>& members, std::string_view name) {
    for (const XlsxZipMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}
