/*
 * Checks one job's configuration, as written into the working folder, the way the open will check
 * it, and returns why a project holding it could not be opened, or empty text when it passes. The
 * checks run in a fixed order and the first refusal is returned: the file must read back, its size
 * must be within the bound for the job's measured points, and its text must parse with no damaged
 * value.
 */
#include "ProjectSaveCheck.h"
#include "CGPSBaseNokta.h"
#include "CJobHeader.h"
#include "ConfigSizeBound.h"
#include "FileIo.h"
#include "JobConfigValues.h"
#include "NumberText.h"
#include "ProjectLimits.h"
#include "RecordLimits.h"
#include <cerrno>
#include <cstring>

namespace {

// The bytes of a file; false with the system's reason.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
    // A nonzero read error becomes the system's message; success is exactly a zero error.
    const WholeFileRead read = ReadWholeFile(path, bytes);
    if (read.error != 0) reason = std::strerror(read.error);
    return read.error == 0;
}

// How many points of the job bear a name longer than a name may be.
size_t LongNames(const CJobHeader& job) {
    size_t count = 0;
    for (const CGPSBaseNokta* b : job.m_bases) {
        if (!b) continue;
        // Each point adds at most one, even when both its name and its original name are too long;
        // null bases and rovers are skipped.
        count += !PointNameFits(b->m_strName) || !PointNameFits(b->m_strOrigName);
        for (const CGPSNokta* r : b->m_rovers)
            if (r) count += !PointNameFits(r->m_strName) || !PointNameFits(r->m_strOrigName);
    }
    return count;
}

} // namespace

std::string SavedConfigRefusal(const CJobHeader& job, const std::string& folder, const JobMeasure& measure) {
    const char* file = job.m_strFileName.c_str();
    const char* config = job.m_strXmlName.c_str();
    std::string text, reason;
    if (!ReadFileBytes(folder + job.m_strXmlName, text, reason))
        return FormatC("%s işinin yapılandırması (%s) geri okunamadı: %s", file, config, reason.c_str());

    const unsigned long long allowed = ConfigBytesFor(measure.points);
    if (text.size() > allowed) {
        std::string why = FormatC("%s işinin yapılandırması (%s) %zu bayt tutuyor; bu işin noktalarına göre en çok "
                                  "%llu bayt olabilir, böyle kaydedilen proje açılamaz.",
                                  file, config, text.size(), allowed);
        // The shortening hint is added only when at least one point's name is too long.
        if (const size_t names = LongNames(job))
            why += FormatC("\nİşteki %zu noktanın adı %zu karakterden uzun; bu adları kısaltıp yeniden kaydedin.",
                           names, kMaxPointNameChars);
        return why;
    }
    // Size is checked first, so text over its bound is never parsed.
    const JobConfigValues::FileCheck check = JobConfigValues::CheckText(text, false, measure.points);
    if (!check.readable)
        return FormatC("%s işinin yapılandırması (%s, satır %d) geri okunamıyor: %s; böyle kaydedilen proje "
                       "açılamaz.",
                       file, config, check.unreadable.line, check.unreadable.text.c_str());
    if (check.damaged)
        return FormatC("%s işinin yapılandırmasına (%s, satır %d) açılışın kabul etmediği bir değer yazıldı: %s; "
                       "böyle kaydedilen proje açılamaz.",
                       file, config, check.damaged->line, check.damaged->text.c_str());
    // Empty text means the configuration passes and the save goes on.
    return {};
}
