// Project files: saving every open job (its job file and its configuration) into one container inside a
// ZIP archive, and opening such a file again.
//
// Saving builds the container "vmracab" in the working folder and writes the archive to a temporary file
// beside the target, which replaces the target only when every step succeeded. A job file whose name the
// container cannot hold (code page 1254, 255 bytes, not the container's own name) is saved under a name it
// can hold, and the user is told. Before the archive is written, every configuration written is checked
// the way the open checks it (its size against its job's points, its XML, its numbers) and the container
// against the open's limit: a project the open would refuse is not saved, and the user is told why.
//
// Opening checks the archive's member first from its start: its declared size against a limit before a
// byte is inflated, then the container's directory (records must not overlap) and title. The jobs are
// matched with their configurations by name (the name this program gives a configuration or the one older
// writers gave it, "xml" for a job file without a dot); a configuration far larger than its job file can
// need is refused here, and so is an open the disk has no room for. The member is then inflated into
// memory, and while it is, the container and every entry (under its plain name) are written into a fresh
// folder beside the working folder and every configuration is checked from the bytes written under its
// name, each as soon as its bytes are there: against the size its job's points allow, then parsed (a few
// at a time) for its numbers. The inflated container is let go before any job is imported. Then the
// whole project is judged: every job file must pass the import's identity check, every job must have a
// configuration and every configuration a job, the jobs together may hold no more points than the
// document (their lines that start a point are counted), and every configuration must be readable (no
// element crowded with attributes), not too large and hold no damaged number; one message names the project and the first few entries at fault (a
// name given twice is named once). A write the disk has no room for gives one message naming the disk.
// Only when all of that succeeded are the open jobs closed (the user is asked); the fresh folder then
// replaces the working folder, and every job file is imported again, each import applying its
// configuration and taking its zone from it when the zone check asks. A refused project changes nothing.
#include "CFileTar.h"
#include "ConfigSizeBound.h"
#include "ProjectSaveCheck.h"
#include "CVemiraGNSSDoc.h"
#include "DatumProblemChooser.h"
#include "FileIo.h"
#include "JobConfigValues.h"
#include "NumberText.h"
#include "ParallelTasks.h"
#include "RecordLimits.h"
#include "Rw5LineReader.h"
#include "TextCodec.h"
#include "UserPrompt.h"
#include "ZipArchive.h"
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

const char* const kProjectTitle = "Vemira Geoveran Project File";
const char* const kContainerName = "vmracab";
const char* const kOriginalType = "original file";
const char* const kConfigType = "config file";
// Largest container an open accepts. Real projects are far smaller (a job of 100,000 rovers is about
// 21 MB, its configuration about 12 MB).
constexpr unsigned long long kMaxContainerBytes = 256ull << 20;
// Configurations whose files add up to this are held read (their values, about the size of their
// files) from their check to their job's import.
constexpr unsigned long long kKeptConfigBytes = 32ull << 20;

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

// How many bytes of a member have been inflated: tasks that need them wait here. Only a reach that some
// waiting task needs wakes the waiting tasks, so that the inflating is not slowed by them.
class InflateProgress {
public:
    // The first `bytes` are there.
    void Reached(size_t bytes) {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reached = bytes;
            if (bytes >= m_wanted) {
                wake = true;
                m_wanted = kNone;
            }
        }
        if (wake) m_changed.notify_all();
    }
    // No more bytes come, whether or not all came.
    void End() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_changed.notify_all();
    }
    // Waits until the first `bytes` are there or no more come; how many are there.
    size_t Wait(size_t bytes) {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_reached < bytes && !m_ended) {
            m_wanted = std::min(m_wanted, bytes);
            m_changed.wait(lock);
        }
        return m_reached;
    }
    bool WaitFor(size_t bytes) { return Wait(bytes) >= bytes; }

private:
    static constexpr size_t kNone = ~size_t(0);
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_reached = 0;
    size_t m_wanted = kNone;  // the fewest bytes a waiting task needs
    bool m_ended = false;
};

// Inflates the one member of the archive into buffer (length bytes, the member's declared size), telling
// progress as the bytes come and ending it in any case. The reason when it fails, else empty.
std::string InflateInto(const std::string& zipPath, const std::string& member, unsigned long long limit,
                        char* buffer, size_t length, InflateProgress& progress) {
    struct Ended {
        InflateProgress& progress;
        ~Ended() { progress.End(); }
    } ended{progress};
    ZipArchive zip;
    std::string error;
    if (!OpenSingleMemberZip(zip, zipPath, member, limit, error)) return error;
    if (zip.Members()[0].size != length) return "\"" + member + "\" okunurken değişti";
    size_t got = 0;
    const bool ok = zip.Stream(member, [&](std::string_view piece) {
        if (piece.size() > length - got) return false;
        std::memcpy(buffer + got, piece.data(), piece.size());
        got += piece.size();
        progress.Reached(got);
        return true;
    }, error, true);
    if (ok) return {};
    return error.empty() ? "\"" + member + "\" okunurken değişti" : error;
}

