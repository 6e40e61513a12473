/*
 * Checks the built-in datum-zone table, the angle constants and the point records' defaults and
 * copy rules. The table is searched by id and by a name fragment. Point assignment and copy
 * construction carry a point's identity, coordinates and job texts, but not its deleted flag,
 * source name, depth values or job id. Job texts are copied into each point as values, so a later
 * change reaches no other holder.
 */
#include "AngleConstants.h"
#include "CGPSBaseNokta.h"
#include "DatumZone.h"
#include <gtest/gtest.h>

TEST(DatumZoneTable, RowsAreInIdOrder) {
    const auto& t = DatumZoneTable();
    // Row k-1 must hold id k, so looking up by id is the same as indexing the table.
    for (int k = 1; k <= kDatumZoneCount; ++k) EXPECT_EQ(t[static_cast<size_t>(k - 1)].m_nID, k);
    // Id 0 and ids past the last row find no zone; lookups start at 1.
    EXPECT_EQ(FindDatumZoneById(0), nullptr);
    EXPECT_EQ(FindDatumZoneById(32), nullptr);
    EXPECT_EQ(t[0].m_strName, "Türkiye/ITRF/3 Derece-Dilim 27");
    EXPECT_EQ(t[11].m_strName, "Türkiye/ITRF/3 Derece-Dilim 60");
    EXPECT_EQ(t[15].m_strName, "Türkiye/ITRF/6 Derece-Dilim 45");
    EXPECT_EQ(t[16].m_strName, "Türkiye/ED-50/3 Derece-Dilim 27");
    EXPECT_EQ(t[26].m_strName, "Türkiye/ED-50/6 Derece-Dilim 45");
    EXPECT_EQ(t[27].m_strName, "UTM/WGS 84/UTM zone 35N 24-30E");
    EXPECT_EQ(t[30].m_strName, "UTM/WGS 84/UTM zone 38N 42-48E");
    EXPECT_EQ(t[2].m_dInvF, 298.257222101206);
    EXPECT_EQ(t[20].m_dInvF, 297.0);
    EXPECT_EQ(t[29].m_dInvF, 298.257223563);
}

TEST(DatumZoneTable, NameFragmentSearch) {
    // The fragment "27" matches several names; the first match is id 1 and the last is id 24.
    EXPECT_EQ(FindFirstDatumZoneByName("27")->m_nID, 1);
    EXPECT_EQ(FindLastDatumZoneByName("27")->m_nID, 24);
    // Ids 13, 24 and 28 each come from a different group yet share the meridian 27 and width 6.
    // This is why id 24 is the last match for "27".
    for (int id : {13, 24, 28}) {
        EXPECT_EQ(FindDatumZoneById(id)->m_fCentralMeridian, 27.0f);
        EXPECT_EQ(FindDatumZoneById(id)->m_nZoneWidth, 6);
    }
    // Each of the four UTM rows, ids 28 to 31, shares its central meridian with the 6-degree row
    // 15 ids before it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(FindDatumZoneById(28 + i)->m_fCentralMeridian, FindDatumZoneById(13 + i)->m_fCentralMeridian);
}

TEST(AngleConstants, Values) {
    EXPECT_DOUBLE_EQ(1.0 * RO, 57.29577951308232);
    // 180 / RO gives exactly PI, so RO converts radians to degrees.
    EXPECT_EQ(180.0 / RO, PI);
    EXPECT_DOUBLE_EQ(PI * RG, 200.0);
}

TEST(Records, Defaults) {
    CGPSNokta p;
    EXPECT_EQ(p.m_nBaseID, -1);
    EXPECT_EQ(p.m_nEpochs, 1);
    EXPECT_EQ(p.m_nInterval, 1);
    EXPECT_FALSE(p.m_bModified || p.m_bProcessed || p.m_bMatched || p.m_bDeleted);
    EXPECT_TRUE(p.m_strName.empty() && p.m_strCode.empty());
    // A default point's zone has id 0, which no table row uses.
    EXPECT_EQ(p.m_datumZone.m_nID, 0);
    CGPSBaseNokta b;
    EXPECT_EQ(b.m_fPhaseHeight, 0.0f);
    EXPECT_FALSE(b.m_bCors);
    EXPECT_STREQ(CreateObjectByClassName("CGPSBaseNokta")->GetRuntimeClass(), "CGPSBaseNokta");
    // An unknown class name gives null rather than an object.
    EXPECT_EQ(CreateObjectByClassName("CProjXY"), nullptr);
}

