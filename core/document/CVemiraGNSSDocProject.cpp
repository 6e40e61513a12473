// Project files: saving every open job (its job file and its configuration) into one container inside a
// ZIP archive, and opening such a file again.
//
// Saving builds the container "vmracab" in the working folder and writes the archive to a temporary file
// beside the target, which replaces the target only when every step succeeded. A job file whose name the
// container cannot hold (code page 1254, 255 bytes, not the container's own name) is saved under a name it
// can hold, and the user is told.
//
// Opening inflates the archive's member into memory (its declared size checked against a limit and the
// free space before a byte is inflated) and checks the container's directory there (records must not
// overlap). Then, side by side, the container and every entry (under its plain name) are written into a
// fresh folder beside the working folder, and every configuration is checked from the bytes written under
// its name: one holding a damaged number refuses the project as well, naming the job, the point and the
// field. The inflated container is let go before any job is imported. Only when all of that succeeded are
// the open jobs closed (the user is asked); the fresh folder then replaces the working folder, and every
// job file is imported again, each import applying its configuration and taking its zone from it when the
// zone check asks. A refused project changes nothing.
#include "CFileTar.h"
#include "CVemiraGNSSDoc.h"
#include "DatumProblemChooser.h"
#include "JobConfigValues.h"
#include "NumberText.h"
#include "ParallelTasks.h"
#include "TextCodec.h"
#include "UserPrompt.h"
#include "ZipArchive.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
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
// Configurations whose files add up to this are held read from their check to their job's import.
// A document takes a few times its file in memory.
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

