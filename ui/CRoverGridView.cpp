/*
 * Shows the rovers of one reference point in a grid whose cells are formatted on demand. FillRows
 * stores each rover pointer as its row's object, and the cell source set up in the constructor
 * formats a visible cell through RoverCell. m_nBaseID ties later lookups (CurrentRover,
 * SelectedRovers, UpdateFlags) to the listed reference point. m_bDepthFill steers cell formatting,
 * while m_bDepthRows steers row refreshes, the transducer command and NCN export. Commands edit
 * through a dialog or the document, then rewrite the affected rows in place.
 */
#include "CRoverGridView.h"
#include "CGPSBaseNokta.h"
#include "CGridCtrl.h"
#include <QHeaderView>
#include "CRoverAntenDlg.h"
#include "CRoverPointOptDlg.h"
#include "CTransDuserHDlg.h"
#include "CVemiraGNSSDoc.h"
#include "DialogRunner.h"
#include "GridCommandIds.h"
#include "NumberText.h"
#include "PointRowFill.h"
#include "UserPrompt.h"

namespace {

struct ColumnLayout {
    const char* title;
    int width;
};

// Entries must follow the order of the Column enum, because columns are inserted in array order
// and addressed by enum value.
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
    // The four depth columns stay hidden until SetupHydroColumns finds a depth-sounder job.
    for (int c = COL_TRANSDUCER; c <= COL_DEPTH; ++c) Grid()->SetColumnVisible(c, false);
    // Column widths follow the first rows of a fill; thousands of rows would each be measured otherwise.
    Grid()->horizontalHeader()->setResizeContentsPrecision(100);
    // rowIndex counts from 0, so the first row shows number 1. A row without an object yields an
    // empty cell.
    Grid()->Model().SetCellSource([this](int rowIndex, const CGridModel::Row& row, int column) -> QVariant {
        const auto* rover = static_cast<const CGPSNokta*>(row.object);
        return rover ? RoverCell(*rover, rowIndex + 1, column) : QVariant();
    });
}

void CRoverGridView::SetupHydroColumns(const CGPSBaseNokta& base) {
    const CJobHeader* job = Doc().FindJobOfBase(base.m_nID);
    // A reference point with no job is treated as a non-depth job.
    const bool depth = job && job->m_bDepthSounder;
    // Column 5 keeps the same index but is retitled, because for depth jobs RoverCell fills it
    // with the water surface height.
    Grid()->SetColumnTitle(COL_HEIGHT, QString::fromUtf8(depth ? "Su Yüzey Yüksekliği" : "Elipsoit Yüksekliği"));
    for (int c = COL_TRANSDUCER; c <= COL_DEPTH; ++c) Grid()->SetColumnVisible(c, depth);
    update();
}

void CRoverGridView::FillRows(const CGPSBaseNokta* base) {
    CGridCtrl* grid = Grid();
    grid->RemoveAll();
    // A null base empties the grid but keeps the previous m_nBaseID; UpdateFlags then sees no rows
    // and clears m_bDepthRows.
    if (!base) {
        UpdateFlags();
        return;
    }
    // Stored before the rows are added, so UpdateFlags and the later rover lookups refer to this
    // reference point.
    m_nBaseID = base->m_nID;
    SetupHydroColumns(*base);
    const CJobHeader* job = Doc().FindJobOfBase(base->m_nID);
    m_bDepthFill = job && job->m_bDepthSounder;
    // The rows carry their rovers; the cells are formatted when the grid shows them (RoverCell).
    std::vector<CGridModel::Row> rows;
    rows.reserve(base->m_rovers.size());
    for (CGPSNokta* rover : base->m_rovers) {
        // Null and deleted rovers get no row. Numbering follows grid rows, so it has no gaps.
        if (!rover || rover->m_bDeleted) continue;
        // The measure type text is computed here and stored on the rover, before any of its cells
        // is shown.
        rover->m_strMeasureType = MeasureTypeText(*rover);
        CGridModel::Row row;
        row.id = rover->m_nID;
        row.object = rover;
        row.iconColumn = COL_NAME;
        row.icon = ICON_ROVER;
        rows.push_back(std::move(row));
    }
    grid->AddRows(std::move(rows));
    grid->FitColumnsToContents();
    UpdateFlags();
}

