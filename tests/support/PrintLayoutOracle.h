// python3-openpyxl reads back how the first sheet of a workbook is set up for print: orientation, paper,
// fitting, the rows repeated on every page, manual page breaks, frozen panes, the footer, column widths,
// merged ranges, and for every cell of the used range whether its own style frames it with a thin border
// on all four sides (read from the package's XML) and how openpyxl sees it aligned.
#pragma once
#include "CommandOutput.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace oracle {

struct PrintedCell {
    bool framed = false;     // a thin border on the left, right, top and bottom
    std::string vertical;    // "center", "None" (bottom), ...
    std::string wrap;        // "True" or "None"/"False"
    std::string value;       // Python repr
};

struct PrintLayout {
    std::string orientation, paperSize, fitToWidth, fitToHeight, fitToPage;
    std::string titleRows;   // "$1:$2"
    std::string freeze;      // the first cell below the frozen rows, "A3"
    std::string footer;      // the centre of the footer, "Sayfa &P / &N"
    std::vector<int> rowBreaks;
    std::vector<std::string> merges;
    std::map<std::string, double> widths;      // column letter -> width
    std::map<std::string, PrintedCell> cells;  // "B3" -> cell, every cell of the used range
    int maxRow = 0, maxColumn = 0;
};

inline PrintLayout ReadPrintLayout(const std::string& path) {
    static const char* const script =
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "ps = ws.page_setup\n"
        "pr = ws.sheet_properties.pageSetUpPr\n"
        "print('\\t'.join(['PAGE', str(ps.orientation), str(ps.paperSize), str(ps.fitToWidth), str(ps.fitToHeight),"
        " str(pr.fitToPage if pr else None)]))\n"
        "print('TITLES\\t' + str(ws.print_title_rows))\n"
        "print('FREEZE\\t' + str(ws.freeze_panes))\n"
        "print('FOOTER\\t' + str(ws.oddFooter.center.text))\n"
        "print('SIZE\\t%d\\t%d' % (ws.max_row, ws.max_column))\n"
        "for b in ws.row_breaks.brk: print('BREAK\\t%d' % b.id)\n"
        "for m in ws.merged_cells.ranges: print('MERGE\\t' + str(m))\n"
        "for k, d in sorted(ws.column_dimensions.items()):\n"
        "    if d.customWidth: print('WIDTH\\t' + k + '\\t' + repr(d.width))\n"
        // The frame from the package itself: a merged cell's own style is what Excel draws its edge
        // with, and openpyxl keeps only the first cell's.
        "import zipfile, xml.etree.ElementTree as ET\n"
        "from openpyxl.utils import get_column_letter, column_index_from_string\n"
        "from openpyxl.utils.cell import coordinate_from_string\n"
        "NS = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
        "RNS = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "wbx = ET.fromstring(z.read('xl/workbook.xml'))\n"
        "rid = wbx.find(NS + 'sheets')[0].get(RNS + 'id')\n"
        "rels = ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))\n"
        "target = [r.get('Target') for r in rels if r.get('Id') == rid][0]\n"
        "target = target[1:] if target.startswith('/') else 'xl/' + target\n"
        "st = ET.fromstring(z.read('xl/styles.xml'))\n"
        "def thin(b): return all(b.find(NS + e) is not None and b.find(NS + e).get('style') == 'thin'"
        " for e in ('left', 'right', 'top', 'bottom'))\n"
        "borders = [thin(b) for b in st.find(NS + 'borders')]\n"
        "xfs = [borders[int(x.get('borderId', '0'))] for x in st.find(NS + 'cellXfs')]\n"
        "framed = {}\n"
        "for row in ET.fromstring(z.read(target)).iter(NS + 'row'):\n"
        "    r = int(row.get('r')); col = 0\n"
        "    for c in row.findall(NS + 'c'):\n"
        "        col = column_index_from_string(coordinate_from_string(c.get('r'))[0]) if c.get('r') else col + 1\n"
        "        framed[get_column_letter(col) + str(r)] = xfs[int(c.get('s', '0'))]\n"
        "for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=ws.max_column):\n"
        "    for c in row:\n"
        "        al = getattr(c, 'alignment', None)\n"
        "        print('\\t'.join(['CELL', c.coordinate, '1' if framed.get(c.coordinate) else '0',"
        " str(al.vertical if al else None), str(al.wrap_text if al else None), repr(c.value)]))\n";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vemira-print-layout-" + std::to_string(::getpid()) + ".py");
    std::ofstream(file) << script;
    std::string out;
    const int rc = testsupport::RunCommand("/usr/bin/python3 '" + file.string() + "' '" + path + "'", out);
    EXPECT_EQ(rc, 0) << out;
    PrintLayout layout;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.empty()) continue;
        if (f[0] == "PAGE" && f.size() == 6) {
            layout.orientation = f[1];
            layout.paperSize = f[2];
            layout.fitToWidth = f[3];
            layout.fitToHeight = f[4];
            layout.fitToPage = f[5];
        } else if (f[0] == "TITLES" && f.size() == 2) {
            layout.titleRows = f[1];
        } else if (f[0] == "FREEZE" && f.size() == 2) {
            layout.freeze = f[1];
        } else if (f[0] == "FOOTER" && f.size() == 2) {
            layout.footer = f[1];
        } else if (f[0] == "SIZE" && f.size() == 3) {
            layout.maxRow = std::stoi(f[1]);
            layout.maxColumn = std::stoi(f[2]);
        } else if (f[0] == "BREAK" && f.size() == 2) {
            layout.rowBreaks.push_back(std::stoi(f[1]));
        } else if (f[0] == "MERGE" && f.size() == 2) {
            layout.merges.push_back(f[1]);
        } else if (f[0] == "WIDTH" && f.size() == 3) {
            layout.widths[f[1]] = std::stod(f[2]);
        } else if (f[0] == "CELL" && f.size() == 6) {
            layout.cells[f[1]] = {f[2] == "1", f[3], f[4], f[5]};
        }
    }
    return layout;
}

}  // namespace oracle

using oracle::PrintedCell;
using oracle::PrintLayout;
using oracle::ReadPrintLayout;
