/*
 * Builds an .xlsx workbook from a blank one-sheet package or from a template, lets the caller
 * write cells, styles, column widths, merges and page breaks into the first sheet, and saves the
 * package. Impl holds the package members, the first sheet as a tinyxml2 DOM whose sheetData has
 * been emptied, and the sheet's rows as typed cells in memory, with strings kept apart in texts
 * and reached by index. On open, LoadSheet parses the sheet, records its merges and turns each
 * template cell into Raw XML through LoadRows. Setters go through Put and Touch, and the first
 * refusal is kept in firstError, which makes SaveAs fail. SaveAs copies the other members (packed
 * ones unchanged) and streams the sheet through WriteSheetXml, which first writes pending widths,
 * breaks, dimension and merges into the DOM.
 */
#include "XlsxWorkbook.h"
#include "StagedFile.h"
#include "TextCodec.h"
#include "XlsxCellName.h"
#include "NumberText.h"
#include "XlsxPackage.h"
#include "XlsxSharedStrings.h"
#include "XlsxXmlText.h"
#include "ZipArchive.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <tinyxml2.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// A template is one of our report workbooks: far smaller than these. Its members that are not read are
// held packed (at most the file's size); the parts read inflate together to at most the second limit.
constexpr unsigned long long kMaxTemplateFile = 64ull << 20;
// Given to the archive in ReadTemplate before any part is read, so the shared strings, the sheet
// and the rewritten content types and relationships all count toward it.
constexpr unsigned long long kTemplateInflateLimit = 64ull << 20;

// cellXfs 0 General, 1 bold, 2 "0.000", 3 "0.000000" (the kStyle constants).
constexpr const char* kBlankStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.000000\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// NewBlank loads this through LoadSheet: its sheetData is empty, so no rows come from it, and its
// dimension is rewritten from the rows on every save.
constexpr const char* kBlankSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<dimension ref=\"A1\"/><sheetData/>"
    "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
    "</worksheet>";

// Sheet children that come after <rowBreaks> in the schema's order.
constexpr std::string_view kAfterRowBreaks[] = {
    "colBreaks", "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing",
    "legacyDrawingHF", "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};

// Sheet children that come before <mergeCells> in the schema's order.
constexpr std::string_view kBeforeMergeCells[] = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
    "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
    "customSheetViews"};

// The single sheet refers to relationship rId1. The name is escaped so that quotes, ampersands or
// angle brackets in it keep the part valid XML.
std::string BlankWorkbookXml(const std::string& sheetName) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"";
    AppendXmlEscaped(xml, sheetName);
    xml += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    return xml;
}

std::string CleanSheetName(const std::string& name) {
    std::string out;
    size_t count = 0;
    // count counts characters, not bytes, so a name of 40 two-byte letters keeps 31 letters, or 62
    // bytes.
    for (size_t i = 0; i < name.size() && count < 31;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        size_t n = 1;
        if (c >= 0x80) {
            char32_t cp = 0;
            n = NextUtf8CodePoint(name, i, cp);
            // A byte that starts no readable sequence is taken alone as one character, so the loop
            // always moves forward.
            if (n == 0) n = 1;
        }
        // Only one-byte characters are compared; every byte of a multi-byte sequence is at or
        // above 0x80 and cannot match the forbidden set.
        if (n == 1 && std::string_view("[]:*?/\\").find(static_cast<char>(c)) != std::string_view::npos)
            out += '_';
        else
            out.append(name, i, n);
        i += n;
        ++count;
    }
    return out.empty() ? "Sayfa1" : out;
}

// A null value is written as an empty attribute; the result always begins with a space, so the
// pieces can be appended one after another to a tag.
void AppendAttribute(std::string& out, const char* name, const char* value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendXmlEscaped(out, value ? value : "");
    out += '"';
}

// Twenty-four bytes hold every long long in decimal, sign included, so to_chars cannot run out of
// room here.
void AppendInt(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Bounds are inclusive and, after ParseRange or MergeCells, r1 <= r2 and c1 <= c2. Overlaps tests
// both axes as closed intervals: A1:B2 and B2:C3 share B2 and overlap, A1:B2 and C1:D2 do not.
struct Range {
    int r1, c1, r2, c2;
    bool Overlaps(const Range& o) const { return r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2; }
    bool operator==(const Range& o) const { return r1 == o.r1 && c1 == o.c1 && r2 == o.r2 && c2 == o.c2; }
};

// A ref without a colon is one cell, so "C5" gives C5:C5; a reversed ref such as "B3:A1" is turned
// into A1:B3, so two refs that differ only in corner order compare equal.
bool ParseRange(std::string_view ref, Range& range) {
    const size_t colon = ref.find(':');
    const std::string_view a = ref.substr(0, colon);
    const std::string_view b = colon == std::string_view::npos ? a : ref.substr(colon + 1);
    if (!ParseXlsxCellName(a, range.r1, range.c1) || !ParseXlsxCellName(b, range.r2, range.c2)) return false;
    if (range.r1 > range.r2) std::swap(range.r1, range.r2);
    if (range.c1 > range.c2) std::swap(range.c1, range.c2);
    return true;
}

// Removes the calculation chain from the content types or the workbook relationships: every child of the
// root named element whose attribute ends in valueTail. False when the part is no XML.
bool WithoutCalcChain(const std::string& part, std::string& xml, const char* element, const char* attribute,
                      std::string_view valueTail, std::string& error) {
    // The document is declared before the check so that a failed check and a failed parse both
    // leave through the same early returns without touching xml.
    tinyxml2::XMLDocument doc;
    if (!CheckXlsxXml(xml, part, error)) return false;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        error = "\"" + part + "\" okunamıyor (bozuk XML)";
        return false;
    }
    // The next sibling is taken before a deletion, since DeleteChild frees e and it cannot be
    // followed afterwards.
    for (tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e;) {
        tinyxml2::XMLElement* next = e->NextSiblingElement();
        const char* v = e->Attribute(attribute);
        // Comparing local names lets prefixed elements match too; an element without the attribute
        // is kept.
        if (XlsxLocalName(e->Name()) == element && v) {
            const std::string_view value(v);
            // A suffix test: PartName "/xl/calcChain.xml" ends in "/calcChain.xml" and goes, while
            // an element whose value is shorter than the tail is kept.
            if (value.size() >= valueTail.size() && value.substr(value.size() - valueTail.size()) == valueTail)
                doc.RootElement()->DeleteChild(e);
        }
        e = next;
    }
    // The compact printer writes no indentation, and the reprinted text replaces the whole part,
    // declaration included.
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    xml = printer.CStr();
    return true;
}

}  // namespace

