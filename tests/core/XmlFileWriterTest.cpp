// The XML writer: byte-exact layout, escaping, encodings and failures.
#include "XmlFileWriter.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test process its own folder under the system temp directory, named by its process id,
// so runs in parallel do not share files; create_directories leaves an existing folder as it is.
fs::path TempDir() {
    fs::path dir = fs::temp_directory_path() / ("xmlwriter_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Reads in binary mode so the CR LF line breaks reach the comparison unchanged; a file that is
// missing reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The declarations the two constructors write first; the flag 0 writer writes neither and starts
// straight with a line break.
const std::string kUtf8Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
const std::string kAsciiDecl = "<?xml version=\"1.0\" encoding=\"us-ascii\" ?>";

// Chooses the constructor: Utf8 uses the path-only one, AsciiDecl passes flag 1 and AsciiNoDecl
// passes flag 0.
enum class Flavour { Utf8, AsciiDecl, AsciiNoDecl };

// One layout case: the calls made on a fresh writer, and the exact bytes the file must hold once
// that writer is destroyed.
struct Case {
    const char* name;
    Flavour flavour;
    std::function<void(XmlFileWriter&)> calls;
    std::string expected;
};

} // namespace

// The expected texts show the layout rules: CR LF between lines, one tab per enclosing open
// element, and no line break after the last tag.
TEST(XmlFileWriter, ByteExactLayout) {
    const Case cases[] = {
        {"element with one value", Flavour::Utf8,
         [](XmlFileWriter& w) { w.OpenElement("a"); w.WriteElement("b", "1"); w.CloseAllElements(); },
         kUtf8Decl + "\r\n<a>\r\n\t<b>1</b>\r\n</a>"},
        {"attributes come out in reverse order", Flavour::Utf8,
         [](XmlFileWriter& w) { w.AddAttribute("x", "0"); w.AddAttribute("y", "1"); w.OpenElement("p"); w.CloseAllElements(); },
         kUtf8Decl + "\r\n<p y=\"1\" x=\"0\">\r\n</p>"},
        {"attributes belong to the next element only", Flavour::Utf8,
         [](XmlFileWriter& w) {
             // The attribute is added while "r" is already open, so it lands on "v", the next
             // element written, and is cleared before "w".
             w.OpenElement("r");
             w.AddAttribute("id", "7");
             w.WriteElement("v", "x");
             w.WriteElement("w", "y");
             w.CloseAllElements();
         },
         kUtf8Decl + "\r\n<r>\r\n\t<v id=\"7\">x</v>\r\n\t<w>y</w>\r\n</r>"},
        {"empty element is two tag lines", Flavour::Utf8,
         [](XmlFileWriter& w) {
             w.OpenElement("a");
             // Added as yunits then x, they come out as x then yunits because attributes are
             // written in reverse order of adding.
             w.AddAttribute("yunits", "fraction");
             w.AddAttribute("x", "0");
             w.OpenElement("e");
             w.CloseElement();
             w.CloseElement();
         },
         kUtf8Decl + "\r\n<a>\r\n\t<e x=\"0\" yunits=\"fraction\">\r\n\t</e>\r\n</a>"},
        {"close all from depth three", Flavour::Utf8,
         [](XmlFileWriter& w) { w.OpenElement("a"); w.OpenElement("b"); w.OpenElement("c"); w.CloseAllElements(); },
         kUtf8Decl + "\r\n<a>\r\n\t<b>\r\n\t\t<c>\r\n\t\t</c>\r\n\t</b>\r\n</a>"},
        {"close with nothing open writes nothing", Flavour::Utf8,
         [](XmlFileWriter& w) { w.CloseElement(); w.CloseAllElements(); w.WriteElement("a", ""); w.CloseElement(); },
         kUtf8Decl + "\r\n<a></a>"},
        {"destroyed with elements open leaves them unclosed", Flavour::Utf8,
         [](XmlFileWriter& w) { w.OpenElement("a"); w.OpenElement("b"); },
         kUtf8Decl + "\r\n<a>\r\n\t<b>"},
        {"us-ascii declaration", Flavour::AsciiDecl,
         [](XmlFileWriter& w) { w.OpenElement("LOC"); w.CloseAllElements(); },
         kAsciiDecl + "\r\n<LOC>\r\n</LOC>"},
        {"flag 0 starts with a line break", Flavour::AsciiNoDecl,
         [](XmlFileWriter& w) { w.OpenElement("LOC"); w.CloseAllElements(); },
         "\r\n<LOC>\r\n</LOC>"},
        {"reserved characters escaped in values and attributes", Flavour::Utf8,
         [](XmlFileWriter& w) { w.AddAttribute("n", "a\"b<c"); w.WriteElement("t", "A&B <x> \"q\" 'y'"); },
         kUtf8Decl + "\r\n<t n=\"a&quot;b&lt;c\">A&amp;B &lt;x&gt; &quot;q&quot; 'y'</t>"},
        {"UTF-8 writer keeps UTF-8", Flavour::Utf8,
         [](XmlFileWriter& w) { w.AddAttribute("ad", "Ş"); w.WriteElement("t", "ğüışöçİ €"); },
         kUtf8Decl + "\r\n<t ad=\"\xC5\x9E\">\xC4\x9F\xC3\xBC\xC4\xB1\xC5\x9F\xC3\xB6\xC3\xA7\xC4\xB0 \xE2\x82\xAC</t>"},
        {"us-ascii writer writes character references", Flavour::AsciiDecl,
         [](XmlFileWriter& w) { w.AddAttribute("ad", "Ş"); w.WriteElement("t", "ğü ı€&"); },
         kAsciiDecl + "\r\n<t ad=\"&#350;\">&#287;&#252; &#305;&#8364;&amp;</t>"},
        {"bytes that are not UTF-8 are read as code page 1254", Flavour::Utf8,
         [](XmlFileWriter& w) { w.WriteElement("t", "I\xFEIK \xFD"); },
         kUtf8Decl + "\r\n<t>I\xC5\x9FIK \xC4\xB1</t>"},
        {"code page 1254 bytes in the us-ascii writer", Flavour::AsciiNoDecl,
         [](XmlFileWriter& w) { w.WriteElement("t", "\x80\xD0"); },
         "\r\n<t>&#8364;&#286;</t>"},
        {"line breaks in a value are CR LF", Flavour::Utf8,
         [](XmlFileWriter& w) { w.WriteElement("c", "1,2,3\n4,5,6\r\n7"); },
         kUtf8Decl + "\r\n<c>1,2,3\r\n4,5,6\r\n7</c>"},
        {"control characters XML cannot hold are left out", Flavour::Utf8,
         [](XmlFileWriter& w) { w.WriteElement("c", std::string("a\x01" "b\x1F\tc\x0B", 7)); },
         kUtf8Decl + "\r\n<c>ab\tc</c>"},
    };
    // Each case writes its own numbered file in one folder, which is removed at the end; a failed
    // ASSERT returns early and leaves the folder behind.
    const fs::path dir = TempDir();
    int n = 0;
    for (const Case& c : cases) {
        const fs::path path = dir / ("case" + std::to_string(n++) + ".xml");
        {
            // The inner block destroys the writer before the file is read, so whatever it holds
            // reaches the disk first; open elements are not closed by the destructor.
            std::unique_ptr<XmlFileWriter> w;
            if (c.flavour == Flavour::Utf8) w = std::make_unique<XmlFileWriter>(path.string());
            else w = std::make_unique<XmlFileWriter>(c.flavour == Flavour::AsciiDecl ? 1 : 0, path.string());
            ASSERT_TRUE(w->IsOpen()) << c.name;
            c.calls(*w);
        }
        EXPECT_EQ(ReadAll(path), c.expected) << c.name;
    }
    fs::remove_all(dir);
}

TEST(XmlFileWriter, ReplacesAnExistingFile) {
    const fs::path dir = TempDir();
    const fs::path path = dir / "old.xml";
    // The old content is longer than the new output, so an exact match proves the file was
    // truncated rather than overwritten in place.
    std::ofstream(path, std::ios::binary) << "a much longer old content that must disappear";
    {
        XmlFileWriter w(0, path.string());
        w.WriteElement("a", "1");
        EXPECT_TRUE(w.Close());
    }
    EXPECT_EQ(ReadAll(path), "\r\n<a>1</a>");
    fs::remove_all(dir);
}

TEST(XmlFileWriter, FileThatCannotBeOpenedIsReported) {
    const fs::path dir = TempDir();
    const fs::path path = dir / "no such folder" / "x.kml";
    // The parent folder does not exist, so opening fails.
    XmlFileWriter w(path.string());
    EXPECT_FALSE(w.IsOpen());
    // These calls on a writer that never opened must not crash or create the file; Close then
    // returns false.
    w.AddAttribute("a", "b");
    w.OpenElement("a");
    w.WriteElement("b", "c");
    w.CloseAllElements();
    EXPECT_FALSE(w.Close());
    EXPECT_FALSE(fs::exists(path));
    // Path still returns the requested path after the failure, so a caller can name it in an error
    // message.
    EXPECT_EQ(w.Path(), path.string());
    fs::remove_all(dir);
}

TEST(XmlFileWriter, FailingWriteIsReported) {
    // /dev/full can be opened but every write to it fails for lack of space; the test is skipped
    // where the device is absent.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    XmlFileWriter w("/dev/full");
    ASSERT_TRUE(w.IsOpen());
    w.OpenElement("a");
    // Two thousand elements of 100 characters give over 200 KB of output, so the failure shows
    // even if the writer buffers its output, and Close must report it.
    for (int i = 0; i < 2000; ++i) w.WriteElement("b", std::string(100, 'x'));
    w.CloseAllElements();
    EXPECT_FALSE(w.Close());
}

// The static helpers use the same escaping as the writers: UTF-8 keeps letters and escapes only
// reserved characters, while ASCII turns each code point into a decimal reference, so a four-byte
// sequence becomes one reference, 128512.
TEST(XmlFileWriter, EscapeHelpersMatchTheFile) {
    EXPECT_EQ(XmlFileWriter::EscapeUtf8("a&b"), "a&amp;b");
    EXPECT_EQ(XmlFileWriter::EscapeAscii("ç"), "&#231;");
    EXPECT_EQ(XmlFileWriter::EscapeAscii("\xF0\x9F\x98\x80"), "&#128512;");
}
