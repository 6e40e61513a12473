// Netcad KTB road file: the sections, each line read in full or the file refused.
#include "KtbFile.h"
#include "NumberText.h"
#include "RoadMessages.h"

// Splits on runs of space, tab, CR, LF, vertical tab and form feed; leading, trailing and repeated
// blanks make no empty words, so a blank line yields none.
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

// Any transition length above 0.000001 on either side selects the transition run (2); none, or no
// transition lines at all, gives the plain run (1).
int KtbRoad::RunKind() const {
    for (const KtbTransition& t : transitions)
        if (t.before > 0.000001 || t.after > 0.000001) return 2;
    return 1;
}

namespace {

using Line = InputTextFile::Line;
using Words = std::vector<std::string_view>;

// A key counts anywhere in the line, not only at its start.
bool Has(std::string_view line, const char* key) { return line.find(key) != std::string_view::npos; }

// Any other section header also closes a section, so sections may follow one another without
// "$SON".
bool IsSectionEnd(std::string_view line) {
    return Has(line, "$SON") || Has(line, "$YATAY") || Has(line, "$GECIS") || Has(line, "$DUSEY");
}

// The record lines of the section that starts after the first line containing header, up to its end:
// blank lines, the "$KM0" line and the line after it left out. Collecting stops at the first record
// beyond kMaxKtbRecords (TooMany tells).
std::vector<Line> SectionLines(const std::vector<Line>& lines, const char* header, bool& seen) {
    std::vector<Line> out;
    seen = false;
    size_t i = 0;
    while (i < lines.size() && !Has(lines[i].text, header)) ++i;
    if (i == lines.size()) return out;
    seen = true;
    for (++i; i < lines.size() && !IsSectionEnd(lines[i].text); ++i) {
        // The "$KM0" line and the start-chainage line after it are passed over here;
        // ReadStartChainage reads them.
        if (Has(lines[i].text, "$KM0")) {
            ++i;
            continue;
        }
        // Blank lines are dropped here, so every record has at least one word, and the readers may
        // use w[0] before they check the word count.
        if (!SplitWords(lines[i].text).empty()) out.push_back(lines[i]);
        // One record beyond the limit is kept so that TooMany can see the excess and name its
        // line; with the limit of 100000, collecting stops at the 100001st record.
        if (out.size() > static_cast<size_t>(kMaxKtbRecords)) break;
    }
    return out;
}

// Refuses a section of more than kMaxKtbRecords records, naming the first line beyond it.
bool TooMany(const std::vector<Line>& records, const std::string& path, const char* where, const char* what,
             std::string& error) {
    // Exactly kMaxKtbRecords records still pass.
    if (records.size() <= static_cast<size_t>(kMaxKtbRecords)) return false;
    error = RoadMessages::Refusal(path, records.back().number,
                                  RoadMessages::TooManyRecords(where, what, kMaxKtbRecords));
    return true;
}

// Why a line cannot be read; empty while it can.
class LineReading {
public:
    // path is held by reference, so the reader must not outlive the caller's string.
    LineReading(const std::string& path, const Line& line, std::string what)
        : m_path(path), m_line(line), m_what(std::move(what)) {}

