#include "XlsxSheetReader.h"
#include "XlsxCellName.h"
#include "XlsxPackage.h"
#include "XlsxXmlText.h"
#include "XlsxZip.h"
#include <charconv>
#include <cmath>
#include <tinyxml2.h>
#include <vector>

namespace {

// The text of an <si> or <is> element: its <t>, or the <t> of each rich-text run <r>; phonetic runs
// (<rPh>) are not part of the value.
std::string StringItemText(const tinyxml2::XMLElement* item) {
    std::string text;
    for (const tinyxml2::XMLElement* e = item->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string_view local = XlsxLocalName(e->Name());
        if (local == "t") {
            if (const char* t = e->GetText()) text += t;
        } else if (local == "r") {
            for (const tinyxml2::XMLElement* t = e->FirstChildElement(); t; t = t->NextSiblingElement())
                if (XlsxLocalName(t->Name()) == "t" && t->GetText()) text += t->GetText();
        }
    }
    return text;
}

const tinyxml2::XMLElement* ChildNamed(const tinyxml2::XMLElement* parent, std::string_view local) {
    for (const tinyxml2::XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
        if (XlsxLocalName(e->Name()) == local) return e;
    return nullptr;
}

bool ParseNumber(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

}  // namespace

const XlsxValue* XlsxSheetValues::Find(int row, int column) const {
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

std::string XlsxSheetValues::Text(int row, int column) const {
    const XlsxValue* v = Find(row, column);
    if (!v) return {};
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

void XlsxSheetValues::Put(int row, int column, XlsxValue value) {
    m_cells[{row, column}] = std::move(value);
    m_maxRow = std::max(m_maxRow, row);
    m_maxColumn = std::max(m_maxColumn, column);
}

bool ReadXlsxFirstSheet(const std::string& path, XlsxSheetValues& values, std::string& error) {
    values.Clear();
    std::vector<XlsxZipMember> members;
    XlsxParts parts;
    if (!ReadXlsxZip(path, members, error) || !LocateXlsxParts(members, parts, error)) return false;

    std::vector<std::string> shared;
    if (!parts.sharedStrings.empty()) {
        const XlsxZipMember* m = FindZipMember(members, parts.sharedStrings);
        tinyxml2::XMLDocument doc;
        if (doc.Parse(m->bytes.data(), m->bytes.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
            error = "\"" + parts.sharedStrings + "\" okunamıyor (bozuk XML)";
            return false;
        }
        for (const tinyxml2::XMLElement* si = doc.RootElement()->FirstChildElement(); si; si = si->NextSiblingElement())
            if (XlsxLocalName(si->Name()) == "si") shared.push_back(StringItemText(si));
    }

    const XlsxZipMember* sheetPart = FindZipMember(members, parts.firstSheet);
    tinyxml2::XMLDocument sheet;
    if (sheet.Parse(sheetPart->bytes.data(), sheetPart->bytes.size()) != tinyxml2::XML_SUCCESS ||
        !sheet.RootElement() || XlsxLocalName(sheet.RootElement()->Name()) != "worksheet") {
        error = "\"" + parts.firstSheet + "\" okunamıyor (bozuk XML)";
        return false;
    }
    const tinyxml2::XMLElement* data = ChildNamed(sheet.RootElement(), "sheetData");
    if (!data) {
        error = "\"" + parts.firstSheet + "\" bir çalışma sayfası değil";
        return false;
    }
    values.SetSheetName(parts.firstSheetName);
    int lastRow = 0;
    for (const tinyxml2::XMLElement* re = data->FirstChildElement(); re; re = re->NextSiblingElement()) {
        if (XlsxLocalName(re->Name()) != "row") continue;
        int rowNumber = lastRow + 1;
        if (const char* r = re->Attribute("r")) rowNumber = std::atoi(r);
        if (rowNumber < 1 || rowNumber > kXlsxMaxRows) {
            error = "geçersiz satır numarası";
            values.Clear();
            return false;
        }
        lastRow = rowNumber;
        int lastColumn = 0;
        for (const tinyxml2::XMLElement* ce = re->FirstChildElement(); ce; ce = ce->NextSiblingElement()) {
            if (XlsxLocalName(ce->Name()) != "c") continue;
            int row = rowNumber, column = lastColumn + 1;
            const char* ref = ce->Attribute("r");
            if (ref && !ParseXlsxCellName(ref, row, column)) {
                error = std::string("geçersiz hücre adı \"") + ref + "\"";
                values.Clear();
                return false;
            }
            lastColumn = column;
            const std::string cellName = XlsxCellName(row, column);
            const std::string_view type = ce->Attribute("t") ? ce->Attribute("t") : "n";
            const tinyxml2::XMLElement* v = ChildNamed(ce, "v");
            const char* vText = v && v->GetText() ? v->GetText() : nullptr;
            XlsxValue value;
            if (type == "inlineStr") {
                const tinyxml2::XMLElement* is = ChildNamed(ce, "is");
                if (!is) continue;
                value.text = StringItemText(is);
            } else if (!vText) {
                continue;  // a cell with a style only
            } else if (type == "s") {
                int index = -1;
                const std::string_view t(vText);
                const auto r = std::from_chars(t.data(), t.data() + t.size(), index);
                if (r.ec != std::errc() || index < 0 || static_cast<size_t>(index) >= shared.size()) {
                    error = cellName + ": ortak metin tablosunda olmayan bir sıra (" + std::string(t) + ")";
                    values.Clear();
                    return false;
                }
                value.text = shared[static_cast<size_t>(index)];
            } else if (type == "str" || type == "d") {
                value.text = vText;
            } else if (type == "b") {
                value.type = XlsxValue::Type::Boolean;
                value.number = std::string_view(vText) == "1" ? 1 : 0;
                value.text = vText;
            } else if (type == "e") {
                value.type = XlsxValue::Type::Error;
                value.text = vText;
            } else {
                value.type = XlsxValue::Type::Number;
                value.text = vText;
                if (!ParseNumber(vText, value.number)) {
                    error = cellName + ": sayı hücresinde sayı yok (\"" + std::string(vText) + "\")";
                    values.Clear();
                    return false;
                }
            }
            values.Put(row, column, std::move(value));
        }
    }
    return true;
}
