// The points of a job as the drawing, the web map and the exports show them. A radio job (and one whose
// link is not determined) shows each reference point, then each of its rovers with a line from the
// reference point; a network job shows its rovers only, each once, as listed under its "$CORS$" point
// (under all its reference points when it has none). Rovers flagged deleted are never shown.
#pragma once
#include <functional>

class CGPSBaseNokta;
class CGPSNokta;
class CJobHeader;

struct JobFeatureVisitor {
    std::function<void(const CGPSBaseNokta& reference)> reference;
    // reference is the point the rover hangs from (draw a line), nullptr for a rover of a network job.
    std::function<void(const CGPSNokta& rover, const CGPSBaseNokta* reference)> rover;
};

void VisitJobFeatures(const CJobHeader& job, const JobFeatureVisitor& visit);
