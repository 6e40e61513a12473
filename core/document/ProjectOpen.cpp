// Opening a project file (CVemiraGNSSDoc::OpenProject), step by step (ProjectOpen).
//
// Opening checks the archive's member first from its start: its declared size against the project limit
// (ProjectLimits.h) before a byte is inflated, then the container's directory (records must not overlap)
// and title. The jobs are matched with their configurations by name (the name this program gives a
// configuration or the one older writers gave it, "xml" for a job file without a dot); a configuration far
// larger than its job file can need is refused here, and so is an open the disk has no room for. The
// member is then inflated into memory, and while it is, the container and every entry (under its plain
// name) are written into a fresh folder beside the working folder, and every job file is scanned and its
// configuration checked from the bytes inflated, each as soon as its bytes are there: the job file's
// identity scan (what the import's would find, and the points it counts), then the configuration against
// the size those points allow, then parsed (a few at a time) for its numbers. The inflated container is
// let go before any job is imported. Then the whole project is judged: every job file must be one the
// import takes, every job must have a configuration and every configuration a job, the jobs together must
// be within the document's and the project's limits as the import measures them (ProjectLimits.h), and
// every configuration must be readable (nothing the writer never writes), not too large and hold no
// damaged number; one message names the project and the first few entries at fault (a name given twice is
// named once). A write the disk has no room for gives one message naming the disk. Only when all of that
// succeeded are the open jobs closed (the user is asked); the fresh folder then replaces the working
// folder, and every job file is imported again, each import applying its configuration and taking its zone
// from it when the zone check asks. A refused project changes nothing; a project none of whose jobs could
// be imported is not reported as opened.
#include "CFileTar.h"
#include "CVemiraGNSSDoc.h"
#include "ConfigSizeBound.h"
#include "ConfigTextScan.h"
#include "DatumProblemChooser.h"
#include "InflateProgress.h"
#include "JobConfigValues.h"
#include "NumberText.h"
#include "ParallelTasks.h"
#include "ProjectFileFormat.h"
#include "ProjectLimits.h"
#include "Rw5JobScan.h"
#include "Rw5LineReader.h"
#include "UserPrompt.h"
#include "ZipArchive.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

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

std::string ConfigUnreadable(const std::string& job, const std::string& config, const ConfigValueFault& fault) {
    return FormatC("%s işinin yapılandırması (%s, satır %d) okunamadı: %s.", job.c_str(), config.c_str(), fault.line,
                   fault.text.c_str());
}

