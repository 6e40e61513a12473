// One control point of the LOC tools: grid coordinates in a Turkish ITRF 3-degree zone, local
// coordinates and heights, and the latitude and longitude computed from the grid coordinates.
#pragma once
#include "DatumZone.h"
#include <string>

class C2DNokta {
public:
    virtual ~C2DNokta() = default;

    // Latitude and longitude (decimal degrees) from m_dY (easting) and m_dX (northing) in m_zone: the
    // inverse Transverse Mercator of CProjXY refined on its forward series, about 1e-11 degree from
    // PROJ's exact tmerc inside the zone (C2DNokta.cpp).
    // False when the result is not a finite position; the point then keeps latitude and longitude 0.
    bool ComputeLatLon();

    // True when the computed latitude and longitude lie in the zone: a latitude within 90 degrees of the
    // equator and a longitude at most kZoneReach degrees from the zone's central meridian. A northing
    // with a digit too many, or easting and northing swapped, gives a position that fails here.
    bool LiesInZone() const;
    static constexpr double kZoneReach = 3.0;  // degrees: twice the half-width of a 3-degree zone

    std::string m_strName;      // point name (UTF-8)
    double m_dY = 0;            // grid easting in the zone
    double m_dX = 0;            // grid northing in the zone
    double m_dLocalX = 0;
    double m_dLocalY = 0;
    double m_dHeight = 0;       // ellipsoidal height
    double m_dLocalZ = 0;
    double m_dLat = 0;          // decimal degrees
    double m_dLon = 0;          // decimal degrees
    DatumZone m_zone;
};
