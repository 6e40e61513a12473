// The stored values of a configuration matched with the points of the job they belong to, checked as far
// as they will be applied: what the apply steps work from once everything is known to fit.
#pragma once
#include "CAnten.h"
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "JobConfigRead.h"
#include <vector>

// A stored rover matched with the rover it belongs to.
struct RoverPlan {
    CGPSNokta* rover = nullptr;
    const ConfigRover* stored = nullptr;
    float phaseHeight = 0;      // of a modified rover's new set-up
    bool hasDepth = false;      // all four depth values are stored
    bool hasPosition = false;   // the shown grid position is stored
    bool exact = false;         // and with it latitude, longitude and X, Y, Z
};

// A stored reference point matched with the point it belongs to.
struct BasePlan {
    CGPSBaseNokta* base = nullptr;
    const ConfigBase* stored = nullptr;  // nullptr for the network reference, which holds rovers only
    const CAnten* antenna = nullptr;     // of a processed point
    bool exact = false;                  // the shown latitude, longitude and X, Y, Z are stored
    std::vector<RoverPlan> rovers;
    std::vector<BasePlan> merged;   // reference points to merge into this one (their own values only)
};
