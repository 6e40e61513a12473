// The one line reader of the DNS, KTB and section readers: line ends, numbering, code page 1254 and
// UTF-8 text, and files that cannot be read.
#include "InputTextFile.h"
#include "RoadTestSupport.h"
#include <gtest/gtest.h>

using namespace roadtest;

TEST(InputTextFile, LinesAsAnEditorNumbersThem) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},                       // no line end at the end
        {"a\r\n\r\n\nb", {"a", "", "", "b"}},        // empty lines count
        {"a\rb\r\r\n", {"a\rb\r"}},                  // a lone CR is no line end; one CR before LF goes
        {" \t$YATAY x \r\n", {" \t$YATAY x "}},      // blanks stay
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"\xD0\xDD\xDE\r\n\xC7\r\n", {"ĞİŞ", "Ç"}},  // code page 1254
        {"ĞİŞ\nç", {"ĞİŞ", "ç"}},                   // UTF-8 stays UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        InputTextFile file;
        file.SetBytes(c.bytes);
        std::vector<std::string> lines;
        for (const InputTextFile::Line& l : file.Lines()) {
            EXPECT_EQ(l.number, static_cast<int>(lines.size()) + 1);
            lines.emplace_back(l.text);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(InputTextFile, FilesThatCannotBeReadSayWhy) {
    TempFolder t("lines");
    InputTextFile file;
    std::string error;
    EXPECT_FALSE(file.Read(t.Path("yok.ktb"), error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(file.Read(t.path.string(), error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_TRUE(file.Lines().empty());
    ASSERT_TRUE(file.Read(t.File("yol.ktb", "$YATAY\r\nA 1 2 3\r\n"), error));
    ASSERT_EQ(file.Lines().size(), 2u);
    EXPECT_EQ(file.Lines()[1].text, "A 1 2 3");
}