// Writes bytes to an open file. 0 when written, else the errno of the failed write.
int WriteBytes(int fd, std::string_view bytes) {
    if (WriteFully(fd, bytes.data(), bytes.size())) return 0;
    return errno ? errno : EIO;
}

// Closes a file written to path, removing it when writing failed. 0, or the errno of the first failure.
int CloseWritten(int fd, const std::string& path, int error) {
    if (::close(fd) != 0 && error == 0) error = errno ? errno : EIO;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

// Writes bytes to the file at path, created or emptied. 0 when written, else the errno of the step that
// failed; a partly written file is removed.
int WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno ? errno : EIO;
    return CloseWritten(fd, path, WriteBytes(fd, bytes));
}

// Writes the length bytes of buffer to the file at path as progress says they come. 0 when all were
// written, the errno of a failed step, or 0 with nothing left at path when not all came.
int WriteAsInflated(const std::string& path, const char* buffer, size_t length, InflateProgress& progress) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno ? errno : EIO;
    int error = 0;
    size_t written = 0;
    while (error == 0 && written < length) {
        // A few large writes rather than one per inflated piece.
        constexpr size_t kStep = 1 << 20;
        const size_t there = progress.Wait(written + std::min(kStep, length - written));
        if (there <= written) break;  // the rest never came: the open is refused for that
        error = WriteBytes(fd, std::string_view(buffer + written, there - written));
        written = there;
    }
    if (error == 0 && written < length) {
        ::close(fd);
        ::unlink(path.c_str());
        return 0;
    }
    return CloseWritten(fd, path, error);
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}


// The name older writers give a job's configuration: the job file's name up to and including its last
// ".", then "xml" (so "xml" alone for a name without a dot). This program writes ConfigNameOf's name; a
// project may hold either.
std::string OlderConfigNameOf(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? std::string("xml") : file.substr(0, dot + 1) + "xml";
}

// The first few of names (each once, in the order given) and how many there are: "a.rw5, b.rw5 (2 kayıt)",
// "a.rw5, b.rw5, c.rw5, d.rw5, e.rw5 ve 1019 kayıt daha (1024 kayıt)".
std::string NameList(const std::vector<std::string>& names) {
    constexpr size_t kShown = 5;
    std::vector<std::string> distinct;
    std::unordered_map<std::string, bool> seen;
    for (const std::string& n : names)
        if (seen.emplace(n, true).second) distinct.push_back(n);
    std::string list;
    for (size_t i = 0; i < distinct.size() && i < kShown; ++i) list += (i ? ", " : "") + distinct[i];
    if (distinct.size() > kShown) list += FormatC(" ve %zu kayıt daha", distinct.size() - kShown);
    return list + FormatC(" (%zu kayıt)", distinct.size());
}

std::string ConfigTooLarge(const std::string& job, const std::string& config, unsigned long long size,
                           unsigned long long allowed) {
    return FormatC("%s işinin yapılandırması (%s) %llu bayt; bu işin noktalarına göre en çok %llu bayt olabilir.",
                   job.c_str(), config.c_str(), size, allowed);
}

bool DiskIsFull(int error) { return error == ENOSPC || error == EDQUOT; }

// The folder the disk holding path is mounted on (the highest folder above path on the same device).
std::string MountPointOf(const std::string& path) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(path, ec);
    struct stat st {};
    if (ec || ::stat(at.c_str(), &st) != 0) return path;
    const dev_t device = st.st_dev;
    while (at.has_parent_path() && at.parent_path() != at) {
        struct stat up {};
        if (::stat(at.parent_path().c_str(), &up) != 0 || up.st_dev != device) break;
        at = at.parent_path();
    }
    return at.string();
}

// The one message of an open that does not fit on the disk, whichever write found it out.
std::string DiskFullText(const std::string& folder, unsigned long long needed) {
    if (needed == 0) return FormatC("Diskte yer yok: projenin dosyaları %s diskine çıkarılamadı.", MountPointOf(folder).c_str());
    return FormatC("Diskte yer yok: projenin dosyaları çıkarılamadı (%s diskinde yaklaşık %llu MB boş yer "
                   "gerekiyor).",
                   MountPointOf(folder).c_str(), (needed + (1ull << 20) - 1) >> 20);
}

// Configurations are parsed side by side only while their texts add up to this (a parsed document takes
// several times its text); a larger one is parsed alone.
class ParseBudget {
public:
    explicit ParseBudget(unsigned long long bytes) : m_budget(bytes) {}
    void Take(unsigned long long bytes) {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_used > 0 && m_used + bytes > m_budget) m_freed.wait(lock);
        m_used += bytes;
    }
    void Give(unsigned long long bytes) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_used -= bytes;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    unsigned long long m_budget;
    unsigned long long m_used = 0;
};
constexpr unsigned long long kParseBudgetBytes = 64ull << 20;