// The first bytes of a configuration still coming that are looked at for what the writer never writes.
constexpr size_t kFirstLook = size_t(1) << 20;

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
    // Also on the way out of a failure (memory may have run out): it allocates nothing.
    ~FreshFolder() {
        if (!m_path.empty() && CVemiraGNSSDoc::DeleteFolderContents(m_path)) ::rmdir(m_path.c_str());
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

} // namespace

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
    bool JudgeProject();
    bool TakeOverWorkingFolder();
    size_t ImportJobs();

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
    std::vector<std::string> m_withoutConfig, m_withoutJob;
    // per job: its file's identity scan, from the bytes inflated, which its import takes over instead of
    // reading the file once more
    std::vector<Rw5JobScan> m_scans;
    std::vector<size_t> m_aliases;        // jobs whose configuration is written under a second name too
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
        if (!JudgeProject()) return false;
        // The open jobs are closed (the user is asked); kept jobs end the open.
        if (!m_doc.m_jobs.empty()) m_doc.CloseAllJobs();
        if (!m_doc.m_jobs.empty()) return false;
        if (!TakeOverWorkingFolder()) return false;
        // A project none of whose jobs came back is not open, whatever the messages of its jobs said.
        return ImportJobs() > 0;
    } catch (const std::bad_alloc&) {
        return Refuse("Bellek yetmedi.");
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
        if (!OpenSingleMemberZip(zip, m_path, kContainerName, m_doc.MaxProjectBytes(), error)) return Refuse(error);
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
    if (OpenSingleMemberZip(zip, m_path, kContainerName, m_doc.MaxProjectBytes(), error) &&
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
            ConfigBytesFor(MostPointsIn(static_cast<unsigned long long>(m_entries[job.fileEntry].m_nSize)));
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
// order, so that the last entry of a name is what stays), every job file is scanned, and every
// configuration is checked from the bytes that end up under its name, against the size its job's points
// allow first; a configuration refused while its bytes come stops the inflating and refuses the project. What this reading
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
        if (m_jobs[j].config.empty()) {
            queue.emplace_back(EndOf(m_jobs[j].fileEntry), j);  // its file is scanned all the same
            continue;
        }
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
    m_scans.assign(m_jobs.size(), Rw5JobScan());
    auto bytesOf = [&](size_t e) {
        return CFileTar::EntryData(std::string_view(container.get(), length), m_entries[e]);
    };
    // The first fault that stopped the inflating, which refuses the project at once.
    std::mutex stopping;
    std::string stopReason;
    auto stop = [&](const std::string& reason) {
        {
            std::lock_guard<std::mutex> lock(stopping);
            if (stopReason.empty()) stopReason = reason;
        }
        progress.Stop();
    };
    RunInParallel(2 + queue.size(), [&](size_t task) {
        if (task == 0) {
            inflateError = InflateInto(m_path, kContainerName, m_doc.MaxProjectBytes(), container.get(), length, progress);
        } else if (task == 1) {
            containerError = WriteAsInflated(m_folder + kContainerName, container.get(), length, progress);
        } else if (const size_t item = queue[task - 2].second; item < m_jobs.size()) {
            const ProjectJob& job = m_jobs[item];
            const size_t fileEnd = EndOf(job.fileEntry);
            // The job file as its import will read it: whether it is a job file, and its points, which bound
            // its configuration's size, checked before the configuration is looked at. False when that
            // refuses the project.
            std::optional<unsigned long long> points;
            auto scanJob = [&] {
                Rw5LineReader jobText;
                jobText.OpenBytes(bytesOf(job.fileEntry));
                m_scans[item] = ScanRw5Job(jobText);
                points = m_scans[item].points;
                if (job.config.empty()) return true;
                const unsigned long long size = static_cast<unsigned long long>(m_entries[job.configEntry].m_nSize);
                if (const unsigned long long most = ConfigBytesFor(*points); size > most) {
                    stop(ConfigTooLarge(job.file, job.config, size, most));
                    return false;
                }
                return true;
            };
            if (!job.config.empty()) {
                const size_t start = size_t(m_entries[job.configEntry].m_nDataOffset), end = EndOf(job.configEntry);
                // A job file before its configuration (where every writer puts it) is scanned before a byte of
                // the configuration is inflated.
                if (fileEnd <= start && (!progress.WaitFor(fileEnd) || !scanJob())) return;
                // What the writer never writes is found once its first bytes are there: the bytes that have
                // come are looked at in doubling steps (all the looks together read them at most twice; a
                // text cut off anywhere is judged as the whole one would be up to the cut), and a fault
                // stops the inflating, so that padding costs no more than the bytes before it.
                for (size_t seen = kFirstLook; seen < end - start; seen *= 2) {
                    if (!progress.WaitFor(start + seen)) return;
                    if (const std::optional<ConfigValueFault> fault = ConfigTextScan::FirstForeign(
                            std::string_view(container.get() + start, seen), points))
                        return stop(ConfigUnreadable(job.file, job.config, *fault));
                }
            }
            if (!progress.WaitFor(job.config.empty() ? fileEnd : std::max(EndOf(job.configEntry), fileEnd))) return;
            if (!points && !scanJob()) return;
            if (job.config.empty()) return;
            const std::string_view text = bytesOf(job.configEntry);
            budget.Take(text.size());
            struct Given {
                ParseBudget& budget;
                size_t bytes;
                ~Given() { budget.Give(bytes); }
            } given{budget, text.size()};
            checks[item] = JobConfigValues::CheckText(text, keep[item] != 0, m_scans[item].points);
        } else {
            for (const size_t e : writes[item - m_jobs.size()]) {
                if (!progress.WaitFor(EndOf(e))) break;
                writeErrors[e] = WriteWholeFile(m_folder + m_names[e], bytesOf(e));
                if (writeErrors[e] != 0) break;
            }
        }
    });
    if (!stopReason.empty()) return RefuseKept(stopReason);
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

// The whole project is judged at once: one message names the first fault and the entries at fault. Every job
// file must be one this program imports, as the scan of its bytes found it.
bool ProjectOpen::JudgeProject() {
    std::vector<std::string> notJobFiles;
    for (size_t j = 0; j < m_jobs.size(); ++j)
        if (!(m_scans[j].maker && m_scans[j].rtk)) notJobFiles.push_back(m_jobs[j].file);
    if (!notJobFiles.empty())
        return RefuseKept("Projedeki şu kayıtlar Vemira ölçü dosyası değil: " + NameList(notJobFiles) + ".");
    if (!m_withoutJob.empty())
        return RefuseKept("Projedeki şu yapılandırmaların işi projede yok: " + NameList(m_withoutJob) + ".");
    if (!m_withoutConfig.empty())
        return RefuseKept("Projedeki şu işlerin yapılandırması projede yok: " + NameList(m_withoutConfig) + ".");
    // The jobs together within the document's and the project's limits, measured as their imports will
    // measure them.
    std::vector<JobMeasure> measures;
    for (size_t j = 0; j < m_jobs.size(); ++j)
        measures.push_back({m_jobs[j].file, static_cast<unsigned long long>(m_entries[m_jobs[j].fileEntry].m_nSize),
                            m_scans[j].points});
    if (const std::string why = ProjectLimitRefusal(measures, m_doc.MaxPoints(), m_doc.MaxProjectBytes()); !why.empty())
        return RefuseKept(why);
    for (size_t j = 0; j < m_jobs.size(); ++j) {
        const ProjectJob& job = m_jobs[j];
        const JobConfigValues::FileCheck& check = m_doc.m_checkedConfigs.at(job.configAs);
        if (!check.readable) return RefuseKept(ConfigUnreadable(job.file, job.config, check.unreadable));
        if (const std::optional<ConfigValueFault>& damaged = check.damaged)
            return RefuseKept(FormatC("%s işinin yapılandırması (%s, satır %d) bozuk: %s.", job.file.c_str(),
                                      job.config.c_str(), damaged->line, damaged->text.c_str()));
    }
    return true;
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
// answers the zone check. A job whose import fails is not in the document (the import takes it back out
// whole, whatever ended it); the jobs that fail are named in one message. How many jobs came back.
size_t ProjectOpen::ImportJobs() {
    // Set aside before any job comes in: noting a job that failed never fails.
    std::vector<size_t> failed;
    failed.reserve(m_jobs.size());
    ProjectMemberPrompt inProject(*m_doc.m_pPrompt, m_doc.m_strTempFolder, m_path);
    struct RestorePrompt {
        IUserPrompt*& slot;
        IUserPrompt* user;
        ~RestorePrompt() { slot = user; }
    } restorePrompt{m_doc.m_pPrompt, m_doc.m_pPrompt};
    m_doc.m_pPrompt = &inProject;
    // The chooser and the identity are the user's and nobody's again after each job, whatever ended it (the
    // steps of a job let nothing out).
    IDatumProblemChooser* const chooser = m_doc.m_pDatumChooser;
    for (size_t j = 0; j < m_jobs.size(); ++j) {
        bool opened = false;
        try {
            const ProjectJob& job = m_jobs[j];
            const auto known = m_doc.m_checkedConfigs.find(job.configAs);
            StoredZoneChooser stored(known == m_doc.m_checkedConfigs.end() ? 0 : known->second.storedZone, chooser);
            m_doc.m_pDatumChooser = &stored;
            const size_t before = m_doc.m_jobs.size();
            const std::string path = m_doc.m_strTempFolder + job.file;
            // The unpacked files were moved, not changed: each identity found by the check holds for the file
            // as it now lies in the working folder.
            const CVemiraGNSSDoc::JobFileIdentity identity{path, m_scans[j]};
            m_doc.m_pKnownIdentity = &identity;
            opened = m_doc.OnOpenDocument(path) && m_doc.m_jobs.size() > before;
        } catch (...) {
            // Before its import began (the import itself lets nothing out): the job did not come in.
        }
        m_doc.m_pKnownIdentity = nullptr;
        m_doc.m_pDatumChooser = chooser;
        if (!opened) failed.push_back(j);
    }
    const size_t opened = m_jobs.size() - failed.size();
    if (!failed.empty()) {
        try {
            std::string list;
            for (const size_t j : failed) list += "\n" + m_jobs[j].file;
            m_doc.Prompt().Error(FormatC("%s projesindeki şu işler açılamadı:", m_path.c_str()) + list);
        } catch (const std::bad_alloc&) {
            // Each of them was named by its own import already. With none of the jobs open the project is
            // refused for want of memory; with some open, the open stands.
            if (opened == 0) throw;
        }
    }
    return opened;
}

bool CVemiraGNSSDoc::OpenProject(const std::string& path) { return ProjectOpen(*this, path).Run(); }

