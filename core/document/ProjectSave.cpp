// Saving a project file (CVemiraGNSSDoc::SaveProject), step by step (ProjectSave).
//
// Saving writes every job's configuration into the working folder, measures every job file there as the
// open will (its identity scan's points and its size), checks what it is about to write the way the open
// checks it (the document's and the project's limits, then every configuration: its size against its
// job's points, its XML, its numbers), builds the container "vmracab" in the working folder, checks it
// against the open's limit, and writes the archive to a temporary file beside the target, which replaces
// the target only when every step succeeded: a project the open would refuse is not saved, the user is told
// why, and an existing project file stays as it was. A job file whose name the container cannot hold (code
// page 1254, 255 bytes, not the container's own name) is saved under a name it can hold, and the user is
// told.
#include "CFileTar.h"
#include "CVemiraGNSSDoc.h"
#include "FileIo.h"
#include "NumberText.h"
#include "ProjectFileFormat.h"
#include "ProjectLimits.h"
#include "ProjectSaveCheck.h"
#include "Rw5JobScan.h"
#include "Rw5LineReader.h"
#include "TextCodec.h"
#include "UserPrompt.h"
#include "ZipArchive.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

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

// One save of a project file (CVemiraGNSSDoc::SaveProject), step by step: each step either goes on or
// ends the save with one message. Nothing before WriteArchive touches the target; the checks are the
// open's own, in its order (ProjectOpen.cpp: JudgeProject).
class ProjectSave {
public:
    ProjectSave(CVemiraGNSSDoc& doc, const std::string& path) : m_doc(doc), m_path(path) {}
    bool Run();

private:
    void WarnOfUnheldNames();
    bool GiveHoldableFileNames();
    bool WriteConfigs();
    bool MeasureJobs();
    bool CheckAsTheOpenWill();
    bool WriteContainer();
    bool WriteArchive();

    bool Fail(const std::string& reason) const {
        m_doc.Prompt().Error(FormatC("Proje dosyası kaydedilemedi: %s\n%s", m_path.c_str(), reason.c_str()));
        return false;
    }
    // What the open would refuse is not written: the project file stays as it was, which the user is told.
    bool FailKept(const std::string& reason) const { return Fail(reason + m_targetKept); }

    CVemiraGNSSDoc& m_doc;
    const std::string& m_path;
    std::string m_folder;                // the working folder, ending in "/"
    std::string m_targetKept;            // said of an existing project file when a check refuses the save
    std::vector<JobMeasure> m_measures;  // per job: its working copy as the open will measure it
};