    // Each check returns true, or records its reason and returns false, so checks chained with &&
    // stop at the first failure and keep its message.
    bool Number(std::string_view word, double& value) {
        if (ParseDouble(word, value)) return true;
        // This only shapes the message: "12,5" is refused, but because "12.5" parses, the message
        // adds that the decimal separator must be a point.
        std::string commaAsPoint(word);
        for (char& c : commaAsPoint)
            if (c == ',') c = '.';
        double ignored = 0;
        const bool decimalComma = commaAsPoint != word && ParseDouble(commaAsPoint, ignored);
        return Fail("\"" + std::string(word) + "\" bir sayı değil" +
                    (decimalComma ? " (ondalık ayırıcı nokta olmalı)" : ""));
    }
    bool Integer(std::string_view word, int& value) {
        return ParseInt(word, value) || Fail("\"" + std::string(word) + "\" bir tam sayı değil");
    }
    // count is how many words the line may hold; w[count] is the first word too many, such as a
    // fifth word on a four-value line.
    bool NoMore(const Words& w, size_t count) {
        return w.size() <= count || Fail("fazla değer var (\"" + std::string(w[count]) + "\")");
    }
    bool Fail(const std::string& reason) {
        m_error = RoadMessages::UnreadableLine(m_path, m_line.number, m_what, reason);
        return false;
    }
    const std::string& Error() const { return m_error; }

private:
    const std::string& m_path;
    Line m_line;
    std::string m_what;
    std::string m_error;
};

struct HorizontalLine {
    Line line;
    bool radiusGiven = false;
};

// Only the first "$KM0" counts. Without one, the start chainage stays 0 from the reset in
// ReadKtbRoad and reading goes on.
bool ReadStartChainage(const std::vector<Line>& lines, const std::string& path, KtbRoad& road, std::string& error) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!Has(lines[i].text, "$KM0")) continue;
        if (i + 1 == lines.size()) {
            error = RoadMessages::Refusal(path, lines[i].number, RoadMessages::NoStartChainageLine());
            return false;
        }
        const Words w = SplitWords(lines[i + 1].text);
        // Only the first word is read; whatever follows it on that line is not checked.
        if (w.empty() || !ParseDouble(w[0], road.startChainage)) {
            std::string found(lines[i + 1].text);
            // Blanks are trimmed for the message; a line of only blanks ends up empty, and the
            // message reports an empty line.
            found.erase(0, found.find_first_not_of(" \t"));
            found.erase(found.find_last_not_of(" \t") + 1);
            error = RoadMessages::Refusal(path, lines[i + 1].number, RoadMessages::BadStartChainage(found));
            return false;
        }
        return true;
    }
    return true;
}

bool ReadHorizontal(const std::vector<Line>& lines, const std::string& path, KtbRoad& road, std::string& error) {
    std::vector<HorizontalLine> read;
    const std::vector<Line> records = SectionLines(lines, "$YATAY", road.hasHorizontal);
    if (TooMany(records, path, "Yatay bölümde", "nokta", error)) return false;
    road.points.reserve(records.size());
    road.pointLines.reserve(records.size());
    read.reserve(records.size());
    for (const Line& line : records) {
        const Words w = SplitWords(line.text);
        LineReading r(path, line, "yatay bölüm, " + std::string(w[0]) + " noktası");
        double y = 0, x = 0, radius = 0;
        // The word count is checked first so that w[1] and w[2] exist. A missing radius leaves 0,
        // and a fifth word is refused.
        const bool ok = (w.size() >= 3 || r.Fail("değerleri eksik (ad, Y, X ve yarıçap olmalı)")) &&
                        r.Number(w[1], y) && r.Number(w[2], x) && (w.size() < 4 || r.Number(w[3], radius)) &&
                        r.NoMore(w, 4);
        if (!ok) {
            error = r.Error();
            return false;
        }
        CYolNokta p(std::string(w[0]), y, x, radius, 1);
        // IDs count from 1 in file order.
        p.m_nID = static_cast<int>(road.points.size()) + 1;
        road.points.push_back(p);
        road.pointLines.push_back(line.number);
        // Records whether a radius was written, since a written 0 and a missing radius both leave
        // 0.
        read.push_back({line, w.size() >= 4});
    }
    // Inner points need their radius; the start and the end point do not.
    for (size_t i = 1; i + 1 < read.size(); ++i) {
        if (read[i].radiusGiven) continue;
        LineReading r(path, read[i].line, "yatay bölüm, " + road.points[i].m_strName + " noktası");
        r.Fail("yarıçap yazılmamış (yalnızca başlangıç ve bitiş noktasında yazılmayabilir)");
        error = r.Error();
        return false;
    }
    // The start and end points are checked too, and the first negative radius in file order is the
    // one reported.
    for (size_t i = 0; i < road.points.size(); ++i)
        if (road.points[i].m_dRadius < 0) {
            error = RoadMessages::Refusal(path, road.pointLines[i],
                                          RoadMessages::NegativeRadius(road.points[i].m_strName));
            return false;
        }
    return true;
}

