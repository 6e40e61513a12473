// One coordinate system (a Transverse Mercator zone on a datum) and the fixed table of the 31 in use.
#pragma once
#include <array>
#include <string>
#include "ZoneText.h"

struct DatumZone {
    int m_nID = 0;                  // 1..31, the row's position in DatumZoneTable counted from 1
    int m_nDatum = 0;               // 1 ITRF (GRS80), 2 ED-50 (International 1924), 3 WGS 84 (UTM)
    ZoneText m_strName;             // display name (UTF-8)
    ZoneText m_strDatumName;        // "ITRF", "ED-50" or "WGS 84"
    int m_nZoneWidth = 0;           // 3 or 6 degrees; 3 means scale factor 1, otherwise 0.9996
    float m_fCentralMeridian = 0;   // degrees east
    ZoneText m_strEllipsoid;        // "GRS80", "International 1924" or "WGS 84"
    double m_dA = 0;                // semi-major axis, metres
    double m_dInvF = 0;             // inverse flattening

    bool IsValid() const { return m_nID >= 1 && m_nID <= 31; }
    bool operator==(const DatumZone&) const = default;
};

enum DatumCode { DATUM_ITRF = 1, DATUM_ED50 = 2, DATUM_WGS84 = 3 };
constexpr int kDatumZoneCount = 31;

// The 31 systems in their fixed order; row k has id k.
const std::array<DatumZone, kDatumZoneCount>& DatumZoneTable();

// The row with the given id, or nullptr when the id is outside 1..31.
const DatumZone* FindDatumZoneById(int id);

// The first (or last) row, in table order, whose display name contains the fragment; nullptr when none does.
const DatumZone* FindFirstDatumZoneByName(const std::string& fragment);
const DatumZone* FindLastDatumZoneByName(const std::string& fragment);