bool ProjectSave::Run() {
    if (m_doc.m_jobs.empty()) return false;
    m_folder = m_doc.m_strTempFolder;
    if (m_folder.empty()) return Fail("Çalışma klasörü yok.");
    struct stat existing {};
    if (::stat(m_path.c_str(), &existing) == 0) m_targetKept = "\nVar olan proje dosyası değiştirilmedi.";
    try {
        WarnOfUnheldNames();
        return GiveHoldableFileNames() && WriteConfigs() && MeasureJobs() && CheckAsTheOpenWill() &&
               WriteContainer() && WriteArchive();
    } catch (const std::bad_alloc&) {
        return Fail("Bellek yetmedi.");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

// Names the project cannot hold as they are: the user hears of them before the save.
void ProjectSave::WarnOfUnheldNames() {
    std::vector<std::string> unheld;
    for (const CJobHeader* job : m_doc.m_jobs)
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
    if (unheld.empty()) return;
    std::string list;
    for (size_t i = 0; i < unheld.size() && i < 5; ++i) list += "\n\"" + unheld[i] + "\"";
    if (unheld.size() > 5) list += FormatC("\n(ve %zu ad daha)", unheld.size() - 5);
    m_doc.Prompt().Warning("Şu nokta adları proje dosyasında olduğu gibi saklanamaz; Türkçe kod sayfasının "
                           "tutamadığı karakterler \"?\" olarak kaydedilecek:" + list);
}

// Job files whose names the container cannot hold are saved under names it can hold.
bool ProjectSave::GiveHoldableFileNames() {
    std::vector<std::string> renamed;
    for (CJobHeader* job : m_doc.m_jobs) {
        if (HoldableName(job->m_strFileName) && HoldableName(job->m_strXmlName)) continue;
        auto taken = [&](const std::string& name) {
            const std::string xml = CVemiraGNSSDoc::ConfigNameOf(name);
            if (!HoldableName(xml)) return true;
            for (const CJobHeader* other : m_doc.m_jobs)
                if (other != job && (other->m_strFileName == name || other->m_strXmlName == name ||
                                     other->m_strFileName == xml || other->m_strXmlName == xml))
                    return true;
            std::error_code ec;
            return std::filesystem::exists(m_folder + name, ec) || std::filesystem::exists(m_folder + xml, ec);
        };
        const std::string name = HoldableNameFor(job->m_strFileName, taken);
        std::error_code ec;
        std::filesystem::rename(m_folder + job->m_strFileName, m_folder + name, ec);
        if (ec)
            return Fail(FormatC("%s işinin çalışma kopyası %s olarak adlandırılamadı: %s", job->m_strFileName.c_str(),
                                name.c_str(), ec.message().c_str()));
        renamed.push_back(FormatC("%s → %s", job->m_strFileName.c_str(), name.c_str()));
        job->m_strFileName = name;
        job->m_strXmlName = CVemiraGNSSDoc::ConfigNameOf(name);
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
        m_doc.Prompt().Information("Proje dosyası bu iş dosyası adlarını tutamadığı için işler şu adlarla "
                                   "kaydediliyor:" + list);
    }
    return true;
}

// Every job's configuration, into the working folder under its name.
bool ProjectSave::WriteConfigs() {
    for (const CJobHeader* job : m_doc.m_jobs)
        if (!m_doc.WriteJobConfigXml(job, job->m_strXmlName))
            return Fail(FormatC("%s yapılandırma dosyası yazılamadı.", job->m_strXmlName.c_str()));
    return true;
}

// Every working copy measured as the open will measure the file it unpacks: its size, and its identity
// scan, which must find a job file, and the points it counts.
bool ProjectSave::MeasureJobs() {
    m_measures.clear();
    for (const CJobHeader* job : m_doc.m_jobs) {
        const std::string copy = m_folder + job->m_strFileName;
        struct stat st {};
        Rw5LineReader text;
        if (::stat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !text.Open(copy))
            return Fail(FormatC("%s işinin çalışma kopyası bulunamadı.", job->m_strFileName.c_str()));
        const Rw5JobScan scan = ScanRw5Job(text);
        if (!(scan.maker && scan.rtk))
            return FailKept(FormatC("%s işinin çalışma kopyası bir Vemira ölçü dosyası değil; böyle kaydedilen proje "
                                    "açılamaz.",
                                    job->m_strFileName.c_str()));
        m_measures.push_back({job->m_strFileName, static_cast<unsigned long long>(st.st_size), scan.points});
    }
    return true;
}

// The open's checks of what is about to be written, in its order: the jobs together within the document's
// and the project's limits, then every configuration.
bool ProjectSave::CheckAsTheOpenWill() {
    if (const std::string why = ProjectLimitRefusal(m_measures, m_doc.MaxPoints(), m_doc.MaxProjectBytes());
        !why.empty())
        return FailKept(why + " Böyle kaydedilen proje açılamaz.");
    for (size_t j = 0; j < m_doc.m_jobs.size(); ++j)
        if (const std::string why = SavedConfigRefusal(*m_doc.m_jobs[j], m_folder, m_measures[j]); !why.empty())
            return FailKept(why);
    return true;
}

// The container of every job file and configuration, in job order, which must be within the open's limit.
bool ProjectSave::WriteContainer() {
    CFileTar tar;
    tar.SetTitle(kProjectTitle);
    tar.m_strDefaultFolder = m_folder;
    tar.m_strRecordedFolder = "temp/";
    for (const CJobHeader* job : m_doc.m_jobs) {
        if (tar.AddFile(job->m_strFileName, kOriginalType, 0) != 0)
            return Fail(FormatC("%s dosyası projeye eklenemedi.", job->m_strFileName.c_str()));
        if (tar.AddFile(job->m_strXmlName, kConfigType, 1) != 0)
            return Fail(FormatC("%s dosyası projeye eklenemedi.", job->m_strXmlName.c_str()));
    }
    if (tar.Write(kContainerName) != 0) return Fail("Proje kabı (vmracab) yazılamadı.");
    struct stat written {};
    if (::stat((m_folder + kContainerName).c_str(), &written) == 0 &&
        static_cast<unsigned long long>(written.st_size) > m_doc.MaxProjectBytes())
        return FailKept(FormatC("Proje kabı %llu MB tutuyor; bir proje en çok %llu MB olabilir, böyle kaydedilen "
                                "proje açılamaz.",
                                MegabytesUp(static_cast<unsigned long long>(written.st_size)),
                                m_doc.MaxProjectBytes() >> 20));
    return true;
}

// The archive, into a temporary file beside the target that replaces it only when whole and on the disk.
bool ProjectSave::WriteArchive() {
    const std::string temporary = CreateTemporaryBeside(m_path);
    if (temporary.empty()) return Fail(FormatC("Klasöre yazılamıyor: %s", std::strerror(errno)));
    std::string error;
    if (!WriteSingleMemberZip(temporary, kContainerName, m_folder + kContainerName, error) || !SyncFile(temporary)) {
        std::remove(temporary.c_str());
        return Fail(error.empty() ? std::string("Arşiv yazılamadı.") : error);
    }
    // An existing project keeps its permissions.
    struct stat target {};
    if (::stat(m_path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) ::chmod(temporary.c_str(), target.st_mode & 07777);
    if (std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return Fail(reason);
    }
    return true;
}

bool CVemiraGNSSDoc::SaveProject(const std::string& path) { return ProjectSave(*this, path).Run(); }
