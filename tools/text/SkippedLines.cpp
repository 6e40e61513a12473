/*
 * Counts the lines passed to Add, keeping the first one's number and name and the numbers of the
 * first kListed, and builds the Turkish parts of the warning from them.
 */
#include "SkippedLines.h"
#include "NumberText.h"

void SkippedLines::Add(int line, const std::string& name) {
    if (m_count < kListed) m_listed.push_back(line);
    if (m_count++ == 0) {
        m_firstLine = line;
        m_firstName = name;
    }
}

std::string SkippedLines::FirstText() const {
    std::string text = FormatC(" (ilki %d. satır", m_firstLine);
    if (!m_firstName.empty()) text += ", " + m_firstName;
    return text + ")";
}

std::string SkippedLines::LinesText() const {
    if (m_listed.empty()) return {};
    if (m_listed.size() == 1) return FormatC("%d. satır", m_listed[0]);
    std::string text;
    const size_t n = m_listed.size();
    for (size_t i = 0; i < n; ++i) {
        // Past kListed every number is joined by a comma; otherwise the last one by " ve ": 3, 5,
        // 9 give "3., 5. ve 9. satırlar".
        if (i > 0) text += m_count > kListed ? ", " : (i + 1 == n ? " ve " : ", ");
        text += FormatC("%d.", m_listed[i]);
    }
    text += " satırlar";
    if (m_count > kListed) text += FormatC(" ve %d satır daha", m_count - kListed);
    return text;
}