// Removes a folder made for an open unless the open has taken it over.
class FreshFolder {
public:
    explicit FreshFolder(std::string path) : m_path(std::move(path)) {}
    ~FreshFolder() {
        if (m_path.empty()) return;
        std::error_code ec;
        if (CVemiraGNSSDoc::DeleteFolderContents(m_path)) std::filesystem::remove(m_path, ec);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    const std::string& Path() const { return m_path; }
    void Release() { m_path.clear(); }

private:
    std::string m_path;
};

// Answers the zone check of a job from its project with the zone the project stores for it.
class StoredZoneChooser : public IDatumProblemChooser {
public:
    StoredZoneChooser(int zoneId, IDatumProblemChooser* fallback) : m_zoneId(zoneId), m_fallback(fallback) {}
    int ChooseDatumZone(const DatumProblemRequest& request) override {
        if (FindDatumZoneById(m_zoneId)) return m_zoneId;
        return m_fallback ? m_fallback->ChooseDatumZone(request) : 0;
    }

private:
    int m_zoneId;
    IDatumProblemChooser* m_fallback;
};

// The messages of the jobs imported from a project speak of each job inside the project file: the path
// of its unpacked copy in the working folder means nothing to the user.
class ProjectMemberPrompt : public IUserPrompt {
public:
    ProjectMemberPrompt(IUserPrompt& user, std::string folder, const std::string& project)
        : m_user(user), m_folder(std::move(folder)), m_inProject(project + " içindeki ") {}
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption) override {
        std::string named = text;
        for (size_t at = named.find(m_folder); !m_folder.empty() && at != std::string::npos;
             at = named.find(m_folder, at + m_inProject.size()))
            named.replace(at, m_folder.size(), m_inProject);
        return m_user.Show(named, icon, buttons, caption);
    }

private:
    IUserPrompt& m_user;
    std::string m_folder;
    std::string m_inProject;
};

// A name the container and the working folder can hold: a plain file name, code page 1254, at most 255
// bytes in the container and on disk, and not the container's own name.
bool HoldableName(const std::string& name) {
    const std::string bytes = EncodeCp1254(name);
    return CFileTar::IsPlainFileName(name) && DecodeCp1254(bytes) == name && bytes.size() <= 255 &&
           name.size() <= 255 && name != kContainerName;
}

// A holdable name close to name: characters code page 1254 cannot hold become "_", the stem is shortened
// to fit, and "_2", "_3", ... are added until taken() says no.
template <class Taken>
std::string HoldableNameFor(const std::string& name, Taken taken) {
    std::string plain;
    for (size_t i = 0; i < name.size();) {
        char32_t cp = 0;
        size_t n = NextUtf8CodePoint(name, i, cp);
        if (n == 0) n = 1;
        const std::string one = name.substr(i, n);
        const bool control = n == 1 && (static_cast<unsigned char>(one[0]) < 0x20 || one[0] == '/' || one[0] == '\\');
        plain += (control || DecodeCp1254(EncodeCp1254(one)) != one) ? std::string("_") : one;
        i += n;
    }
    const size_t dot = plain.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? plain : plain.substr(0, dot);
    std::string ext = dot == std::string::npos || dot == 0 ? std::string() : plain.substr(dot);
    if (ext.size() > 16) ext.clear();
    auto fit = [](std::string s, size_t max) {
        while (s.size() > max) {
            s.pop_back();
            while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
            if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
        }
        return s;
    };
    if (stem.empty() || stem == "." || stem == "..") stem = "is";
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? std::string() : "_" + std::to_string(n);
        const std::string candidate = fit(stem, 200 - suffix.size()) + suffix + ext;
        if (HoldableName(candidate) && !taken(candidate)) return candidate;
    }
}

} // namespace

