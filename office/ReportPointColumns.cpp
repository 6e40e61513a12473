/*
 * Writes a point's twelve columns from c to c+11 in a fixed order: counts as integers,
 * single-precision fields through SetFloat, and the plane coordinates through SetDouble.
 */
#include "ReportPointColumns.h"
#include "CGPSNokta.h"
#include "ReportTemplates.h"
#include "XlsxWorkbook.h"

void WriteReportPointColumns(XlsxWorkbook& book, int r, int c, const CGPSNokta& p) {
    constexpr int cell = kReportStyleCell;
    constexpr int mm = kReportStyleMetres;
    book.SetText(r, c, p.m_strSessionTime, cell);
    book.SetInteger(r, c + 1, p.m_nEpochs, cell);
    book.SetInteger(r, c + 2, p.m_nInterval, cell);
    book.SetInteger(r, c + 3, p.m_nSatellites, cell);
    // hRms, antenna height, coordinates and height take the "0.000" style; PDOP stays General.
    book.SetFloat(r, c + 4, p.m_fHRms, mm);
    book.SetFloat(r, c + 5, p.m_fPdop, cell);
    book.SetText(r, c + 6, p.m_strStatus, cell);
    book.SetText(r, c + 7, p.m_strNetwork, cell);
    book.SetFloat(r, c + 8, p.m_fAntennaHeight, mm);
    book.SetDouble(r, c + 9, p.m_dEasting, mm);
    book.SetDouble(r, c + 10, p.m_dNorthing, mm);
    book.SetFloat(r, c + 11, p.m_fHeight, mm);
}
