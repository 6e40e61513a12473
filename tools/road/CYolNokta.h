// One point of a road: an intersection point of the horizontal alignment (with its radius and transition
// lengths) or one point of the vertical profile. Units: metres and grads (400 to the circle); Y is the
// easting and X the northing, as in the Netcad files.
#pragma once
#include "CObject.h"
#include <memory>
#include <string>

class CYolNokta : public CObject {
public:
    CYolNokta() = default;
    CYolNokta(std::string name, double y, double x, double radius, unsigned char curve)
        : m_strName(std::move(name)), m_dY(y), m_dX(x), m_bCurve(curve), m_dRadius(radius) {}

    const char* GetRuntimeClass() const override { return "CYolNokta"; }
    static std::unique_ptr<CObject> CreateObject() { return std::make_unique<CYolNokta>(); }

    int m_nID = 0;                 // running number given by the reader
    std::string m_strName;         // point name; empty for profile points
    double m_dY = 0;               // easting (profile: first value)
    double m_dX = 0;               // northing (profile: second value)
    unsigned char m_bCurve = 0;    // curve flag
    double m_dRadius = 0;          // curve radius (profile: third value)
    double m_dAzimuth = 0;         // azimuth to the next point, grads
    double m_dDistance = 0;        // distance to the next point
    double m_dChainage = 0;        // chainage of the point
    double m_dSpiralIn = 0;        // transition length before the point
    double m_dSpiralOut = 0;       // transition length after the point
};
