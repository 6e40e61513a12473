// Matching rovers measured twice: the pairwise rule and its grid-indexed equivalent (see PointMatcher.h).
#include "PointMatcher.h"
#include "CGPSNokta.h"
#include "PointGrid.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr long long kMsPerWeek = 7LL * 24 * 3600 * 1000;

// The pairwise rule for one ordered pair; fills the differences.
bool TakesPair(const CGPSNokta& a, const CGPSNokta& b, double tolerance) {
    if (a.m_datumZone.m_nID != b.m_datumZone.m_nID) return false;
    const double dE = std::fabs(a.m_dEasting - b.m_dEasting);
    const double dN = std::fabs(a.m_dNorthing - b.m_dNorthing);
    const float dH = std::fabs(a.m_fHeight - b.m_fHeight);
    if (dE < kSamePointLimit && dN < kSamePointLimit && dH < kSamePointLimit) return false;
    return dE <= tolerance && dN <= tolerance && dH <= tolerance;
}

bool IsFinitePoint(const CGPSNokta& p) {
    return std::isfinite(p.m_dEasting) && std::isfinite(p.m_dNorthing) && std::isfinite(p.m_fHeight);
}

std::uint64_t IdPairKey(int first, int second) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
           static_cast<std::uint32_t>(second);
}

bool SameDifferences(const CEslesenNokta& p, const CEslesenNokta& q) {
    return std::fabs(p.m_dDE - q.m_dDE) < kSamePointLimit && std::fabs(p.m_dDN - q.m_dDN) < kSamePointLimit &&
           std::fabs(p.m_dDH - q.m_dDH) < kSamePointLimit;
}

// Every rover id once: then each unordered pair can be built once, its mirror only counted.
bool DistinctIds(const std::vector<CGPSNokta*>& rovers) {
    std::unordered_set<int> ids;
    ids.reserve(rovers.size());
    for (const CGPSNokta* r : rovers)
        if (r && !ids.insert(r->m_nID).second) return false;
    return true;
}

} // namespace

double OccupationHours(const CGPSNokta& a, const CGPSNokta& b) {
    const long long ta = static_cast<long long>(a.m_nEndWeek) * kMsPerWeek + a.m_nEndMs;
    const long long tb = static_cast<long long>(b.m_nEndWeek) * kMsPerWeek + b.m_nEndMs;
    return static_cast<double>(std::llabs(ta - tb)) / 1000.0 / 3600.0;
}

CEslesenNokta MakeMatchPair(const CGPSNokta& a, const CGPSNokta& b) {
    CEslesenNokta p;
    p.m_strName1 = a.m_strName;
    p.m_strName2 = b.m_strName;
    p.m_nEpochs1 = a.m_nEpochs;
    p.m_nEpochs2 = b.m_nEpochs;
    p.m_dDE = std::fabs(a.m_dEasting - b.m_dEasting);
    p.m_dDN = std::fabs(a.m_dNorthing - b.m_dNorthing);
    p.m_dDH = std::fabs(a.m_fHeight - b.m_fHeight);
    p.m_dHours = OccupationHours(a, b);
    p.m_dMeanE = (b.m_dEasting + a.m_dEasting) / 2;
    p.m_dMeanN = (b.m_dNorthing + a.m_dNorthing) / 2;
    const float heightSum = b.m_fHeight + a.m_fHeight;
    p.m_dMeanH = static_cast<double>(heightSum) / 2;
    p.m_nIndex = 0;
    p.m_nID1 = a.m_nID;
    p.m_nID2 = b.m_nID;
    p.m_bMirror = 0;
    p.m_nGroup = kNoMatchGroup;
    p.m_datumZone = a.m_datumZone;
    return p;
}

std::vector<CEslesenNokta> FindMatchPairsPairwise(const std::vector<CGPSNokta*>& rovers, double tolerance,
                                                  int firstIndex) {
    std::vector<CEslesenNokta> pairs;
    if (!std::isfinite(tolerance)) return pairs;  // no pairs for a tolerance that is no finite number
    int index = firstIndex;
    for (const CGPSNokta* a : rovers) {
        if (!a) continue;
        for (const CGPSNokta* b : rovers) {
            if (!b || !TakesPair(*a, *b, tolerance)) continue;
            pairs.push_back(MakeMatchPair(*a, *b));
            pairs.back().m_nIndex = index++;
        }
    }
    return pairs;
}