bool CVemiraGNSSDoc::SaveProject(const std::string& path) {
    if (m_jobs.empty()) return false;
    auto fail = [&](const std::string& reason) {
        Prompt().Error(FormatC("Proje dosyası kaydedilemedi: %s\n%s", path.c_str(), reason.c_str()));
        return false;
    };
    if (m_strTempFolder.empty()) return fail("Çalışma klasörü yok.");
    struct stat existing {};
    const char* const kTargetKept = ::stat(path.c_str(), &existing) == 0 ? "\nVar olan proje dosyası değiştirilmedi." : "";

    try {
        // Names the project cannot hold as they are: the user hears of them before the save.
        std::vector<std::string> unheld;
        for (const CJobHeader* job : m_jobs)
            for (const CGPSBaseNokta* b : job->m_bases) {
                auto check = [&](const CGPSNokta& p) {
                    if (p.m_strName == p.m_strOrigName) return;
                    std::string written = EncodeCp1254(p.m_strName);
                    if (written.find('\0') != std::string::npos || written.find('\r') != std::string::npos ||
                        DecodeCp1254(written) != p.m_strName)
                        unheld.push_back(p.m_strName);
                };
                check(*b);
                for (const CGPSNokta* r : b->m_rovers) check(*r);
            }
        if (!unheld.empty()) {
            std::string list;
            for (size_t i = 0; i < unheld.size() && i < 5; ++i) list += "\n\"" + unheld[i] + "\"";
            if (unheld.size() > 5) list += FormatC("\n(ve %zu ad daha)", unheld.size() - 5);
            Prompt().Warning("Şu nokta adları proje dosyasında olduğu gibi saklanamaz; Türkçe kod sayfasının "
                             "tutamadığı karakterler \"?\" olarak kaydedilecek:" + list);
        }

        // Job files whose names the container cannot hold are saved under names it can hold.
        std::vector<std::string> renamed;
        for (CJobHeader* job : m_jobs) {
            if (HoldableName(job->m_strFileName) && HoldableName(job->m_strXmlName)) continue;
            auto taken = [&](const std::string& name) {
                const std::string xml = ConfigNameOf(name);
                if (!HoldableName(xml)) return true;
                for (const CJobHeader* other : m_jobs)
                    if (other != job && (other->m_strFileName == name || other->m_strXmlName == name ||
                                         other->m_strFileName == xml || other->m_strXmlName == xml))
                        return true;
                std::error_code ec;
                return std::filesystem::exists(m_strTempFolder + name, ec) ||
                       std::filesystem::exists(m_strTempFolder + xml, ec);
            };
            const std::string name = HoldableNameFor(job->m_strFileName, taken);
            std::error_code ec;
            std::filesystem::rename(m_strTempFolder + job->m_strFileName, m_strTempFolder + name, ec);
            if (ec)
                return fail(FormatC("%s işinin çalışma kopyası %s olarak adlandırılamadı: %s", job->m_strFileName.c_str(),
                                    name.c_str(), ec.message().c_str()));
            renamed.push_back(FormatC("%s → %s", job->m_strFileName.c_str(), name.c_str()));
            job->m_strFileName = name;
            job->m_strXmlName = ConfigNameOf(name);
            JobTexts texts;
            texts.AssignTexts(*job);
            for (CGPSBaseNokta* b : job->m_bases) {
                b->m_job.AssignTexts(texts);
                for (CGPSNokta* r : b->m_rovers) r->m_job.AssignTexts(texts);
            }
        }
        if (!renamed.empty()) {
            std::string list;
            for (const std::string& r : renamed) list += "\n" + r;
            Prompt().Information("Proje dosyası bu iş dosyası adlarını tutamadığı için işler şu adlarla "
                                 "kaydediliyor:" + list);
        }

        CFileTar tar;
        tar.SetTitle(kProjectTitle);
        tar.m_strDefaultFolder = m_strTempFolder;
        tar.m_strRecordedFolder = "temp/";
        for (const CJobHeader* job : m_jobs) {
            struct stat st {};
            const std::string copy = m_strTempFolder + job->m_strFileName;
            if (::stat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return fail(FormatC("%s işinin çalışma kopyası bulunamadı.", job->m_strFileName.c_str()));
            if (tar.AddFile(job->m_strFileName, kOriginalType, 0) != 0)
                return fail(FormatC("%s dosyası projeye eklenemedi.", job->m_strFileName.c_str()));
            if (!WriteJobConfigXml(job, job->m_strXmlName))
                return fail(FormatC("%s yapılandırma dosyası yazılamadı.", job->m_strXmlName.c_str()));
            // What the open would refuse is not written: the project file stays as it was.
            if (const std::string why = SavedConfigRefusal(*job, m_strTempFolder); !why.empty())
                return fail(why + kTargetKept);
            if (tar.AddFile(job->m_strXmlName, kConfigType, 1) != 0)
                return fail(FormatC("%s dosyası projeye eklenemedi.", job->m_strXmlName.c_str()));
        }
        if (tar.Write(kContainerName) != 0) return fail("Proje kabı (vmracab) yazılamadı.");
        struct stat written {};
        if (::stat((m_strTempFolder + kContainerName).c_str(), &written) == 0 &&
            static_cast<unsigned long long>(written.st_size) > kMaxContainerBytes)
            return fail(FormatC("Projenin işleri birlikte %llu MB tutuyor; bir proje en çok %llu MB olabilir, böyle "
                                "kaydedilen proje açılamaz. İşleri birkaç projeye bölerek kaydedin.",
                                (static_cast<unsigned long long>(written.st_size) + (1ull << 20) - 1) >> 20,
                                kMaxContainerBytes >> 20) +
                        kTargetKept);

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

// One open of a project file (CVemiraGNSSDoc::OpenProject), step by step: each step either goes on or
// refuses the project with one message. Every step before CloseOpenJobs leaves the document as it was.
class ProjectOpen {
public:
    ProjectOpen(CVemiraGNSSDoc& doc, const std::string& path) : m_doc(doc), m_path(path) {}
    bool Run();

private:
    // A job of the project: its file and configuration, by name and by the entry whose bytes stay under
    // that name; configAs is the name its import reads the configuration under.
    struct ProjectJob {
        std::string file, config, configAs;
        size_t fileEntry = 0, configEntry = 0;
    };

    bool MakeFreshFolder();
    bool ReadDirectory();
    void MatchJobsWithConfigs();
    bool CheckDeclaredConfigSizes();
    bool CheckDiskRoom();
    bool UnpackAndCheck();
    void CheckJobFiles();
    bool JudgeProject();
    bool CheckPointCount();
    bool TakeOverWorkingFolder();
    void ImportJobs();

    bool Refuse(const std::string& reason) const {
        m_doc.Prompt().Error(
            FormatC("%s bir Vemira proje dosyası olarak açılamadı:\n%s", m_path.c_str(), reason.c_str()));
        return false;
    }
    // Faults found in the project's own files: the open jobs stay open, which the user is told.
    bool RefuseKept(const std::string& reason) const { return Refuse(reason + "\nAçık işler olduğu gibi bırakıldı."); }
    size_t EndOf(size_t e) const { return size_t(m_entries[e].m_nDataOffset) + size_t(m_entries[e].m_nSize); }

    CVemiraGNSSDoc& m_doc;
    const std::string& m_path;
    std::unique_ptr<FreshFolder> m_fresh;
    std::string m_folder;  // the fresh folder, ending in "/"
    unsigned long long m_length = 0;  // of the container
    std::string m_head;               // the container's start, as far as its directory
    std::vector<TarEntry> m_entries;
    std::vector<std::string> m_names;  // per entry
    std::unordered_map<std::string, size_t> m_lastOf;  // name -> its last entry
    std::vector<ProjectJob> m_jobs;
    std::vector<std::string> m_withoutConfig, m_withoutJob, m_notJobFiles;
    std::vector<std::string> m_tooLarge;  // per job: why its configuration is refused unread for its size
    std::vector<unsigned long long> m_points;  // per job: the lines of its file that start a point
    std::vector<size_t> m_aliases;        // jobs whose configuration is written under a second name too
    // per job: what the identity check found in its unpacked file, which its import takes over
    std::vector<CVemiraGNSSDoc::JobFileIdentity> m_identities;
    unsigned long long m_needed = 0;      // bytes the fresh folder takes
};

bool ProjectOpen::Run() {
    LoadingFlag loading(m_doc.m_bLoadingProject);
    try {
        if (m_doc.m_strTempFolder.empty() || m_doc.m_strInstanceFolder.empty()) return Refuse("Çalışma klasörü yok.");
        struct CheckedConfigs {
            std::unordered_map<std::string, JobConfigValues::FileCheck>& slot;
            ~CheckedConfigs() { slot.clear(); }
        } checked{m_doc.m_checkedConfigs};
        checked.slot.clear();
        if (!MakeFreshFolder() || !ReadDirectory()) return false;
        MatchJobsWithConfigs();
        if (!CheckDeclaredConfigSizes() || !CheckDiskRoom() || !UnpackAndCheck()) return false;
        CheckJobFiles();
        if (!JudgeProject()) return false;
        // The open jobs are closed (the user is asked); kept jobs end the open.
        if (!m_doc.m_jobs.empty()) m_doc.CloseAllJobs();
        if (!m_doc.m_jobs.empty()) return false;
        if (!TakeOverWorkingFolder()) return false;
        ImportJobs();
        return true;
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
}

// Everything is unpacked into a fresh folder beside the working folder.
bool ProjectOpen::MakeFreshFolder() {
    std::string freshPath = m_doc.m_strInstanceFolder + "/open-XXXXXX";
    if (!::mkdtemp(freshPath.data())) {
        if (DiskIsFull(errno)) return Refuse(DiskFullText(m_doc.m_strInstanceFolder, 0));
        return Refuse(FormatC("Çalışma klasörüne yazılamıyor: %s", std::strerror(errno)));
    }
    m_fresh = std::make_unique<FreshFolder>(freshPath);
    m_folder = m_fresh->Path() + "/";
    return true;
}

// The container's directory and title are checked from the start of the member, its declared size checked
// against the limit before a byte is inflated.
bool ProjectOpen::ReadDirectory() {
    std::string error;
    {
        ZipArchive zip;
        if (!OpenSingleMemberZip(zip, m_path, kContainerName, kMaxContainerBytes, error)) return Refuse(error);
        m_length = zip.Members()[0].size;
        const bool whole = zip.Stream(kContainerName, [&](std::string_view piece) {
            m_head.append(piece);
            return m_head.size() < CFileTar::DirectoryBytes(m_head);
        }, error, true);
        if (!whole && !error.empty()) return Refuse(error);
    }
    std::string fault;
    if (!CFileTar::ReadDirectoryFromStart(m_head, static_cast<int64_t>(m_length), m_entries, error))
        fault = "vmracab: " + error;
    else if (std::strncmp(m_head.data(), kProjectTitle, CFileTar::kTitleSize) != 0)
        fault = "\"vmracab\" bir Vemira proje kabı değil.";
    m_names.assign(m_entries.size(), std::string());
    for (size_t i = 0; i < m_entries.size() && fault.empty(); ++i) {
        m_names[i] = m_entries[i].Name();
        if (m_names[i] == kContainerName) fault = "vmracab: kap kendi adını taşıyan bir kayıt içeriyor.";
    }
    if (fault.empty()) return true;
    // A member that does not inflate whole is reported as such first.
    ZipArchive zip;
    error.clear();
    if (OpenSingleMemberZip(zip, m_path, kContainerName, kMaxContainerBytes, error) &&
        zip.Stream(kContainerName, [](std::string_view) { return true; }, error, true))
        error.clear();
    return Refuse(error.empty() ? fault : error);
}

// The jobs (entries of flag 0, each name once, in container order) and their configurations (entries of
// another flag), matched by name: a job's configuration bears the name this program gives it or the one
// older writers give it. The bytes under a name are its last entry's.
void ProjectOpen::MatchJobsWithConfigs() {
    for (size_t i = 0; i < m_entries.size(); ++i) m_lastOf[m_names[i]] = i;
    std::unordered_map<std::string, bool> isJob, isConfig, claimed;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].m_nFlag != 0) {
            isConfig[m_names[i]] = true;
        } else if (isJob.emplace(m_names[i], true).second) {
            ProjectJob job;
            job.file = m_names[i];
            job.fileEntry = m_lastOf.at(m_names[i]);
            job.configAs = CVemiraGNSSDoc::ConfigNameOf(m_names[i]);
            m_jobs.push_back(job);
        }
    }
    for (ProjectJob& job : m_jobs) {
        for (const std::string& name : {job.configAs, OlderConfigNameOf(job.file)})
            if (isConfig.count(name)) {
                job.config = name;
                job.configEntry = m_lastOf.at(name);
                claimed[name] = true;
                break;
            }
        if (job.config.empty()) m_withoutConfig.push_back(job.file);
    }
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].m_nFlag != 0 && !claimed.count(m_names[i])) m_withoutJob.push_back(m_names[i]);
}

