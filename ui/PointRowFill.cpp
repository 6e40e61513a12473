/*
 * Builds the rows of the point grids without formatting any text up front. FillPointRows stores
 * one row per kept rover, holding the rover's pointer. UsePointRowCells then makes the grid ask
 * PointRowCell for each cell when it is shown.
 */
#include "PointRowFill.h"
#include "CGPSNokta.h"
#include "CGridCtrl.h"
#include "CRoverGridView.h"
#include "NumberText.h"

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }
QString Fixed(double v, int decimals) { return QString::fromStdString(FormatFixed(v, decimals)); }

}  // namespace

// Only a radio link counts as RTK. Every other link type gives CORS.
const char* MeasureTypeText(const CGPSNokta& r) { return r.m_nLinkType != LINK_RADIO ? "CORS" : "RTK"; }

// Coordinates, height, RMS and PDOP become text with three decimals, and latitude and longitude
// with six. Counts and the antenna height stay numbers, and an unknown column gives an empty
// QVariant.
QVariant PointRowCell(const CGPSNokta& r, int number, int column) {
    switch (column) {
    case CRoverGridView::COL_NUMBER: return number;
    case CRoverGridView::COL_NAME: return Text(r.m_strName);
    case CRoverGridView::COL_SESSION: return Text(r.m_strSessionTime);
    case CRoverGridView::COL_EASTING: return Fixed(r.m_dEasting, 3);
    case CRoverGridView::COL_NORTHING: return Fixed(r.m_dNorthing, 3);
    case CRoverGridView::COL_HEIGHT: return Fixed(r.m_fHeight, 3);
    case CRoverGridView::COL_EPOCHS: return r.m_nEpochs;
    case CRoverGridView::COL_INTERVAL: return r.m_nInterval;
    case CRoverGridView::COL_SATELLITES: return r.m_nSatellites;
    case CRoverGridView::COL_HRMS: return Fixed(r.m_fHRms, 3);
    case CRoverGridView::COL_VRMS: return Fixed(r.m_fVRms, 3);
    case CRoverGridView::COL_PDOP: return Fixed(r.m_fPdop, 3);
    case CRoverGridView::COL_NETWORK: return Text(r.m_strNetwork);
    case CRoverGridView::COL_FORMAT: return Text(r.m_strCorrectionFormat);
    case CRoverGridView::COL_STATUS: return Text(r.m_strStatus);
    case CRoverGridView::COL_MEASURE_TYPE: return QString::fromLatin1(MeasureTypeText(r));
    case CRoverGridView::COL_ANTENNA_HEIGHT: return r.m_fAntennaHeight;
    case CRoverGridView::COL_LAT: return Fixed(r.m_dLat, 6);
    case CRoverGridView::COL_LON: return Fixed(r.m_dLon, 6);
    case CRoverGridView::COL_CODE: return Text(r.m_strCode);
    case CRoverGridView::COL_ANTENNA_MEASURE:
        return QString::fromUtf8(r.m_nAntennaMeasure != MEASURE_VERTICAL ? "Eğik" : "Düşey");
    default: return {};
    }
}

void UsePointRowCells(CGridCtrl& grid) {
    grid.Model().SetCellSource([](int rowIndex, const CGridModel::Row& row, int column) -> QVariant {
        const auto* rover = static_cast<const CGPSNokta*>(row.object);
        // A row with no rover object shows empty cells. Row index 0 is numbered 1.
        return rover ? PointRowCell(*rover, rowIndex + 1, column) : QVariant();
    });
}

void FillPointRows(CGridCtrl& grid, const std::vector<CGPSNokta*>& rovers,
                   const std::function<bool(const CGPSNokta&)>& filter, int icon) {
    // The old rows are removed first, so a fill replaces the grid's rows rather than appending to
    // them.
    grid.RemoveAll();
    std::vector<CGridModel::Row> rows;
    rows.reserve(rovers.size());
    for (CGPSNokta* rover : rovers) {
        // Null rovers are skipped, and an empty filter keeps every rover. The numbering counts
        // only the rows kept.
        if (!rover || (filter && !filter(*rover))) continue;
        // The measure type is written into the rover itself, so the stored value matches the text
        // the grid shows.
        rover->m_strMeasureType = MeasureTypeText(*rover);
        CGridModel::Row row;
        row.id = rover->m_nID;
        row.object = rover;
        if (icon >= 0) {
            row.iconColumn = CRoverGridView::COL_NAME;
            row.icon = icon;
        }
        rows.push_back(std::move(row));
    }
    grid.AddRows(std::move(rows));
    grid.FitColumnsToContents();
}
