#include "ConfigTextScan.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

namespace {

// What an element is, by its name and where it stands.
enum Kind : uint8_t {
    kDocument, kRoot, kJob, kRtkPoints, kCorsPoints, kCorsBase, kRtkBase, kPlainBase, kMerged, kRovers, kRover, kValue
};

// The names of elements and attributes are the writer's, string literals: data() ends in a NUL and serves a
// message.
struct Attribute {
    std::string_view name;
    bool isName;  // a point's name, else a number
};

constexpr Attribute kJobAttributes[] = {{"olcuTip", false}, {"nDatumID", false}};
constexpr Attribute kCorsAttributes[] = {{"firstname", true}};
constexpr Attribute kBaseAttributes[] = {{"firstname", true}, {"lastname", true}, {"processed", false},
                                         {"enlem", false},    {"boylam", false},  {"X", false},
                                         {"Y", false},        {"Z", false},       {"kurulum", false}};
constexpr Attribute kRoverAttributes[] = {
    {"firstname", true},   {"lastname", true},     {"antenH", false},    {"deleted", false}, {"modified", false},
    {"transducerH", false}, {"suyuzeyiH", false},  {"tabanH", false},    {"derinlik", false}, {"sagadeger", false},
    {"yukarideger", false}, {"elipsh", false},     {"enlem", false},     {"boylam", false},  {"X", false},
    {"Y", false},          {"Z", false},           {"ilkelipsh", false}, {"processed", false}};

// A child an element may hold: its name, what it is there, and the bit of its parent that marks it seen
// (kRepeats: any number of it).
struct Child {
    std::string_view name;
    Kind kind;
    int slot;
};
constexpr int kRepeats = -1;

constexpr Child kDocumentChildren[] = {{"Root", kRoot, 0}};
constexpr Child kRootChildren[] = {{"Job", kJob, 0}, {"RTKPoints", kRtkPoints, 1}, {"CORSPoints", kCorsPoints, 2}};
constexpr uint32_t kBothPointLists = (1u << 1) | (1u << 2);
constexpr Child kRtkPointsChildren[] = {{"BasePoint", kRtkBase, kRepeats}};
constexpr Child kCorsPointsChildren[] = {{"BaseCORSPoint", kCorsBase, 0}, {"BasePoint", kPlainBase, kRepeats}};
constexpr Child kCorsBaseChildren[] = {{"RoverPoints", kRovers, 0}};
// A reference point's value elements, then the lists only one of the RTK form holds.
constexpr Child kBaseChildren[] = {
    {"firstsagadeger", kValue, 0}, {"firstyukarideger", kValue, 1}, {"sagadeger", kValue, 2},
    {"yukarideger", kValue, 3},    {"elipsh", kValue, 4},           {"antenH", kValue, 5},
    {"antenDurus", kValue, 6},     {"antenTipID", kValue, 7},       {"RoverPoints", kRovers, 8},
    {"MergedPoints", kMerged, 9}};
constexpr size_t kBaseValues = 8;
constexpr Child kMergedChildren[] = {{"BasePoint", kPlainBase, kRepeats}};
constexpr Child kRoversChildren[] = {{"RoverPoint", kRover, kRepeats}};

struct Shape {
    std::span<const Attribute> attributes;
    std::span<const Child> children;
};

Shape ShapeOf(Kind kind) {
    switch (kind) {
    case kDocument: return {{}, kDocumentChildren};
    case kRoot: return {{}, kRootChildren};
    case kJob: return {kJobAttributes, {}};
    case kRtkPoints: return {{}, kRtkPointsChildren};
    case kCorsPoints: return {{}, kCorsPointsChildren};
    case kCorsBase: return {kCorsAttributes, kCorsBaseChildren};
    case kRtkBase: return {kBaseAttributes, kBaseChildren};
    case kPlainBase: return {kBaseAttributes, std::span<const Child>(kBaseChildren).first(kBaseValues)};
    case kMerged: return {{}, kMergedChildren};
    case kRovers: return {{}, kRoversChildren};
    case kRover: return {kRoverAttributes, {}};
    case kValue: return {};
    }
    return {};
}

bool IsPoint(Kind kind) { return kind == kRtkBase || kind == kPlainBase || kind == kRover; }

// Whether some element of a configuration bears the name.
bool IsElementName(std::string_view name) {
    for (const Kind kind : {kDocument, kRoot, kRtkPoints, kCorsPoints, kCorsBase, kRtkBase, kMerged, kRovers})
        for (const Child& c : ShapeOf(kind).children)
            if (c.name == name) return true;
    return false;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A name from the text as the user is shown it: at most 40 bytes of it, in quotes.
std::string Shown(std::string_view name) { return "\"" + DecodeCp1254(name.substr(0, 40)) + "\""; }

struct Frame {
    Kind kind = kDocument;
    std::string_view name = "";  // the writer's (a Child's), for messages and the end tag
    uint32_t seen = 0;      // the slots of the children met
};

class Scan {
public:
    Scan(std::string_view text, std::optional<unsigned long long> jobPoints) : m_text(text), m_jobPoints(jobPoints) {}

    std::optional<ConfigValueFault> Run() {
        if (At(kByteOrderMark)) m_at = kByteOrderMark.size();
        else if (CutWithin(kByteOrderMark)) return std::nullopt;  // the mark may go on
        while (Content() && Markup()) {
        }
        return m_fault;
    }

private:
    // The text up to the next markup of the innermost element. False at the end of the text or at a fault.
    bool Content() {
        const Frame& top = m_stack[m_depth];
        if (top.kind == kValue) {
            // Looked for no further than the longest text may reach, so that a text cut off anywhere gives
            // the same answer as the whole one.
            const size_t reach = m_at + kMaxConfigNumberBytes + 1;
            const size_t end = m_text.substr(0, reach).find('<', m_at);
            if (end == std::string_view::npos) {
                if (reach > m_text.size()) return Stop();
                return Fail(m_line, FormatC("%s öğesinin metni %zu bayttan uzun", top.name.data(),
                                            kMaxConfigNumberBytes));
            }
            Pass(end);
            return true;
        }
        if (!Blanks()) return false;
        if (AtEnd()) return false;
        if (m_text[m_at] == '<') return true;
        if (top.kind == kDocument) return Fail(m_line, "Root öğesinin dışında metin var");
        return Fail(m_line,
                    FormatC("%s öğesinin içinde metin var; bu öğe metin tutmaz", top.name.data()));
    }

    // One piece of markup at '<'. False at a fault or when the text ends inside it.
    bool Markup() {
        if (At("<?")) return Declaration();
        // A text cut off inside the opening of a comment, CDATA or DOCTYPE is told as the whole one is.
        for (const std::string_view opening : {"<!--", "<![CDATA[", "<!DOCTYPE"})
            if (CutWithin(opening)) return Stop();
        if (At("<!--")) return Fail(m_line, "açıklama (<!-- -->) var; yapılandırma açıklama tutmaz");
        if (At("<![CDATA[")) return Fail(m_line, "CDATA bölümü var; yapılandırma CDATA bölümü tutmaz");
        if (At("<!DOCTYPE"))
            return Fail(m_line, "belge türü tanımı (DOCTYPE) var; yapılandırma belge türü tanımı tutmaz");
        if (At("<!")) return Fail(m_line, "tanınmayan bir yapı (<!) var");
        if (At("</")) return EndTag();
        return StartTag();
    }

    // The one XML declaration before Root.
    bool Declaration() {
        // Cut off before the byte after "<?xml" tells whether it is the declaration.
        if (!m_declared && !m_rootSeen && (CutWithin("<?xml ") || CutWithin("<?xml?"))) return Stop();
        const size_t after = m_at + 5;
        const bool xml = At("<?xml") && after < m_text.size() && (IsBlank(m_text[after]) || m_text[after] == '?');
        if (!xml || m_declared || m_rootSeen)
            return Fail(m_line, "işleme komutu (<?) var; yapılandırmada dosyanın başındaki XML bildiriminden başka "
                                "işleme komutu olmaz");
        const int line = m_line;
        const size_t end = m_text.substr(0, m_at + kMaxConfigDeclarationBytes).find("?>", m_at + 2);
        if (end == std::string_view::npos) {
            if (m_at + kMaxConfigDeclarationBytes >= m_text.size()) return Stop();
            return Fail(line, FormatC("XML bildirimi %zu bayttan uzun", kMaxConfigDeclarationBytes));
        }
        Pass(end + 2);
        m_declared = true;
        return true;
    }

    bool StartTag() {
        const int line = m_line;
        size_t end = m_at + 1;
        while (end < m_text.size() && !IsBlank(m_text[end]) && m_text[end] != '/' && m_text[end] != '>') ++end;
        const std::string_view name = m_text.substr(m_at + 1, end - m_at - 1);
        if (end == m_text.size()) return Stop();
        if (name.empty()) return Fail(line, "XML okunamadı: bir öğe yarım ya da bozuk");
        Frame& parent = m_stack[m_depth];
        const Child* child = nullptr;
        for (const Child& c : ShapeOf(parent.kind).children)
            if (c.name == name) child = &c;
        if (parent.kind == kDocument && (!child || m_rootSeen))
            return Fail(line, FormatC(m_rootSeen ? "Root öğesinin dışında öğe olamaz, dosyada %s var"
                                                 : "en dıştaki öğe Root olmalı, dosyada %s var",
                                      Shown(name).c_str()));
        if (!child && IsElementName(name))
            return Fail(line, FormatC("%s öğesi %s öğesinin içinde olamaz", std::string(name).c_str(),
                                      parent.name.data()));
        if (!child)
            return Fail(line, FormatC("%s öğesinin içinde tanınmayan %s öğesi var", parent.name.data(),
                                      Shown(name).c_str()));
        if (child->slot != kRepeats) {
            const uint32_t bit = 1u << child->slot;
            if (parent.seen & bit)
                return Fail(line, FormatC("%s öğesinin içinde ikinci bir %s öğesi var", parent.name.data(),
                                          child->name.data()));
            parent.seen |= bit;
            // One job is one form: radio (RTKPoints) or network (CORSPoints).
            if (parent.kind == kRoot && (parent.seen & kBothPointLists) == kBothPointLists)
                return Fail(line, "Root öğesinin içinde hem RTKPoints hem CORSPoints var");
        }
        if (IsPoint(child->kind) && m_jobPoints && ++m_points > *m_jobPoints + 1)
            return Fail(line, FormatC("işin %llu noktası var, yapılandırmada ise daha fazla nokta öğesi (BasePoint, "
                                      "RoverPoint) var",
                                      *m_jobPoints));
        m_rootSeen = true;  // the first element met is Root
        m_at = end;
        bool closed = false;
        if (!Attributes(*child, closed)) return false;
        if (!closed) m_stack[++m_depth] = {child->kind, child->name, 0};
        return true;
    }

    // The attributes of a start tag, up to and past its end; closed when it ends with "/>".
    bool Attributes(const Child& element, bool& closed) {
        const std::span<const Attribute> known = ShapeOf(element.kind).attributes;
        uint32_t seen = 0;
        for (;;) {
            if (!Blanks() || AtEnd()) return Stop();
            const char c = m_text[m_at];
            if (CutWithin("/>")) return Stop();  // "/" the last byte: "/>" may follow
            if (c == '>' || At("/>")) {
                closed = c == '/';
                m_at += closed ? 2 : 1;
                return true;
            }
            const int line = m_line;
            size_t end = m_at;
            constexpr std::string_view kNameEnds = " \t\r\n=/><\"'";
            while (end < m_text.size() && kNameEnds.find(m_text[end]) == std::string_view::npos) ++end;
            const std::string_view name = m_text.substr(m_at, end - m_at);
            if (end == m_text.size()) return Stop();  // the name may go on
            if (name.empty()) return Fail(line, "XML okunamadı: bir öğenin niteliği bozuk");
            size_t index = 0;
            while (index < known.size() && known[index].name != name) ++index;
            if (index == known.size())
                return Fail(line,
                            FormatC("%s öğesinin %s niteliği tanınmıyor", element.name.data(), Shown(name).c_str()));
            if (seen & (1u << index))
                return Fail(line, FormatC("%s öğesinde %s niteliği iki kez yazılmış", element.name.data(),
                                          known[index].name.data()));
            seen |= 1u << index;
            m_at = end;
            if (!Blanks() || AtEnd()) return Stop();
            if (m_text[m_at] != '=') return Fail(line, "XML okunamadı: bir öğenin niteliği bozuk");
            ++m_at;
            if (!Blanks() || AtEnd()) return Stop();
            const char quote = m_text[m_at];
            if (quote != '"' && quote != '\'') return Fail(line, "XML okunamadı: bir öğenin niteliği bozuk");
            // The closing quote is looked for no further than the longest value may reach.
            const size_t most = known[index].isName ? kMaxConfigNameBytes : kMaxConfigNumberBytes;
            const size_t reach = m_at + 1 + most + 1;
            const size_t close = m_text.substr(0, reach).find(quote, m_at + 1);
            if (close == std::string_view::npos) {
                if (reach > m_text.size()) return Stop();
                return Fail(line, FormatC("%s öğesinin %s niteliği %zu bayttan uzun", element.name.data(),
                                          known[index].name.data(), most));
            }
            Pass(close + 1);
        }
    }

    bool EndTag() {
        const int line = m_line;
        size_t end = m_at + 2;
        while (end < m_text.size() && !IsBlank(m_text[end]) && m_text[end] != '>') ++end;
        if (end == m_text.size()) return Stop();
        if (m_depth == 0 || m_text.substr(m_at + 2, end - m_at - 2) != m_stack[m_depth].name)
            return Fail(line, "XML okunamadı: bir öğenin kapanışı açılışına uymuyor");
        m_at = end;
        if (!Blanks() || AtEnd()) return Stop();
        if (m_text[m_at] != '>') return Fail(line, "XML okunamadı: bir öğe yarım ya da bozuk");
        ++m_at;
        --m_depth;
        return true;
    }

    // Passes a run of blanks; false when it is longer than any the writer makes.
    bool Blanks() {
        const int line = m_line;
        size_t end = m_at;
        while (end < m_text.size() && IsBlank(m_text[end]) && end - m_at <= kMaxConfigBlankRun) ++end;
        if (end - m_at > kMaxConfigBlankRun)
            return Fail(line, FormatC("art arda %zu bayttan uzun boşluk var", kMaxConfigBlankRun));
        Pass(end);
        return true;
    }

    // Moves to end, counting the line ends passed.
    void Pass(size_t end) {
        m_line += static_cast<int>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_at),
                                              m_text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        m_at = end;
    }

    bool At(std::string_view word) const { return m_text.substr(m_at, word.size()) == word; }
    // The text ends within word: what is left of it is the start of word and shorter than it, so the whole
    // text may go on as word.
    bool CutWithin(std::string_view word) const {
        const size_t left = m_text.size() - m_at;
        return left < word.size() && word.substr(0, left) == m_text.substr(m_at);
    }
    bool AtEnd() const { return m_at >= m_text.size(); }
    // The text ends inside markup: the parser reports what is unfinished.
    bool Stop() { return false; }
    bool Fail(int line, std::string text) {
        m_fault = ConfigValueFault{line, std::move(text)};
        return false;
    }

    std::string_view m_text;
    std::optional<unsigned long long> m_jobPoints;
    size_t m_at = 0;
    int m_line = 1;
    // The open elements, the document at the bottom: Root, a point list, a reference point, MergedPoints, a
    // reference point and a value element at most above it.
    Frame m_stack[8];
    size_t m_depth = 0;
    bool m_declared = false, m_rootSeen = false;
    unsigned long long m_points = 0;  // BasePoint and RoverPoint elements so far
    std::optional<ConfigValueFault> m_fault;
};

} // namespace

std::optional<ConfigValueFault> ConfigTextScan::FirstForeign(std::string_view text,
                                                             std::optional<unsigned long long> jobPoints) {
    return Scan(text, jobPoints).Run();
}
