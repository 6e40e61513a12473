// Lines (or sheet rows) of an input that a tool passed over, for the warning the user reads before the
// save dialog: how many, which came first (its line number and, where known, its point name) and the
// numbers of the first kListed lines.
#pragma once
#include <string>
#include <vector>

class SkippedLines {
public:
    static constexpr int kListed = 10;

    void Add(int line, const std::string& name = {});

    int Count() const { return m_count; }
    int FirstLine() const { return m_firstLine; }            // 0 when none
    const std::string& FirstName() const { return m_firstName; }
    bool Empty() const { return m_count == 0; }

    // " (ilki 12. satır)", or " (ilki 12. satır, P7)" when the first has a name.
    std::string FirstText() const;
    // Every line named, the first kListed of them and then how many more: "3. satır", "3. ve 5. satırlar",
    // "3., 5., ... 21. satırlar ve 2 satır daha".
    std::string LinesText() const;

private:
    std::vector<int> m_listed;
    int m_count = 0;
    int m_firstLine = 0;
    std::string m_firstName;
};