// Holds the state shared by the public methods; a sheet moves from DOM plus rows at open to
// streamed XML at save, and Reset returns everything to a closed workbook.
struct XlsxWorkbook::Impl {
    // A cell keeps its value as written; the XML is made when the sheet is saved.
    enum class Kind : unsigned char { Empty, Integer, Double, Float, Text, Raw };
    // Which union member is live follows kind: integer for Integer, number for Double and Float,
    // text for Text and Raw, none for Empty. Put changes kind first and the setter then fills the
    // matching member.
    struct Cell {
        int column = 0;
        // An index into the styles' cellXfs; 0 is never written out.
        int style = 0;
        Kind kind = Kind::Empty;
        union {
            double number = 0;   // Double, Float (the float widened exactly)
            long long integer;   // Integer
            size_t text;         // Text (UTF-8, unescaped) and Raw (a template cell's XML after
                                 // `<c r=".." s=".."`): index into texts
        };
    };
    struct Row {
        // False for rows that only exist because a later row grew the vector; WriteRows skips
        // them.
        bool present = false;
        // Each attribute is stored with its leading space, ready to follow r="..." in the start
        // tag.
        std::string attributes;  // the template row's attributes other than r and spans
        // Kept sorted by column without repeats, which Find's and Touch's binary searches rely on.
        std::vector<Cell> cells; // by column
    };

    // A member of the package: bytes to deflate when saving, or a template member's compressed bytes,
    // copied unchanged. The first sheet's member holds nothing: the sheet is written from rows.
    struct Member {
        std::string name;
        // Empty for the first sheet, which SaveAs produces instead.
        std::string bytes;
        // When true, bytes are compressed data and info describes them; WriteZip receives both
        // unchanged.
        bool packed = false;
        ZipMember info;  // packed: the template's description of the member
    };

    // Set only after NewBlank's sheet loads or OpenTemplate succeeds; Put, SetStyle,
    // SetColumnWidth, MergeCells, AddPageBreakAfterRow and SaveAs refuse while it is false.
    bool open = false;
    // Kept in package order; SaveAs writes them in the same order.
    std::vector<Member> members;
    XlsxParts parts;
    // Keeps every element of the template sheet except the rows, which LoadSheet removes once they
    // are copied into rows.
    tinyxml2::XMLDocument sheet;
    // Points into sheet; Reset nulls it together with clearing sheet, so it never outlives the
    // DOM.
    tinyxml2::XMLElement* sheetData = nullptr;
    // Taken from the root element in LoadSheet and used for every element this code creates or
    // writes, so new elements match the template's naming.
    std::string prefix;  // namespace prefix of the sheet's elements ("" or "x:")
    // Index i holds row i + 1.
    std::vector<Row> rows;
    // Only grows; a Text cell written twice leaves its first string here until Reset.
    std::vector<std::string> texts;  // the texts of Text and Raw cells; a rewritten cell leaves its old one
    // Ranges present in the DOM's mergeCells; WriteSheetXml appends the ones it adds, so a second
    // save does not write them again.
    std::vector<Range> templateMerges;
    std::vector<Range> merges;
    // Applied in call order at save, so a later width for the same column wins.
    std::vector<std::pair<int, double>> widths;  // column widths set by the caller, in call order
    // May hold repeats until ApplyRowBreaks sorts and deduplicates it.
    std::vector<int> rowBreaks;                   // rows with a page break below, set by the caller
    // Only the first refusal is kept; later ones are dropped.
    std::string firstError;

    // Clearing sheet frees every DOM node, which is why sheetData is nulled with it.
    void Reset() {
        open = false;
        members.clear();
        parts = {};
        sheet.Clear();
        sheetData = nullptr;
        prefix.clear();
        rows.clear();
        texts.clear();
        templateMerges.clear();
        merges.clear();
        widths.clear();
        rowBreaks.clear();
        firstError.clear();
    }

    // Callers ensure 1 <= row. A column past the row's last cell is appended directly; otherwise a
    // binary search finds or inserts it. With cells at columns 1 and 3, Touch(row, 2) inserts
    // between them and Touch(row, 3) returns the existing cell.
    Cell* Touch(int row, int column) {
        if (static_cast<size_t>(row) > rows.size()) rows.resize(static_cast<size_t>(row));
        Row& r = rows[static_cast<size_t>(row - 1)];
        r.present = true;
        if (r.cells.empty() || r.cells.back().column < column) {
            // Rows of a table are alike: room for as many cells as the row before has.
            if (r.cells.empty())
                r.cells.reserve(row > 1 ? std::max<size_t>(4, rows[static_cast<size_t>(row - 2)].cells.size()) : 4);
            r.cells.push_back(Cell{column});
            return &r.cells.back();
        }
        auto it = std::lower_bound(r.cells.begin(), r.cells.end(), column,
                                   [](const Cell& c, int col) { return c.column < col; });
        // An existing cell comes back with its kind, value and style untouched; the caller decides
        // what to overwrite.
        if (it != r.cells.end() && it->column == column) return &*it;
        return &*r.cells.insert(it, Cell{column});
    }

    // No bounds check on column is needed: an unknown column simply finds no equal cell and gives
    // nullptr.
    const Cell* Find(int row, int column) const {
        if (row < 1 || static_cast<size_t>(row) > rows.size()) return nullptr;
        const Row& r = rows[static_cast<size_t>(row - 1)];
        auto it = std::lower_bound(r.cells.begin(), r.cells.end(), column,
                                   [](const Cell& c, int col) { return c.column < col; });
        return it != r.cells.end() && it->column == column ? &*it : nullptr;
    }

