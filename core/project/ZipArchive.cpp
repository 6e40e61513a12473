#include "ZipArchive.h"
#include "NumberText.h"
#include <cstdio>
#include <ctime>
#include <memory>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace {

constexpr size_t kChunk = 64 * 1024;

struct UnzCloser {
    void operator()(void* f) const { if (f) unzClose(static_cast<unzFile>(f)); }
};

} // namespace

bool WriteSingleMemberZip(const std::string& zipPath, const std::string& memberName, const std::string& sourcePath,
                          std::string& error) {
    std::FILE* in = std::fopen(sourcePath.c_str(), "rb");
    if (!in) {
        error = sourcePath + " okunamadı";
        return false;
    }
    zipFile zf = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        std::fclose(in);
        error = zipPath + " oluşturulamadı";
        return false;
    }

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

    bool ok = zipOpenNewFileInZip(zf, memberName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION) == ZIP_OK;
    if (!ok) error = "arşive \"" + memberName + "\" eklenemedi";
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    while (ok) {
        const size_t n = std::fread(buffer.get(), 1, kChunk, in);
        if (n > 0 && zipWriteInFileInZip(zf, buffer.get(), static_cast<unsigned>(n)) != ZIP_OK) {
            ok = false;
            error = "arşive yazılamadı";
        }
        if (n < kChunk) {
            if (std::ferror(in)) {
                ok = false;
                error = sourcePath + " okunamadı";
            }
            break;
        }
    }
    std::fclose(in);
    if (zipCloseFileInZip(zf) != ZIP_OK && ok) {
        ok = false;
        error = "arşive yazılamadı";
    }
    if (zipClose(zf, nullptr) != ZIP_OK && ok) {
        ok = false;
        error = "arşiv kapatılamadı";
    }
    return ok;
}

namespace {

// Opens the archive's only member, named memberName, for reading after every check that needs no
// inflating; its declared size goes to size. Null with a message otherwise.
unzFile OpenOnlyMember(std::unique_ptr<void, UnzCloser>& holder, const std::string& zipPath,
                       const std::string& memberName, unsigned long long maxSize, unsigned long long& size,
                       std::string& error) {
    holder.reset(unzOpen64(zipPath.c_str()));
    unzFile uf = static_cast<unzFile>(holder.get());
    if (!uf) {
        error = "dosya bir ZIP arşivi değil ya da okunamıyor";
        return nullptr;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(uf, &global) != UNZ_OK) {
        error = "ZIP arşivi okunamıyor";
        return nullptr;
    }
    if (global.number_entry != 1) {
        error = FormatC("arşivde %llu öğe var; bir proje dosyasında yalnız \"%s\" bulunur",
                        static_cast<unsigned long long>(global.number_entry), memberName.c_str());
        return nullptr;
    }
    if (unzGoToFirstFile(uf) != UNZ_OK) {
        error = "ZIP arşivi okunamıyor";
        return nullptr;
    }
    unz_file_info64 info{};
    char name[512] = {};
    if (unzGetCurrentFileInfo64(uf, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
        error = "ZIP arşivi okunamıyor";
        return nullptr;
    }
    if (info.size_filename >= sizeof name - 1 || memberName != name) {
        error = FormatC("arşivdeki öğe \"%s\" değil: \"%s\"", memberName.c_str(), name);
        return nullptr;
    }
    if (info.uncompressed_size > maxSize) {
        error = FormatC("\"%s\" çok büyük (%llu bayt; en çok %llu)", memberName.c_str(),
                        static_cast<unsigned long long>(info.uncompressed_size), maxSize);
        return nullptr;
    }
    if (info.flag & 1) {
        error = "\"" + memberName + "\" şifreli";
        return nullptr;
    }
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
        error = FormatC("\"%s\" desteklenmeyen bir yöntemle sıkıştırılmış (%lu)", memberName.c_str(),
                        static_cast<unsigned long>(info.compression_method));
        return nullptr;
    }
    if (unzOpenCurrentFile(uf) != UNZ_OK) {
        error = "\"" + memberName + "\" açılamadı";
        return nullptr;
    }
    size = info.uncompressed_size;
    return uf;
}

// Reads the open member in pieces and hands each to sink; false with a message when the member is
// damaged, longer or shorter than declared, or the sink fails.
template <class Sink>
bool InflateMember(unzFile uf, const std::string& memberName, unsigned long long size, Sink sink, std::string& error) {
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    unsigned long long total = 0;
    bool ok = true;
    for (;;) {
        const int n = unzReadCurrentFile(uf, buffer.get(), static_cast<unsigned>(kChunk));
        if (n < 0) {
            ok = false;
            error = "\"" + memberName + "\" açılamadı (bozuk sıkıştırma)";
            break;
        }
        if (n == 0) break;
        total += static_cast<unsigned long long>(n);
        if (total > size) {
            ok = false;
            error = "\"" + memberName + "\" bildirilen boyutundan uzun";
            break;
        }
        if (!sink(buffer.get(), static_cast<size_t>(n))) {
            ok = false;
            error = "\"" + memberName + "\" yazılamadı";
            break;
        }
    }
    const int closed = unzCloseCurrentFile(uf);
    if (ok && closed == UNZ_CRCERROR) {
        ok = false;
        error = "\"" + memberName + "\" bozuk (CRC tutmuyor)";
    }
    if (ok && total != size) {
        ok = false;
        error = "\"" + memberName + "\" eksik";
    }
    return ok;
}

} // namespace

bool ReadSingleMemberZip(const std::string& zipPath, const std::string& memberName, size_t maxSize,
                         std::string& bytes, std::string& error) {
    bytes.clear();
    std::unique_ptr<void, UnzCloser> holder;
    unsigned long long size = 0;
    unzFile uf = OpenOnlyMember(holder, zipPath, memberName, maxSize, size, error);
    if (!uf) return false;
    bytes.reserve(static_cast<size_t>(size));
    const bool ok = InflateMember(uf, memberName, size, [&](const char* p, size_t n) {
        bytes.append(p, n);
        return true;
    }, error);
    if (!ok) bytes.clear();
    return ok;
}

bool ExtractSingleMemberZip(const std::string& zipPath, const std::string& memberName, unsigned long long maxSize,
                            const std::string& outPath, std::string& error) {
    std::unique_ptr<void, UnzCloser> holder;
    unsigned long long size = 0;
    unzFile uf = OpenOnlyMember(holder, zipPath, memberName, maxSize, size, error);
    if (!uf) return false;
    std::FILE* out = std::fopen(outPath.c_str(), "wb");
    if (!out) {
        error = outPath + " oluşturulamadı";
        return false;
    }
    bool ok = InflateMember(uf, memberName, size, [&](const char* p, size_t n) {
        return std::fwrite(p, 1, n, out) == n;
    }, error);
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = outPath + " yazılamadı";
    }
    if (!ok) std::remove(outPath.c_str());
    return ok;
}
