#include "PointReport.h"
#include "CGPSNokta.h"
#include "ReportTemplates.h"
#include "XlsxWorkbook.h"

bool WritePointReport(const std::string& templatePath, const std::string& path,
                      const std::vector<const CGPSNokta*>& points, const std::string& title, std::string& error) {
    XlsxWorkbook book;
    if (!book.OpenTemplate(templatePath, error)) return false;
    book.SetText("K1", title);
    constexpr int mm = XlsxWorkbook::kStyleFixed3;
    int r = kReportFirstDataRow;
    for (const CGPSNokta* p : points) {
        if (!p) continue;
        book.SetText(r, 1, p->m_strName);
        book.SetText(r, 2, p->m_strSessionTime);
        book.SetInteger(r, 3, p->m_nEpochs);
        book.SetInteger(r, 4, p->m_nInterval);
        book.SetInteger(r, 5, p->m_nSatellites);
        book.SetFloat(r, 6, p->m_fHRms, mm);
        book.SetFloat(r, 7, p->m_fPdop);
        book.SetText(r, 8, p->m_strStatus);
        book.SetText(r, 9, p->m_strNetwork);
        book.SetFloat(r, 10, p->m_fAntennaHeight, mm);
        book.SetDouble(r, 11, p->m_dEasting, mm);
        book.SetDouble(r, 12, p->m_dNorthing, mm);
        book.SetFloat(r, 13, p->m_fHeight, mm);
        ++r;
    }
    return book.SaveAs(path, error);
}
