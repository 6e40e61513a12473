/*
 * Finds the workbook, first-sheet, shared-strings and styles parts of an .xlsx package by
 * following relationship parts, and streams parts through the XML reader. LocateXlsxParts reads
 * _rels/.rels for the officeDocument target, then the workbook's own relationships, then the
 * workbook XML up to its first <sheet>, and matches that sheet's relationship id against the
 * relationship list. Targets become archive paths through ResolveXlsxTarget, relative to the part
 * that owns the relationships. ReadXlsxXmlPart links a zip entry to a handler, feeding each
 * inflated piece to an XlsxXmlStream and telling a handler stop apart from broken XML or a zip
 * failure.
 */
#include "XlsxPackage.h"
#include <vector>

// Declares default types for .rels and .xml and overrides for the workbook, sheet1 and styles
// parts; these part names agree with the targets in the two relationship strings below.
const char* const kOneSheetContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

const char* const kOneSheetPackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

const char* const kOneSheetWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";

namespace {

// Relationship types are matched by their ending, so the namespace URI before the last segment is
// not compared.
constexpr std::string_view kOfficeDocumentType = "/officeDocument";
constexpr std::string_view kSharedStringsType = "/sharedStrings";
constexpr std::string_view kStylesType = "/styles";
// More relationships than a workbook part ever has; a part listing more is refused.
constexpr size_t kMaxRelationships = 20000;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct Relationship {
    std::string id, type, target, mode;
};

// Collects only Relationship elements directly under the root; depth is raised before the test, so
// the root is 1 and its children 2.
class RelationshipsHandler : public XlsxXmlStream::Handler {
public:
    bool StartElement(std::string_view name, const std::vector<XlsxXmlStream::Attribute>& attributes) override {
        ++depth;
        if (depth != 2 || XlsxLocalName(name) != "Relationship") return true;
        // The cap is tested before adding, so at most kMaxRelationships entries are kept; one more
        // stops the stream with this handler's error.
        if (list.size() >= kMaxRelationships) {
            error = "çok fazla ilişki";
            return false;
        }
        Relationship r;
        for (const auto& a : attributes) {
            // Attribute names are compared whole, without prefix stripping; a missing attribute
            // leaves its field empty.
            if (a.name == "Id") r.id = a.value;
            else if (a.name == "Type") r.type = a.value;
            else if (a.name == "Target") r.target = a.value;
            else if (a.name == "TargetMode") r.mode = a.value;
        }
        list.push_back(std::move(r));
        return true;
    }
    bool EndElement(std::string_view) override {
        --depth;
        return true;
    }
    bool Text(std::string_view) override { return true; }

    int depth = 0;
    std::vector<Relationship> list;
    std::string error;
};

// The first <sheet> of the workbook's <sheets>: its name and relationship id. Reading stops there.
class WorkbookHandler : public XlsxXmlStream::Handler {
public:
    bool StartElement(std::string_view name, const std::vector<XlsxXmlStream::Attribute>& attributes) override {
        ++depth;
        const std::string_view local = XlsxLocalName(name);
        if (depth == 2 && local == "sheets") inSheets = true;
        if (depth == 3 && inSheets && local == "sheet") {
            // The relationship id is a prefixed attribute such as "r:id": its local name is "id",
            // while a bare "id" is skipped.
            for (const auto& a : attributes) {
                if (a.name == "name") sheetName = a.value;
                else if (XlsxLocalName(a.name) == "id" && a.name != "id") relId = a.value;
            }
            found = true;
            // Returning false stops the stream at the first sheet, so the rest of the workbook is
            // never parsed; found tells the caller a sheet was reached.
            return false;
        }
        return true;
    }
    bool EndElement(std::string_view) override {
        // Closing any depth-2 element clears inSheets, so a <sheet> outside <sheets> is never
        // taken.
        if (--depth == 1) inSheets = false;
        return true;
    }
    bool Text(std::string_view) override { return true; }

    int depth = 0;
    bool inSheets = false;
    bool found = false;
    std::string sheetName, relId;
};

// out is cleared first and filled only on success, so a failure leaves it empty.
bool ReadRelationships(ZipArchive& zip, const std::string& relsPart, std::vector<Relationship>& out,
                       std::string& error) {
    out.clear();
    // A missing relationships part is no error: out stays empty and the caller's own checks report
    // the missing workbook or sheet.
    if (!zip.Find(relsPart)) return true;  // a part without relationships
    RelationshipsHandler handler;
    bool stopped = false;
    if (!ReadXlsxXmlPart(zip, relsPart, handler, error, &stopped)) return false;
    // RelationshipsHandler stops only at the relationship cap, so a stop here is always a failure.
    if (stopped) {
        error = "\"" + relsPart + "\" okunamıyor (" + handler.error + ")";
        return false;
    }
    out = std::move(handler.list);
    return true;
}

}  // namespace

