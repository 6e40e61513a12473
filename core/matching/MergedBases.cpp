#include "MergedBases.h"
#include <algorithm>

void MergedBases::Add(CGPSBaseNokta* point) {
    // The room for the point's ownership first: once it is filed, taking it over cannot fail.
    if (m_points.size() == m_points.capacity()) m_points.reserve(std::max<size_t>(16, m_points.capacity() * 2));
    std::vector<CGPSBaseNokta*>& filed = m_byTarget[point->m_nMergedIntoID];
    try {
        filed.push_back(point);
    } catch (...) {
        if (filed.empty()) m_byTarget.erase(point->m_nMergedIntoID);
        throw;
    }
    m_points.emplace_back(point);
}

void MergedBases::TakeBackSince(size_t count) noexcept {
    while (m_points.size() > count) {
        CGPSBaseNokta* point = m_points.back().release();
        m_points.pop_back();
        // Filed last under its id (which has not changed since), it is the last of its list; a list left
        // empty goes.
        const auto found = m_byTarget.find(point->m_nMergedIntoID);
        if (found == m_byTarget.end()) continue;
        std::vector<CGPSBaseNokta*>& list = found->second;
        if (!list.empty() && list.back() == point)
            list.pop_back();
        else
            list.erase(std::remove(list.begin(), list.end(), point), list.end());
        if (list.empty()) m_byTarget.erase(found);
    }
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
