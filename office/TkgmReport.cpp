#include "TkgmReport.h"
#include "CEslesenNokta.h"
#include "CGPSNokta.h"
#include "ReportPointColumns.h"
#include "ReportTemplates.h"
#include "XlsxWorkbook.h"

namespace {

void PointColumns(XlsxWorkbook& book, int r, int occupation, const CGPSNokta& p) {
    book.SetInteger(r, 2, occupation, kReportStyleCell);
    WriteReportPointColumns(book, r, 3, p);
}

// Merges a column over the pair's two rows; both cells take the style, so the frame is whole in every
// spreadsheet program.
void MergePair(XlsxWorkbook& book, int r, int column, int style) {
    book.MergeCells(r, column, r + 1, column);
    book.SetStyle(r, column, style);
    book.SetStyle(r + 1, column, style);
}

}  // namespace

bool WriteTkgmReport(const std::string& templatePath, const std::string& path,
                     const std::vector<TkgmReportPair>& pairs, const std::string& title, std::string& error) {
    XlsxWorkbook book;
    if (!book.OpenTemplate(templatePath, error)) return false;
    book.SetText("O1", title);
    int r = kReportFirstDataRow;
    int written = 0;
    for (const TkgmReportPair& p : pairs) {
        if (!p.pair || !p.first || !p.second) continue;
        // A new printed page before a pair that would not fit on this one (as many as Excel keeps).
        if (written > 0 && written % kPolPairsPerPage == 0) book.AddPageBreakAfterRow(r - 1);
        ++written;
        MergePair(book, r, 1, kReportStyleCell);
        book.SetText(r, 1, p.pair->Name1());
        PointColumns(book, r, 1, *p.first);
        PointColumns(book, r + 1, 2, *p.second);
        for (int c = 15; c <= 17; ++c) MergePair(book, r, c, kReportStyleMetres);
        book.SetDouble(r, 15, p.pair->MeanE());
        book.SetDouble(r, 16, p.pair->MeanN());
        book.SetFloat(r, 17, static_cast<float>(p.pair->MeanH()));
        r += 2;
    }
    return book.SaveAs(path, error);
}
