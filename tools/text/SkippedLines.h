// Lines (or sheet rows) of an input that a tool passed over, for the warning the user reads before the
// save dialog: how many, and which came first (its line number and, where known, its point name).
#pragma once
#include <string>

class SkippedLines {
public:
    void Add(int line, const std::string& name = {});

    int Count() const { return m_count; }
    int FirstLine() const { return m_firstLine; }            // 0 when none
    const std::string& FirstName() const { return m_firstName; }
    bool Empty() const { return m_count == 0; }

    // " (ilki 12. satır)", or " (ilki 12. satır, P7)" when the first has a name.
    std::string FirstText() const;

private:
    int m_count = 0;
    int m_firstLine = 0;
    std::string m_firstName;
};
