/*
 * Streams the first worksheet of an .xlsx file and hands each cell that has a value to a visitor,
 * and builds a map of cell values on top of that stream. StreamXlsxFirstSheet opens the package,
 * sets the inflate limit, locates the parts, reads the shared strings, then streams the sheet
 * through SheetHandler. The handler tracks nesting by depth, collects each <c>'s type, <v> text
 * and inline text, and at </c> turns them into an XlsxValue for the visitor. Rows and cells must
 * come in increasing order, and one without r is numbered one after the previous.
 * ReadXlsxFirstSheet stores the visited cells in XlsxSheetValues and limits their count.
 */
#include "XlsxSheetReader.h"
#include "NumberText.h"
#include "XlsxCellName.h"
#include "XlsxPackage.h"
#include "XlsxSharedStrings.h"
#include "XlsxXmlText.h"
#include <charconv>
#include <cmath>

namespace {

// Far more than a cell holds (32,767 characters); a longer value is no cell of a real sheet.
constexpr size_t kMaxCellText = size_t(1) << 20;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A leading "+" is dropped because from_chars does not take it; the whole trimmed text must be
// consumed, so "1x" fails, and infinity and NaN are refused.
bool ParseNumber(std::string_view text, double& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

// Empty for a missing attribute, so callers test HasAttribute first to tell absent from empty.
std::string_view AttributeOf(const std::vector<XlsxXmlStream::Attribute>& attributes, std::string_view name) {
    for (const auto& a : attributes)
        if (a.name == name) return a.value;
    return {};
}

bool HasAttribute(const std::vector<XlsxXmlStream::Attribute>& attributes, std::string_view name) {
    for (const auto& a : attributes)
        if (a.name == name) return true;
    return false;
}

// Walks worksheet > sheetData > row > c > (v | is > (t | r > t)) and hands each finished cell on.
class SheetHandler : public XlsxXmlStream::Handler {
public:
    SheetHandler(const XlsxSharedStrings& shared, const XlsxCellVisitor& visit, std::string part)
        : m_shared(shared), m_visit(visit), m_part(std::move(part)) {}

    bool StartElement(std::string_view name, const std::vector<XlsxXmlStream::Attribute>& attributes) override {
        ++m_depth;
        const std::string_view local = XlsxLocalName(name);
        // Each element is recognised only at its depth under its parent's flag; anything else only
        // moves the depth.
        if (m_depth == 1) {
            if (local != "worksheet") return Fail("\"" + m_part + "\" bir çalışma sayfası değil");
        } else if (m_depth == 2 && local == "sheetData") {
            // A second sheetData fails the read.
            if (++m_sheetDataCount > 1) return Fail("\"" + m_part + "\" birden çok sheetData içeriyor");
            m_inSheetData = true;
        } else if (m_depth == 3 && m_inSheetData && local == "row") {
            return StartRow(attributes);
        } else if (m_depth == 4 && m_inRow && local == "c") {
            return StartCell(attributes);
        } else if (m_depth == 5 && m_inCell) {
            if (local == "v") m_inValue = m_hasValue = true;
            else if (local == "is") m_inInline = m_hasInline = true;
        } else if (m_depth == 6 && m_inInline) {
            if (local == "t") m_textDepth = m_depth;
            else if (local == "r") m_inRun = true;
        } else if (m_depth == 7 && m_inRun && local == "t") {
            m_textDepth = m_depth;
        }
        return true;
    }

    bool EndElement(std::string_view) override {
        bool ok = true;
        // The text element is tested first, so an inline <t> at depth 6 clears m_textDepth instead
        // of ending a run.
        if (m_depth == m_textDepth) {
            m_textDepth = 0;
        } else if (m_depth == 6) {
            m_inRun = false;
        } else if (m_depth == 5) {
            m_inValue = m_inInline = false;
        } else if (m_depth == 4 && m_inCell) {
            m_inCell = false;
            ok = FinishCell();
        } else if (m_depth == 3) {
            m_inRow = false;
        } else if (m_depth == 2) {
            m_inSheetData = false;
        }
        --m_depth;
        return ok;
    }

    bool Text(std::string_view text) override {
        // Text goes to m_value inside <v> and to m_inline inside an inline <t>; character data
        // elsewhere is dropped.
        std::string* into = m_inValue ? &m_value : m_textDepth ? &m_inline : nullptr;
        if (!into) return true;
        // Tested before appending, so a value never grows past kMaxCellText.
        if (into->size() + text.size() > kMaxCellText) return Fail(CellName() + " hücresinin değeri çok uzun");
        into->append(text);
        return true;
    }

    int SheetDataCount() const { return m_sheetDataCount; }
    bool VisitorStopped() const { return m_visitorStopped; }
    const std::string& Error() const { return m_error; }

private:
    bool Fail(std::string reason) {
        m_error = std::move(reason);
        return false;
    }
    std::string CellName() const { return XlsxCellName(m_row, m_column); }

    bool StartRow(const std::vector<XlsxXmlStream::Attribute>& attributes) {
        // A row without r is numbered one after the last row, so the first such row is 1.
        unsigned long long number = static_cast<unsigned long long>(m_lastRow) + 1;
        if (HasAttribute(attributes, "r")) {
            const std::string_view r = AttributeOf(attributes, "r");
            // With r the number must be 1 to kXlsxMaxRows; a larger one already fails in
            // ParseXlsxWholeNumber.
            if (!ParseXlsxWholeNumber(r, kXlsxMaxRows, number) || number < 1)
                return Fail("geçersiz satır numarası \"" + std::string(r) + "\"");
        } else if (number > static_cast<unsigned long long>(kXlsxMaxRows)) {
            return Fail(FormatC("%d. satırdan sonra satır olamaz", kXlsxMaxRows));
        }
        // Rows must strictly increase: r="5" after row 5 or row 7 fails, while a gap is allowed.
        if (number <= static_cast<unsigned long long>(m_lastRow))
            return Fail(FormatC("%llu. satır %d. satırdan sonra geliyor (satırlar sırasız)", number, m_lastRow));
        m_row = m_lastRow = static_cast<int>(number);
        // Column numbering restarts in each row.
        m_lastColumn = 0;
        m_inRow = true;
        return true;
    }

    bool StartCell(const std::vector<XlsxXmlStream::Attribute>& attributes) {
        // By default the cell goes one column right of the last: after C4 a cell without r becomes
        // D4.
        int row = m_row, column = m_lastColumn + 1;
        if (HasAttribute(attributes, "r")) {
            const std::string_view r = AttributeOf(attributes, "r");
            if (!ParseXlsxCellName(r, row, column)) return Fail("geçersiz hücre adı \"" + std::string(r) + "\"");
            // A cell name whose row differs from its <row> is refused.
            if (row != m_row)
                return Fail(FormatC("%s hücresi %d. satırın içinde yazılmış", std::string(r).c_str(), m_row));
        } else if (column > kXlsxMaxColumns) {
            return Fail(FormatC("%d. satırda sayfanın sütunlarından fazla hücre var", m_row));
        }
        // Columns must strictly increase within a row, as rows do.
        if (column <= m_lastColumn)
            return Fail(XlsxCellName(row, column) + " hücresi sırasız (solundaki hücreden önce yazılmış)");
        m_column = m_lastColumn = column;
        // A cell without t is read as type "n".
        m_type = HasAttribute(attributes, "t") ? std::string(AttributeOf(attributes, "t")) : std::string("n");
        m_value.clear();
        m_inline.clear();
        m_hasValue = m_hasInline = false;
        m_inCell = true;
        return true;
    }

    bool FinishCell() {
        XlsxValue value;
        if (m_type == "inlineStr") {
            // For inlineStr only <is> counts; for other types an empty or missing <v> skips the
            // cell without calling the visitor.
            if (!m_hasInline) return true;
            value.text = m_inline;
        } else if (!m_hasValue || m_value.empty()) {
            return true;  // a cell with a style only, or a formula without its result
        } else if (m_type == "s") {
            size_t index = 0;
            unsigned long long whole = 0;
            // Parsed first without a bound, so text that is no integer and an index beyond the
            // table each get their own message.
            if (!ParseXlsxWholeNumber(m_value, ~0ull, whole))
                return Fail(CellName() + ": ortak metin sırası bir tamsayı değil (\"" + m_value + "\")");
            if (!m_shared.Index(m_value, index))
                return Fail(CellName() + ": ortak metin tablosunda olmayan bir sıra (" + m_value + ")");
            value.text = m_shared.At(index);
        } else if (m_type == "str" || m_type == "d") {
            value.text = m_value;
        } else if (m_type == "b") {
            const std::string_view b = Trimmed(m_value);
            // Trimmed but case-sensitive, so "TRUE" is refused; value.text keeps the untrimmed
            // text.
            if (b != "0" && b != "1" && b != "true" && b != "false")
                return Fail(CellName() + ": mantıksal hücrede 0 ya da 1 yok (\"" + m_value + "\")");
            value.type = XlsxValue::Type::Boolean;
            value.number = b == "1" || b == "true" ? 1 : 0;
            value.text = m_value;
        } else if (m_type == "e") {
            value.type = XlsxValue::Type::Error;
            value.text = m_value;
        } else if (m_type == "n") {
            value.type = XlsxValue::Type::Number;
            value.text = m_value;
            if (!ParseNumber(m_value, value.number))
                return Fail(CellName() + ": sayı hücresinde sayı yok (\"" + m_value + "\")");
        } else {
            return Fail(CellName() + ": bilinmeyen hücre türü \"" + m_type + "\"");
        }
        // m_visitorStopped lets the caller treat this stop as success rather than a fault.
        if (!m_visit(m_row, m_column, value)) {
            m_visitorStopped = true;
            return false;
        }
        return true;
    }

    const XlsxSharedStrings& m_shared;
    const XlsxCellVisitor& m_visit;
    const std::string m_part;
    int m_depth = 0;
    int m_sheetDataCount = 0;
    bool m_inSheetData = false, m_inRow = false, m_inCell = false;
    bool m_inValue = false, m_inInline = false, m_inRun = false;
    bool m_hasValue = false, m_hasInline = false;
    int m_textDepth = 0;  // depth of the inline <t> being read, 0 outside one
    int m_row = 0, m_lastRow = 0, m_column = 0, m_lastColumn = 0;
    std::string m_type, m_value, m_inline;
    bool m_visitorStopped = false;
    std::string m_error;
};

}  // namespace

const XlsxValue* XlsxSheetValues::Find(int row, int column) const {
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

std::string XlsxSheetValues::Text(int row, int column) const {
    const XlsxValue* v = Find(row, column);
    if (!v) return {};
    // Numbers are written from the parsed double, not the cell's text, and booleans as TRUE or
    // FALSE; other types return their stored text.
    switch (v->type) {
    case XlsxValue::Type::Number: return ShortestNumberText(v->number);
    case XlsxValue::Type::Boolean: return v->number != 0 ? "TRUE" : "FALSE";
    default: return v->text;
    }
}

void XlsxSheetValues::Clear() {
    m_cells.clear();
    m_maxRow = m_maxColumn = 0;
    m_sheetName.clear();
}

// Replaces any cell at the same position; the bounds only grow until Clear.
void XlsxSheetValues::Put(int row, int column, XlsxValue value) {
    m_cells[{row, column}] = std::move(value);
    m_maxRow = std::max(m_maxRow, row);
    m_maxColumn = std::max(m_maxColumn, column);
}

bool StreamXlsxFirstSheet(const std::string& path, const XlsxCellVisitor& visit, std::string& error,
                          const XlsxReadOptions& options, std::string* sheetName) {
    ZipArchive zip;
    XlsxParts parts;
    if (!OpenXlsxPackage(path, zip, error)) return false;
    // Set before LocateXlsxParts, because the relationship and workbook parts inflated there count
    // against the limit.
    zip.SetInflateLimit(options.inflateLimit);
    if (!LocateXlsxParts(zip, parts, error)) return false;
    if (sheetName) *sheetName = parts.firstSheetName;

    XlsxSharedStrings shared;
    // Read before the sheet, so every "s" cell can be resolved while streaming.
    if (!parts.sharedStrings.empty() && !shared.Read(zip, parts.sharedStrings, error)) return false;

    SheetHandler handler(shared, visit, parts.firstSheet);
    bool stopped = false;
    // kept is false: this handler keeps only one cell at a time, so the sheet's declared size is
    // not checked before inflating.
    if (!ReadXlsxXmlPart(zip, parts.firstSheet, handler, error, &stopped, false)) return false;
    if (stopped) {
        // A stop is either the visitor ending the read, which succeeds, or a handler fault whose
        // message is in Error().
        if (handler.VisitorStopped()) return true;
        error = handler.Error();
        return false;
    }
    // A worksheet without sheetData is refused even if it is well-formed.
    if (handler.SheetDataCount() == 0) {
        error = "\"" + parts.firstSheet + "\" bir çalışma sayfası değil (sheetData yok)";
        return false;
    }
    return true;
}

bool ReadXlsxFirstSheet(const std::string& path, XlsxSheetValues& values, std::string& error,
                        const XlsxReadOptions& options) {
    values.Clear();
    size_t count = 0;
    bool tooMany = false;
    std::string name;
    const bool ok = StreamXlsxFirstSheet(path, [&](int row, int column, const XlsxValue& value) {
        // Counting before Put stores at most maxCells cells; the next one sets tooMany and stops
        // the stream, which then returns true.
        if (++count > options.maxCells) {
            tooMany = true;
            return false;
        }
        values.Put(row, column, value);
        return true;
    }, error, options, &name);
    // Tested apart from ok, because a visitor stop makes the stream return true; this message
    // becomes the error.
    if (tooMany) error = FormatC("sayfada çok fazla dolu hücre var (en çok %zu okunur)", options.maxCells);
    if (!ok || tooMany) {
        // On any failure values is cleared, so callers never see a partial sheet.
        values.Clear();
        return false;
    }
    values.SetSheetName(name);
    return true;
}
