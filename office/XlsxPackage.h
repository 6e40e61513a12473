// Finding the parts of an .xlsx package the way a spreadsheet program does: the package relationships
// (_rels/.rels) name the workbook part, the workbook's relationships name its sheets, shared strings and
// styles, and the first <sheet> of the workbook's <sheets> is the first sheet. No part name is assumed.
#pragma once
#include "XlsxZip.h"
#include <string>
#include <string_view>
#include <vector>

struct XlsxParts {
    std::string workbook;          // e.g. "xl/workbook.xml"
    std::string workbookRels;      // e.g. "xl/_rels/workbook.xml.rels"
    std::string firstSheet;        // e.g. "xl/worksheets/sheet1.xml"
    std::string firstSheetName;    // the sheet's name as the workbook gives it
    std::string sharedStrings;     // empty when the workbook has none
    std::string styles;            // empty when the workbook has none
};

// Locates the parts in the members of a package. False with the reason for a package without a workbook
// or sheet, or with a relationship that names a missing part.
bool LocateXlsxParts(const std::vector<XlsxZipMember>& members, XlsxParts& parts, std::string& error);

// The part a relationship target names, relative to the part that owns the relationships ("xl/workbook.xml"
// and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml"; a target starting with "/" is from the
// package root). ".." steps are resolved.
std::string ResolveXlsxTarget(std::string_view sourcePart, std::string_view target);
// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string XlsxRelsPartOf(std::string_view part);
// The local name of an XML name: "x:row" -> "row".
std::string_view XlsxLocalName(const char* name);