    // Always returns false, so a setter can return its result directly. When XlsxCellName gives no
    // name, the position is written as "(row,column)".
    bool Refuse(int row, int column, const char* why) {
        if (firstError.empty()) {
            const std::string name = XlsxCellName(row, column);
            firstError = (name.empty() ? "(" + std::to_string(row) + "," + std::to_string(column) + ")" : name) +
                         ": " + why;
        }
        return false;
    }

    // The cell to write, or nullptr after a refusal.
    Cell* Put(int row, int column, Kind kind, int style) {
        // A refusal here is recorded in firstError, so writing into a closed workbook also makes a
        // later SaveAs fail.
        if (!open) {
            Refuse(row, column, "çalışma kitabı açık değil");
            return nullptr;
        }
        if (row < 1 || row > kXlsxMaxRows || column < 1 || column > kXlsxMaxColumns) {
            Refuse(row, column, "hücre sayfanın dışında");
            return nullptr;
        }
        // Touch may return an existing cell; its old value is replaced but its style is kept when
        // style is kStyleKeep.
        Cell* c = Touch(row, column);
        c->kind = kind;
        // A negative style other than kStyleKeep is stored as 0.
        if (style != kStyleKeep) c->style = std::max(0, style);
        return c;
    }

    // The cell's XML after `<c r=".." s=".."`.
    void AppendCellBody(std::string& xml, const Cell& c) const;

    void ApplyWidths();
    void ApplyRowBreaks();
    bool LoadSheet(const std::string& bytes, const XlsxSharedStrings& shared, std::string& error);
    bool LoadRows(const XlsxSharedStrings& shared, std::string& error);
    // Brings the sheet's DOM up to date (dimension, merges, column widths) and hands the sheet XML to the
    // sink in pieces of about a megabyte.
    void WriteSheetXml(const ZipSink& write);
    // The rows of <sheetData>, in pieces of about a megabyte.
    void WriteRows(const ZipSink& write) const;
    // Reads the template at path: its parts, shared strings and first sheet; every other member packed.
    bool ReadTemplate(const std::string& path, std::string& error);
};

// The root may carry any namespace prefix, but its local name must be worksheet, and exactly one
// sheetData must be present.
bool XlsxWorkbook::Impl::LoadSheet(const std::string& bytes, const XlsxSharedStrings& shared, std::string& error) {
    if (sheet.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS || !sheet.RootElement() ||
        XlsxLocalName(sheet.RootElement()->Name()) != "worksheet") {
        error = "\"" + parts.firstSheet + "\" okunamıyor (bozuk XML)";
        return false;
    }
    tinyxml2::XMLElement* root = sheet.RootElement();
    const std::string_view rootName(root->Name());
    // The prefix is the root name minus its local name: "x:worksheet" gives "x:", "worksheet"
    // gives "".
    prefix = std::string(rootName.substr(0, rootName.size() - XlsxLocalName(root->Name()).size()));
    for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string_view local = XlsxLocalName(e->Name());
        if (local == "sheetData") {
            // A second sheetData is refused, since only one could be replaced by the rows on save.
            if (sheetData) {
                error = "\"" + parts.firstSheet + "\" birden çok sheetData içeriyor";
                return false;
            }
            sheetData = e;
        }
        // Unreadable mergeCell refs are skipped rather than refused; they stay in the DOM but
        // cannot block or match a MergeCells call.
        if (local == "mergeCells")
            for (const tinyxml2::XMLElement* m = e->FirstChildElement(); m; m = m->NextSiblingElement()) {
                Range range{};
                if (const char* ref = m->Attribute("ref"); ref && ParseRange(ref, range))
                    templateMerges.push_back(range);
            }
    }
    if (!sheetData) {
        error = "\"" + parts.firstSheet + "\" bir çalışma sayfası değil (sheetData yok)";
        return false;
    }
    // Rows are copied before the children are deleted; afterwards the DOM's sheetData is empty and
    // only rows describe the cells.
    if (!LoadRows(shared, error)) return false;
    sheetData->DeleteChildren();
    return true;
}

