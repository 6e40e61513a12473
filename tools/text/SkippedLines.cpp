#include "SkippedLines.h"
#include "NumberText.h"

void SkippedLines::Add(int line, const std::string& name) {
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
