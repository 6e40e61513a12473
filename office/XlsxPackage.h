// Finding the parts of an .xlsx package the way a spreadsheet program does: the package relationships
// (_rels/.rels) name the workbook part, the workbook's relationships name its sheets, shared strings and
// styles, and the first <sheet> of the workbook's <sheets> is the first sheet. No part name is assumed.
// Only the relationship parts and the workbook part are inflated, and they count against the archive's
// inflate limit; every other part stays packed until a reader asks for it.
#pragma once
#include "XlsxXmlStream.h"
#include "ZipArchive.h"
#include <string>
#include <string_view>

struct XlsxParts {
    std::string workbook;          // e.g. "xl/workbook.xml"
    std::string workbookRels;      // e.g. "xl/_rels/workbook.xml.rels"
    std::string firstSheet;        // e.g. "xl/worksheets/sheet1.xml"
    std::string firstSheetName;    // the sheet's name as the workbook gives it
    std::string sharedStrings;     // empty when the workbook has none (or names one the package lacks)
    std::string styles;            // empty when the workbook has none
};

// The fixed parts of a package of one sheet ("xl/worksheets/sheet1.xml") with a style sheet
// ("xl/styles.xml"), as the program makes them: content types, package and workbook relationships, each
// with its XML declaration.
extern const char* const kOneSheetContentTypes;
extern const char* const kOneSheetPackageRels;
extern const char* const kOneSheetWorkbookRels;

// Opens the workbook file at path as a ZIP archive; a file that is none gets the workbook's message.
bool OpenXlsxPackage(const std::string& path, ZipArchive& zip, std::string& error);

// Locates the parts in the package open in zip. False with the reason for a package without a workbook
// or sheet, a relationship that names a missing sheet, or a damaged relationship or workbook part.
bool LocateXlsxParts(ZipArchive& zip, XlsxParts& parts, std::string& error);

// Streams the part through the XML reader to the handler. False with the reason when the part cannot be
// inflated or is no well-formed XML. When the handler stops the reading, the result is true and
// *stopped (when given) is set: the handler knows whether it stopped at a fault or because it had
// what it needed. A handler that keeps what it reads (kept) has the part's declared size checked
// against the limit before anything is inflated.
bool ReadXlsxXmlPart(ZipArchive& zip, const std::string& part, XlsxXmlStream::Handler& handler, std::string& error,
                     bool* stopped = nullptr, bool kept = true);

// Checks that the bytes of a part are well-formed XML as the streaming reader reads it (the writer's
// XML library is more lenient). False with the reason naming the part.
bool CheckXlsxXml(std::string_view xml, const std::string& part, std::string& error);

// The part a relationship target names, relative to the part that owns the relationships ("xl/workbook.xml"
// and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml"; a target starting with "/" is from the
// package root). ".." steps are resolved.
std::string ResolveXlsxTarget(std::string_view sourcePart, std::string_view target);
// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string XlsxRelsPartOf(std::string_view part);
// The local name of an XML name: "x:row" -> "row".
std::string_view XlsxLocalName(std::string_view name);
inline std::string_view XlsxLocalName(const char* name) { return XlsxLocalName(std::string_view(name ? name : "")); }
