// What applying a configuration may change in a job, taken before its zone step, to put the job back as
// imported when a later step does not fit: the zone, every reference point (also those merged away from
// the job, which a zone step moves too) and every rover with its depth values and deleted flag.
#pragma once
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include "DatumZone.h"
#include <utility>
#include <vector>

struct JobSnapshot {
    DatumZone zone;
    std::vector<std::pair<CGPSBaseNokta*, CGPSBaseNokta>> bases;
    std::vector<std::pair<CGPSNokta*, CGPSNokta>> rovers;
    std::vector<std::pair<CGPSNokta*, bool>> deleted;

    // merged: the reference points merged away from the job.
    JobSnapshot(const CJobHeader& job, const std::vector<CGPSBaseNokta*>& merged);
    void Restore(CJobHeader& job) const;
};
