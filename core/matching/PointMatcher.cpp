// Matching rovers measured twice: the pairwise rule and its grid-indexed equivalent (see PointMatcher.h).
#include "PointMatcher.h"
#include "CGPSNokta.h"
#include "PointGrid.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

// The pairwise rule for one ordered pair. It is symmetric: (A, B) is taken exactly when (B, A) is.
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

void AppendPair(MatchList& pairs, const CGPSNokta& a, const CGPSNokta& b, int index) {
    pairs.emplace_back(a, b, index);
}

// Every ordered pair the rule takes, mirrors included.
void AppendEveryOrderedPair(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex,
                            MatchList& pairs) {
    int index = firstIndex;
    for (const CGPSNokta* a : rovers) {
        if (!a) continue;
        for (const CGPSNokta* b : rovers)
            if (b && TakesPair(*a, *b, tolerance)) AppendPair(pairs, *a, *b, index++);
    }
}

std::uint64_t IdPairKey(int first, int second) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
           static_cast<std::uint32_t>(second);
}

bool SameDifferences(const CEslesenNokta& p, const CEslesenNokta& q) {
    return std::fabs(p.DE() - q.DE()) < kSamePointLimit && std::fabs(p.DN() - q.DN()) < kSamePointLimit &&
           std::fabs(p.DH() - q.DH()) < kSamePointLimit;
}

// Every rover id once: then each unordered pair can be built once, its mirror only counted.
bool DistinctIds(const std::vector<CGPSNokta*>& rovers) {
    std::unordered_set<int> ids;
    ids.reserve(rovers.size());
    for (const CGPSNokta* r : rovers)
        if (r && !ids.insert(r->m_nID).second) return false;
    return true;
}

// Removes the marked pairs; the rest keep their order.
void EraseMarked(MatchList& pairs, const std::vector<char>& marked) {
    size_t kept = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (marked[k]) continue;
        if (kept != k) pairs[kept] = pairs[k];
        ++kept;
    }
    pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(kept), pairs.end());
}

} // namespace

MatchList FindMatchPairsPairwise(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex) {
    MatchList pairs;
    if (!std::isfinite(tolerance)) return pairs;  // no pairs for a tolerance that is no finite number
    AppendEveryOrderedPair(rovers, tolerance, firstIndex, pairs);
    return pairs;
}

MatchSearch AppendMatchPairs(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex,
                             MatchList& pairs) {
    const size_t n = rovers.size();
    MatchSearch found;
    found.inPair.assign(n, 0);
    // A tolerance below the same-point limit takes nothing (every difference within it is "the same
    // point"), and one that is not a finite number takes nothing either.
    if (!(tolerance >= kSamePointLimit) || !std::isfinite(tolerance)) return found;

    PointGrid grid(tolerance);
    for (size_t i = 0; i < n; ++i) {
        const CGPSNokta* r = rovers[i];
        // A rover without finite coordinates never matches under the rule either (its differences are not
        // numbers or infinite), so it stays out of the grid.
        if (!r || !IsFinitePoint(*r)) continue;
        if (!grid.Add(static_cast<int>(i), r->m_dEasting, r->m_dNorthing)) {
            // Coordinates beyond the grid's reach (never met in practice): the rule itself.
            AppendEveryOrderedPair(rovers, tolerance, firstIndex, pairs);
            found.builtOnce = false;
            return found;
        }
    }
    grid.Finish();

    // Two records with one id cannot be told from their mirrors by id: the rule walks every ordered pair
    // and the mirror removal decides.
    if (!DistinctIds(rovers)) {
        found.builtOnce = false;
        std::vector<int> near;
        int index = firstIndex;
        for (const CGPSNokta* a : rovers) {
            if (!a || !IsFinitePoint(*a)) continue;
            grid.Near(a->m_dEasting, a->m_dNorthing, near);  // in list order, as the rule walks B
            for (int j : near) {
                const CGPSNokta& b = *rovers[static_cast<size_t>(j)];
                if (TakesPair(*a, b, tolerance)) AppendPair(pairs, *a, b, index++);
            }
        }
        return found;
    }

    // The rule walks B over the whole list for each A. Because it is symmetric, the pairs (A, B) with B
    // before A are the mirrors of pairs already made: they are only counted (takenBefore), for the running
    // index, and the pairs with B after A are made, in list order. They are all the pairs whose first point
    // is A, so they form a group when there are two or more.
    std::vector<int> takenBefore(n, 0);
    std::vector<char> taken(n, 0);
    std::vector<int> near, after;
    int index = firstIndex;
    for (size_t i = 0; i < n; ++i) {
        const CGPSNokta* a = rovers[i];
        if (!a || !IsFinitePoint(*a)) continue;
        index += takenBefore[i];
        grid.NearAfter(a->m_dEasting, a->m_dNorthing, static_cast<int>(i), near);
        after.clear();
        for (int j : near)
            if (TakesPair(*a, *rovers[static_cast<size_t>(j)], tolerance)) after.push_back(j);
        if (after.empty()) continue;
        // List order: a sort for a few pairs, a pass over the rest of the list when the pairs are many (a
        // mark occupied over and over).
        if (after.size() * 16 < n - i) {
            std::sort(after.begin(), after.end());
        } else {
            for (int j : after) taken[static_cast<size_t>(j)] = 1;
            after.clear();
            for (size_t j = i + 1; j < n; ++j)
                if (taken[j]) {
                    taken[j] = 0;
                    after.push_back(static_cast<int>(j));
                }
        }
        const int group = after.size() >= 2 ? found.groupCounter++ : kNoMatchGroup;
        found.inPair[i] = 1;
        for (int j : after) {
            pairs.emplace_back(*a, *rovers[static_cast<size_t>(j)], index++).m_nGroup = group;
            ++takenBefore[static_cast<size_t>(j)];
            found.inPair[static_cast<size_t>(j)] = 1;
        }
    }
    return found;
}

