// The document probe over jobs that the import must refuse or take: a field that is no whole finite number
// or a negative antenna height refuses the job with the file and line (a MESSAGE, no JOB); NUL padding ends
// a field's text; a job whose middle lies in its zone imports without the zone question, even with points
// over the zone's edge (its answer "cancel" would refuse it).
#include "CommandOutput.h"
#include "DocumentTestSupport.h"
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace doctest;

namespace {

struct ProbeLines {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

ProbeLines Probe(const std::string& job, const std::string& options = "--datum-answer cancel") {
    const std::string command = std::string("'") + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" +
                                SourceRes("AntenTip.txt") + "' " + options + " '" + job + "' 2>/dev/null";
    ProbeLines run;
    std::string text;
    run.status = testsupport::RunCommand(command, text);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

} // namespace

TEST(ProbeImportMends, MalformedFieldsRefuseTheJobWithFileAndLine) {
    const struct {
        const char* file;
        int line;
        const char* why;
    } cases[] = {
        {"bad-letters.rw5", 11, "yükseklik sayı değil"},
        {"bad-empty.rw5", 6, "enlem sayı değil"},
        {"bad-overflow.rw5", 8, "yükseklik sayı değil"},
        {"bad-negative-antenna.rw5", 7, "anten yüksekliği eksi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(std::string("import/") + c.file);
        const ProbeLines run = Probe(path);
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(run.Starting("JOB ").empty());
        const std::vector<std::string> messages = run.Starting("MESSAGE ");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(path + " dosyasının " + std::to_string(c.line) + ". satırında hatalı kayıt"),
                  std::string::npos)
            << messages[0];
        EXPECT_NE(messages[0].find(c.why), std::string::npos) << messages[0];
    }
}

TEST(ProbeImportMends, NulPaddingAndAJobOverItsZoneEdgeImport) {
    for (const char* file : {"nul-padded.rw5", "zone-edge.rw5"}) {
        SCOPED_TRACE(file);
        const ProbeLines run = Probe(Fixture(std::string("import/") + file));
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(run.Starting("MESSAGE ").empty()) << run.Starting("MESSAGE ")[0];
        EXPECT_EQ(run.Starting("JOB ").size(), 1u);
        EXPECT_EQ(run.Starting("ROVER ").size(), 2u);
    }
    // The padded rover keeps its name and its height.
    const ProbeLines run = Probe(Fixture("import/nul-padded.rw5"));
    const std::vector<std::string> rovers = run.Starting("ROVER ");
    ASSERT_EQ(rovers.size(), 2u);
    EXPECT_NE(rovers[0].find("\"101\""), std::string::npos) << rovers[0];
}