// A configuration far larger than any its job can need is refused before a byte is inflated: every point
// takes a few bytes of the job file.
bool ProjectOpen::CheckDeclaredConfigSizes() {
    for (const ProjectJob& job : m_jobs) {
        if (job.config.empty()) continue;
        const auto size = static_cast<unsigned long long>(m_entries[job.configEntry].m_nSize);
        const unsigned long long most =
            ConfigBytesFor(static_cast<unsigned long long>(m_entries[job.fileEntry].m_nSize) / kShortestPoint);
        if (size > most) return RefuseKept(ConfigTooLarge(job.file, job.config, size, most));
    }
    return true;
}

// What the fresh folder takes: the container, the bytes under every name and the aliases (configurations
// read under another name than their import reads are written under that name too), with a block per
// file. An open that does not fit is refused before anything is written.
bool ProjectOpen::CheckDiskRoom() {
    for (size_t j = 0; j < m_jobs.size(); ++j)
        if (!m_jobs[j].config.empty() && m_jobs[j].config != m_jobs[j].configAs && !m_lastOf.count(m_jobs[j].configAs))
            m_aliases.push_back(j);
    m_needed = m_length;
    constexpr unsigned long long kBlock = 4096;
    for (const auto& [name, e] : m_lastOf) m_needed += static_cast<unsigned long long>(m_entries[e].m_nSize) + kBlock;
    for (const size_t j : m_aliases)
        m_needed += static_cast<unsigned long long>(m_entries[m_jobs[j].configEntry].m_nSize) + kBlock;
    m_needed += kBlock;
    struct statvfs vfs {};
    if (::statvfs(m_fresh->Path().c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < m_needed)
        return Refuse(DiskFullText(m_fresh->Path(), m_needed));
    return true;
}

// Side by side with the inflating of the member into memory: the container itself is written to the fresh
// folder as its bytes come, every entry as soon as its bytes are there (one task per name, in container
// order, so that the last entry of a name is what stays), and every configuration is checked from the
// bytes that end up under its name, against the size its job's points allow first. What this reading
// found (the zone each stores, that its numbers are sound) serves the imports; the values read are kept
// for them while their configurations add up to no more than kKeptConfigBytes (the rest are read again by
// their imports). The inflated container is let go at the end, before any job file is looked at again.
bool ProjectOpen::UnpackAndCheck() {
    std::vector<std::vector<size_t>> writes;  // entries of one name, in container order
    {
        std::unordered_map<std::string, size_t> taskOf;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const auto [at, added] = taskOf.try_emplace(m_names[i], writes.size());
            if (added) writes.emplace_back();
            writes[at->second].push_back(i);
        }
    }
    std::vector<char> keep(m_jobs.size(), 0);
    unsigned long long kept = 0;
    // Checks and writes in the order their bytes come (a check at the end of its configuration and job
    // file, a write at the end of the first entry of its name).
    std::vector<std::pair<size_t, size_t>> queue;  // bytes needed, job (below m_jobs.size()) or name
    for (size_t j = 0; j < m_jobs.size(); ++j) {
        if (m_jobs[j].config.empty()) continue;
        const unsigned long long size = static_cast<unsigned long long>(m_entries[m_jobs[j].configEntry].m_nSize);
        if (kept + size <= kKeptConfigBytes) {
            kept += size;
            keep[j] = 1;
        }
        queue.emplace_back(std::max(EndOf(m_jobs[j].configEntry), EndOf(m_jobs[j].fileEntry)), j);
    }
    for (size_t w = 0; w < writes.size(); ++w) queue.emplace_back(EndOf(writes[w].front()), m_jobs.size() + w);
    std::stable_sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const size_t length = static_cast<size_t>(m_length);
    std::unique_ptr<char[]> container(new char[length]);
    InflateProgress progress;
    ParseBudget budget(kParseBudgetBytes);
    std::string inflateError;
    int containerError = 0;
    std::vector<int> writeErrors(m_entries.size(), 0);  // errno of the failed write of an entry
    std::vector<JobConfigValues::FileCheck> checks(m_jobs.size());
    m_tooLarge.assign(m_jobs.size(), std::string());
    m_points.assign(m_jobs.size(), 0);
    auto bytesOf = [&](size_t e) {
        return CFileTar::EntryData(std::string_view(container.get(), length), m_entries[e]);
    };
    RunInParallel(2 + queue.size(), [&](size_t task) {
        if (task == 0) {
            inflateError = InflateInto(m_path, kContainerName, kMaxContainerBytes, container.get(), length, progress);
        } else if (task == 1) {
            containerError = WriteAsInflated(m_folder + kContainerName, container.get(), length, progress);
        } else if (const size_t item = queue[task - 2].second; item < m_jobs.size()) {
            const ProjectJob& job = m_jobs[item];
            if (!progress.WaitFor(std::max(EndOf(job.configEntry), EndOf(job.fileEntry)))) return;
            const std::string_view text = bytesOf(job.configEntry);
            m_points[item] = PointsIn(bytesOf(job.fileEntry));
            const unsigned long long most = ConfigBytesFor(m_points[item]);
            if (text.size() > most) {
                m_tooLarge[item] = ConfigTooLarge(job.file, job.config, text.size(), most);
                return;
            }
            budget.Take(text.size());
            struct Given {
                ParseBudget& budget;
                size_t bytes;
                ~Given() { budget.Give(bytes); }
            } given{budget, text.size()};
            checks[item] = JobConfigValues::CheckText(text, keep[item] != 0);
        } else {
            for (const size_t e : writes[item - m_jobs.size()]) {
                if (!progress.WaitFor(EndOf(e))) break;
                writeErrors[e] = WriteWholeFile(m_folder + m_names[e], bytesOf(e));
                if (writeErrors[e] != 0) break;
            }
        }
    });
    if (!inflateError.empty()) return Refuse(inflateError);
    for (const size_t j : m_aliases)
        if (const int e = WriteWholeFile(m_folder + m_jobs[j].configAs, bytesOf(m_jobs[j].configEntry)); e != 0)
            writeErrors[m_jobs[j].configEntry] = e;
    // Whichever write the disk ran out of space for, the user hears the same.
    bool full = DiskIsFull(containerError);
    for (const int e : writeErrors) full = full || DiskIsFull(e);
    if (full) return Refuse(DiskFullText(m_fresh->Path(), m_needed));
    if (containerError != 0)
        return Refuse(FormatC("Proje kabı (%s) çalışma klasörüne yazılamadı: %s", kContainerName,
                              std::strerror(containerError)));
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (writeErrors[i] != 0)
            return Refuse(FormatC("%s çalışma klasörüne çıkarılamadı: %s", m_names[i].c_str(),
                                  std::strerror(writeErrors[i])));
    // The configurations are judged with the rest of the project, after the job files (a file that is no
    // job is the plainer fault); their readings are held until then.
    for (size_t j = 0; j < m_jobs.size(); ++j)
        if (!m_jobs[j].config.empty()) m_doc.m_checkedConfigs[m_jobs[j].configAs] = std::move(checks[j]);
    return true;
}

