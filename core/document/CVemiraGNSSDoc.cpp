// The survey document: construction, the working folder, the user and view hooks, and ownership.
#include "CVemiraGNSSDoc.h"
#include "ResourcePaths.h"
#include "Rw5LineReader.h"
#include "UserPrompt.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Messages without a window: written to the standard error, questions answered Yes (or OK).
class StderrPrompt : public IUserPrompt {
public:
    PromptAnswer Show(const std::string& text, PromptIcon, PromptButtons buttons, const std::string&) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        switch (buttons) {
        case PromptButtons::Ok:
        case PromptButtons::OkCancel: return PromptAnswer::Ok;
        case PromptButtons::SaveDiscardCancel: return PromptAnswer::No;
        default: return PromptAnswer::Yes;
        }
    }
};

std::string EnvFolder(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

// The folder under which each running instance makes its own working folder.
std::string DefaultWorkRoot() {
    std::error_code ec;
    std::string runtime = EnvFolder("XDG_RUNTIME_DIR");
    if (!runtime.empty() && fs::is_directory(runtime, ec) && ::access(runtime.c_str(), W_OK) == 0)
        return runtime + "/vemiragnss";
    std::string cache = EnvFolder("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = EnvFolder("HOME");
        cache = home.empty() ? fs::temp_directory_path(ec).string() : home + "/.cache";
    }
    return cache + "/vemiragnss";
}

// Instance folders are named "<pid>-XXXXXX"; those of processes that no longer run are removed.
void RemoveStaleInstances(const std::string& root) {
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t dash = name.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        if (name.find_first_not_of("0123456789") != dash) continue;
        const long pid = std::strtol(name.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code sec;
        if (!fs::is_directory(fs::symlink_status(it->path(), sec))) continue;
        if (CVemiraGNSSDoc::DeleteFolderContents(it->path().string())) fs::remove(it->path(), sec);
    }
}

} // namespace

CVemiraGNSSDoc::CVemiraGNSSDoc() { Construct(Options{}); }

CVemiraGNSSDoc::CVemiraGNSSDoc(const Options& options) { Construct(options); }

void CVemiraGNSSDoc::Construct(const Options& options) {
    m_options = options;
    SetPrompt(options.prompt);

    m_networkNames = {"VRSRTCM31", "VRSCMRP", "SAPOS", "VRS03", "RTCM3NET", "ankarabb_rtcm30"};
    m_correctionFormats = {"sCMRx",     "sCMRX",     "CMR+",      "CMR",       "RTCM V2.1",
                           "RTCM V2.2", "RTCM V2.3", "RTCM V3.0", "RTCM V3.1", "RTCM"};

    m_bAntennaTableLoaded = LoadAntennaTable();
    if (!m_bAntennaTableLoaded) {
        Prompt().Error("Antentip.txt dosyası açılamadı!");
        return;
    }
    m_rovers.clear();
    m_outputPoints.clear();
    m_datumZones = DatumZoneTable();

    // This instance's own folder; two running instances never share one.
    std::error_code ec;
    const std::string root = m_options.workRoot.empty() ? DefaultWorkRoot() : m_options.workRoot;
    if (fs::create_directories(root, ec)) ::chmod(root.c_str(), 0700);
    RemoveStaleInstances(root);
    std::string pattern = root + "/" + std::to_string(::getpid()) + "-XXXXXX";
    if (::mkdtemp(pattern.data())) m_strInstanceFolder = pattern;
    PrepareTempFolder();
}

CVemiraGNSSDoc::~CVemiraGNSSDoc() {
    // The pairs go first: they refer to the rovers; the output rows next: they refer to rovers and jobs.
    m_matches.clear();
    m_rovers.clear();
    m_outputPoints.clear();
    for (CJobHeader* job : m_jobs) ReleaseJob(job);
    m_jobs.clear();
    for (CAnten* a : m_antennas) delete a;
    m_antennas.clear();
    m_mergedBases.clear();
    if (!m_strInstanceFolder.empty()) {
        std::error_code ec;
        if (DeleteFolderContents(m_strInstanceFolder)) fs::remove(m_strInstanceFolder, ec);
    }
}

