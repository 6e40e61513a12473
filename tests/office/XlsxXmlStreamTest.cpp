// The streaming XML reader of workbook parts: what it reports for a document (as one line of events), the
// same whether the document comes whole or cut into pieces at every byte, and what it refuses.
#include "XlsxXmlStream.h"
#include <gtest/gtest.h>

namespace {

class Recorder : public XlsxXmlStream::Handler {
public:
    bool StartElement(std::string_view name, const std::vector<XlsxXmlStream::Attribute>& attributes) override {
        events += "<" + std::string(name);
        for (const auto& a : attributes) events += " " + std::string(a.name) + "=[" + std::string(a.value) + "]";
        events += ">";
        return true;
    }
    bool EndElement(std::string_view name) override {
        events += "</" + std::string(name) + ">";
        return true;
    }
    bool Text(std::string_view text) override {
        // Pieces of one run of text are joined: "a" "b" reads as "ab".
        events += text;
        return true;
    }
    std::string events;
};

// Feeds the document in pieces of `piece` bytes (0: whole); the events, or "!" and the error.
std::string Read(const std::string& doc, size_t piece = 0) {
    Recorder r;
    XlsxXmlStream xml(r, 64, 8);
    const size_t step = piece ? piece : doc.size() + 1;
    bool ok = true;
    for (size_t at = 0; ok && at < doc.size(); at += step) ok = xml.Feed(std::string_view(doc).substr(at, step));
    if (ok) ok = xml.Finish();
    return ok ? r.events : "!" + xml.Error();
}

} // namespace

TEST(XlsxXmlStream, ReadsWholeAndInPiecesAlike) {
    struct Case {
        const char* what;
        std::string doc;
        std::string events;  // "!" and a fragment of the error for a refused document
    };
    const Case cases[] = {
        {"declaration, comment, prefixes", "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- x --><x:a x:b='1' c=\"2\"/>",
         "<x:a x:b=[1] c=[2]></x:a>"},
        {"entities and references", "<a t=\"&lt;&amp;&quot;&#305;\">&gt;&apos;&#x11F;&#252;</a>", "<a t=[<&\"ı]>>'ğü</a>"},
        {"cdata keeps markup", "<a><![CDATA[<b>&amp;]]></a>", "<a><b>&amp;</a>"},
        {"nested and text", "<r><c r=\"A1\"><v>1.5</v></c>\n</r>", "<r><c r=[A1]><v>1.5</v></c>\n</r>"},
        {"'>' inside a value", "<a b=\"x>y\"/>", "<a b=[x>y]></a>"},
        {"document type", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "!DOCTYPE"},
        {"unknown entity", "<a>&e;</a>", "!bilinmeyen varlık"},
        {"reference to nothing", "<a>&#0;</a>", "!geçersiz karakter başvurusu"},
        {"control character", std::string("<a>x\x01</a>"), "!denetim karakteri"},
        {"mismatched end", "<a><b></a></b>", "!kapanış etiketi"},
        {"second root", "<a/><b/>", "!ikinci bir kök"},
        {"text outside the root", "<a/>x", "!kök öğenin dışında"},
        {"cut short", "<a><b>", "!yarıda kesilmiş"},
        {"empty", "", "!boş"},
        {"attribute twice", "<a b=\"1\" b=\"2\"/>", "!iki kez"},
        {"attribute without quotes", "<a b=1/>", "!nitelikleri bozuk"},
        {"too deep", "<a><a><a><a><a><a><a><a><a/></a></a></a></a></a></a></a></a>", "!derin"},
        {"tag past the limit", "<a b=\"" + std::string(100, 'x') + "\"/>", "!çok uzun"},
        {"UTF-16", "\xFF\xFE<\0a\0/\0>\0", "!UTF-16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string whole = Read(c.doc);
        if (c.events[0] == '!') {
            ASSERT_EQ(whole[0], '!') << whole;
            EXPECT_NE(whole.find(c.events.substr(1)), std::string::npos) << whole;
        } else {
            EXPECT_EQ(whole, c.events);
        }
        // Cut anywhere, the document reads the same (the tag limit applies to what is waiting, so a tag past
        // it is refused either way).
        for (size_t piece : {1, 2, 3, 7}) EXPECT_EQ(Read(c.doc, piece)[0] == '!', whole[0] == '!') << piece;
        if (whole[0] != '!') {
            for (size_t piece : {1, 2, 3, 7}) EXPECT_EQ(Read(c.doc, piece), whole) << piece;
        }
    }
}

TEST(XlsxXmlStream, HandlerStopsTheReading) {
    class StopAtB : public Recorder {
    public:
        bool StartElement(std::string_view name, const std::vector<XlsxXmlStream::Attribute>& a) override {
            Recorder::StartElement(name, a);
            return name != "b";
        }
    };
    StopAtB r;
    XlsxXmlStream xml(r);
    EXPECT_FALSE(xml.Feed("<a><b/><c/></a>"));
    EXPECT_TRUE(xml.Stopped());
    EXPECT_TRUE(xml.Error().empty());
    EXPECT_EQ(r.events, "<a><b>");
    EXPECT_FALSE(xml.Feed("<d/>"));
    EXPECT_EQ(r.events, "<a><b>");
}
