#include "XlsxPackage.h"
#include <tinyxml2.h>

namespace {

constexpr std::string_view kOfficeDocumentType = "/officeDocument";
constexpr std::string_view kSharedStringsType = "/sharedStrings";
constexpr std::string_view kStylesType = "/styles";

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct Relationship {
    std::string id, type, target, mode;
};

bool ReadRelationships(const std::vector<XlsxZipMember>& members, const std::string& relsPart,
                       std::vector<Relationship>& out, std::string& error) {
    out.clear();
    const XlsxZipMember* m = FindZipMember(members, relsPart);
    if (!m) return true;  // a part without relationships
    tinyxml2::XMLDocument doc;
    if (doc.Parse(m->bytes.data(), m->bytes.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        error = "\"" + relsPart + "\" okunamıyor (bozuk XML)";
        return false;
    }
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (XlsxLocalName(e->Name()) != "Relationship") continue;
        Relationship r;
        if (const char* v = e->Attribute("Id")) r.id = v;
        if (const char* v = e->Attribute("Type")) r.type = v;
        if (const char* v = e->Attribute("Target")) r.target = v;
        if (const char* v = e->Attribute("TargetMode")) r.mode = v;
        out.push_back(std::move(r));
    }
    return true;
}

}  // namespace

std::string_view XlsxLocalName(const char* name) {
    std::string_view n(name ? name : "");
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::string XlsxRelsPartOf(std::string_view part) {
    const size_t slash = part.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string ResolveXlsxTarget(std::string_view sourcePart, std::string_view target) {
    std::string path;
    if (!target.empty() && target.front() == '/') {
        path = std::string(target.substr(1));
    } else {
        const size_t slash = sourcePart.rfind('/');
        path = (slash == std::string_view::npos ? std::string() : std::string(sourcePart.substr(0, slash + 1))) +
               std::string(target);
    }
    std::vector<std::string> parts;
    size_t start = 0;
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

bool LocateXlsxParts(const std::vector<XlsxZipMember>& members, XlsxParts& parts, std::string& error) {
    parts = {};
    std::vector<Relationship> rels;
    if (!ReadRelationships(members, "_rels/.rels", rels, error)) return false;
    for (const Relationship& r : rels)
        if (EndsWith(r.type, kOfficeDocumentType) && r.mode != "External") {
            parts.workbook = ResolveXlsxTarget("", r.target);
            break;
        }
    if (parts.workbook.empty() || !FindZipMember(members, parts.workbook)) {
        error = "çalışma kitabı bölümü bulunamadı (bir Excel .xlsx dosyası değil)";
        return false;
    }
    parts.workbookRels = XlsxRelsPartOf(parts.workbook);
    if (!ReadRelationships(members, parts.workbookRels, rels, error)) return false;

    const XlsxZipMember* wb = FindZipMember(members, parts.workbook);
    tinyxml2::XMLDocument doc;
    if (doc.Parse(wb->bytes.data(), wb->bytes.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        error = "\"" + parts.workbook + "\" okunamıyor (bozuk XML)";
        return false;
    }
    std::string sheetRelId;
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e && sheetRelId.empty();
         e = e->NextSiblingElement()) {
        if (XlsxLocalName(e->Name()) != "sheets") continue;
        for (const tinyxml2::XMLElement* s = e->FirstChildElement(); s; s = s->NextSiblingElement()) {
            if (XlsxLocalName(s->Name()) != "sheet") continue;
            for (const tinyxml2::XMLAttribute* a = s->FirstAttribute(); a; a = a->Next()) {
                const std::string_view an(a->Name());
                if (an == "name") parts.firstSheetName = a->Value();
                else if (XlsxLocalName(a->Name()) == "id" && an != "id") sheetRelId = a->Value();
            }
            break;
        }
    }
    if (sheetRelId.empty()) {
        error = "çalışma kitabında sayfa yok";
        return false;
    }
    for (const Relationship& r : rels) {
        if (r.mode == "External") continue;
        if (r.id == sheetRelId) parts.firstSheet = ResolveXlsxTarget(parts.workbook, r.target);
        else if (EndsWith(r.type, kSharedStringsType)) parts.sharedStrings = ResolveXlsxTarget(parts.workbook, r.target);
        else if (EndsWith(r.type, kStylesType)) parts.styles = ResolveXlsxTarget(parts.workbook, r.target);
    }
    if (parts.firstSheet.empty() || !FindZipMember(members, parts.firstSheet)) {
        error = "ilk sayfanın bölümü bulunamadı";
        return false;
    }
    if (!parts.sharedStrings.empty() && !FindZipMember(members, parts.sharedStrings)) parts.sharedStrings.clear();
    if (!parts.styles.empty() && !FindZipMember(members, parts.styles)) parts.styles.clear();
    return true;
}
