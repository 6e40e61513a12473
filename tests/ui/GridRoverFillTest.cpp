// The rover grid's columns and its fill for the selected reference point: running numbers over the live
// rovers, the measure type, depth-sounder columns, and the enabling of its commands.
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include <QHeaderView>
#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// Builds one '1' or '0' per command, in the order listed, from the view's IsCommandEnabled;
// "11000000" thus means only copy and select-all are on, and the last digit is the
// transducer-height command.
std::string Enabled(const CRoverGridView& view) {
    std::string s;
    for (int id : {GridCmd::kCopy, GridCmd::kSelectAll, GridCmd::kPointProperties, GridCmd::kExportExcel,
                   GridCmd::kFixAntennaHeights, GridCmd::kExportNcnSelected, GridCmd::kDeletePoint,
                   GridCmd::kFixTransducerHeights})
        s += view.IsCommandEnabled(id) ? '1' : '0';
    return s;
}

// Returns the first reference point of the job, in m_bases order, whose m_rovers holds at least
// atLeast entries, deleted rovers included since only the vector size is checked; nullptr when
// none qualifies.
CGPSBaseNokta* BaseWithRovers(const CJobHeader& job, size_t atLeast) {
    for (CGPSBaseNokta* b : job.m_bases)
        if (b->m_rovers.size() >= atLeast) return b;
    return nullptr;
}

}  // namespace

TEST(RoverGrid, ColumnsAsTheSurveyorSeesThem) {
    JobPage page;
    CGridCtrl& grid = page.RoverGrid();
    ASSERT_EQ(grid.GetColumnCount(), 24);
    const char* titles[] = {"Sıra", "Gezici Nokta Adı", "Oturum Zamanı", "Sağa", "Yukarı", "Elipsoit Yüksekliği",
                            "Epok", "Ölçü Aralığı", "Uydu Sayısı", "hRms", "vRms", "PDOP", "Ağ", "Mesaj Tipi",
                            "Durum", "Ölçü Tipi", "Anten Yük.", "Enlem", "Boylam", "Kod", "Anten Ölçü Şekli",
                            "TransDucer Yüksekliği", "Su Dip Yüksekliği", "Dip Derinliği"};
    // For an ordinary job the first 21 columns show and the three depth-sounder columns (21 to 23)
    // stay hidden, while every column, text ones too, is right-aligned.
    for (int c = 0; c < 24; ++c) {
        EXPECT_EQ(grid.ColumnTitle(c).toStdString(), titles[c]) << c;
        EXPECT_EQ(grid.IsColumnVisible(c), c < 21) << c;
        EXPECT_EQ(grid.Model().ColumnAt(c).alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight) << c;
    }
    // Only the rover grid lets the surveyor reorder columns; the job grid's header is fixed.
    EXPECT_TRUE(grid.horizontalHeader()->sectionsMovable());
    EXPECT_FALSE(page.JobGrid().horizontalHeader()->sectionsMovable());
}

