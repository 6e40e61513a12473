// Point matching: pairs of rovers measured twice, their mirrors, groups and flags, and their cancellation.
// The computation itself is PointMatcher's; this file keeps the document's pairs, flags and views.
#include "CEslesenNokta.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include "PointMatcher.h"
#include "UserPrompt.h"
#include <algorithm>
#include <unordered_set>

namespace {

void FillMatchViews(IDocumentViews* views) {
    if (!views) return;
    views->FillAllMatches();
    views->FillMatchesBeyondTolerance();
    views->FillUnmatchedPoints();
}

} // namespace

void CVemiraGNSSDoc::MatchPoints() {
    if (m_rovers.empty()) return;
    m_matches.clear();

    // Each pair is built once, straight into the document's list, with its group; the search knows the
    // rovers taking part. Only when it could not leave the mirrors out are they removed here, and the
    // groups and flags worked out from the remaining pairs.
    const MatchSearch found = AppendMatchPairs(m_rovers, m_dMatchTolerance, kFirstMatchIndex, m_matches);
    if (found.builtOnce) {
        m_nMatchGroup = found.groupCounter;
        for (size_t i = 0; i < m_rovers.size(); ++i) m_rovers[i]->m_bMatched = found.inPair[i] != 0;
    } else {
        RemoveMirroredMatches();
        NumberMatchGroups();
        FlagMatchedRovers();
    }
    FillMatchViews(m_pViews);
    if (m_pViews) m_pViews->SelectPage(PAGE_MATCHING);
}

void CVemiraGNSSDoc::RemoveMirroredMatches() { RemoveMirroredPairs(m_matches); }

void CVemiraGNSSDoc::NumberMatchGroups() { m_nMatchGroup = NumberPairGroups(m_matches); }

void CVemiraGNSSDoc::FlagMatchedRovers() {
    for (CGPSNokta* r : m_rovers) r->m_bMatched = false;
    if (m_matches.empty() || m_rovers.empty()) return;
    // The ids taking part, marked in a table over the rovers' id range (ids come from one counter, so the
    // range is about the list's length); a set when the ids are spread wider.
    auto [lo, hi] = std::minmax_element(m_rovers.begin(), m_rovers.end(),
                                        [](const CGPSNokta* a, const CGPSNokta* b) { return a->m_nID < b->m_nID; });
    const long long first = (*lo)->m_nID, span = static_cast<long long>((*hi)->m_nID) - first + 1;
    if (span <= 4 * static_cast<long long>(m_rovers.size()) + 1024) {
        std::vector<char> inPair(static_cast<size_t>(span), 0);
        auto mark = [&](int id) {
            const long long at = id - first;
            if (at >= 0 && at < span) inPair[static_cast<size_t>(at)] = 1;
        };
        for (const CEslesenNokta& m : m_matches) {
            mark(m.ID1());
            mark(m.ID2());
        }
        for (CGPSNokta* r : m_rovers) r->m_bMatched = inPair[static_cast<size_t>(r->m_nID - first)] != 0;
        return;
    }
    std::unordered_set<int> ids;
    for (const CEslesenNokta& m : m_matches) {
        ids.insert(m.ID1());
        ids.insert(m.ID2());
    }
    for (CGPSNokta* r : m_rovers) r->m_bMatched = ids.count(r->m_nID) > 0;
}

bool CVemiraGNSSDoc::DeleteMatch(int index) {
    auto it = std::find_if(m_matches.begin(), m_matches.end(),
                           [index](const CEslesenNokta& m) { return m.m_nIndex == index; });
    const bool found = it != m_matches.end();
    if (found) m_matches.erase(it);
    NumberMatchGroups();
    FlagMatchedRovers();
    FillMatchViews(m_pViews);
    return found;
}

const CEslesenNokta* CVemiraGNSSDoc::FindMatch(int index) const {
    auto it = std::lower_bound(m_matches.begin(), m_matches.end(), index,
                               [](const CEslesenNokta& m, int i) { return m.m_nIndex < i; });
    return it != m_matches.end() && it->m_nIndex == index ? &*it : nullptr;
}

void CVemiraGNSSDoc::DiscardMatches() {
    m_matches.clear();
    for (CGPSNokta* r : m_rovers) r->m_bMatched = false;
}

bool CVemiraGNSSDoc::ConfirmDiscardMatches() {
    if (m_matches.empty()) return true;
    return Prompt().AskYesNo("Hesaplanmış poligon eşleşmesi silinecek");
}

void CVemiraGNSSDoc::ResetMatching() {
    DiscardMatches();
    RebuildRoverLists();
    if (m_pViews) m_pViews->ClearMatchViews();
}

MatchLimits MatchLimitsOf(const CVemiraGNSSDoc& doc) {
    return {doc.m_dMatchMaxDE, doc.m_dMatchMaxDN, doc.m_fMatchMaxDH, doc.m_fMatchMinHours};
}
