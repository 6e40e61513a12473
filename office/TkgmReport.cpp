#include "TkgmReport.h"
#include "CEslesenNokta.h"
#include "CGPSNokta.h"
#include "ReportPointColumns.h"
#include "ReportTemplates.h"
#include "XlsxWorkbook.h"

namespace {

void PointColumns(XlsxWorkbook& book, int r, int occupation, const CGPSNokta& p) {
    book.SetInteger(r, 2, occupation);
    WriteReportPointColumns(book, r, 3, p);
}

}  // namespace

bool WriteTkgmReport(const std::string& templatePath, const std::string& path,
                     const std::vector<TkgmReportPair>& pairs, const std::string& title, std::string& error) {
    XlsxWorkbook book;
    if (!book.OpenTemplate(templatePath, error)) return false;
    book.SetText("O1", title);
    constexpr int mm = XlsxWorkbook::kStyleFixed3;
    int r = kReportFirstDataRow;
    for (const TkgmReportPair& p : pairs) {
        if (!p.pair || !p.first || !p.second) continue;
        book.MergeCells(r, 1, r + 1, 1);
        book.SetText(r, 1, p.pair->Name1());
        PointColumns(book, r, 1, *p.first);
        PointColumns(book, r + 1, 2, *p.second);
        for (int c = 15; c <= 17; ++c) book.MergeCells(r, c, r + 1, c);
        book.SetDouble(r, 15, p.pair->MeanE(), mm);
        book.SetDouble(r, 16, p.pair->MeanN(), mm);
        book.SetFloat(r, 17, static_cast<float>(p.pair->MeanH()), mm);
        r += 2;
    }
    return book.SaveAs(path, error);
}
