// The road records and texts: the angle text, the file title and the profile path, the signed angle value.
#include "CKurb.h"
#include "RoadAzimuth.h"
#include "RoadText.h"
#include <gtest/gtest.h>

TEST(RoadText, AngleTextTable) {
    struct Case {
        double degrees;
        const char* text;
    } cases[] = {
        {12.5, "12.300000000000"},
        {5.25, "05.150000000000"},
        {123.75, "123.450000000000"},
        {9, "09.000000000000"},
        {0, "00.000000000000"},
        {10.000001388888888, "10.000000499999"},  // fraction keeps its leading zeros and is truncated
        {0.5125, "00.304499999999"},               // 45 seconds come out just below in double precision
        {359.99, "359.592400000000"},
    };
    // Degrees become D.MMSS with at least two degree digits. For example, 12.5 is 12°30' and gives
    // "12.30…", and 359.99 is 359°59'24" and gives "359.5924…".
    for (const Case& c : cases) EXPECT_EQ(FormatDmsAngle(c.degrees), c.text) << c.degrees;
}

TEST(RoadText, FileTitleAndProfilePath) {
    // The title is taken after the last slash or backslash, and only the last extension is
    // dropped.
    EXPECT_EQ(GetFileTitleNoExt("C:\\yol\\proje.v2.ktb"), "proje.v2");
    EXPECT_EQ(GetFileTitleNoExt("/home/a.b/yol.ktb"), "yol");
    EXPECT_EQ(GetFileTitleNoExt("yol.ktb"), "yol");
    // A dot in a folder name is not an extension, so a file with none gives an empty title.
    EXPECT_EQ(GetFileTitleNoExt("/home/a.b/yol"), "");

    EXPECT_EQ(ReplaceFileExtension("/iş/v1.2/yol.cl", ".pro"), "/iş/v1.2/yol.pro");
    // When the name has no extension, the new one is appended.
    EXPECT_EQ(ReplaceFileExtension("/iş/v1.2/yol", ".pro"), "/iş/v1.2/yol.pro");
    EXPECT_EQ(ReplaceFileExtension("C:\\a.b\\yol", ".pro"), "C:\\a.b\\yol.pro");
    EXPECT_EQ(ReplaceFileExtension("yol.x.cl", ".pro"), "yol.x.pro");
}

TEST(RoadText, SignedAngleValue) {
    // 13.89 grads = 12.501 degrees = 12 deg 30' 3.6"
    EXPECT_NEAR(CarlsonAngleValue(13.89, false), 12.300360, 1e-9);
    // true negates the value, and a negative input keeps its sign.
    EXPECT_NEAR(CarlsonAngleValue(13.89, true), -12.300360, 1e-9);
    EXPECT_NEAR(CarlsonAngleValue(-13.89, false), -12.300360, 1e-9);
}

TEST(RoadText, AzimuthsCoverTheCircleAndDeflectionsTheHalfCircle) {
    // RoadAzimuth(dy, dx) counts grads clockwise from the x axis: (0,1) gives 0 and (1,0) gives
    // 100.
    EXPECT_DOUBLE_EQ(RoadAzimuth(0, 1), 0);
    EXPECT_DOUBLE_EQ(RoadAzimuth(1, 0), 100);
    EXPECT_DOUBLE_EQ(RoadAzimuth(0, -1), 200);
    EXPECT_DOUBLE_EQ(RoadAzimuth(-1, 0), 300);
    EXPECT_NEAR(RoadAzimuth(-1, 1), 350, 1e-12);
    EXPECT_NEAR(RoadAzimuth(-1e-12, 1), 400 - 6.366e-11, 1e-12);
    // A tiny negative easting must stay below 400 rather than round up to a full circle.
    EXPECT_LT(RoadAzimuth(-1e-300, 1), 400.0);
    // ReduceDeflection brings a difference into (-200, 200]. For example, -380 becomes 20, and
    // both -200 and 200 give 200.
    EXPECT_NEAR(ReduceDeflection(10 - 390), 20, 1e-12);   // right turn through north
    EXPECT_NEAR(ReduceDeflection(390 - 10), -20, 1e-12);  // left turn through north
    EXPECT_DOUBLE_EQ(ReduceDeflection(-200), 200);
    EXPECT_DOUBLE_EQ(ReduceDeflection(200), 200);
}

TEST(RoadRecords, CopyKeepsTheTargetsNumber) {
    CKurb a, b;
    a.m_nNumber = 3;
    a.m_point = CYolNokta("P1", 1, 2, 300, 1);
    a.m_dTangent = 12.5;
    a.m_strDeflection = "-90.000000000000";
    b.m_nNumber = 8;
    // Assignment copies every shown field except m_nNumber, which keeps the target's 8.
    b = a;
    EXPECT_EQ(b.m_nNumber, 8);
    EXPECT_EQ(b.m_point.m_strName, "P1");
    EXPECT_EQ(b.m_dTangent, 12.5);
    EXPECT_EQ(b.m_strDeflection, "-90.000000000000");
    EXPECT_STREQ(b.GetRuntimeClass(), "CKurb");
    EXPECT_STREQ(CYolNokta::CreateObject()->GetRuntimeClass(), "CYolNokta");
}
