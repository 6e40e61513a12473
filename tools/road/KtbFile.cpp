// Netcad KTB road file: the scan for transitions and the reading of the sections.
#include "KtbFile.h"
#include "NumberText.h"
#include "RoadMessages.h"

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

namespace {

bool Has(std::string_view line, const char* key) { return line.find(key) != std::string_view::npos; }

bool IsSectionEnd(std::string_view line) {
    return Has(line, "$SON") || Has(line, "$YATAY") || Has(line, "$GECIS") || Has(line, "$DUSEY");
}

// The lines of the section that starts after the first line containing header, up to its end.
std::vector<std::string_view> SectionLines(const std::vector<std::string_view>& lines, const char* header,
                                           bool& seen) {
    std::vector<std::string_view> out;
    seen = false;
    size_t i = 0;
    while (i < lines.size() && !Has(lines[i], header)) ++i;
    if (i == lines.size()) return out;
    seen = true;
    for (++i; i < lines.size() && !IsSectionEnd(lines[i]); ++i) out.push_back(lines[i]);
    return out;
}

struct TransitionLine {
    std::string_view name;
    double before = 0, after = 0;
};

// "name n before after"; false for a line that does not read.
bool ReadTransitionLine(std::string_view line, TransitionLine& t) {
    const auto w = SplitWords(line);
    int n = 0;
    if (w.size() < 4 || !ParseInt(w[1], n) || !ParseDouble(w[2], t.before) || !ParseDouble(w[3], t.after))
        return false;
    t.name = w[0];
    return true;
}

} // namespace

int ScanKtbTransitions(std::string_view text) {
    bool seen = false;
    for (std::string_view line : SectionLines(SplitTextLines(text), "$GECIS", seen)) {
        TransitionLine t;
        if (ReadTransitionLine(line, t) && (t.before > 0.000001 || t.after > 0.000001)) return 2;
    }
    return 1;
}

bool ReadKtbRoad(std::string_view text, bool withTransitions, KtbRoad& road, std::string& error) {
    road = KtbRoad{};
    const std::vector<std::string_view> lines = SplitTextLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!Has(lines[i], "$KM0")) continue;
        const auto w = i + 1 < lines.size() ? SplitWords(lines[i + 1]) : std::vector<std::string_view>{};
        if (w.empty() || !ParseDouble(w[0], road.startChainage)) {
            error = RoadMessages::BadStartChainage();
            return false;
        }
        break;
    }

    for (std::string_view line : SectionLines(lines, "$YATAY", road.hasHorizontal)) {
        const auto w = SplitWords(line);
        double y = 0, x = 0, r = 0;
        if (w.size() < 4 || !ParseDouble(w[1], y) || !ParseDouble(w[2], x) || !ParseDouble(w[3], r)) continue;
        CYolNokta p(std::string(w[0]), y, x, r, 1);
        p.m_nID = static_cast<int>(road.points.size()) + 1;
        road.points.push_back(p);
    }

    if (withTransitions) {
        bool seen = false;
        size_t k = 0;
        for (std::string_view line : SectionLines(lines, "$GECIS", seen)) {
            TransitionLine t;
            if (!ReadTransitionLine(line, t)) continue;
            if (k >= road.points.size()) {
                error = RoadMessages::ExtraTransitionLines();
                return false;
            }
            CYolNokta& p = road.points[k++];
            if (t.name != p.m_strName) {
                error = RoadMessages::kTransitionNames;
                return false;
            }
            if (t.before < 0 || t.after < 0) {
                error = RoadMessages::NegativeTransition(p.m_strName);
                return false;
            }
            p.m_dSpiralIn = t.before;
            p.m_dSpiralOut = t.after;
        }
    }

    int number = 1;
    for (std::string_view line : SectionLines(lines, "$DUSEY", road.hasProfile)) {
        const auto w = SplitWords(line);
        double a = 0, b = 0, c = 0;
        if (w.size() < 3 || !ParseDouble(w[0], a) || !ParseDouble(w[1], b) || !ParseDouble(w[2], c)) continue;
        CKurb e;
        e.m_point = CYolNokta(std::string(), a, b, c, 1);
        e.m_point.m_nID = number++;
        e.m_nNumber = number++;
        road.profile.push_back(e);
    }
    return true;
}
