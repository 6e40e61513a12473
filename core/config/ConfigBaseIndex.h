// Finds the reference points of a job by the first name and first grid values a configuration stores for
// them, each point at most once, in time linear in the number of points: each point is filed under its
// names and grid values as they are now, as they were imported and as first imported. A claim costs a
// binary search and the claimed points it passes, each passed once, also when thousands of set-ups share a
// name and grid values.
#pragma once
#include "CGPSBaseNokta.h"
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ConfigBaseIndex {
public:
    // imported: per point, its first grid values before the configuration's zone step.
    ConfigBaseIndex(const std::vector<CGPSBaseNokta*>& bases, const std::vector<std::pair<int, int>>& imported,
                    bool utf8File);
    // The unclaimed point that fits: the one at the preferred position when it fits, else the first.
    CGPSBaseNokta* Claim(const std::string& name, int e, int n, size_t preferred, bool (*allowed)(const CGPSBaseNokta&));
    // The point at this position when it is unclaimed (claimed now), else nullptr: a point found by its
    // set-up number.
    CGPSBaseNokta* ClaimAt(size_t position) {
        if (position >= m_bases.size() || !m_bases[position] || m_claimed[position]) return nullptr;
        m_claimed[position] = 1;
        return m_bases[position];
    }
    // The first unclaimed point that fits, looked for one by one: for a name whose grid values are stale.
    template <class Fits>
    CGPSBaseNokta* ClaimFirst(Fits fits) {
        for (size_t k = 0; k < m_bases.size(); ++k)
            if (m_bases[k] && !m_claimed[k] && fits(*m_bases[k])) {
                m_claimed[k] = 1;
                return m_bases[k];
            }
        return nullptr;
    }
    // Claim's filters: every reference point, or all but the "$CORS$" point.
    static bool AnyBase(const CGPSBaseNokta&) { return true; }
    static bool NotCors(const CGPSBaseNokta& b) { return !b.m_bCors; }

private:
    static std::string Key(const std::string& name, int e, int n);
    const std::vector<CGPSBaseNokta*>& m_bases;
    std::vector<char> m_claimed;
    // The points filed under one key, in ascending position; those before `head` are all claimed.
    struct Filed {
        std::vector<size_t> points;
        size_t head = 0;
    };
    std::unordered_map<std::string, Filed> m_index;
};
