// The reference points merged away from the document's jobs, kept until the document ends, with an index
// from the id each one was merged into to the points merged into it. A point is filed once, when it is
// added, under its m_nMergedIntoID (neither that nor its own id changes once it is merged), so finding the
// points merged into one costs what is found: save, open and zone change stay linear in the points however
// many set-ups were merged into one.
//
// A job being imported files its points here before it has joined the document for good; while it has not,
// its import still owns them, and when the import ends part-way TakeBackSince hands them back unfreed.
#pragma once
#include "CGPSBaseNokta.h"
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class MergedBases {
public:
    // Takes the point over; its m_nMergedIntoID names the point it was merged into. When it throws (out of
    // memory) nothing was filed and the point is still the caller's.
    void Add(CGPSBaseNokta* point);
    void clear();
    size_t size() const { return m_points.size(); }
    // Un-files the points added after the first `count` (the latest first) and gives them up without
    // freeing them: their owner frees them. Allocates nothing and cannot fail.
    void TakeBackSince(size_t count) noexcept;

    // The points merged into the one with this id, and into those: depth first in the order they were added
    // (a point merged into this one brings the points merged into it before the next). A point filed under
    // its own id is passed over. Were the ids ever to form a loop, a point's own merged points are not
    // followed once more points than the store holds have been found. Appended to out.
    void AppendMergedInto(int survivorId, std::vector<CGPSBaseNokta*>& out) const;
    // The points filed directly under this id, in the order they were added (empty when none is).
    const std::vector<CGPSBaseNokta*>& FiledUnder(int survivorId) const;

private:
    std::vector<std::unique_ptr<CGPSBaseNokta>> m_points;
    std::unordered_map<int, std::vector<CGPSBaseNokta*>> m_byTarget;
};