// The template's rows and cells, exactly as they stand: a row number, a cell name or a shared-string index
// that cannot be read, or rows and cells out of order, refuse the template (writing over them would
// otherwise drop or misplace what the template holds).
bool XlsxWorkbook::Impl::LoadRows(const XlsxSharedStrings& shared, std::string& error) {
    // Prefix for every error of this method, naming the sheet part.
    const std::string where = "\"" + parts.firstSheet + "\": ";
    int lastRow = 0;
    for (const tinyxml2::XMLElement* re = sheetData->FirstChildElement(); re; re = re->NextSiblingElement()) {
        if (XlsxLocalName(re->Name()) != "row") {
            error = where + "sheetData içinde beklenmeyen \"" + re->Name() + "\" öğesi";
            return false;
        }
        // A row without r counts on from the previous one: after r="3", the next row without r is
        // row 4.
        unsigned long long number = static_cast<unsigned long long>(lastRow) + 1;
        if (const char* r = re->Attribute("r"); r && (!ParseXlsxWholeNumber(r, kXlsxMaxRows, number) || number < 1)) {
            error = where + "geçersiz satır numarası \"" + r + "\"";
            return false;
        }
        // Equal or falling numbers are refused too: r="5" after r="5" would otherwise give two
        // rows the same place.
        if (number > static_cast<unsigned long long>(kXlsxMaxRows) || number <= static_cast<unsigned long long>(lastRow)) {
            error = where + FormatC("%llu. satır sırasız ya da sayfanın dışında", number);
            return false;
        }
        const int rowNumber = static_cast<int>(number);
        lastRow = rowNumber;
        // Rows skipped between template rows stay absent and are not written.
        if (static_cast<size_t>(rowNumber) > rows.size()) rows.resize(static_cast<size_t>(rowNumber));
        Row& row = rows[static_cast<size_t>(rowNumber - 1)];
        row.present = true;
        // r is rewritten from the row's index and spans is dropped; every other attribute, such as
        // a height, is kept as text.
        for (const tinyxml2::XMLAttribute* a = re->FirstAttribute(); a; a = a->Next()) {
            const std::string_view n(a->Name());
            if (n != "r" && n != "spans") AppendAttribute(row.attributes, a->Name(), a->Value());
        }
        int lastColumn = 0;
        for (const tinyxml2::XMLElement* ce = re->FirstChildElement(); ce; ce = ce->NextSiblingElement()) {
            // Children other than c are skipped and do not reach the saved sheet.
            if (XlsxLocalName(ce->Name()) != "c") continue;
            // A cell without r takes the column after the previous cell, as readers count it.
            int r = rowNumber, column = lastColumn + 1;
            // The cell name must name this same row; "B4" inside row 5 is refused.
            if (const char* ref = ce->Attribute("r"); ref && (!ParseXlsxCellName(ref, r, column) || r != rowNumber)) {
                error = where + FormatC("%d. satırda geçersiz hücre adı \"%s\"", rowNumber, ref);
                return false;
            }
            if (column <= lastColumn || column > kXlsxMaxColumns) {
                error = where + FormatC("%d. satırın hücreleri sırasız", rowNumber);
                return false;
            }
            lastColumn = column;
            // The index is only checked against the shared-string table; the cell keeps its
            // original v. A t="s" cell without v passes.
            if (const char* t = ce->Attribute("t"); t && std::string_view(t) == "s") {
                const tinyxml2::XMLElement* v = nullptr;
                for (const tinyxml2::XMLElement* e = ce->FirstChildElement(); e && !v; e = e->NextSiblingElement())
                    if (XlsxLocalName(e->Name()) == "v") v = e;
                size_t index = 0;
                if (v && !shared.Index(v->GetText() ? v->GetText() : "", index)) {
                    error = where + XlsxCellName(rowNumber, column) +
                            " hücresi ortak metin tablosunda olmayan bir sıra taşıyor (\"" +
                            (v->GetText() ? v->GetText() : "") + "\")";
                    return false;
                }
            }
            Cell cell;
            cell.column = column;
            // A negative s attribute is kept as style 0.
            cell.style = std::max(0, ce->IntAttribute("s", 0));
            cell.kind = Kind::Raw;
            std::string body;
            // r and s are left out because WriteRows writes them from the cell's column and style;
            // t and any other attribute are kept.
            for (const tinyxml2::XMLAttribute* a = ce->FirstAttribute(); a; a = a->Next()) {
                const std::string_view n(a->Name());
                if (n != "r" && n != "s") AppendAttribute(body, a->Name(), a->Value());
            }
            // A cell without children becomes self-closing, exactly as Empty cells are written.
            if (!ce->FirstChild()) {
                body += "/>";
            } else {
                // The children are reprinted compactly, and the closing tag uses the sheet's
                // prefix to match the start tag that WriteRows writes.
                tinyxml2::XMLPrinter inner(nullptr, true);
                for (const tinyxml2::XMLNode* child = ce->FirstChild(); child; child = child->NextSibling())
                    child->Accept(&inner);
                body += '>';
                body += inner.CStr();
                body += "</" + prefix + "c>";
            }
            // The index is taken before push_back, so it is that of the new entry.
            cell.text = texts.size();
            texts.push_back(std::move(body));
            row.cells.push_back(std::move(cell));
        }
    }
    return true;
}

// Writes everything after `<c r=".." s=".."`: Empty self-closes, Raw repeats the template XML,
// Text becomes an inline string and numbers a v element.
void XlsxWorkbook::Impl::AppendCellBody(std::string& xml, const Cell& c) const {
    char buf[64];
    switch (c.kind) {
    case Kind::Empty:
        xml += "/>";
        return;
    case Kind::Raw:
        xml += texts[c.text];
        return;
    case Kind::Text: {
        xml += " t=\"inlineStr\"><";
        xml += prefix;
        xml += "is><";
        xml += prefix;
        xml += 't';
        const std::string_view t(texts[c.text]);
        // Leading or trailing whitespace gets xml:space="preserve" so readers keep those spaces.
        if (!t.empty() && (std::isspace(static_cast<unsigned char>(t.front())) ||
                           std::isspace(static_cast<unsigned char>(t.back()))))
            xml += " xml:space=\"preserve\"";
        xml += '>';
        AppendXmlEscaped(xml, t);
        xml += "</";
        xml += prefix;
        xml += "t></";
        xml += prefix;
        xml += "is></";
        xml += prefix;
        xml += "c>";
        return;
    }
    default:
        break;
    }
    // to_chars without a precision gives the shortest text that reads back as the same value. A
    // Float cell is narrowed back first: 0.1f widened prints as a long fraction, narrowed it
    // prints "0.1".
    char* end = buf;
    if (c.kind == Kind::Integer) end = std::to_chars(buf, buf + sizeof buf, c.integer).ptr;
    else if (c.kind == Kind::Float) end = std::to_chars(buf, buf + sizeof buf, static_cast<float>(c.number)).ptr;
    else end = std::to_chars(buf, buf + sizeof buf, c.number).ptr;
    xml += "><";
    xml += prefix;
    xml += "v>";
    xml.append(buf, end);
    xml += "</";
    xml += prefix;
    xml += "v></";
    xml += prefix;
    xml += "c>";
}