// Everything after the first colon; a name without one is returned unchanged.
std::string_view XlsxLocalName(std::string_view n) {
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// "xl/workbook.xml" splits into folder "xl/" and file "workbook.xml"; a part at the root has no
// folder, so "a.xml" gives "_rels/a.xml.rels".
std::string XlsxRelsPartOf(std::string_view part) {
    const size_t slash = part.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string ResolveXlsxTarget(std::string_view sourcePart, std::string_view target) {
    std::string path;
    // A leading "/" means from the package root; the slash is dropped so the result has the same
    // form as a relative path.
    if (!target.empty() && target.front() == '/') {
        path = std::string(target.substr(1));
    } else {
        const size_t slash = sourcePart.rfind('/');
        // Otherwise the target is appended to the source part's folder; an empty sourcePart, as
        // for _rels/.rels, means the root.
        path = (slash == std::string_view::npos ? std::string() : std::string(sourcePart.substr(0, slash + 1))) +
               std::string(target);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= also reads the piece after the last slash. Empty and "." pieces are dropped, and ".."
    // removes the previous piece or nothing at the root; "xl/worksheets/" with "../styles.xml"
    // gives "xl/styles.xml".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string piece = path.substr(start, end - start);
        if (piece == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

bool OpenXlsxPackage(const std::string& path, ZipArchive& zip, std::string& error) {
    std::string reason;
    // The ZIP reader's exact message for a file that is no archive is swapped for one naming an
    // Excel workbook; any other reason passes through unchanged.
    if (zip.Open(path, reason)) return true;
    error = reason == "dosya bir ZIP arşivi değil ya da okunamıyor"
                ? "dosya bir Excel çalışma kitabı (ZIP) değil ya da okunamıyor"
                : reason;
    return false;
}

bool ReadXlsxXmlPart(ZipArchive& zip, const std::string& part, XlsxXmlStream::Handler& handler, std::string& error,
                     bool* stopped, bool kept) {
    // Reset first, so the caller can read *stopped after every return.
    if (stopped) *stopped = false;
    XlsxXmlStream xml(handler);
    std::string zipError;
    const bool read = zip.Stream(part, [&](std::string_view piece) { return xml.Feed(piece); }, zipError, kept);
    // A handler stop is tested first and reported as true whatever read says; broken XML comes
    // before the zip error, so a parse fault is reported with the part's name.
    if (xml.Stopped()) {
        if (stopped) *stopped = true;
        return true;
    }
    if (!xml.Error().empty()) {
        error = "\"" + part + "\" okunamıyor (bozuk XML: " + xml.Error() + ")";
        return false;
    }
    if (!read) {
        error = zipError;
        return false;
    }
    // Finish runs only after the whole part was fed without error; its failure is reported as
    // broken XML with the reader's message.
    if (!xml.Finish()) {
        error = "\"" + part + "\" okunamıyor (bozuk XML: " + xml.Error() + ")";
        return false;
    }
    return true;
}

bool CheckXlsxXml(std::string_view xml, const std::string& part, std::string& error) {
    // A handler that accepts everything, so only the reader's own checks decide the result.
    class Nothing : public XlsxXmlStream::Handler {
    public:
        bool StartElement(std::string_view, const std::vector<XlsxXmlStream::Attribute>&) override { return true; }
        bool EndElement(std::string_view) override { return true; }
        bool Text(std::string_view) override { return true; }
    } nothing;
    XlsxXmlStream stream(nothing);
    if (stream.Feed(xml) && stream.Finish()) return true;
    error = "\"" + part + "\" okunamıyor (bozuk XML: " + stream.Error() + ")";
    return false;
}

bool LocateXlsxParts(ZipArchive& zip, XlsxParts& parts, std::string& error) {
    // Reset so no field from an earlier package survives a failure.
    parts = {};
    std::vector<Relationship> rels;
    if (!ReadRelationships(zip, "_rels/.rels", rels, error)) return false;
    // The first internal officeDocument relationship wins; one with TargetMode External points
    // outside the package and is skipped.
    for (const Relationship& r : rels)
        if (EndsWith(r.type, kOfficeDocumentType) && r.mode != "External") {
            // Resolved against an empty source, so a relative target is taken from the package
            // root.
            parts.workbook = ResolveXlsxTarget("", r.target);
            break;
        }
    // Both a missing relationship and a target absent from the archive give the same
    // not-a-workbook message.
    if (parts.workbook.empty() || !zip.Find(parts.workbook)) {
        error = "çalışma kitabı bölümü bulunamadı (bir Excel .xlsx dosyası değil)";
        return false;
    }
    parts.workbookRels = XlsxRelsPartOf(parts.workbook);
    // rels is reused; ReadRelationships clears it before reading the workbook's relationships.
    if (!ReadRelationships(zip, parts.workbookRels, rels, error)) return false;

    WorkbookHandler workbook;
    if (!ReadXlsxXmlPart(zip, parts.workbook, workbook, error)) return false;
    // A <sheet> without a prefixed id counts as no sheet, since nothing could map it to a part.
    if (!workbook.found || workbook.relId.empty()) {
        error = "çalışma kitabında sayfa yok";
        return false;
    }
    parts.firstSheetName = workbook.sheetName;
    // One pass: the relationship with the first sheet's id sets firstSheet, and any other of the
    // shared-strings or styles type sets its field, the last such one winning.
    for (const Relationship& r : rels) {
        if (r.mode == "External") continue;
        if (r.id == workbook.relId) parts.firstSheet = ResolveXlsxTarget(parts.workbook, r.target);
        else if (EndsWith(r.type, kSharedStringsType)) parts.sharedStrings = ResolveXlsxTarget(parts.workbook, r.target);
        else if (EndsWith(r.type, kStylesType)) parts.styles = ResolveXlsxTarget(parts.workbook, r.target);
    }
    if (parts.firstSheet.empty() || !zip.Find(parts.firstSheet)) {
        error = "ilk sayfanın bölümü bulunamadı";
        return false;
    }
    // Shared strings and styles are optional: one named but absent from the archive is dropped
    // instead of failing, unlike the sheet.
    if (!parts.sharedStrings.empty() && !zip.Find(parts.sharedStrings)) parts.sharedStrings.clear();
    if (!parts.styles.empty() && !zip.Find(parts.styles)) parts.styles.clear();
    return true;
}
