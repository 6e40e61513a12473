/*
 * Measures jobs against the point and byte limits of a document and a project. A job's share is
 * its two entry records, its file bytes and ConfigBytesFor's bound for its points, and a container
 * adds one header. Both refusals keep running sums over the jobs in the order given and test
 * points before bytes. A set of jobs over both limits is therefore refused for its points.
 */
#include "ProjectLimits.h"
#include "CFileTar.h"
#include "ConfigSizeBound.h"
#include "NumberText.h"

namespace {

size_t PointsOf(const std::vector<JobMeasure>& jobs) {
    size_t points = 0;
    for (const JobMeasure& j : jobs) points += j.points;
    return points;
}

} // namespace

// Adds one byte short of a megabyte before shifting: 1 byte gives 1, 1048576 gives 1, 1048577
// gives 2.
unsigned long long MegabytesUp(unsigned long long bytes) { return (bytes + (1ull << 20) - 1) >> 20; }

unsigned long long ProjectShareOf(const JobMeasure& job) {
    return 2ull * CFileTar::kEntrySize + job.fileBytes + ConfigBytesFor(job.points);
}

unsigned long long ProjectBytesOf(const std::vector<JobMeasure>& jobs) {
    unsigned long long bytes = CFileTar::kHeaderSize;
    for (const JobMeasure& j : jobs) bytes += ProjectShareOf(j);
    return bytes;
}

std::string ProjectLimitRefusal(const std::vector<JobMeasure>& jobs, size_t maxPoints, unsigned long long maxBytes) {
    unsigned long long points = 0, bytes = CFileTar::kHeaderSize, files = 0;
    std::string pointsCrossing, bytesCrossing;
    for (const JobMeasure& j : jobs) {
        points += j.points;
        bytes += ProjectShareOf(j);
        files += j.fileBytes;
        // Only the first job where a running sum passes its limit is named, and a sum equal to the
        // limit passes. With maxPoints 100 and jobs of 60, 50 and 10 points, the second job is
        // named and the message reports 120.
        if (pointsCrossing.empty() && points > maxPoints) pointsCrossing = j.name;
        if (bytesCrossing.empty() && bytes > maxBytes) bytesCrossing = j.name;
    }
    if (!pointsCrossing.empty())
        return FormatC("Projenin işleri birlikte %llu nokta tutuyor; program en çok %zu nokta açabilir (sınır %s "
                       "işinde aşılıyor).",
                       points, maxPoints, pointsCrossing.c_str());
    // The part beyond the job files, bytes minus files, is the header, the records and the
    // configuration bounds. maxBytes is shifted down, not rounded up.
    if (!bytesCrossing.empty())
        return FormatC("Projenin işleri birlikte %llu MB yer tutuyor (iş dosyaları %llu MB, %llu noktanın "
                       "yapılandırmaları için en çok %llu MB); bir proje en çok %llu MB olabilir (sınır %s işinde "
                       "aşılıyor).",
                       MegabytesUp(bytes), MegabytesUp(files), points, MegabytesUp(bytes - files),
                       maxBytes >> 20, bytesCrossing.c_str());
    return {};
}

std::string ImportLimitRefusal(const std::string& path, const JobMeasure& job, const std::vector<JobMeasure>& held,
                               size_t maxPoints, unsigned long long maxBytes) {
    const size_t heldPoints = PointsOf(held);
    // The points decide before any bytes are counted. An empty held list gets the wording that
    // leaves out held points.
    if (heldPoints + job.points > maxPoints) {
        if (held.empty())
            return FormatC("%s dosyasında %zu nokta var; en çok %zu nokta tutulabilir. Dosya alınmadı.", path.c_str(),
                           job.points, maxPoints);
        return FormatC("%s dosyasında %zu nokta var; açık işlerdeki %zu noktayla birlikte en çok %zu nokta "
                       "tutulabilir. Dosya alınmadı.",
                       path.c_str(), job.points, heldPoints, maxPoints);
    }
    const unsigned long long share = ProjectShareOf(job);
    // ProjectBytesOf counts the header once, so heldBytes plus share equals the bytes of the held
    // jobs with this one added. A total equal to maxBytes is taken.
    const unsigned long long heldBytes = ProjectBytesOf(held);
    if (heldBytes + share <= maxBytes) return {};
    const std::string own = FormatC("%s dosyası bir projede %llu MB yer tutar (dosyası %llu MB, %zu noktasının "
                                    "yapılandırması için en çok %llu MB)",
                                    path.c_str(), MegabytesUp(share), MegabytesUp(job.fileBytes), job.points,
                                    MegabytesUp(share - job.fileBytes));
    if (held.empty())
        return own + FormatC("; bir proje en çok %llu MB olabilir. Dosya alınmadı.", maxBytes >> 20);
    return own + FormatC("; açık işlerin tuttuğu %llu MB ile birlikte bir proje en çok %llu MB olabilir. Dosya "
                         "alınmadı.",
                         MegabytesUp(heldBytes), maxBytes >> 20);
}