// Writes the column widths into <cols>, which stands right before <sheetData>.
void XlsxWorkbook::Impl::ApplyWidths() {
    // With no pending widths the DOM is left exactly as the template has it.
    if (widths.empty()) return;
    tinyxml2::XMLElement* root = sheet.RootElement();
    tinyxml2::XMLElement* cols = nullptr;
    // If several cols elements exist, the last is the one edited.
    for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        if (XlsxLocalName(e->Name()) == "cols") cols = e;
    // A new cols goes right before sheetData: after its previous sibling, or first in the root
    // when sheetData is the first child.
    if (!cols) {
        cols = sheet.NewElement((prefix + "cols").c_str());
        tinyxml2::XMLNode* before = sheetData->PreviousSibling();
        if (before) root->InsertAfterChild(before, cols);
        else root->InsertFirstChild(cols);
    }
    for (const auto& [column, width] : widths) {
        tinyxml2::XMLElement* at = nullptr;      // the <col> of exactly this column
        tinyxml2::XMLElement* after = nullptr;   // the last <col> that ends before it
        // at is a col covering exactly this column; after is the last col ending before it, so a
        // new col lands in order among sorted entries.
        for (tinyxml2::XMLElement* c = cols->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const int lo = c->IntAttribute("min"), hi = c->IntAttribute("max");
            if (lo == column && hi == column) at = c;
            if (hi < column) after = c;
        }
        if (!at) {
            at = sheet.NewElement((prefix + "col").c_str());
            at->SetAttribute("min", column);
            at->SetAttribute("max", column);
            if (after) cols->InsertAfterChild(after, at);
            else cols->InsertFirstChild(at);
        }
        // Width is written in its shortest form, 8.5 as "8.5"; customWidth marks it as set.
        at->SetAttribute("width", ShortestNumberText(width).c_str());
        at->SetAttribute("customWidth", 1);
    }
    // Cleared so a later save only applies widths set since this one; the applied ones already
    // stand in the DOM.
    widths.clear();
}

// Adds the page breaks to <rowBreaks>, made in its place in the schema's order when the sheet has none.
void XlsxWorkbook::Impl::ApplyRowBreaks() {
    // With no pending breaks the sheet keeps its existing rowBreaks, if any, unchanged.
    if (rowBreaks.empty()) return;
    tinyxml2::XMLElement* root = sheet.RootElement();
    tinyxml2::XMLElement* list = nullptr;
    tinyxml2::XMLElement* before = nullptr;  // the first child that follows <rowBreaks>
    // before is the first child that the schema places after rowBreaks; a new rowBreaks is
    // inserted just ahead of it, or at the end of the root when there is none.
    for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string_view local = XlsxLocalName(e->Name());
        if (local == "rowBreaks") list = e;
        if (!before && std::find(std::begin(kAfterRowBreaks), std::end(kAfterRowBreaks), local) != std::end(kAfterRowBreaks))
            before = e;
    }
    if (!list) {
        list = sheet.NewElement((prefix + "rowBreaks").c_str());
        tinyxml2::XMLNode* previous = before ? before->PreviousSibling() : root->LastChild();
        if (previous) root->InsertAfterChild(previous, list);
        else root->InsertFirstChild(list);
    }
    // Breaks the sheet already has are sorted so binary_search can skip rows already broken.
    std::vector<int> present;
    for (const tinyxml2::XMLElement* b = list->FirstChildElement(); b; b = b->NextSiblingElement())
        present.push_back(b->IntAttribute("id"));
    std::sort(present.begin(), present.end());
    // Sorting and unique drop repeated requests, so AddPageBreakAfterRow(10) twice adds one break.
    std::sort(rowBreaks.begin(), rowBreaks.end());
    rowBreaks.erase(std::unique(rowBreaks.begin(), rowBreaks.end()), rowBreaks.end());
    for (int row : rowBreaks) {
        if (std::binary_search(present.begin(), present.end(), row)) continue;
        tinyxml2::XMLElement* b = sheet.NewElement((prefix + "brk").c_str());
        b->SetAttribute("id", row);
        b->SetAttribute("max", kXlsxMaxColumns - 1);
        b->SetAttribute("man", 1);
        list->InsertEndChild(b);
    }
    // Counts go over every brk, the template's included, so both attributes match the list after
    // the additions.
    int count = 0, manual = 0;
    for (const tinyxml2::XMLElement* b = list->FirstChildElement(); b; b = b->NextSiblingElement()) {
        ++count;
        if (b->BoolAttribute("man")) ++manual;
    }
    list->SetAttribute("count", count);
    list->SetAttribute("manualBreakCount", manual);
    rowBreaks.clear();
}

void XlsxWorkbook::Impl::WriteSheetXml(const ZipSink& write) {
    // Pending widths and breaks go into the DOM first, since the DOM's children are printed as
    // they stand.
    ApplyWidths();
    ApplyRowBreaks();
    tinyxml2::XMLElement* root = sheet.RootElement();
    // maxRow is the last present row with cells; since each row's cells are sorted, back() holds
    // its last column. Row 1 with A..C and row 4 with B..E give "A1:E4"; a sheet without cells
    // gives "A1".
    int maxRow = 0, maxColumn = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].present || rows[i].cells.empty()) continue;
        maxRow = static_cast<int>(i + 1);
        maxColumn = std::max(maxColumn, rows[i].cells.back().column);
    }
    for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        if (XlsxLocalName(e->Name()) == "dimension")
            e->SetAttribute("ref", maxRow ? ("A1:" + XlsxCellName(maxRow, maxColumn)).c_str() : "A1");

    // Only merges not yet in the DOM are added; a MergeCells call repeated across saves stays
    // single.
    std::vector<Range> added;
    for (const Range& m : merges)
        if (std::find(templateMerges.begin(), templateMerges.end(), m) == templateMerges.end()) added.push_back(m);
    if (!added.empty()) {
        tinyxml2::XMLElement* list = nullptr;
        tinyxml2::XMLElement* after = nullptr;
        for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string_view local = XlsxLocalName(e->Name());
            // The new mergeCells goes after the last child that the schema places before it.
            if (local == "mergeCells") list = e;
            if (std::find(std::begin(kBeforeMergeCells), std::end(kBeforeMergeCells), local) !=
                std::end(kBeforeMergeCells))
                after = e;
        }
        if (!list) {
            list = sheet.NewElement((prefix + "mergeCells").c_str());
            root->InsertAfterChild(after ? after : sheetData, list);
        }
        for (const Range& m : added) {
            tinyxml2::XMLElement* e = sheet.NewElement((prefix + "mergeCell").c_str());
            e->SetAttribute("ref", (XlsxCellName(m.r1, m.c1) + ":" + XlsxCellName(m.r2, m.c2)).c_str());
            list->InsertEndChild(e);
        }
        int count = 0;
        // Counted after the additions so count covers template and added merges alike.
        for (const tinyxml2::XMLElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) ++count;
        list->SetAttribute("count", count);
        // The added ranges now stand in the DOM and are recorded as such for the next save.
        templateMerges.insert(templateMerges.end(), added.begin(), added.end());
    }

    // The sheet is written node by node: what stands before the root (the XML declaration), the root's
    // start tag, each of its children as the template has it except <sheetData>, which is written from the
    // rows, and the root's end tag. Nothing of the template is searched for in the printed text.
    const auto printed = [](const tinyxml2::XMLNode* node) {
        // CStrSize counts the terminating null, hence the minus one, held at zero for an empty
        // printer.
        tinyxml2::XMLPrinter printer(nullptr, true);
        node->Accept(&printer);
        return std::string(printer.CStr(), static_cast<size_t>(std::max(printer.CStrSize() - 1, 0)));
    };
    // Rebuilds a start tag with its attributes, namespace declarations included, escaped again.
    const auto startTag = [](const tinyxml2::XMLElement* e) {
        std::string tag = "<" + std::string(e->Name());
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
            AppendAttribute(tag, a->Name(), a->Value());
        return tag + ">";
    };
    // Nodes before the root, such as the XML declaration, are printed as they are.
    for (const tinyxml2::XMLNode* node = sheet.FirstChild(); node; node = node->NextSibling()) {
        if (node != root) {
            write(printed(node));
            continue;
        }
        write(startTag(root));
        for (const tinyxml2::XMLNode* child = root->FirstChild(); child; child = child->NextSibling()) {
            // sheetData keeps its own attributes; its contents come from rows, not the emptied DOM
            // element.
            if (child != sheetData) {
                write(printed(child));
                continue;
            }
            write(startTag(sheetData));
            WriteRows(write);
            write("</" + std::string(sheetData->Name()) + ">");
        }
        write("</" + std::string(root->Name()) + ">");
    }
}

