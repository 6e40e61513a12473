/*
 * Gathers the points or pairs one report needs from the document, warns when they belong to
 * another coordinate system than the title's, finds the template file and hands the work to the
 * point or TKGM writer. Every failure after the content check reaches the user through the
 * document's prompt and also returns false.
 */
#include "DocumentReports.h"
#include "CEslesenNokta.h"
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "PointReport.h"
#include "ReportTemplates.h"
#include "ReportTitle.h"
#include "ResourcePaths.h"
#include "StagedFile.h"
#include "TkgmReport.h"
#include "UserPrompt.h"
#include <unordered_map>

bool ReportHasContent(const CVemiraGNSSDoc& doc, ReportKind kind) {
    return kind == ReportKind::Tkgm ? !doc.m_matches.empty() : !doc.m_rovers.empty();
}

bool WriteDocumentReport(CVemiraGNSSDoc& doc, ReportKind kind, const DatumZone& titleZone, const std::string& path) {
    // With nothing to report, this returns false before any prompt, so the caller gets no message
    // from here.
    if (!ReportHasContent(doc, kind)) return false;
    std::vector<const CGPSNokta*> points;
    std::vector<TkgmReportPair> pairs;
    if (kind == ReportKind::Tkgm) {
        // The first live rover with each id; a pair whose rover is gone is left out.
        std::unordered_map<int, const CGPSNokta*> byId;
        byId.reserve(doc.m_rovers.size());
        // emplace keeps the first rover of a repeated id, so a later rover with the same m_nID
        // never replaces it; null entries are skipped.
        for (const CGPSNokta* r : doc.m_rovers)
            if (r) byId.emplace(r->m_nID, r);
        for (const CEslesenNokta& m : doc.m_matches) {
            const auto a = byId.find(m.ID1()), b = byId.find(m.ID2());
            if (a == byId.end() || b == byId.end()) continue;
            pairs.push_back({&m, a->second, b->second});
            // Both points of each kept pair go into points so that the coordinate-system check
            // covers every written point; a rover in several pairs appears once per pair.
            points.push_back(a->second);
            points.push_back(b->second);
        }
    } else {
        points.reserve(doc.m_rovers.size());
        for (const CGPSNokta* r : doc.m_rovers)
            if (r && (kind == ReportKind::AllPoints || !r->m_bMatched)) points.push_back(r);
    }

    const std::string title = ReportTitle(titleZone);
    // This is only a warning: the report is still written with the title of titleZone.
    if (PointsOutsideTitleSystem(points, titleZone))
        doc.Prompt().Warning(FormatC("Rapordaki noktalar farklı koordinat sistemlerindeki işlerden geliyor.\n"
                                     "Başlık \"%s\" sistemini gösterecek.",
                                     titleZone.m_strName.c_str()));

    const char* templateName = kind == ReportKind::Tkgm ? kPolTemplateName : kRtkTemplateName;
    const std::string templatePath = FindResourceFile(templateName);
    // An empty path means the template was not found; nothing is written and the user is told
    // which template is missing.
    if (templatePath.empty()) {
        doc.Prompt().Error(FormatC("\"%s\" rapor şablonu bulunamadı.", templateName));
        return false;
    }
    std::string error;
    const bool written = kind == ReportKind::Tkgm ? WriteTkgmReport(templatePath, path, pairs, title, error)
                                                  : WritePointReport(templatePath, path, points, title, error);
    // The error text from the writer is combined with the path, so the message names both the file
    // and the reason.
    if (!written) doc.Prompt().Error(WriteFailureText(path, error));
    return written;
}