TEST(RoverGrid, ListsTheLiveRoversOfTheSelectedReferencePoint) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    CJobHeader* job = page.doc->m_jobs[0];
    CGPSBaseNokta* base = BaseWithRovers(*job, 3);
    ASSERT_NE(base, nullptr);
    page.SelectJob(job->m_nID);
    // A job is selected but no reference point yet, so the rover grid is empty and none of the
    // eight commands is enabled.
    EXPECT_EQ(Enabled(*page.rovers), "00000000");
    page.SelectBase(base->m_nID);
    ASSERT_EQ(page.RoverGrid().GetRowCount(), static_cast<int>(base->m_rovers.size()));
    EXPECT_EQ(page.rovers->m_nBaseID, base->m_nID);
    // Rows exist but none is selected: only copy and select-all apply.
    EXPECT_EQ(Enabled(*page.rovers), "11000000") << "rows, nothing selected";

    CGPSNokta* r = base->m_rovers[0];
    const CGridCtrl& g = page.RoverGrid();
    EXPECT_EQ(g.RowId(0), r->m_nID);
    // Column 0 is a running number from 1, not the rover id; the id travels separately through
    // RowId.
    EXPECT_EQ(g.CellValue(0, 0).toInt(), 1);
    EXPECT_EQ(g.CellText(0, 1).toStdString(), r->m_strName);
    EXPECT_EQ(g.CellText(0, 3).toStdString(), FormatFixed(r->m_dEasting, 3));
    EXPECT_EQ(g.CellText(0, 4).toStdString(), FormatFixed(r->m_dNorthing, 3));
    EXPECT_EQ(g.CellText(0, 5).toStdString(), FormatFixed(r->m_fHeight, 3));
    EXPECT_EQ(g.CellValue(0, 8).toInt(), r->m_nSatellites);
    EXPECT_EQ(g.CellText(0, 15).toStdString(), "RTK");
    EXPECT_EQ(r->m_strMeasureType, "RTK");
    EXPECT_FLOAT_EQ(g.CellValue(0, 16).toFloat(), r->m_fAntennaHeight);
    EXPECT_EQ(g.CellText(0, 17).toStdString(), FormatFixed(r->m_dLat, 6));
    // The antenna-measure column shows "Eğik" for a nonzero m_nAntennaMeasure and "Düşey" for
    // zero.
    EXPECT_EQ(g.CellText(0, 20).toStdString(), r->m_nAntennaMeasure ? "Eğik" : "Düşey");
    // The transducer column is blank outside a depth-sounder job.
    EXPECT_TRUE(g.CellText(0, 21).isEmpty());

    // A deleted rover is left out and the numbers stay consecutive; a rover without a determined link
    // counts as a network measurement.
    base->m_rovers[1]->m_bDeleted = true;
    base->m_rovers[2]->m_nLinkType = LINK_UNDETERMINED;
    // Changing the rover fields alone does not refresh the grid, so the rows are refilled
    // directly; with rover 1 deleted, rover 0 shows as 1 and rover 2 as 2, which is why row 1
    // carries rover 2's id.
    page.rovers->FillRows(base);
    ASSERT_EQ(page.RoverGrid().GetRowCount(), static_cast<int>(base->m_rovers.size()) - 1);
    for (int row = 0; row < page.RoverGrid().GetRowCount(); ++row) EXPECT_EQ(g.CellValue(row, 0).toInt(), row + 1);
    EXPECT_EQ(g.RowId(1), base->m_rovers[2]->m_nID);
    EXPECT_EQ(g.CellText(1, 15).toStdString(), "CORS");

    page.RoverGrid().SelectSingleRow(0);
    // Seven of eight: the transducer-height command stays off because this is not a depth-sounder
    // job.
    EXPECT_EQ(Enabled(*page.rovers), "11111110") << "a selection; not a depth-sounder job";
}

TEST(RoverGrid, DepthSounderJobShowsWaterSurfaceAndDepthColumns) {
    JobPage page;
    // The depth job is opened first so it becomes m_jobs[0] and the radio job m_jobs[1].
    ASSERT_TRUE(page.Open(SampleJob("depth.rw5")));
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    CJobHeader* depth = page.doc->m_jobs[0];
    ASSERT_TRUE(depth->m_bDepthSounder);
    CGPSBaseNokta* base = BaseWithRovers(*depth, 1);
    ASSERT_NE(base, nullptr);
    page.SelectJob(depth->m_nID);
    // In a depth-sounder job the base grid shows the reference point's name with the
    // "_DerinlikÖlçer" suffix.
    EXPECT_EQ(page.BaseGrid().CellText(0, 0).toStdString(), base->m_strName + "_DerinlikÖlçer");
    page.SelectBase(base->m_nID);
    const CGridCtrl& g = page.RoverGrid();
    // The height column is retitled and columns 21 to 23 appear.
    EXPECT_EQ(g.ColumnTitle(5).toStdString(), "Su Yüzey Yüksekliği");
    for (int c = 21; c <= 23; ++c) EXPECT_TRUE(g.IsColumnVisible(c)) << c;
    const CGPSNokta* r = base->m_rovers[0];
    EXPECT_EQ(g.CellText(0, 5).toStdString(), FormatFixed(r->m_fWaterSurfaceHeight, 3));
    EXPECT_EQ(g.CellText(0, 21).toStdString(), FormatFixed(r->m_fTransducerHeight, 3));
    EXPECT_EQ(g.CellText(0, 22).toStdString(), FormatFixed(r->m_fBottomHeight, 3));
    EXPECT_EQ(g.CellText(0, 23).toStdString(), FormatFixed(r->m_fDepth, 3));
    page.RoverGrid().SelectSingleRow(0);
    // With a selection in a depth-sounder job all eight commands are enabled.
    EXPECT_EQ(Enabled(*page.rovers), "11111111") << "the transducer command for a depth-sounder job";

    // Another job's reference point brings the ordinary columns back.
    CJobHeader* radio = page.doc->m_jobs[1];
    // g still refers to the same rover grid, so the refill for the radio job's reference point
    // restores the title and hides the depth columns again.
    page.SelectJob(radio->m_nID);
    page.SelectBase(radio->m_bases[0]->m_nID);
    EXPECT_EQ(g.ColumnTitle(5).toStdString(), "Elipsoit Yüksekliği");
    for (int c = 21; c <= 23; ++c) EXPECT_FALSE(g.IsColumnVisible(c)) << c;
}
