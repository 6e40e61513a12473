// The document probe's rover edits and point files, end to end: the output page's NCN and text table carry
// the transformed coordinates the page shows, the grid workbook reads back in openpyxl with numbers as
// numbers, a refused antenna height and a file that cannot be written come out as MESSAGE lines and leave
// no file.
#include "CommandOutput.h"
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace doctest;

namespace {

using ProbeRun = testsupport::ProbeLines;

ProbeRun Probe(const std::string& options) {
    const std::string command = std::string("'") + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" +
                                SourceRes("AntenTip.txt") + "' " + options + " '" + SourceRes("samples/radio.rw5") +
                                "' 2>/dev/null";
    return testsupport::RunProbeLines(command);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string x; in >> x;) f.push_back(x);
    return f;
}

}  // namespace

TEST(ProbeRoverOutput, OutputFilesCarryTheTransformedCoordinates) {
    TempFolder dir;
    const std::string ncn = dir.File("out.ncn"), txt = dir.File("out.txt"), xlsx = dir.File("grid.xlsx");
    // Zone 1 is far from the job's own zone 33: every grid value changes.
    const ProbeRun run = Probe("--output 1 --output-ncn '" + ncn + "' --output-text '" + txt + "' 1 --grid-xlsx '" +
                               xlsx + "'");
    ASSERT_EQ(run.status, 0);
    const auto out = run.Starting("OUT ");
    ASSERT_EQ(out.size(), 5u);
    const std::vector<std::string> first = Fields(out[0]);  // OUT id "name" E N h ...
    const std::string ncnText = ReadAll(ncn);
    std::istringstream lines(ncnText);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> ncnFirst = Fields(line);
    ASSERT_EQ(ncnFirst.size(), 6u);
    EXPECT_EQ(ncnFirst[0], "101");
    EXPECT_NEAR(std::stod(ncnFirst[1]), std::stod(first[3]), 0.0006);
    EXPECT_NEAR(std::stod(ncnFirst[2]), std::stod(first[4]), 0.0006);
    EXPECT_EQ(std::count(ncnText.begin(), ncnText.end(), '\n'), 5);
    EXPECT_EQ(ncnText.find("\r\r"), std::string::npos);

    const std::string text = ReadAll(txt);
    EXPECT_EQ(text.rfind("Nokta Ad\xFD      Sa\xF0" "a           Yukar\xFD         Elipsoit Y\xFCk.  \r\n\r\n", 0), 0u);
    EXPECT_NE(text.find(FormatFixed(std::stod(first[3]), 3)), std::string::npos);

    std::string py;
    ASSERT_EQ(testsupport::RunCommand(
                  "/usr/bin/python3 -c \"import sys, openpyxl\n"
                  "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                  "print(ws.max_row, ws.max_column)\n"
                  "print('|'.join(str(c.value) for c in ws[1]))\n"
                  "print('|'.join(type(c.value).__name__ + ':' + str(c.value) for c in ws[2]))\n"
                  "print(ws['C2'].number_format, ws['F2'].number_format, ws['A1'].font.b)\" '" + xlsx + "'",
                  py),
              0);
    std::istringstream rows(py);
    std::vector<std::string> r;
    for (std::string l; std::getline(rows, l);) r.push_back(l);
    ASSERT_EQ(r.size(), 4u) << py;
    EXPECT_EQ(r[0], "6 11");
    EXPECT_EQ(r[1], "Sıra|Nokta Adı|Sağa|Yukarı|Elipsoit Yük.|Enlem|Boylam|Kod|Kartezyen X|Kartezyen Y|Kartezyen Z");
    EXPECT_EQ(r[2].substr(0, r[2].find("|float:")), "int:1|int:101");
    EXPECT_NE(r[2].find("|str:KOSE|"), std::string::npos);
    EXPECT_NE(r[2].find("float:" + FormatFixed(std::stod(first[3]), 3) + "|"), std::string::npos);
    EXPECT_EQ(r[3], "0.000 0.000000 True");
}

TEST(ProbeRoverOutput, RefusalsAndFailedWritesAreMessagesAndLeaveNoFile) {
    TempFolder dir;
    const std::string missing = dir.File("no-such-folder/x");
    const ProbeRun run = Probe("--rover-antenna 4:0.05 --ncn '" + missing + ".ncn' --output 1 --output-text '" +
                               missing + ".txt' 0 --grid-xlsx '" + missing + ".xlsx' --ncn-selected '" + missing +
                               "-sel.ncn' 2,3");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Starting("ROVER-ANTENNA"), std::vector<std::string>{"ROVER-ANTENNA refused"});
    const auto messages = run.Starting("MESSAGE ");
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_NE(messages[0].find("0.0500"), std::string::npos);
    EXPECT_NE(messages[0].find("0.0935"), std::string::npos);
    for (size_t i = 1; i < messages.size(); ++i) EXPECT_NE(messages[i].find("yazılamadı"), std::string::npos);
    EXPECT_EQ(run.Starting("NCN failed").size(), 1u);
    EXPECT_EQ(run.Starting("GRID-XLSX failed").size(), 1u);
    EXPECT_FALSE(fs::exists(dir.File("no-such-folder")));
    EXPECT_TRUE(fs::is_empty(dir.Path()));

    // The antenna height that the antenna can take goes through and moves the rover.
    const ProbeRun ok = Probe("--rover-antenna 2,3:1.9");
    EXPECT_EQ(ok.Starting("ROVER-ANTENNA"), std::vector<std::string>{"ROVER-ANTENNA done"});
    const auto rover2 = ok.Starting("ROVER 2 ");
    ASSERT_EQ(rover2.size(), 1u);
    EXPECT_NE(rover2[0].find(" 903.9237 "), std::string::npos);  // 0.1 m shorter pole: mark 0.1 m higher
}