void XlsxWorkbook::Impl::WriteRows(const ZipSink& write) const {
    int maxColumn = 0;
    // Names of all used columns are made once and looked up by column number: column 28 gives
    // "AB".
    for (const Row& r : rows)
        if (!r.cells.empty()) maxColumn = std::max(maxColumn, r.cells.back().column);
    std::vector<std::string> columnNames(static_cast<size_t>(maxColumn) + 1);
    for (int c = 1; c <= maxColumn; ++c) columnNames[static_cast<size_t>(c)] = XlsxColumnName(c);

    // Pieces of about a megabyte; the reserve's margin lets the last row of a piece pass the
    // threshold without regrowing the buffer.
    constexpr size_t kPiece = size_t(1) << 20;
    std::string xml;
    xml.reserve(kPiece + 64 * 1024);
    const std::string rowOpen = "<" + prefix + "row r=\"";
    const std::string rowClose = "</" + prefix + "row>";
    const std::string cellOpen = "<" + prefix + "c";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (!r.present) continue;
        xml += rowOpen;
        AppendInt(xml, static_cast<long long>(i + 1));
        xml += '"';
        xml += r.attributes;
        // A present row without cells is written self-closing, keeping its attributes, such as a
        // template row's height.
        if (r.cells.empty()) {
            xml += "/>";
            continue;
        }
        xml += '>';
        int previous = 0;
        for (const Cell& c : r.cells) {
            xml += cellOpen;
            // A cell right after the one before needs no name: readers count it on.
            if (c.column != previous + 1) {
                xml += " r=\"";
                xml += columnNames[static_cast<size_t>(c.column)];
                AppendInt(xml, static_cast<long long>(i + 1));
                xml += '"';
            }
            previous = c.column;
            // Style 0 is left out, since it is the default.
            if (c.style > 0) {
                xml += " s=\"";
                AppendInt(xml, c.style);
                xml += '"';
            }
            AppendCellBody(xml, c);
        }
        xml += rowClose;
        if (xml.size() >= kPiece) {
            write(xml);
            xml.clear();
        }
    }
    // The last piece may be empty when the rows ended exactly on a flush.
    write(xml);
}

XlsxWorkbook::XlsxWorkbook() : m(std::make_unique<Impl>()) {}
XlsxWorkbook::~XlsxWorkbook() = default;

// Replaces any open workbook with a blank one; the members are listed in the order the package is
// written, the sheet's with no bytes since it is produced at save.
void XlsxWorkbook::NewBlank(const std::string& sheetName) {
    m->Reset();
    const std::string name = CleanSheetName(sheetName);
    const std::pair<const char*, std::string> blank[] = {{"[Content_Types].xml", kOneSheetContentTypes},
                                                         {"_rels/.rels", kOneSheetPackageRels},
                                                         {"xl/workbook.xml", BlankWorkbookXml(name)},
                                                         {"xl/_rels/workbook.xml.rels", kOneSheetWorkbookRels},
                                                         {"xl/styles.xml", kBlankStyles},
                                                         {"xl/worksheets/sheet1.xml", {}}};
    for (const auto& [part, bytes] : blank) {
        Impl::Member member;
        member.name = part;
        member.bytes = bytes;
        m->members.push_back(std::move(member));
    }
    m->parts.workbook = "xl/workbook.xml";
    m->parts.workbookRels = "xl/_rels/workbook.xml.rels";
    m->parts.firstSheet = "xl/worksheets/sheet1.xml";
    m->parts.firstSheetName = name;
    m->parts.styles = "xl/styles.xml";
    std::string error;
    // The workbook counts as open only if the blank sheet loads; the error text is not kept.
    m->open = m->LoadSheet(kBlankSheet, XlsxSharedStrings(), error);
}

