// One antenna type of the antenna table.
#pragma once
#include "CObject.h"
#include <string>

class CAnten : public CObject {
public:
    const char* GetRuntimeClass() const override { return "CAnten"; }

    int m_nID = 0;               // line number in the table, from 1
    std::string m_strName;       // antenna name
    float m_fRadius = 0;         // radius, metres (slant reduction)
    float m_fSlantOffset = 0;    // subtracted from a slant-reduced height, metres
    float m_fPhaseOffset = 0;    // phase-centre offset added to the vertical height, metres
    float m_fPhaseOffset2 = 0;   // second phase offset of the table line; kept, used by no computation
};