bool ReadTransitions(const std::vector<Line>& lines, const std::string& path, KtbRoad& road, std::string& error) {
    bool seen = false;
    const std::vector<Line> records = SectionLines(lines, "$GECIS", seen);
    if (TooMany(records, path, "Geçiş bölümünde", "satır", error)) return false;
    road.transitions.reserve(records.size());
    for (const Line& line : records) {
        const Words w = SplitWords(line.text);
        LineReading r(path, line, "geçiş bölümü, " + std::string(w[0]) + " noktası");
        KtbTransition t;
        int n = 0;
        // At least four words are needed: a name, an integer and the lengths before and after.
        const bool ok =
            (w.size() >= 4 || r.Fail("değerleri eksik (ad, sıra, önceki ve sonraki geçiş boyu olmalı)")) &&
            r.Integer(w[1], n) && r.Number(w[2], t.before) && r.Number(w[3], t.after) && r.NoMore(w, 4);
        if (!ok) {
            error = r.Error();
            return false;
        }
        t.name = std::string(w[0]);
        t.line = line.number;
        // This is checked after the whole line has been read, so a syntax fault on the same line
        // is reported first.
        if (t.before < 0 || t.after < 0) {
            error = RoadMessages::Refusal(path, line.number, RoadMessages::NegativeTransition(t.name));
            return false;
        }
        road.transitions.push_back(t);
    }
    return true;
}

bool ReadProfile(const std::vector<Line>& lines, const std::string& path, KtbRoad& road, std::string& error) {
    int number = 1;
    const std::vector<Line> records = SectionLines(lines, "$DUSEY", road.hasProfile);
    if (TooMany(records, path, "Düşey bölümde", "nokta", error)) return false;
    road.profile.reserve(records.size());
    for (const Line& line : records) {
        const Words w = SplitWords(line.text);
        // Profile lines carry no names, so the messages count them from 1.
        LineReading r(path, line, FormatC("düşey bölüm, %d. nokta", static_cast<int>(road.profile.size()) + 1));
        double a = 0, b = 0, c = 0, unused = 0;
        // The fourth number is read only to make sure it is a number.
        const bool ok = (w.size() >= 3 || r.Fail("değerleri eksik (en az üç sayı olmalı)")) && r.Number(w[0], a) &&
                        r.Number(w[1], b) && r.Number(w[2], c) && (w.size() < 4 || r.Number(w[3], unused)) &&
                        r.NoMore(w, 4);
        if (!ok) {
            error = r.Error();
            return false;
        }
        CKurb e;
        e.m_point = CYolNokta(std::string(), a, b, c, 1);
        e.m_point.m_nID = number++;
        e.m_nNumber = number++;
        road.profile.push_back(e);
    }
    return true;
}

} // namespace

bool ReadKtbRoad(const InputTextFile& file, const std::string& path, KtbRoad& road, std::string& error) {
    // The reset comes first so nothing from an earlier road survives; on failure, road holds what
    // was read up to the fault.
    road = KtbRoad{};
    const std::vector<Line>& lines = file.Lines();
    // The start chainage is read before the sections, and && stops at the first reader that fails,
    // so error holds a single message.
    return ReadStartChainage(lines, path, road, error) && ReadHorizontal(lines, path, road, error) &&
           ReadTransitions(lines, path, road, error) && ReadProfile(lines, path, road, error);
}

// Lines match points by position: line k belongs to point k and must carry its name. Fewer lines
// than points are allowed, and the remaining points are left untouched.
bool ApplyKtbTransitions(KtbRoad& road, const std::string& path, std::string& error) {
    for (size_t k = 0; k < road.transitions.size(); ++k) {
        const KtbTransition& t = road.transitions[k];
        if (k >= road.points.size()) {
            error = RoadMessages::Refusal(path, t.line, RoadMessages::ExtraTransitionLines());
            return false;
        }
        CYolNokta& p = road.points[k];
        if (t.name != p.m_strName) {
            error = RoadMessages::Refusal(path, t.line, RoadMessages::TransitionName(t.name, p.m_strName));
            return false;
        }
        p.m_dSpiralIn = t.before;
        p.m_dSpiralOut = t.after;
    }
    return true;
}
