#include "MergedBases.h"

void MergedBases::Add(CGPSBaseNokta* point) {
    m_points.emplace_back(point);
    m_byTarget[point->m_nMergedIntoID].push_back(point);
}

void MergedBases::clear() {
    m_byTarget.clear();
    m_points.clear();
}

const std::vector<CGPSBaseNokta*>& MergedBases::FiledUnder(int survivorId) const {
    static const std::vector<CGPSBaseNokta*> kNone;
    const auto found = m_byTarget.find(survivorId);
    return found == m_byTarget.end() ? kNone : found->second;
}

void MergedBases::AppendMergedInto(int survivorId, std::vector<CGPSBaseNokta*>& out) const {
    // The walk keeps its own stack: a chain of merges as long as the store leaves the call stack alone.
    struct Level {
        const std::vector<CGPSBaseNokta*>* list;
        size_t next;
        int id;
    };
    const size_t start = out.size();
    std::vector<Level> stack{{&FiledUnder(survivorId), 0, survivorId}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.list->size()) {
            stack.pop_back();
            continue;
        }
        CGPSBaseNokta* point = (*level.list)[level.next++];
        if (point->m_nID == level.id) continue;
        out.push_back(point);
        if (out.size() - start <= m_points.size()) {
            const std::vector<CGPSBaseNokta*>& below = FiledUnder(point->m_nID);
            if (!below.empty()) stack.push_back({&below, 0, point->m_nID});
        }
    }
}