void CVemiraGNSSDoc::SetPrompt(IUserPrompt* prompt) {
    if (prompt) {
        m_pPrompt = prompt;
        return;
    }
    if (!m_defaultPrompt) m_defaultPrompt = std::make_unique<StderrPrompt>();
    m_pPrompt = m_defaultPrompt.get();
}

void CVemiraGNSSDoc::PrepareTempFolder() {
    m_strExeFolder = ExecutableFolder();
    if (m_strInstanceFolder.empty()) {
        m_strTempFolder.clear();
        return;
    }
    const std::string temp = m_strInstanceFolder + "/temp";
    DeleteFolderContents(temp);
    std::error_code ec;
    fs::create_directory(temp, ec);
    m_strTempFolder = temp + "/";
}

namespace {

// Removes everything inside the folder open as fd (which it closes), never following a symbolic link. It
// works on the folders' descriptors and allocates nothing of its own, so that it holds on the way out of a
// failure, when memory may have run out. False at the first entry that could not be removed.
bool EmptyFolderAt(int fd) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    const int at = ::dirfd(dir);
    bool whole = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            whole = errno == 0;
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat st {};
        if (::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            whole = false;
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            // A folder we cannot write to cannot be emptied; make it writable for us first.
            ::fchmodat(at, name, (st.st_mode & 07777) | S_IRWXU, 0);
            const int sub = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 || !EmptyFolderAt(sub)) {
                whole = false;
                break;
            }
            ::unlinkat(at, name, AT_REMOVEDIR);
        } else {
            if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) ::fchmodat(at, name, (st.st_mode & 07777) | S_IWUSR, 0);
            // A symbolic link is removed itself; its target is never touched.
            if (::unlinkat(at, name, 0) != 0) {
                whole = false;
                break;
            }
        }
    }
    ::closedir(dir);
    return whole;
}

} // namespace

int CVemiraGNSSDoc::DeleteFolderContents(const std::string& folder) noexcept {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    return EmptyFolderAt(fd) ? 1 : 0;
}

void CVemiraGNSSDoc::DropJobRows(const CJobHeader* job) noexcept {
    static_assert(std::is_nothrow_move_assignable_v<OutputPoint>);
    // Both lists hold one row per rover, in the same order; a row of the job leaves both.
    const size_t rows = std::min(m_rovers.size(), m_outputPoints.size());
    size_t kept = 0;
    for (size_t i = 0; i < rows; ++i) {
        if (m_outputPoints[i].Job() == job) continue;
        if (kept != i) {
            m_rovers[kept] = m_rovers[i];
            m_outputPoints[kept] = std::move(m_outputPoints[i]);
        }
        ++kept;
    }
    if (kept == rows) return;
    m_rovers.erase(m_rovers.begin() + static_cast<std::ptrdiff_t>(kept), m_rovers.end());
    m_outputPoints.erase(m_outputPoints.begin() + static_cast<std::ptrdiff_t>(kept), m_outputPoints.end());
}

void CVemiraGNSSDoc::ReleaseJob(CJobHeader* job) {
    if (!job) return;
    // No list keeps a row of a freed rover. The callers have emptied the lists already; this is the net.
    DropJobRows(job);
    // A network job lists each rover twice: each is freed once.
    std::vector<CGPSNokta*> rovers;
    for (const CGPSBaseNokta* base : job->m_bases)
        rovers.insert(rovers.end(), base->m_rovers.begin(), base->m_rovers.end());
    std::sort(rovers.begin(), rovers.end());
    rovers.erase(std::unique(rovers.begin(), rovers.end()), rovers.end());
    for (CGPSNokta* rover : rovers) delete rover;
    for (CGPSBaseNokta* base : job->m_bases) delete base;
    delete job;
}