// Every job file must be one this program imports: its identity check, on the unpacked file, with the
// document's identity members as they were afterwards.
void ProjectOpen::CheckJobFiles() {
    const bool maker = m_doc.m_bMakerFile, rtk = m_doc.m_bRtkMethod, depth = m_doc.m_bDepthSounder;
    const std::string sounder = m_doc.m_strDepthSounder;
    m_identities.clear();
    for (const ProjectJob& job : m_jobs) {
        m_doc.ScanJobFileIdentity(m_folder + job.file);
        if (!(m_doc.m_bMakerFile && m_doc.m_bRtkMethod)) m_notJobFiles.push_back(job.file);
        m_identities.push_back({job.file, m_doc.m_bMakerFile, m_doc.m_bRtkMethod, m_doc.m_bDepthSounder,
                                m_doc.m_bDepthSounder ? m_doc.m_strDepthSounder : std::string(),
                                m_doc.m_nScannedPointRecords});
    }
    m_doc.m_bMakerFile = maker;
    m_doc.m_bRtkMethod = rtk;
    m_doc.m_bDepthSounder = depth;
    m_doc.m_strDepthSounder = sounder;
    if (!m_doc.m_bHoldJobText) {
        m_doc.m_pJobText.reset();
        m_doc.m_strJobTextPath.clear();
    }
}

