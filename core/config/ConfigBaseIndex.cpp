/*
 * Files each non-null reference point under every key built from its two written names and three
 * grid pairs, then hands points out by key, marking each one claimed so it is returned only once.
 * The index refers to the caller's vector, which must outlive it.
 */
#include "ConfigBaseIndex.h"
#include "ConfigText.h"
#include "NumberText.h"
#include <algorithm>

ConfigBaseIndex::ConfigBaseIndex(const std::vector<CGPSBaseNokta*>& bases,
                                 const std::vector<std::pair<int, int>>& imported, bool utf8File)
    : m_bases(bases), m_claimed(bases.size(), 0) {
    for (size_t k = 0; k < bases.size(); ++k) {
        const CGPSBaseNokta* b = bases[k];
        if (!b) continue;
        const std::string names[2] = {WrittenName(b->m_strOrigName, utf8File), WrittenName(b->m_strName, utf8File)};
        // imported is read at every position, so it must be at least as long as bases.
        const std::pair<int, int> grids[3] = {{FloorInt(b->m_dOrigEasting), FloorInt(b->m_dOrigNorthing)},
                                              imported[k],
                                              {FloorInt(b->m_dEasting), FloorInt(b->m_dNorthing)}};
        std::vector<std::string> keys;
        for (const std::string& n : names)
            for (const auto& g : grids) keys.push_back(Key(n, g.first, g.second));
        std::sort(keys.begin(), keys.end());
        // Duplicates are removed so a point is filed once per key. Because k rises, each list
        // stays ascending, which the binary search in Claim needs.
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const std::string& key : keys) m_index[key].points.push_back(k);
    }
}

CGPSBaseNokta* ConfigBaseIndex::Claim(const std::string& name, int e, int n, size_t preferred,
                                      bool (*allowed)(const CGPSBaseNokta&)) {
    const auto it = m_index.find(Key(name, e, n));
    if (it == m_index.end()) return nullptr;
    Filed& filed = it->second;
    // Claimed points are passed over from the front as they are met, so every lookup stays short.
    while (filed.head < filed.points.size() && m_claimed[filed.points[filed.head]]) ++filed.head;
    const auto from = filed.points.begin() + static_cast<std::ptrdiff_t>(filed.head);
    size_t pick = m_bases.size();
    // For example, with the list {2, 5, 9} and 2 claimed, head moves to 5. If 9 is preferred and
    // allowed, 9 is claimed, and a later call preferring 0 gets 5.
    if (std::binary_search(from, filed.points.end(), preferred) && !m_claimed[preferred] &&
        allowed(*m_bases[preferred]))
        pick = preferred;
    for (auto k = from; pick == m_bases.size() && k != filed.points.end(); ++k)
        if (!m_claimed[*k] && allowed(*m_bases[*k])) pick = *k;
    if (pick == m_bases.size()) return nullptr;
    m_claimed[pick] = 1;
    return m_bases[pick];
}

// The integers come first and contain no '|', so any name, even one holding '|', gives a distinct
// key.
std::string ConfigBaseIndex::Key(const std::string& name, int e, int n) { return FormatC("%d|%d|", e, n) + name; }