QVariant CRoverGridView::RoverCell(const CGPSNokta& r, int number, int column) const {
    // For a depth fill the height column shows the water surface height, and columns 21 to 23 show
    // the depth values, all with 3 decimals. Every other column falls through to the shared point
    // row.
    if (m_bDepthFill) {
        switch (column) {
        case COL_HEIGHT: return Fixed(r.m_fWaterSurfaceHeight, 3);
        case COL_TRANSDUCER: return Fixed(r.m_fTransducerHeight, 3);
        case COL_BOTTOM: return Fixed(r.m_fBottomHeight, 3);
        case COL_DEPTH: return Fixed(r.m_fDepth, 3);
        default: break;
        }
    }
    // Columns 21 to 23 stay empty for the rovers of other jobs.
    return PointRowCell(r, number, column);
}

void CRoverGridView::UpdateFlags() {
    const CGridCtrl* grid = Grid();
    m_bCmdFlag1 = grid->HasSelection();
    m_bCmdFlag3 = grid->GetRowCount() > 0;
    // The depth flag is taken from the listed reference point, and only while rows exist.
    const CGPSBaseNokta* base = m_bCmdFlag3 ? Doc().FindBaseById(m_nBaseID) : nullptr;
    m_bDepthRows = base && base->m_bDepthSounder;
}

QList<int> CRoverGridView::ContextMenuCommands() const {
    return {GridCmd::kCopy,
            GridCmd::kSelectAll,
            GridCmd::kSeparator,
            GridCmd::kPointProperties,
            GridCmd::kExportExcel,
            GridCmd::kFind,
            GridCmd::kColumnChooser,
            GridCmd::kFixAntennaHeights,
            GridCmd::kFixTransducerHeights,
            GridCmd::kExportNcnSelected,
            GridCmd::kSeparator,
            GridCmd::kDeletePoint};
}

bool CRoverGridView::HandlesCommand(int id) const {
    // The two zoom commands are added to those the base class handles.
    return id == GridCmd::kZoomPane || id == GridCmd::kZoomSlider || CGridViewBase::HandlesCommand(id);
}

bool CRoverGridView::HandleCommand(int id) {
    switch (id) {
    case GridCmd::kPointProperties: OnPointProperties(); return true;
    case GridCmd::kFixAntennaHeights: OnFixAntennaHeights(); return true;
    case GridCmd::kFixTransducerHeights: OnFixTransducerHeights(); return true;
    case GridCmd::kDeletePoint: OnDeletePoint(); return true;
    case GridCmd::kExportNcnSelected: OnExportNcnSelected(); return true;
    default: return HandleGridTool(id);
    }
}

void CRoverGridView::RefreshRow(const CGPSNokta& r, int row) {
    CGridCtrl* grid = Grid();
    // A row index outside the grid is ignored, so a stale row number changes nothing.
    if (row < 0 || row >= grid->GetRowCount()) return;
    grid->SetCellValue(row, COL_NAME, Text(r.m_strName));
    // The antenna height goes in as a number, not as formatted text.
    grid->SetCellValue(row, COL_ANTENNA_HEIGHT, r.m_fAntennaHeight);
    // Depth rows have their height column and depth values rewritten. Other rows get the ellipsoid
    // height with 3 decimals.
    if (m_bDepthRows) RefreshHydroRow(r, row);
    else grid->SetCellValue(row, COL_HEIGHT, Fixed(r.m_fHeight, 3));
}

void CRoverGridView::RefreshHydroRow(const CGPSNokta& r, int row) {
    CGridCtrl* grid = Grid();
    if (row < 0 || row >= grid->GetRowCount()) return;
    grid->SetCellValue(row, COL_HEIGHT, Fixed(r.m_fWaterSurfaceHeight, 3));
    grid->SetCellValue(row, COL_TRANSDUCER, Fixed(r.m_fTransducerHeight, 3));
    grid->SetCellValue(row, COL_BOTTOM, Fixed(r.m_fBottomHeight, 3));
    grid->SetCellValue(row, COL_DEPTH, Fixed(r.m_fDepth, 3));
}

namespace {
// Finds a live rover of the reference point by id. A null base, a deleted rover or no match gives
// nullptr.
CGPSNokta* RoverOfBase(const CGPSBaseNokta* base, int roverId) {
    if (!base) return nullptr;
    for (CGPSNokta* r : base->m_rovers)
        if (r && r->m_nID == roverId && !r->m_bDeleted) return r;
    return nullptr;
}
}  // namespace

