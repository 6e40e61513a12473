/*
 * Opens the template, writes the title into K1 and one row per non-null point, then saves. A
 * failed open or save returns false with error filled.
 */
#include "PointReport.h"
#include "CGPSNokta.h"
#include "ReportPointColumns.h"
#include "ReportTemplates.h"
#include "XlsxWorkbook.h"

bool WritePointReport(const std::string& templatePath, const std::string& path,
                      const std::vector<const CGPSNokta*>& points, const std::string& title, std::string& error) {
    XlsxWorkbook book;
    if (!book.OpenTemplate(templatePath, error)) return false;
    book.SetText("K1", title);
    int r = kReportFirstDataRow;
    for (const CGPSNokta* p : points) {
        // A null point leaves no empty row, because r only advances after a point is written.
        if (!p) continue;
        book.SetText(r, 1, p->m_strName, kReportStyleCell);
        WriteReportPointColumns(book, r, 2, *p);
        ++r;
    }
    return book.SaveAs(path, error);
}