// The whole project is judged at once: one message names the first fault and the entries at fault.
bool ProjectOpen::JudgeProject() {
    if (!m_notJobFiles.empty())
        return RefuseKept("Projedeki şu kayıtlar Vemira ölçü dosyası değil: " + NameList(m_notJobFiles) + ".");
    if (!m_withoutJob.empty())
        return RefuseKept("Projedeki şu yapılandırmaların işi projede yok: " + NameList(m_withoutJob) + ".");
    if (!m_withoutConfig.empty())
        return RefuseKept("Projedeki şu işlerin yapılandırması projede yok: " + NameList(m_withoutConfig) + ".");
    if (!CheckPointCount()) return false;
    for (size_t j = 0; j < m_jobs.size(); ++j) {
        const ProjectJob& job = m_jobs[j];
        if (!m_tooLarge[j].empty()) return RefuseKept(m_tooLarge[j]);
        const JobConfigValues::FileCheck& check = m_doc.m_checkedConfigs.at(job.configAs);
        if (!check.readable)
            return RefuseKept(FormatC("%s işinin yapılandırması (%s, satır %d) okunamadı: %s.", job.file.c_str(),
                                      job.config.c_str(), check.unreadable.line, check.unreadable.text.c_str()));
        if (const std::optional<ConfigValueFault>& damaged = check.damaged)
            return RefuseKept(FormatC("%s işinin yapılandırması (%s, satır %d) bozuk: %s.", job.file.c_str(),
                                      job.config.c_str(), damaged->line, damaged->text.c_str()));
    }
    return true;
}