bool ForEachMatchPair(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex,
                      const std::function<void(const CGPSNokta&, const CGPSNokta&, int)>& take) {
    // A tolerance below the same-point limit takes nothing (every difference within it is "the same
    // point"), and one that is not a finite number takes nothing either.
    if (!(tolerance >= kSamePointLimit) || !std::isfinite(tolerance)) return true;

    PointGrid grid(tolerance);
    for (size_t i = 0; i < rovers.size(); ++i) {
        const CGPSNokta* r = rovers[i];
        // A rover without finite coordinates never matches under the rule either (its differences are not
        // numbers or infinite), so it stays out of the grid.
        if (!r || !IsFinitePoint(*r)) continue;
        if (!grid.Add(static_cast<int>(i), r->m_dEasting, r->m_dNorthing)) {
            // Coordinates beyond the grid's reach (never met in practice): the rule itself.
            int index = firstIndex;
            for (const CGPSNokta* a : rovers) {
                if (!a) continue;
                for (const CGPSNokta* b : rovers)
                    if (b && TakesPair(*a, *b, tolerance)) take(*a, *b, index++);
            }
            return false;
        }
    }
    grid.Finish();

    // With distinct ids the later pair of each mirrored couple, (B, A) after (A, B), is the one the mirror
    // marking drops: it only takes its index here.
    const bool once = DistinctIds(rovers);
    std::vector<int> near;
    int index = firstIndex;
    for (size_t i = 0; i < rovers.size(); ++i) {
        const CGPSNokta* a = rovers[i];
        if (!a || !IsFinitePoint(*a)) continue;
        grid.Near(a->m_dEasting, a->m_dNorthing, near);  // in list order, as the rule walks B
        for (int j : near) {
            if (!TakesPair(*a, *rovers[j], tolerance)) continue;
            const int pairIndex = index++;
            if (!once || j > static_cast<int>(i)) take(*a, *rovers[j], pairIndex);
        }
    }
    return once;
}

std::vector<CEslesenNokta> FindMatchPairs(const std::vector<CGPSNokta*>& rovers, double tolerance,
                                          int firstIndex) {
    std::vector<CEslesenNokta> pairs;
    ForEachMatchPair(rovers, tolerance, firstIndex, [&](const CGPSNokta& a, const CGPSNokta& b, int index) {
        pairs.push_back(MakeMatchPair(a, b));
        pairs.back().m_nIndex = index;
    });
    return pairs;
}

void MarkMirroredPairsPairwise(const std::vector<CEslesenNokta*>& pairs) {
    for (CEslesenNokta* p : pairs) {
        if (p->m_bMirror) continue;
        for (CEslesenNokta* q : pairs) {
            if (q->m_nIndex == p->m_nIndex) continue;
            if (p->m_nID1 == q->m_nID2 && p->m_nID2 == q->m_nID1 && SameDifferences(*p, *q)) q->m_bMirror = 1;
        }
    }
}

void MarkMirroredPairs(const std::vector<CEslesenNokta*>& pairs) {
    // Positions of the pairs by (first id, second id), in list order.
    std::unordered_map<std::uint64_t, std::vector<size_t>> byIds;
    byIds.reserve(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) byIds[IdPairKey(pairs[k]->m_nID1, pairs[k]->m_nID2)].push_back(k);
    for (CEslesenNokta* p : pairs) {
        if (p->m_bMirror) continue;
        auto it = byIds.find(IdPairKey(p->m_nID2, p->m_nID1));
        if (it == byIds.end()) continue;
        for (size_t k : it->second) {
            CEslesenNokta* q = pairs[k];
            if (q->m_nIndex != p->m_nIndex && SameDifferences(*p, *q)) q->m_bMirror = 1;
        }
    }
}

int NumberPairGroupsPairwise(const std::vector<CEslesenNokta*>& pairs) {
    int counter = 1;
    for (CEslesenNokta* p : pairs) p->m_nGroup = kNoMatchGroup;
    for (CEslesenNokta* p : pairs) {
        for (CEslesenNokta* q : pairs) {
            if (q->m_nIndex == p->m_nIndex || q->m_nID1 != p->m_nID1) continue;
            if (p->m_nGroup == kNoMatchGroup) {
                p->m_nGroup = q->m_nGroup = counter;
                ++counter;
            } else {
                q->m_nGroup = p->m_nGroup;
            }
        }
    }
    return counter;
}

int NumberPairGroups(const std::vector<CEslesenNokta*>& pairs) {
    // With distinct indexes (as every run gives) the rule comes down to: the pairs of each first point that
    // has two or more get one number, counted from 1 in the order of the first pair of each.
    int counter = 1;
    std::unordered_map<int, int> countByFirst;
    countByFirst.reserve(pairs.size());
    for (CEslesenNokta* p : pairs) {
        p->m_nGroup = kNoMatchGroup;
        ++countByFirst[p->m_nID1];
    }
    std::unordered_map<int, int> groupByFirst;
    for (CEslesenNokta* p : pairs) {
        if (countByFirst[p->m_nID1] < 2) continue;
        auto [it, inserted] = groupByFirst.try_emplace(p->m_nID1, counter);
        if (inserted) ++counter;
        p->m_nGroup = it->second;
    }
    return counter;
}
