#include "MatchReportCommands.h"
#include "CGridViewBase.h"
#include "CMainFrame.h"
#include "CVemiraGNSSDoc.h"
#include "DesktopOpener.h"
#include "DialogRunner.h"

namespace {

// The coordinate system the report's title names: the output panel's source system, as the main frame
// shows it; without a main frame the first job's system.
DatumZone TitleZone(const CGridViewBase& view) {
    if (const auto* frame = qobject_cast<const CMainFrame*>(view.window())) return frame->OutputSource();
    const CVemiraGNSSDoc& doc = view.Doc();
    return doc.m_jobs.empty() ? DatumZone{} : doc.m_jobs.front()->m_datumZone;
}

}  // namespace

void WriteMatchReport(CGridViewBase& view, ReportKind kind) {
    CVemiraGNSSDoc& doc = view.Doc();
    if (!ReportHasContent(doc, kind)) return;
    const QString path = DialogRunner().GetSaveFileName(&view, QStringLiteral("EXCEL DOSYASI OLARAK KAYDET"),
                                                        QStringLiteral("Excel Files (*.xlsx);;All Files (*)"),
                                                        QStringLiteral("xlsx"));
    if (path.isEmpty()) return;
    if (WriteDocumentReport(doc, kind, TitleZone(view), path.toStdString())) OpenSavedFile(path, doc.Prompt(), &view);
}
