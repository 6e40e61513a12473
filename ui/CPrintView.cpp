/*
 * Lists the document's output points in the grid and runs the page's commands. FillGrid builds one
 * row per point from OutputRowTexts, shows the columns the format allows and then calls
 * UpdateFlags, which sets both command flags from the row count. IsCommandEnabled decides which
 * context and toolbar commands are live. HandleCommand runs the three exports itself and passes
 * every other id to HandleGridTool.
 */
#include "CPrintView.h"
#include "CGridCtrl.h"
#include "CVemiraGNSSDoc.h"
#include "CommandIds.h"
#include "GridCommandIds.h"
#include "OutputPoint.h"
#include "OutputTable.h"
#include "StagedFile.h"
#include "TextTableFile.h"
#include "UserPrompt.h"

CPrintView::CPrintView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("PrintView"));
    CreateGrid(true);
    for (const OutputColumn& c : kOutputColumns) Grid()->InsertColumn(QString::fromUtf8(c.title), c.width, Qt::AlignRight);
    Grid()->SetZoomRange(0.1, 4.0);
}

void CPrintView::FillGrid(int format) {
    CGridCtrl* grid = Grid();
    grid->RemoveAll();
    // Any format outside 0 to 3 is stored as 0, so FillGrid(7) leaves Format() at 0.
    m_nFormat = format >= 0 && format <= 3 ? format : 0;
    int number = 1;
    for (const OutputPoint& p : Doc().m_outputPoints) {
        const std::vector<std::string> texts = OutputRowTexts(p, number);
        std::vector<QVariant> cells(texts.size());
        // The first cell holds the running number as an integer rather than text, replacing the
        // first string from OutputRowTexts. The same number was passed to OutputRowTexts before
        // the increment, so the two agree.
        cells[0] = number++;
        for (size_t c = 1; c < texts.size(); ++c) cells[c] = QString::fromStdString(texts[c]);
        // Each row's id is the point's m_nID, not its position in the list.
        grid->AddRow(p.m_nID, cells);
    }
    for (int c = 0; c < kOutputColumnCount; ++c) grid->SetColumnVisible(c, OutputColumnVisible(format, c));
    grid->FitColumnsToContents();
    UpdateFlags();
}

void CPrintView::ClearOutput() {
    Grid()->RemoveAll();
    UpdateFlags();
}

void CPrintView::UpdateFlags() {
    // Both flags mean "the grid has rows"; a page with zero rows disables everything that depends
    // on them.
    m_bCmdFlag1 = m_bCmdFlag2 = Grid()->GetRowCount() > 0;
}

QList<int> CPrintView::ContextMenuCommands() const {
    return {GridCmd::kCopy, GridCmd::kSelectAll, GridCmd::kExportExcel, GridCmd::kSeparator, GridCmd::kFind,
            GridCmd::kColumnChooser};
}

bool CPrintView::HandlesCommand(int id) const {
    switch (id) {
    case Cmd::kExportNcn:
    case Cmd::kExportHtml:
    case Cmd::kExportTxt:
    case GridCmd::kZoomPane:
    case GridCmd::kZoomSlider:
        return true;
    default:
        return CGridViewBase::HandlesCommand(id);
    }
}

bool CPrintView::IsCommandEnabled(int id) const {
    switch (id) {
    case GridCmd::kExportExcel:
    case Cmd::kExportNcn:
    case Cmd::kExportHtml:
    case Cmd::kExportTxt:
        // Excel export and the three file exports all depend on OnUpdateNeedSelection.
        return OnUpdateNeedSelection();
    case GridCmd::kCopy:
    case GridCmd::kSelectAll:
        return OnUpdateNeedRows();
    case GridCmd::kFind:
        return OnUpdateFind();
    case GridCmd::kColumnChooser:
    case GridCmd::kZoomPane:
    case GridCmd::kZoomSlider:
        return true;
    default:
        return false;
    }
}

bool CPrintView::HandleCommand(int id) {
    switch (id) {
    case Cmd::kExportNcn: OnExportNcn(); return true;
    case Cmd::kExportHtml: OnExportHtml(); return true;
    case Cmd::kExportTxt: OnExportTxt(); return true;
    default: return HandleGridTool(id);
    }
}

bool CPrintView::OnExportNcn() {
    // With no output points the NCN export returns false before any path is asked for.
    if (Doc().m_outputPoints.empty()) return false;
    const QString path = AskNcnPath();
    if (path.isEmpty()) return false;
    return Doc().WriteOutputNcn(path.toStdString());
}

bool CPrintView::OnExportHtml() {
    if (Grid()->GetRowCount() == 0) return false;
    return ExportGridHtml();
}

bool CPrintView::OnExportTxt() {
    const QString path = AskTextPath();
    if (path.isEmpty()) return false;
    std::string error;
    // On failure the writer's error text is shown through the document's prompt, and the export
    // reports false.
    if (WriteTextTableFile(path.toStdString(), GridTable(false), error)) return true;
    Doc().Prompt().Error(WriteFailureText(path.toStdString(), error));
    return false;
}
