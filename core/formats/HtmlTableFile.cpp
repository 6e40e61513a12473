/*
 * Renders a point table as an HTML page with every cell escaped, then passes the whole text to
 * WriteFileStaged.
 */
#include "HtmlTableFile.h"
#include "StagedFile.h"
#include "TextCodec.h"

namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    if (text.empty()) {
        out += "&nbsp;";
        return;
    }
    // Bytes that are not well-formed UTF-8 are taken as code page 1254 characters.
    const std::string utf8 = IsValidUtf8(text) ? text : DecodeCp1254(text);
    // Bytes from 0x80 up never match a case, so multibyte UTF-8 passes through byte by byte.
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // CR is dropped so that CR LF inside a cell gives a single <br>.
        case '\r': break;
        case '\n': out += "<br>"; break;
        default: out += c;
        }
    }
}

}  // namespace

std::string HtmlTableText(const PointTable& table) {
    std::string html =
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n<body>\r\n"
        "<table border=\"1\">\r\n<tr>";
    for (const std::string& title : table.titles) {
        html += "<th>";
        AppendEscaped(html, title);
        html += "</th>";
    }
    html += "</tr>\r\n";
    for (const auto& row : table.rows) {
        html += "<tr>";
        // Cells are walked by title count: a short row is padded with empty cells, shown as
        // &nbsp;, and cells beyond the titles are left out.
        for (size_t c = 0; c < table.titles.size(); ++c) {
            html += "<td>";
            AppendEscaped(html, c < row.size() ? row[c] : std::string());
            html += "</td>";
        }
        html += "</tr>\r\n";
    }
    html += "</table>\r\n</body>\r\n</html>\r\n";
    return html;
}

bool WriteHtmlTableFile(const std::string& path, const PointTable& table, std::string& error) {
    return WriteFileStaged(path, HtmlTableText(table), error);
}