// Reads the template into the members, the DOM and rows; on failure the caller resets, so partly
// filled state is not used.
bool XlsxWorkbook::Impl::ReadTemplate(const std::string& path, std::string& error) {
    std::error_code ec;
    // The size check is skipped if the size cannot be read; opening the package then reports the
    // problem.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxTemplateFile) {
        error = FormatC("şablon çok büyük (%llu bayt; en çok %llu)", static_cast<unsigned long long>(size),
                        kMaxTemplateFile);
        return false;
    }
    ZipArchive zip;
    if (!OpenXlsxPackage(path, zip, error)) return false;
    // Set before any part is inflated, so every read below counts against it.
    zip.SetInflateLimit(kTemplateInflateLimit);
    if (!LocateXlsxParts(zip, parts, error)) return false;
    // Cells of the template point into its shared strings: a table that cannot be read would leave them
    // pointing nowhere in the saved workbook.
    XlsxSharedStrings shared;
    // The table is read only to check the template's shared-string indexes in LoadRows; the cells
    // keep their indexes and the table's member is copied packed.
    if (!parts.sharedStrings.empty() && !shared.Read(zip, parts.sharedStrings, error)) {
        error = "şablonun ortak metin tablosu okunamıyor: " + error;
        return false;
    }
    std::string sheetXml;
    if (!zip.Read(parts.firstSheet, sheetXml, error) || !CheckXlsxXml(sheetXml, parts.firstSheet, error) ||
        !LoadSheet(sheetXml, shared, error))
        return false;
    // Swapping with an empty string frees the sheet text now that the DOM holds it.
    std::string().swap(sheetXml);

    // The calculation chain is dropped (a written value may replace a formula; the spreadsheet program
    // rebuilds it), and with it its entries in the content types and the workbook's relationships.
    std::string calcChain;
    // Any member whose name ends in calcChain.xml is taken; if several do, the last one is
    // dropped.
    for (const ZipMember& member : zip.Members())
        if (member.name.size() >= 13 && member.name.compare(member.name.size() - 13, 13, "calcChain.xml") == 0)
            calcChain = member.name;
    for (const ZipMember& member : zip.Members()) {
        if (member.name == calcChain) continue;
        Member copy;
        copy.name = member.name;
        // The sheet member keeps no bytes; SaveAs produces it from rows.
        if (member.name == parts.firstSheet) {
            // written from the rows
        } else if (!calcChain.empty() && member.name == "[Content_Types].xml") {
            if (!zip.Read(member.name, copy.bytes, error) ||
                !WithoutCalcChain(member.name, copy.bytes, "Override", "PartName", "/calcChain.xml", error))
                return false;
        } else if (!calcChain.empty() && member.name == parts.workbookRels) {
            if (!zip.Read(member.name, copy.bytes, error) ||
                !WithoutCalcChain(member.name, copy.bytes, "Relationship", "Type", "/calcChain", error))
                return false;
        } else {
            // Every other member keeps its compressed bytes and zip description, so it is never
            // inflated.
            if (!zip.ReadPacked(member.name, copy.bytes, error)) return false;
            copy.packed = true;
            copy.info = member;
        }
        members.push_back(std::move(copy));
    }
    return true;
}

// Reset before and after a failure, so a failed open leaves a closed workbook rather than a
// half-loaded one.
bool XlsxWorkbook::OpenTemplate(const std::string& path, std::string& error) {
    m->Reset();
    if (!m->ReadTemplate(path, error)) {
        m->Reset();
        return false;
    }
    m->open = true;
    return true;
}

bool XlsxWorkbook::OpenTemplate(const std::vector<XlsxPackagePart>& package, std::string& error) {
    // The package goes through a file of its own so that it is read exactly as a template on disk is.
    std::error_code ec;
    // The six X's are replaced by mkstemps; the suffix of 5 keeps ".xlsx" at the end of the name.
    std::string path = (std::filesystem::temp_directory_path(ec) / "vemira-templateXXXXXX.xlsx").string();
    const int fd = ec ? -1 : mkstemps(path.data(), 5);
    if (fd < 0) {
        m->Reset();
        error = "geçici şablon dosyası oluşturulamadı";
        return false;
    }
    // Only the name is needed: WriteZip and OpenTemplate reach the file by path.
    close(fd);
    std::vector<ZipEntry> entries;
    entries.reserve(package.size());
    for (const XlsxPackagePart& part : package) {
        ZipEntry e;
        e.name = part.name;
        e.bytes = part.bytes;
        // Level 1 deflates quickly; the file is read once and removed.
        e.level = 1;
        entries.push_back(std::move(e));
    }
    // OpenTemplate here is the path overload, which resets the workbook itself.
    const bool ok = WriteZip(path, entries, error) && OpenTemplate(path, error);
    std::filesystem::remove(path, ec);
    // If WriteZip fails the earlier workbook would still be open; this reset closes it.
    if (!ok) m->Reset();
    return ok;
}

bool XlsxWorkbook::IsOpen() const { return m->open; }

std::string XlsxWorkbook::SheetName() const { return m->parts.firstSheetName; }

// The text is copied into texts; a cell written before leaves its old string there.
bool XlsxWorkbook::SetText(int row, int column, std::string_view utf8, int style) {
    Impl::Cell* c = m->Put(row, column, Impl::Kind::Text, style);
    if (!c) return false;
    c->text = m->texts.size();
    m->texts.emplace_back(utf8);
    return true;
}

// Stored as a whole number, so 12 is written as "12" with no fraction.
bool XlsxWorkbook::SetInteger(int row, int column, long long value, int style) {
    Impl::Cell* c = m->Put(row, column, Impl::Kind::Integer, style);
    if (c) c->integer = value;
    return c != nullptr;
}

// A non-finite value is refused before the cell is touched, so the cell keeps its earlier value,
// and the refusal blocks SaveAs.
bool XlsxWorkbook::SetDouble(int row, int column, double value, int style) {
    if (!std::isfinite(value)) return m->Refuse(row, column, "sayı değil (sonsuz ya da tanımsız)");
    Impl::Cell* c = m->Put(row, column, Impl::Kind::Double, style);
    if (c) c->number = value;
    return c != nullptr;
}

// Stored widened to double, which is exact; AppendCellBody narrows it back for its shortest text.
bool XlsxWorkbook::SetFloat(int row, int column, float value, int style) {
    if (!std::isfinite(value)) return m->Refuse(row, column, "sayı değil (sonsuz ya da tanımsız)");
    Impl::Cell* c = m->Put(row, column, Impl::Kind::Float, style);
    if (c) c->number = static_cast<double>(value);
    return c != nullptr;
}

