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
    for (CEslesenNokta* m : m_matches) delete m;
    m_matches.clear();

    // Each pair is built once, straight into the document's list; mirrors are looked for only when the
    // search could not leave them out.
    const bool once = ForEachMatchPair(m_rovers, m_dMatchTolerance, kFirstMatchIndex,
                                       [this](const CGPSNokta& a, const CGPSNokta& b, int index) {
                                           auto* pair = new CEslesenNokta(MakeMatchPair(a, b));
                                           pair->m_nIndex = index;
                                           m_matches.push_back(pair);
                                       });
    if (!once) RemoveMirroredMatches();
    NumberMatchGroups();
    FlagMatchedRovers();
    FillMatchViews(m_pViews);
    if (m_pViews) m_pViews->SelectPage(PAGE_MATCHING);
}

void CVemiraGNSSDoc::RemoveMirroredMatches() {
    MarkMirroredPairs(m_matches);
    auto kept = std::stable_partition(m_matches.begin(), m_matches.end(),
                                      [](const CEslesenNokta* m) { return !m->m_bMirror; });
    for (auto it = kept; it != m_matches.end(); ++it) delete *it;
    m_matches.erase(kept, m_matches.end());
}

void CVemiraGNSSDoc::NumberMatchGroups() { m_nMatchGroup = NumberPairGroups(m_matches); }

void CVemiraGNSSDoc::FlagMatchedRovers() {
    std::unordered_set<int> ids;
    ids.reserve(std::min(m_matches.size() * 2, m_rovers.size()));
    for (const CEslesenNokta* m : m_matches) {
        ids.insert(m->m_nID1);
        ids.insert(m->m_nID2);
    }
    for (CGPSNokta* r : m_rovers) r->m_bMatched = ids.count(r->m_nID) > 0;
}

bool CVemiraGNSSDoc::DeleteMatch(int index) {
    auto it = std::find_if(m_matches.begin(), m_matches.end(),
                           [index](const CEslesenNokta* m) { return m->m_nIndex == index; });
    const bool found = it != m_matches.end();
    if (found) {
        delete *it;
        m_matches.erase(it);
    }
    NumberMatchGroups();
    FlagMatchedRovers();
    FillMatchViews(m_pViews);
    return found;
}

void CVemiraGNSSDoc::DiscardMatches() {
    for (CEslesenNokta* m : m_matches) delete m;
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
