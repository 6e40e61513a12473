// python3-openpyxl as the independent reader of the workbooks we write: the first sheet's cells with
// their type, value (Python repr), bold flag and number format, its merged ranges, sheet names and
// custom column widths.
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

struct OracleCell {
    std::string type, value, bold, format;
};
struct OracleSheet {
    std::map<std::string, OracleCell> cells;
    std::vector<std::string> merges;
    std::vector<std::string> sheets;
    std::vector<std::string> widths;  // "C 14.5"
};

// The first sheet as openpyxl reads it: cell type and value (Python repr), bold, number format; merges.
inline OracleSheet ReadWithOpenpyxl(const std::string& path) {
    const std::string script =
        "import sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "ws = wb.worksheets[0]\n"
        "print('SHEETS\\t' + '\\t'.join(wb.sheetnames))\n"
        "for row in ws.iter_rows():\n"
        "    for c in row:\n"
        "        if c.value is None: continue\n"
        "        print('\\t'.join([c.coordinate, c.data_type, repr(c.value), str(bool(c.font.b)), c.number_format]))\n"
        "for m in ws.merged_cells.ranges: print('MERGE\\t' + str(m))\n"
        "for k, d in sorted(ws.column_dimensions.items()):\n"
        "    if d.customWidth: print('WIDTH\\t' + k + '\\t' + repr(d.width))\n";
    std::ofstream(std::filesystem::temp_directory_path() / ("vemira-openpyxl-dump-" + std::to_string(::getpid()) + ".py")) << script;
    std::string out;
    const int rc = testsupport::RunCommand(
        "/usr/bin/python3 " + (std::filesystem::temp_directory_path() / ("vemira-openpyxl-dump-" + std::to_string(::getpid()) + ".py")).string() + " '" + path + "'", out);
    EXPECT_EQ(rc, 0) << out;
    OracleSheet sheet;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.empty()) continue;
        if (f[0] == "SHEETS") sheet.sheets.assign(f.begin() + 1, f.end());
        else if (f[0] == "MERGE" && f.size() == 2) sheet.merges.push_back(f[1]);
        else if (f[0] == "WIDTH" && f.size() == 3) sheet.widths.push_back(f[1] + " " + f[2]);
        else if (f.size() == 5) sheet.cells[f[0]] = {f[1], f[2], f[3], f[4]};
    }
    return sheet;
}

}  // namespace oracle

using oracle::OracleCell;
using oracle::OracleSheet;
using oracle::ReadWithOpenpyxl;