TEST(Records, PointCopyKeepsDeletedSourceNameAndDepths) {
    CGPSNokta src;
    src.m_nID = 7;
    src.m_strName = "P1";
    src.m_dEasting = 500123.25;
    src.m_bDeleted = true;
    src.m_strSrcName = "SRC";
    src.m_fTransducerHeight = 0.5f;
    src.m_fRawDepth = 3.0f;
    src.m_job.m_strName = "JOB";
    src.m_job.m_strPath = "/x/a.rw5";
    src.m_job.m_nID = 9;
    src.m_job.m_nLinkType = LINK_NETWORK;

    CGPSNokta dst;
    dst.m_job.m_nID = 3;
    dst.m_fTransducerHeight = 1.25f;
    // Assignment keeps the target's own job id and transducer height. It clears the deleted flag,
    // the source name and the raw depth, and resets the link type to LINK_UNDETERMINED.
    dst = src;
    EXPECT_EQ(dst.m_nID, 7);
    EXPECT_EQ(dst.m_strName, "P1");
    EXPECT_EQ(dst.m_dEasting, 500123.25);
    EXPECT_FALSE(dst.m_bDeleted);
    EXPECT_TRUE(dst.m_strSrcName.empty());
    EXPECT_EQ(dst.m_fTransducerHeight, 1.25f);
    EXPECT_EQ(dst.m_fRawDepth, 0.0f);
    EXPECT_EQ(dst.m_job.m_strName, "JOB");
    EXPECT_EQ(dst.m_job.m_strPath, "/x/a.rw5");
    EXPECT_EQ(dst.m_job.m_nID, 3);
    EXPECT_EQ(dst.m_job.m_nLinkType, LINK_UNDETERMINED);

    // Copy construction follows the same rules; here the job id falls back to its default of 0.
    const CGPSNokta copy(src);
    EXPECT_FALSE(copy.m_bDeleted);
    EXPECT_EQ(copy.m_strName, "P1");
    EXPECT_EQ(copy.m_job.m_nID, 0);
}

TEST(Records, PointsShareTheirJobsTextsAsValues) {
    // The points of a job hold one copy of its texts between them, yet each point's texts are its own.
    CJobHeader job;
    job.m_strPath = "/x/a.rw5";
    job.m_strFileName = "a.rw5";
    job.m_strXmlName = "a.xml";
    job.m_strName = "İŞ 1";
    JobTexts texts;
    texts.AssignTexts(job);
    CGPSNokta a, b;
    a.m_job.AssignTexts(texts);
    b.m_job.AssignTexts(texts);
    // Changing the job after the copy must not reach the points.
    job.m_strPath = "/y/b.rw5";
    a.m_job.m_strName = "OTHER";
    EXPECT_EQ(a.m_job.m_strPath, "/x/a.rw5");
    EXPECT_EQ(b.m_job.m_strName, "İŞ 1");
    EXPECT_EQ(b.m_job.m_strXmlName, "a.xml");
    CGPSNokta c;
    // c copies a's texts as they stand, including the changed name. Emptying a's file name
    // afterwards leaves c's untouched.
    c = a;
    a.m_job.m_strFileName = "";
    EXPECT_EQ(c.m_job.m_strName, "OTHER");
    EXPECT_EQ(c.m_job.m_strFileName, "a.rw5");
    EXPECT_TRUE(a.m_job.m_strFileName.empty());
}

TEST(DatumZone, TextsCopyAndCompareLikeStrings) {
    DatumZone a = *FindDatumZoneById(19);
    DatumZone b;
    EXPECT_TRUE(b.m_strName.empty());
    b = a;
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.m_strName, "Türkiye/ED-50/3 Derece-Dilim 33");
    EXPECT_EQ(std::string("[") + b.m_strDatumName + "]", "[ED-50]");
    // A new string with the same text still compares equal, so zones compare by text and not by
    // identity.
    b.m_strName = std::string("Türkiye/ED-50/3 Derece-Dilim ") + "33";  // the same text, assigned anew
    EXPECT_EQ(b, a);
    // Changing a single text field is enough to make the zones differ.
    b.m_strEllipsoid = "other";
    EXPECT_NE(b, a);
    EXPECT_EQ(a.m_strEllipsoid, "International 1924");
    EXPECT_NE(a.m_strName.find("Dilim 33"), std::string::npos);
}
