/*
 * Interns zone texts in one mutex-guarded set, returning a stable pointer per distinct text; an
 * empty text becomes a null pointer.
 */
#include "ZoneText.h"
#include <mutex>
#include <set>

const std::string* ZoneText::Intern(std::string_view text) {
    if (text.empty()) return nullptr;
    static std::mutex lock;
    static std::set<std::string, std::less<>> pool;  // node-based: addresses stay valid
    std::lock_guard<std::mutex> guard(lock);
    auto it = pool.find(text);
    if (it == pool.end()) it = pool.emplace(text).first;
    return &*it;
}