CGPSNokta* CRoverGridView::CurrentRover() const {
    const int row = Grid()->CurrentRow();
    if (row < 0) return nullptr;
    // The row id is the rover id set in FillRows.
    return RoverOfBase(Doc().FindBaseById(m_nBaseID), Grid()->RowId(row));
}

std::vector<std::pair<CGPSNokta*, int>> CRoverGridView::SelectedRovers() const {
    std::vector<std::pair<CGPSNokta*, int>> out;
    const CGPSBaseNokta* base = Doc().FindBaseById(m_nBaseID);
    for (int row : Grid()->SelectedRows())
        if (CGPSNokta* r = RoverOfBase(base, Grid()->RowId(row))) out.emplace_back(r, row);
    return out;
}

void CRoverGridView::OnPointProperties() {
    CGPSNokta* rover = CurrentRover();
    if (!rover) return;
    // The row is taken before the dialog runs. After the edit the rover is looked up again by id,
    // and a rover that is no longer live leaves its row untouched.
    const int row = Grid()->CurrentRow();
    const int id = rover->m_nID;
    if (!CRoverPointOptDlg::EditRover(Doc(), id, this)) return;
    if (const CGPSNokta* r = Doc().FindLiveRover(id)) RefreshRow(*r, row);
}

void CRoverGridView::OnFixAntennaHeights() {
    // The selection is read before the dialog, and the same rovers and rows are refreshed after
    // it. Nothing is refreshed unless SetAntennaHeights reports the rovers changed.
    const auto rovers = SelectedRovers();
    std::vector<int> ids;
    for (const auto& [rover, row] : rovers) ids.push_back(rover->m_nID);
    if (!CRoverAntenDlg::SetAntennaHeights(Doc(), ids, this)) return;
    for (const auto& [rover, row] : rovers) RefreshRow(*rover, row);
}

void CRoverGridView::OnFixTransducerHeights() {
    CTransDuserHDlg dialog(Doc().Prompt(), this);
    // The field opens at 0. The selection is read only after the dialog is accepted.
    dialog.m_fValue = 0;
    if (dialog.DoModal() != QDialog::Accepted) return;
    const auto rovers = SelectedRovers();
    std::vector<int> ids;
    for (const auto& [rover, row] : rovers) ids.push_back(rover->m_nID);
    // Rows are rewritten only when the document reports Done, and only their depth values change.
    if (Doc().SetRoverTransducerHeights(ids, static_cast<double>(dialog.m_fValue)) !=
        CVemiraGNSSDoc::RoverEditResult::Done)
        return;
    for (const auto& [rover, row] : rovers) RefreshHydroRow(*rover, row);
}

void CRoverGridView::OnDeletePoint() {
    const CGPSNokta* rover = CurrentRover();
    if (!rover) return;
    const std::string question = "\"" + rover->m_strName + "\" isimli nokta silinecektir!";
    // Only an explicit No cancels; any other answer goes on to delete.
    if (Doc().Prompt().Show(question, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::No) return;
    // The grid itself is not touched here; the deletion is left to the document.
    Doc().DeleteRover(m_nBaseID, rover->m_nID);
}

void CRoverGridView::OnExportNcnSelected() {
    const QString path = AskNcnPath();
    // Cancelling the save dialog ends the command without writing.
    if (path.isEmpty()) return;
    std::vector<int> ids;
    for (const auto& [rover, row] : SelectedRovers()) ids.push_back(rover->m_nID);
    // m_bDepthRows tells the writer whether the listed rows belong to a depth-sounder job.
    Doc().WriteRoversNcn(path.toStdString(), ids, m_bDepthRows);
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
        // The transducer command also needs the listed rows to be depth rows.
        return OnUpdateNeedSelection() && m_bDepthRows;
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

// Uses the same titles and widths as this grid for columns 0 to 19, replacing only the name title,
// so other point grids line up with it.
void CRoverGridView::InsertPointRowColumns(CGridCtrl& grid, const QString& nameTitle) {
    for (int c = COL_NUMBER; c <= COL_CODE; ++c)
        grid.InsertColumn(c == COL_NAME ? nameTitle : QString::fromUtf8(kColumns[c].title), kColumns[c].width,
                          Qt::AlignRight);
}
