// The document probe's processing options: zone change, output system and matching lines, and the
// scripted answers, run as a separate process over the fixture jobs.
#include "CommandOutput.h"
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace doctest;

namespace {

struct ProbeRun {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

ProbeRun RunProbe(const std::string& arguments) {
    const std::string command = std::string("'") + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" +
                                SourceRes("AntenTip.txt") + "' " + arguments + " 2>/dev/null";
    ProbeRun run;
    std::string text;
    run.status = testsupport::RunCommand(command, text);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) run.lines.push_back(line);
    return run;
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string f;
    while (in >> f) out.push_back(f);
    return out;
}

std::string Jobs(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names) out += " '" + Fixture(std::string("process/") + n) + "'";
    return out;
}

} // namespace

TEST(ProbeOutputMatching, OutputAndPairLines) {
    const ProbeRun run = RunProbe(Jobs({"itrf33.rw5", "ed50_33.rw5"}) + " --output 19 --match 0.5");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> out = run.Starting("OUT ");
    ASSERT_EQ(out.size(), 10u);
    // OUT id "name" E N h lat lon X Y Z: metres with 4 decimals, degrees with 9.
    const std::vector<std::string> first = Fields(out[0]);
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first[1], "2");
    EXPECT_EQ(first[2], "\"101\"");
    EXPECT_EQ(first[3], "482338.1067");  // shifted into ED-50 (PROJ gives 482338.1067)
    EXPECT_EQ(first[6].size() - first[6].find('.') - 1, 9u);
    // The ED-50 job's points keep their own values.
    EXPECT_EQ(Fields(out[5])[3], "482308.7376");

    EXPECT_EQ(run.Starting("PAIR "), (std::vector<std::string>{
                                         "PAIR 100 2 5 0.0476 0.0523 0.0100 168.0000 -99999 - \"168saat \" \"101\" \"101B\"",
                                         "PAIR 101 3 6 0.0310 0.0462 0.0200 170.0000 -99999 - \"170saat \" \"102\" \"102B\"",
                                         "PAIR 104 8 11 0.0476 0.0523 0.0100 168.0000 -99999 - \"168saat \" \"101\" \"101B\"",
                                         "PAIR 105 9 12 0.0310 0.0462 0.0200 170.0000 -99999 - \"170saat \" \"102\" \"102B\"",
                                     }));
}

TEST(ProbeOutputMatching, ZoneChangeAndAnswers) {
    // A zone change with matches present asks; "no" keeps the job in its zone, "yes" moves it.
    const ProbeRun kept = RunProbe(Jobs({"itrf33.rw5"}) + " --answer no --match 0.5 --zone-change 1:4");
    ASSERT_EQ(kept.status, 0);
    EXPECT_EQ(kept.Starting("MESSAGE "), std::vector<std::string>{"MESSAGE \"Hesaplanmış poligon eşleşmesi silinecek\""});
    ASSERT_FALSE(kept.Starting("JOB ").empty());
    EXPECT_EQ(Fields(kept.Starting("JOB ")[0])[4], "3");

    const ProbeRun moved = RunProbe(Jobs({"itrf33.rw5"}) + " --answer yes --match 0.5 --zone-change 1:4 --output 4");
    ASSERT_EQ(moved.status, 0);
    EXPECT_EQ(Fields(moved.Starting("JOB ")[0])[4], "4");
    EXPECT_EQ(moved.Starting("OUT ").size(), 5u);

    // No shift to WGS 84: the message, and the list as it was.
    const ProbeRun wgs = RunProbe(Jobs({"itrf33.rw5"}) + " --output 29");
    ASSERT_EQ(wgs.status, 0);
    ASSERT_EQ(wgs.Starting("MESSAGE ").size(), 1u);
    EXPECT_EQ(Fields(wgs.Starting("OUT ")[0])[3], "482309.5370");

    EXPECT_EQ(RunProbe(Jobs({"itrf33.rw5"}) + " --answer maybe").status, 2);
    EXPECT_EQ(RunProbe(Jobs({"itrf33.rw5"}) + " --zone-change 1-4").status, 2);
    EXPECT_EQ(RunProbe(Jobs({"itrf33.rw5"}) + " --output 32").status, 2);
}
