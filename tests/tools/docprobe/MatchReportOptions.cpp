// docprobe options for the matching limits and the workbook reports.
//
//   --limits DE:DN:DH:HOURS    the four matching limits (give it before --match)
//   --rtk-report FILE          the point report of every rover
//   --unmatched-report FILE    the point report of the rovers in no pair
//   --pol-report FILE          the TKGM report of the pairs
#include "CVemiraGNSSDoc.h"
#include "DocumentReports.h"
#include "NumberText.h"
#include "ProbeOptions.h"
#include <cmath>
#include <cstdio>

namespace {

bool ParseLimits(const std::string& text, double (&values)[4]) {
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t colon = i < 3 ? text.find(':', from) : std::string::npos;
        if (i < 3 && colon == std::string::npos) return false;
        const std::string part = text.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        if (!ParseDouble(part, values[i]) || !std::isfinite(values[i]) || values[i] < 0) return false;
        from = colon + 1;
    }
    return true;
}

ProbeOptionRegistration limits({"--limits", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        double v[4] = {};
        if (!ParseLimits(args[0], v)) {
            std::fprintf(stderr, "docprobe: --limits takes DE:DN:DH:HOURS, non-negative numbers, not \"%s\"\n",
                         args[0].c_str());
            return false;
        }
        CVemiraGNSSDoc& doc = ctx.Doc();
        doc.m_dMatchMaxDE = v[0];
        doc.m_dMatchMaxDN = v[1];
        doc.m_fMatchMaxDH = static_cast<float>(v[2]);
        doc.m_fMatchMinHours = static_cast<float>(v[3]);
        return true;
    },
    "--limits DE:DN:DH:HOURS         the matching limits (before --match)"});

}  // namespace

// The reports, written without opening them; the title names the first job's coordinate system, as the
// output panel's source shows it after an import. Prints REPORT written|failed FILE.
namespace {

bool WriteReport(ProbeContext& ctx, ReportKind kind, const std::string& path) {
    CVemiraGNSSDoc& doc = ctx.Doc();
    const DatumZone zone = doc.m_jobs.empty() ? DatumZone{} : doc.m_jobs.front()->m_datumZone;
    const bool written = WriteDocumentReport(doc, kind, zone, path);
    std::printf("REPORT %s %s\n", written ? "written" : "failed", ProbeQuote(path).c_str());
    std::fflush(stdout);
    return true;
}

ProbeOptionRegistration rtkReport({"--rtk-report", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        return WriteReport(ctx, ReportKind::AllPoints, args[0]);
    },
    "--rtk-report FILE               the point report of every rover (Rtk.xlsx)"});

ProbeOptionRegistration unmatchedReport({"--unmatched-report", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        return WriteReport(ctx, ReportKind::Unmatched, args[0]);
    },
    "--unmatched-report FILE         the point report of the unmatched rovers (Rtk.xlsx)"});

ProbeOptionRegistration polReport({"--pol-report", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        return WriteReport(ctx, ReportKind::Tkgm, args[0]);
    },
    "--pol-report FILE               the TKGM report of the matched pairs (Pol.xlsx)"});

}  // namespace
