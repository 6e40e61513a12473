// The twelve point columns that both reports write for a point: session time, epochs, interval,
// satellites, hRms, PDOP, status, network, antenna height, easting, northing, height; each a framed
// table cell of our templates, metres with millimetres.
#pragma once

class CGPSNokta;
class XlsxWorkbook;

// Writes them into row `row`, from column `firstColumn` to `firstColumn + 11`.
void WriteReportPointColumns(XlsxWorkbook& book, int row, int firstColumn, const CGPSNokta& p);