// Writes bytes to the file at path, created or emptied. 0 when written, else the errno of the step that
// failed; a partly written file is removed.
int WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno ? errno : EIO;
    int error = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 && errno ? errno : ENOSPC;
            break;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (::close(fd) != 0 && error == 0) error = errno ? errno : EIO;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}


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
        for (const CJobHeader* job : m_jobs) {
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
        if (m_strTempFolder.empty() || m_strInstanceFolder.empty()) return refuse("Çalışma klasörü yok.");

        // 1. Everything is unpacked into a fresh folder beside the working folder and checked there.
        std::string freshPath = m_strInstanceFolder + "/open-XXXXXX";
        if (!::mkdtemp(freshPath.data()))
            return refuse(FormatC("Çalışma klasörüne yazılamıyor: %s", std::strerror(errno)));
        FreshFolder fresh(freshPath);
        const std::string folder = fresh.Path() + "/";

        // The member is inflated into memory and written out together with its entries: it may take at
        // most half the free space.
        unsigned long long limit = kMaxContainerBytes;
        struct statvfs vfs {};
        if (::statvfs(fresh.Path().c_str(), &vfs) == 0) {
            const unsigned long long available = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
            if (available / 2 < limit) limit = available / 2;
        }
        std::vector<std::pair<std::string, std::string>> jobFiles;  // job file, its configuration
        struct CheckedConfigs {
            std::unordered_map<std::string, JobConfigValues::FileCheck>& slot;
            ~CheckedConfigs() { slot.clear(); }
        } checked{m_checkedConfigs};
        checked.slot.clear();
        {
            std::string container;
            std::string error;
            if (!ReadSingleMemberZip(path, kContainerName, static_cast<size_t>(limit), container, error))
                return refuse(error);

            // 2. The container's directory and title are checked in memory.
            std::vector<TarEntry> entries;
            if (!CFileTar::ReadDirectoryFromBytes(container, entries, error)) return refuse("vmracab: " + error);
            if (std::strncmp(container.data(), kProjectTitle, CFileTar::kTitleSize) != 0)
                return refuse("\"vmracab\" bir Vemira proje kabı değil.");
            std::vector<std::string> names(entries.size());
            for (size_t i = 0; i < entries.size(); ++i) {
                names[i] = entries[i].Name();
                if (names[i] == kContainerName)
                    return refuse("vmracab: kap kendi adını taşıyan bir kayıt içeriyor.");
            }
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].m_nFlag == 0) jobFiles.emplace_back(names[i], std::string());
                else if (!jobFiles.empty() && jobFiles.back().second.empty()) jobFiles.back().second = names[i];
            }

            // 3. Side by side: the container itself and every entry are written to the fresh folder (one
            // task per name, in container order, so that the last entry of a name is what stays), and every
            // configuration is checked from the bytes that end up under its name. A configuration holding a
            // damaged number refuses the project while the open jobs are still open. What this reading found
            // (the zone each stores, that its numbers are sound) serves the imports; the documents read are
            // kept for them while their configurations add up to no more than kKeptConfigBytes (the rest are
            // read again by their imports).
            std::unordered_map<std::string, size_t> lastOf;  // name -> its last entry
            std::vector<std::vector<size_t>> writes;          // entries of one name, in container order
            {
                std::unordered_map<std::string, size_t> taskOf;
                for (size_t i = 0; i < entries.size(); ++i) {
                    lastOf[names[i]] = i;
                    const auto [at, added] = taskOf.try_emplace(names[i], writes.size());
                    if (added) writes.emplace_back();
                    writes[at->second].push_back(i);
                }
            }
            std::vector<int> writeErrors(entries.size(), 0);  // errno of the failed write of an entry
            int containerError = 0;
            std::vector<JobConfigValues::FileCheck> checks(jobFiles.size());
            std::vector<std::string_view> configBytes(jobFiles.size());
            std::vector<char> keep(jobFiles.size(), 0);
            unsigned long long kept = 0;
            for (size_t i = 0; i < jobFiles.size(); ++i) {
                if (jobFiles[i].second.empty()) continue;
                configBytes[i] = CFileTar::EntryData(container, entries[lastOf.at(jobFiles[i].second)]);
                if (kept + configBytes[i].size() <= kKeptConfigBytes) {
                    kept += configBytes[i].size();
                    keep[i] = 1;
                }
            }
            // The container first (the largest write), then the checks, then the entries.
            RunInParallel(1 + jobFiles.size() + writes.size(), [&](size_t task) {
                if (task == 0) {
                    containerError = WriteWholeFile(folder + kContainerName, container);
                } else if (task <= jobFiles.size()) {
                    const size_t i = task - 1;
                    if (!jobFiles[i].second.empty()) checks[i] = JobConfigValues::CheckText(configBytes[i], keep[i] != 0);
                } else {
                    for (const size_t e : writes[task - 1 - jobFiles.size()]) {
                        writeErrors[e] = WriteWholeFile(folder + names[e], CFileTar::EntryData(container, entries[e]));
                        if (writeErrors[e] != 0) break;
                    }
                }
            });
            if (containerError != 0)
                return refuse(FormatC("%s%s yazılamadı: %s", folder.c_str(), kContainerName,
                                      std::strerror(containerError)));
            for (size_t i = 0; i < entries.size(); ++i)
                if (writeErrors[i] != 0)
                    return refuse(FormatC("%s çalışma klasörüne çıkarılamadı: %s", names[i].c_str(),
                                          std::strerror(writeErrors[i])));
            for (size_t i = 0; i < jobFiles.size(); ++i) {
                const auto& [file, config] = jobFiles[i];
                if (config.empty()) continue;
                if (const std::optional<ConfigValueFault>& damaged = checks[i].damaged)
                    return refuse(FormatC("%s işinin yapılandırması (%s, satır %d) bozuk: %s.\nAçık işler olduğu gibi "
                                          "bırakıldı.",
                                          file.c_str(), config.c_str(), damaged->line, damaged->text.c_str()));
                if (checks[i].readable) checked.slot[config] = std::move(checks[i]);
            }
        }  // the inflated container is let go here, before any job is imported

        // 4. The open jobs are closed (the user is asked); kept jobs end the open.
        if (!m_jobs.empty()) CloseAllJobs();
        if (!m_jobs.empty()) return false;

        // 5. The fresh folder becomes the working folder.
        const std::string work = m_strInstanceFolder + "/temp";
        const std::string old = m_strInstanceFolder + "/temp-old";
        std::error_code ec;
        if (DeleteFolderContents(old)) std::filesystem::remove(old, ec);
        if (std::rename(work.c_str(), old.c_str()) != 0 && errno != ENOENT)
            return refuse(FormatC("Çalışma klasörü değiştirilemedi: %s", std::strerror(errno)));
        if (std::rename(fresh.Path().c_str(), work.c_str()) != 0) {
            const std::string reason = std::strerror(errno);
            std::rename(old.c_str(), work.c_str());
            return refuse(FormatC("Çalışma klasörü değiştirilemedi: %s", reason.c_str()));
        }
        fresh.Release();
        if (DeleteFolderContents(old)) std::filesystem::remove(old, ec);
        m_strTempFolder = work + "/";

        // 6. Every job again, in container order; each import applies its configuration, and the zone it
        // stores answers the zone check.
        std::vector<std::string> failed;
        ProjectMemberPrompt inProject(*m_pPrompt, m_strTempFolder, path);
        struct RestorePrompt {
            IUserPrompt*& slot;
            IUserPrompt* user;
            ~RestorePrompt() { slot = user; }
        } restorePrompt{m_pPrompt, m_pPrompt};
        m_pPrompt = &inProject;
        IDatumProblemChooser* chooser = m_pDatumChooser;
        for (const auto& [file, config] : jobFiles) {
            const auto known = m_checkedConfigs.find(config);
            StoredZoneChooser stored(known == m_checkedConfigs.end() ? 0 : known->second.storedZone, chooser);
            m_pDatumChooser = &stored;
            const size_t before = m_jobs.size();
            const bool opened = OnOpenDocument(m_strTempFolder + file) && m_jobs.size() > before;
            m_pDatumChooser = chooser;
            if (!opened) failed.push_back(file);
        }
        if (!failed.empty()) {
            std::string list;
            for (const std::string& f : failed) list += "\n" + f;
            Prompt().Error(FormatC("%s projesindeki şu işler açılamadı:", path.c_str()) + list);
        }
        return true;
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}