MatchList FindMatchPairs(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex) {
    MatchList pairs;
    AppendMatchPairs(rovers, tolerance, firstIndex, pairs);
    return pairs;
}

void RemoveMirroredPairsPairwise(MatchList& pairs) {
    std::vector<char> mirror(pairs.size(), 0);
    for (size_t p = 0; p < pairs.size(); ++p) {
        if (mirror[p]) continue;
        const CEslesenNokta& P = pairs[p];
        for (size_t q = 0; q < pairs.size(); ++q) {
            const CEslesenNokta& Q = pairs[q];
            if (Q.m_nIndex == P.m_nIndex) continue;
            if (P.ID1() == Q.ID2() && P.ID2() == Q.ID1() && SameDifferences(P, Q)) mirror[q] = 1;
        }
    }
    EraseMarked(pairs, mirror);
}

void RemoveMirroredPairs(MatchList& pairs) {
    // Positions of the pairs by (first id, second id), in list order.
    std::unordered_map<std::uint64_t, std::vector<size_t>> byIds;
    byIds.reserve(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) byIds[IdPairKey(pairs[k].ID1(), pairs[k].ID2())].push_back(k);
    std::vector<char> mirror(pairs.size(), 0);
    for (size_t p = 0; p < pairs.size(); ++p) {
        if (mirror[p]) continue;
        const CEslesenNokta& P = pairs[p];
        auto it = byIds.find(IdPairKey(P.ID2(), P.ID1()));
        if (it == byIds.end()) continue;
        for (size_t q : it->second)
            if (pairs[q].m_nIndex != P.m_nIndex && SameDifferences(P, pairs[q])) mirror[q] = 1;
    }
    EraseMarked(pairs, mirror);
}

int NumberPairGroupsPairwise(MatchList& pairs) {
    int counter = 1;
    for (CEslesenNokta& p : pairs) p.m_nGroup = kNoMatchGroup;
    for (CEslesenNokta& p : pairs) {
        for (CEslesenNokta& q : pairs) {
            if (q.m_nIndex == p.m_nIndex || q.ID1() != p.ID1()) continue;
            if (p.m_nGroup == kNoMatchGroup) {
                p.m_nGroup = q.m_nGroup = counter;
                ++counter;
            } else {
                q.m_nGroup = p.m_nGroup;
            }
        }
    }
    return counter;
}

int NumberPairGroups(MatchList& pairs) {
    // With distinct indexes (as every run gives) the rule comes down to: the pairs of each first point that
    // has two or more get one number, counted from 1 in the order of the first pair of each. The pairs of
    // one first point follow one another in a run's list, so the tables are looked up once per first point
    // as a rule (their entries stay where they are while the tables grow).
    int counter = 1;
    std::unordered_map<int, int> countByFirst;
    int lastId = 0;
    int* lastCount = nullptr;
    for (CEslesenNokta& p : pairs) {
        p.m_nGroup = kNoMatchGroup;
        if (!lastCount || p.ID1() != lastId) {
            lastId = p.ID1();
            lastCount = &countByFirst[lastId];
        }
        ++*lastCount;
    }
    std::unordered_map<int, int> groupByFirst;
    const int* group = nullptr;
    bool grouped = false;
    lastCount = nullptr;
    for (CEslesenNokta& p : pairs) {
        if (!lastCount || p.ID1() != lastId) {
            lastId = p.ID1();
            lastCount = &countByFirst[lastId];
            grouped = *lastCount >= 2;
            if (grouped) {
                auto [it, inserted] = groupByFirst.try_emplace(lastId, counter);
                if (inserted) ++counter;
                group = &it->second;
            }
        }
        if (grouped) p.m_nGroup = *group;
    }
    return counter;
}