// The jobs together must fit in the document (its MaxPoints): the lines that start a point are
// counted before a point is built, and a project holding more is refused naming the job that crosses the
// limit and the count of the whole project.
bool ProjectOpen::CheckPointCount() {
    unsigned long long total = 0;
    std::string crossing;
    for (size_t j = 0; j < m_jobs.size(); ++j) {
        total += m_points[j];
        if (crossing.empty() && total > m_doc.MaxPoints()) crossing = m_jobs[j].file;
    }
    if (crossing.empty()) return true;
    return RefuseKept(FormatC("Projenin işleri birlikte %llu nokta tutuyor; program en çok %zu nokta açabilir "
                              "(sınır %s işinde aşılıyor).",
                              total, m_doc.MaxPoints(), crossing.c_str()));
}

// The fresh folder becomes the working folder.
bool ProjectOpen::TakeOverWorkingFolder() {
    const std::string work = m_doc.m_strInstanceFolder + "/temp";
    const std::string old = m_doc.m_strInstanceFolder + "/temp-old";
    std::error_code ec;
    if (CVemiraGNSSDoc::DeleteFolderContents(old)) std::filesystem::remove(old, ec);
    if (std::rename(work.c_str(), old.c_str()) != 0 && errno != ENOENT)
        return Refuse(FormatC("Çalışma klasörü değiştirilemedi: %s", std::strerror(errno)));
    if (std::rename(m_fresh->Path().c_str(), work.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        std::rename(old.c_str(), work.c_str());
        return Refuse(FormatC("Çalışma klasörü değiştirilemedi: %s", reason.c_str()));
    }
    m_fresh->Release();
    if (CVemiraGNSSDoc::DeleteFolderContents(old)) std::filesystem::remove(old, ec);
    m_doc.m_strTempFolder = work + "/";
    return true;
}

// Every job again, in container order; each import applies its configuration, and the zone it stores
// answers the zone check. The jobs that fail are named in one message.
void ProjectOpen::ImportJobs() {
    std::vector<std::string> failed;
    ProjectMemberPrompt inProject(*m_doc.m_pPrompt, m_doc.m_strTempFolder, m_path);
    struct RestorePrompt {
        IUserPrompt*& slot;
        IUserPrompt* user;
        ~RestorePrompt() { slot = user; }
    } restorePrompt{m_doc.m_pPrompt, m_doc.m_pPrompt};
    m_doc.m_pPrompt = &inProject;
    IDatumProblemChooser* chooser = m_doc.m_pDatumChooser;
    // The unpacked files were moved, not changed: each identity found by the check holds for the file as it
    // now lies in the working folder.
    struct ForgetIdentity {
        const CVemiraGNSSDoc::JobFileIdentity*& slot;
        ~ForgetIdentity() { slot = nullptr; }
    } forget{m_doc.m_pKnownIdentity};
    for (size_t j = 0; j < m_jobs.size(); ++j) {
        const ProjectJob& job = m_jobs[j];
        const auto known = m_doc.m_checkedConfigs.find(job.configAs);
        StoredZoneChooser stored(known == m_doc.m_checkedConfigs.end() ? 0 : known->second.storedZone, chooser);
        m_doc.m_pDatumChooser = &stored;
        const size_t before = m_doc.m_jobs.size();
        const std::string path = m_doc.m_strTempFolder + job.file;
        CVemiraGNSSDoc::JobFileIdentity identity = m_identities[j];
        identity.path = path;
        m_doc.m_pKnownIdentity = &identity;
        const bool opened = m_doc.OnOpenDocument(path) && m_doc.m_jobs.size() > before;
        m_doc.m_pKnownIdentity = nullptr;
        m_doc.m_pDatumChooser = chooser;
        if (!opened) failed.push_back(job.file);
    }
    if (!failed.empty()) {
        std::string list;
        for (const std::string& f : failed) list += "\n" + f;
        m_doc.Prompt().Error(FormatC("%s projesindeki şu işler açılamadı:", m_path.c_str()) + list);
    }
}

bool CVemiraGNSSDoc::OpenProject(const std::string& path) { return ProjectOpen(*this, path).Run(); }
