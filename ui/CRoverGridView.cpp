#include "CRoverGridView.h"
#include "CGPSBaseNokta.h"
#include "CGridCtrl.h"
#include "CVemiraGNSSDoc.h"
#include "GridCommandIds.h"
#include "NumberText.h"

namespace {

struct ColumnLayout {
    const char* title;
    int width;
};

constexpr ColumnLayout kColumns[CRoverGridView::COLUMN_COUNT] = {
    {"Sıra", 30},           {"Gezici Nokta Adı", 80}, {"Oturum Zamanı", 90},  {"Sağa", 70},
    {"Yukarı", 70},         {"Elipsoit Yüksekliği", 80}, {"Epok", 30},        {"Ölçü Aralığı", 50},
    {"Uydu Sayısı", 50},    {"hRms", 60},             {"vRms", 60},           {"PDOP", 60},
    {"Ağ", 50},             {"Mesaj Tipi", 80},       {"Durum", 60},          {"Ölçü Tipi", 50},
    {"Anten Yük.", 30},     {"Enlem", 80},            {"Boylam", 80},         {"Kod", 80},
    {"Anten Ölçü Şekli", 80}, {"TransDucer Yüksekliği", 80}, {"Su Dip Yüksekliği", 80},
    {"Dip Derinliği", 80},
};

QString Text(const std::string& s) { return QString::fromStdString(s); }
QString Fixed(double v, int decimals) { return QString::fromStdString(FormatFixed(v, decimals)); }

}  // namespace

CRoverGridView::CRoverGridView(CVemiraGNSSDoc& doc, QWidget* parent) : CGridViewBase(doc, parent) {
    setObjectName(QStringLiteral("RoverGridView"));
    CreateGrid(true);
    for (const ColumnLayout& c : kColumns) Grid()->InsertColumn(QString::fromUtf8(c.title), c.width, Qt::AlignRight);
    Grid()->SetZoomRange(0.1, 4.0);
    for (int c = COL_TRANSDUCER; c <= COL_DEPTH; ++c) Grid()->SetColumnVisible(c, false);
}

std::vector<QVariant> CRoverGridView::PointRowCells(CGPSNokta& r, int number) {
    r.m_strMeasureType = r.m_nLinkType != LINK_RADIO ? "CORS" : "RTK";
    std::vector<QVariant> cells(COLUMN_COUNT);
    cells[COL_NUMBER] = number;
    cells[COL_NAME] = Text(r.m_strName);
    cells[COL_SESSION] = Text(r.m_strSessionTime);
    cells[COL_EASTING] = Fixed(r.m_dEasting, 3);
    cells[COL_NORTHING] = Fixed(r.m_dNorthing, 3);
    cells[COL_HEIGHT] = Fixed(r.m_fHeight, 3);
    cells[COL_EPOCHS] = r.m_nEpochs;
    cells[COL_INTERVAL] = r.m_nInterval;
    cells[COL_SATELLITES] = r.m_nSatellites;
    cells[COL_HRMS] = Fixed(r.m_fHRms, 3);
    cells[COL_VRMS] = Fixed(r.m_fVRms, 3);
    cells[COL_PDOP] = Fixed(r.m_fPdop, 3);
    cells[COL_NETWORK] = Text(r.m_strNetwork);
    cells[COL_FORMAT] = Text(r.m_strCorrectionFormat);
    cells[COL_STATUS] = Text(r.m_strStatus);
    cells[COL_MEASURE_TYPE] = Text(r.m_strMeasureType);
    cells[COL_ANTENNA_HEIGHT] = r.m_fAntennaHeight;
    cells[COL_LAT] = Fixed(r.m_dLat, 6);
    cells[COL_LON] = Fixed(r.m_dLon, 6);
    cells[COL_CODE] = Text(r.m_strCode);
    cells[COL_ANTENNA_MEASURE] = QString::fromUtf8(r.m_nAntennaMeasure != MEASURE_VERTICAL ? "Eğik" : "Düşey");
    return cells;
}

void CRoverGridView::SetupHydroColumns(const CGPSBaseNokta& base) {
    const CJobHeader* job = Doc().FindJobOfBase(base.m_nID);
    const bool depth = job && job->m_bDepthSounder;
    Grid()->SetColumnTitle(COL_HEIGHT, QString::fromUtf8(depth ? "Su Yüzey Yüksekliği" : "Elipsoit Yüksekliği"));
    for (int c = COL_TRANSDUCER; c <= COL_DEPTH; ++c) Grid()->SetColumnVisible(c, depth);
    update();
}

void CRoverGridView::FillRows(const CGPSBaseNokta* base) {
    CGridCtrl* grid = Grid();
    grid->RemoveAll();
    if (!base) {
        UpdateFlags();
        return;
    }
    m_nBaseID = base->m_nID;
    SetupHydroColumns(*base);
    const CJobHeader* job = Doc().FindJobOfBase(base->m_nID);
    const bool depth = job && job->m_bDepthSounder;
    int number = 1;
    for (CGPSNokta* rover : base->m_rovers) {
        if (!rover || rover->m_bDeleted) continue;
        std::vector<QVariant> cells = PointRowCells(*rover, number++);
        if (depth) {
            cells[COL_HEIGHT] = Fixed(rover->m_fWaterSurfaceHeight, 3);
            cells[COL_TRANSDUCER] = Fixed(rover->m_fTransducerHeight, 3);
            cells[COL_BOTTOM] = Fixed(rover->m_fBottomHeight, 3);
            cells[COL_DEPTH] = Fixed(rover->m_fDepth, 3);
        }
        grid->AddRow(rover->m_nID, cells, COL_NAME, ICON_ROVER);
    }
    grid->FitColumnsToContents();
    UpdateFlags();
}

void CRoverGridView::UpdateFlags() {
    const CGridCtrl* grid = Grid();
    m_bCmdFlag1 = grid->HasSelection();
    m_bCmdFlag3 = grid->GetRowCount() > 0;
    const CGPSBaseNokta* base = m_bCmdFlag3 ? Doc().FindBaseById(m_nBaseID) : nullptr;
    m_bDepthRows = base && base->m_bDepthSounder;
}

QList<int> CRoverGridView::ContextMenuCommands() const {
    // The commands themselves come with the rover editing; the grid tools with the grid exports.
    return {};
}

bool CRoverGridView::IsCommandEnabled(int id) const {
    switch (id) {
    case GridCmd::kCopy:
    case GridCmd::kSelectAll:
        return OnUpdateNeedThirdFlag();
    case GridCmd::kPointProperties:
    case GridCmd::kExportExcel:
    case GridCmd::kFixAntennaHeights:
    case GridCmd::kExportNcnSelected:
    case GridCmd::kDeletePoint:
        return OnUpdateNeedSelection();
    case GridCmd::kFixTransducerHeights:
        return OnUpdateNeedSelection() && m_bDepthRows;
    default:
        return false;
    }
}

void CRoverGridView::InsertPointRowColumns(CGridCtrl& grid, const QString& nameTitle) {
    for (int c = COL_NUMBER; c <= COL_CODE; ++c)
        grid.InsertColumn(c == COL_NAME ? nameTitle : QString::fromUtf8(kColumns[c].title), kColumns[c].width,
                          Qt::AlignRight);
}
