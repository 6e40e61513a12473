// Project files: saving every open job (its job file and its configuration) into one container inside a
// ZIP archive, and opening such a file again.
//
// Saving builds the container "vmracab" in the working folder and writes the archive to a temporary file
// beside the target, which replaces the target only when every step succeeded. Opening reads and checks
// the archive and the whole container before the open jobs are touched; only then are the jobs closed,
// the working folder emptied and the entries unpacked into it (each under its plain file name), and the
// job files imported again, each import applying its configuration.
#include "CFileTar.h"
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "UserPrompt.h"
#include "ZipArchive.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kProjectTitle = "Vemira Geoveran Project File";
const char* const kContainerName = "vmracab";
const char* const kOriginalType = "original file";
const char* const kConfigType = "config file";
// Largest container an open accepts (the format's offsets are signed 32-bit).
constexpr size_t kMaxContainerBytes = 0x7FFFFFFF;

// m_bLoadingProject is 1 exactly while an open runs, whatever happens during it.
class LoadingFlag {
public:
    explicit LoadingFlag(int& flag) : m_flag(flag) { m_flag = 1; }
    ~LoadingFlag() { m_flag = 0; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    int& m_flag;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new empty file beside target, created with the usual permissions; empty text when none can be made.
std::string CreateTemporaryBeside(const std::string& target) {
    const std::string stem = FolderOf(target) + "/." + BaseNameOf(target) + "." + std::to_string(::getpid()) + ".";
    for (int n = 0; n < 100; ++n) {
        const std::string candidate = stem + std::to_string(n) + ".tmp";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) break;
    }
    return {};
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) std::remove(path.c_str());
    return written && closed;
}

} // namespace

bool CVemiraGNSSDoc::SaveProject(const std::string& path) {
    if (m_jobs.empty()) return false;
    auto fail = [&](const std::string& reason) {
        Prompt().Error(FormatC("Proje dosyası kaydedilemedi: %s\n%s", path.c_str(), reason.c_str()));
        return false;
    };
    if (m_strTempFolder.empty()) return fail("Çalışma klasörü yok.");

    try {
        CFileTar tar;
        tar.SetTitle(kProjectTitle);
        tar.m_strDefaultFolder = m_strTempFolder;
        for (const CJobHeader* job : m_jobs) {
            // The container is written under its own name into the same folder: a job file of that name
            // would be overwritten while it is copied into it.
            if (job->m_strFileName == kContainerName || job->m_strXmlName == kContainerName)
                return fail(FormatC("\"%s\" adlı bir iş dosyası projeye yazılamaz.", kContainerName));
            struct stat st {};
            const std::string copy = m_strTempFolder + job->m_strFileName;
            if (::stat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return fail(FormatC("%s işinin çalışma kopyası bulunamadı.", job->m_strFileName.c_str()));
            if (tar.AddFile(job->m_strFileName, kOriginalType, 0) != 0)
                return fail(FormatC("%s dosyası projeye eklenemedi.", job->m_strFileName.c_str()));
            if (!WriteJobConfigXml(job, job->m_strXmlName))
                return fail(FormatC("%s yapılandırma dosyası yazılamadı.", job->m_strXmlName.c_str()));
            if (tar.AddFile(job->m_strXmlName, kConfigType, 1) != 0)
                return fail(FormatC("%s dosyası projeye eklenemedi.", job->m_strXmlName.c_str()));
        }
        if (tar.Write(kContainerName) != 0) return fail("Proje kabı (vmracab) yazılamadı.");

        const std::string temporary = CreateTemporaryBeside(path);
        if (temporary.empty()) return fail(FormatC("Klasöre yazılamıyor: %s", std::strerror(errno)));
        std::string error;
        if (!WriteSingleMemberZip(temporary, kContainerName, m_strTempFolder + kContainerName, error) ||
            !SyncFile(temporary)) {
            std::remove(temporary.c_str());
            return fail(error.empty() ? std::string("Arşiv yazılamadı.") : error);
        }
        // An existing project keeps its permissions.
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode))
            ::chmod(temporary.c_str(), target.st_mode & 07777);
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            const std::string reason = std::strerror(errno);
            std::remove(temporary.c_str());
            return fail(reason);
        }
        return true;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

bool CVemiraGNSSDoc::OpenProject(const std::string& path) {
    LoadingFlag loading(m_bLoadingProject);
    auto refuse = [&](const std::string& reason) {
        Prompt().Error(FormatC("%s bir Vemira proje dosyası olarak açılamadı:\n%s", path.c_str(), reason.c_str()));
        return false;
    };
    try {
        if (m_strTempFolder.empty()) return refuse("Çalışma klasörü yok.");

        // 1. The archive and the whole container are checked before anything is touched.
        std::string container;
        std::string error;
        if (!ReadSingleMemberZip(path, kContainerName, kMaxContainerBytes, container, error)) return refuse(error);
        if (container.size() < CFileTar::kTitleSize ||
            std::strncmp(container.data(), kProjectTitle, CFileTar::kTitleSize) != 0)
            return refuse("\"vmracab\" bir Vemira proje kabı değil.");
        std::string staged = m_strTempFolder + ".vmracab-XXXXXX";
        const int fd = ::mkstemp(staged.data());
        if (fd < 0) return refuse(FormatC("Çalışma klasörüne yazılamıyor: %s", std::strerror(errno)));
        ::close(fd);
        std::vector<TarEntry> entries;
        const bool written = WriteBytes(staged, container);
        const bool valid = written && CFileTar::ReadDirectory(staged, entries, error);
        std::remove(staged.c_str());
        if (!written) return refuse("Çalışma klasörüne yazılamıyor.");
        if (!valid) return refuse("vmracab: " + error);
        for (const TarEntry& e : entries)
            if (e.Name() == kContainerName) return refuse("vmracab: kap kendi adını taşıyan bir kayıt içeriyor.");

        // 2. The open jobs are closed (the user is asked); kept jobs end the open.
        if (!m_jobs.empty()) CloseAllJobs();
        if (!m_jobs.empty()) return false;

        // 3. Unpack into the emptied working folder, each entry under its own plain name.
        PrepareTempFolder();
        if (m_strTempFolder.empty()) return refuse("Çalışma klasörü oluşturulamadı.");
        const std::string containerPath = m_strTempFolder + kContainerName;
        if (!WriteBytes(containerPath, container)) return refuse("Çalışma klasörüne yazılamıyor.");
        container.clear();
        container.shrink_to_fit();
        std::vector<std::string> jobFiles;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string out = m_strTempFolder + entries[i].Name();
            if (CFileTar::ExtractFile(containerPath, static_cast<int>(i + 1), out) != 0)
                return refuse(FormatC("%s çalışma klasörüne çıkarılamadı.", entries[i].Name().c_str()));
            if (entries[i].m_nFlag == 0) jobFiles.push_back(out);
        }

        // 4. Every job again, in container order; each import applies its configuration.
        for (const std::string& file : jobFiles) OnOpenDocument(file);
        return true;
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}
