/*
 * Builds the fixed table of datum zones once, on first use, and looks zones up in it by id or by
 * name fragment. Row fills one entry from its datum code, zone width and central meridian, taking
 * the ellipsoid constants and the display name from the datum.
 */
#include "DatumZone.h"

namespace {

DatumZone Row(int id, int datum, int width, float cm) {
    DatumZone z;
    z.m_nID = id;
    z.m_nDatum = datum;
    z.m_nZoneWidth = width;
    z.m_fCentralMeridian = cm;
    const std::string cmText = std::to_string(static_cast<int>(cm));
    switch (datum) {
    case DATUM_ITRF:
        z.m_strName = "Türkiye/ITRF/" + std::to_string(width) + " Derece-Dilim " + cmText;
        z.m_strDatumName = "ITRF";
        z.m_strEllipsoid = "GRS80";
        z.m_dA = 6378137.0;
        z.m_dInvF = 298.257222101206;
        break;
    case DATUM_ED50:
        z.m_strName = "Türkiye/ED-50/" + std::to_string(width) + " Derece-Dilim " + cmText;
        z.m_strDatumName = "ED-50";
        z.m_strEllipsoid = "International 1924";
        z.m_dA = 6378388.0;
        z.m_dInvF = 297.0;
        break;
    default: {
        // Any datum other than ITRF and ED-50 gets the UTM name. Example: cm 33 gives (33 + 183) /
        // 6 = 36 and west = 30, so the name is "UTM zone 36N 30-36E".
        const int utm = static_cast<int>(cm + 183) / 6;
        const int west = static_cast<int>(cm) - 3;
        z.m_strName = "UTM/WGS 84/UTM zone " + std::to_string(utm) + "N " + std::to_string(west) + "-" +
                      std::to_string(west + 6) + "E";
        z.m_strDatumName = "WGS 84";
        z.m_strEllipsoid = "WGS 84";
        z.m_dA = 6378137.0;
        z.m_dInvF = 298.257223563;
        break;
    }
    }
    return z;
}

std::array<DatumZone, kDatumZoneCount> BuildTable() {
    std::array<DatumZone, kDatumZoneCount> t;
    int i = 0;
    // The five loops fill 12 + 4 + 7 + 4 + 4 = 31 entries in this order, each with id equal to its
    // position plus one.
    for (int cm = 27; cm <= 60; cm += 3) t[i] = Row(i + 1, DATUM_ITRF, 3, static_cast<float>(cm)), ++i;
    for (int cm = 27; cm <= 45; cm += 6) t[i] = Row(i + 1, DATUM_ITRF, 6, static_cast<float>(cm)), ++i;
    for (int cm = 27; cm <= 45; cm += 3) t[i] = Row(i + 1, DATUM_ED50, 3, static_cast<float>(cm)), ++i;
    for (int cm = 27; cm <= 45; cm += 6) t[i] = Row(i + 1, DATUM_ED50, 6, static_cast<float>(cm)), ++i;
    for (int cm = 27; cm <= 45; cm += 6) t[i] = Row(i + 1, DATUM_WGS84, 6, static_cast<float>(cm)), ++i;
    return t;
}

} // namespace

const std::array<DatumZone, kDatumZoneCount>& DatumZoneTable() {
    static const std::array<DatumZone, kDatumZoneCount> table = BuildTable();
    return table;
}

const DatumZone* FindDatumZoneById(int id) {
    // Ids run from 1, so id - 1 indexes the table. The table is a static local, so the returned
    // pointers stay valid for the rest of the program.
    if (id < 1 || id > kDatumZoneCount) return nullptr;
    return &DatumZoneTable()[static_cast<size_t>(id - 1)];
}

const DatumZone* FindFirstDatumZoneByName(const std::string& fragment) {
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_strName.find(fragment) != std::string::npos) return &z;
    return nullptr;
}

const DatumZone* FindLastDatumZoneByName(const std::string& fragment) {
    // Each later match overwrites the earlier one. A fragment such as "ED-50" therefore yields id
    // 27 here, where FindFirstDatumZoneByName yields id 17.
    const DatumZone* found = nullptr;
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_strName.find(fragment) != std::string::npos) found = &z;
    return found;
}
