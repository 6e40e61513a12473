#include "CRoverGridView.h"
#include "CGPSBaseNokta.h"
#include "CGridCtrl.h"
#include "CVemiraGNSSDoc.h"
#include "GridCommandIds.h"
#include "NumberText.h"
#include "PointRowFill.h"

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
    r.m_strMeasureType = MeasureTypeText(r);
    std::vector<QVariant> cells(COLUMN_COUNT);
    for (int c = COL_NUMBER; c <= COL_ANTENNA_MEASURE; ++c) cells[static_cast<size_t>(c)] = PointRowCell(r, number, c);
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