namespace {
// An unreadable cell name gives false without recording anything in firstError, unlike refusals
// from Put.
template <class F>
bool ByName(std::string_view cell, F&& set) {
    int row = 0, column = 0;
    if (!ParseXlsxCellName(cell, row, column)) return false;
    return set(row, column);
}
}  // namespace

// Each named-cell setter parses the name and then behaves exactly as its row and column form.
bool XlsxWorkbook::SetText(std::string_view cell, std::string_view utf8, int style) {
    return ByName(cell, [&](int r, int c) { return SetText(r, c, utf8, style); });
}
bool XlsxWorkbook::SetInteger(std::string_view cell, long long value, int style) {
    return ByName(cell, [&](int r, int c) { return SetInteger(r, c, value, style); });
}
bool XlsxWorkbook::SetDouble(std::string_view cell, double value, int style) {
    return ByName(cell, [&](int r, int c) { return SetDouble(r, c, value, style); });
}
bool XlsxWorkbook::SetFloat(std::string_view cell, float value, int style) {
    return ByName(cell, [&](int r, int c) { return SetFloat(r, c, value, style); });
}

// Refuses silently, without firstError. A cell that did not exist becomes Empty with this style
// and is written as a self-closing styled cell.
bool XlsxWorkbook::SetStyle(int row, int column, int style) {
    if (!m->open || row < 1 || row > kXlsxMaxRows || column < 1 || column > kXlsxMaxColumns || style < 0)
        return false;
    m->Touch(row, column)->style = style;
    return true;
}

// A missing cell reports style 0, the same as an unstyled one.
int XlsxWorkbook::CellStyle(int row, int column) const {
    const Impl::Cell* c = m->Find(row, column);
    return c ? c->style : 0;
}

// Widths from 0 to 255; a NaN width fails the comparison and is refused. A column inside a
// template col spanning several columns is refused, because ApplyWidths edits only single-column
// entries.
bool XlsxWorkbook::SetColumnWidth(int column, double width) {
    if (!m->open || column < 1 || column > kXlsxMaxColumns || !(width >= 0 && width <= 255)) return false;
    for (const tinyxml2::XMLElement* e = m->sheet.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        if (XlsxLocalName(e->Name()) == "cols")
            for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                const int lo = c->IntAttribute("min"), hi = c->IntAttribute("max");
                if (lo <= column && column <= hi && lo != hi) return false;
            }
    // Repeats are allowed; they are applied in order at save, so the last width wins.
    m->widths.emplace_back(column, width);
    return true;
}

// Corners are normalized first, so (3,2,1,1) and (1,1,3,2) describe the same range.
bool XlsxWorkbook::MergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    Range range{std::min(firstRow, lastRow), std::min(firstColumn, lastColumn), std::max(firstRow, lastRow),
                std::max(firstColumn, lastColumn)};
    if (!m->open || range.r1 < 1 || range.r2 > kXlsxMaxRows || range.c1 < 1 || range.c2 > kXlsxMaxColumns)
        return false;
    const auto same = [&](const Range& o) { return o == range; };
    // An exact repeat of an existing merge succeeds without adding it again.
    if (std::any_of(m->merges.begin(), m->merges.end(), same) ||
        std::any_of(m->templateMerges.begin(), m->templateMerges.end(), same))
        return true;
    // Any overlap with a merge, pending or from the template, is refused: with A1:B2 merged, B2:C3
    // fails.
    for (const auto* list : {&m->merges, &m->templateMerges})
        for (const Range& o : *list)
            if (o.Overlaps(range)) return false;
    m->merges.push_back(range);
    return true;
}

bool XlsxWorkbook::MergeCells(std::string_view firstCell, std::string_view lastCell) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!ParseXlsxCellName(firstCell, r1, c1) || !ParseXlsxCellName(lastCell, r2, c2)) return false;
    return MergeCells(r1, c1, r2, c2);
}

bool XlsxWorkbook::AddPageBreakAfterRow(int row) {
    // The limit counts pending requests, repeats included, and the break must be below a row
    // before the sheet's last.
    if (!m->open || row < 1 || row >= kXlsxMaxRows || m->rowBreaks.size() >= kMaxPageBreaks) return false;
    m->rowBreaks.push_back(row);
    return true;
}

const std::string& XlsxWorkbook::FirstError() const { return m->firstError; }

// A refusal recorded by any setter since the last open blocks saving until the workbook is opened
// again.
bool XlsxWorkbook::SaveAs(const std::string& path, std::string& error) {
    if (!m->open) {
        error = "çalışma kitabı açık değil";
        return false;
    }
    if (!m->firstError.empty()) {
        error = m->firstError;
        return false;
    }
    std::vector<ZipEntry> entries;
    for (const Impl::Member& member : m->members) {
        ZipEntry entry;
        entry.name = member.name;
        if (member.name == m->parts.firstSheet) {
            // Large sheets are deflated at the fastest level: they are mostly digits and still shrink to a
            // fraction, and writing stays quick.
            entry.produce = [this](const ZipSink& write, std::string&) {
                m->WriteSheetXml(write);
                return true;
            };
            entry.level = Z_BEST_SPEED;
            entry.large = true;
        } else if (member.packed) {
            // Points into members, which SaveAs does not change while WriteZip runs.
            entry.packedFrom = &member.info;
            entry.packed = member.bytes;
        } else {
            entry.bytes = member.bytes;
        }
        entries.push_back(std::move(entry));
    }

    StagedFile out(path);
    // The stream is closed right after opening, since WriteZip writes the temporary file by its
    // path.
    if (!out.Open(error) || !out.CloseStream(error)) return false;
    if (!WriteZip(out.TemporaryPath(), entries, error)) {
        // On a failed write the temporary file is discarded and the file at path is left as it
        // was.
        out.Discard();
        return false;
    }
    return out.Commit(error);
}
