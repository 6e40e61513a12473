// Shared set-up of the document tests: a private folder per test, job files written from text, and a
// document whose prompt, views and datum chooser are scripted.
#pragma once
#include "CVemiraGNSSDoc.h"
#include "ScriptedDoubles.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <unistd.h>

namespace doctest {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "vemira-doc-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            // Read-only leftovers of a test must not stop the clean-up.
            for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            fs::remove_all(path_, ec);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes the bytes as they are (line ends included).
inline std::string WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
}

// The bytes of a file as they are; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string SourceRes(const std::string& name) { return std::string(VEMIRA_SOURCE_RES) + "/" + name; }
inline std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/" + name; }

// A document over a given antenna table, with a private working root and scripted doubles.
struct DocFixture {
    explicit DocFixture(const std::string& antennaTable = SourceRes("AntenTip.txt"), bool withViews = true) {
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = antennaTable;
        o.workRoot = work.File("work");
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        if (withViews) doc->SetViews(&views);
        doc->SetDatumChooser(&chooser);
    }
    std::string Job(const std::string& name, const std::string& text) { return WriteFile(work.File(name), text); }
    bool Open(const std::string& name, const std::string& text) { return doc->OnOpenDocument(Job(name, text)); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> m;
        for (const auto& s : prompt.shown) m.push_back(s.text);
        return m;
    }

    TempFolder work;
    ScriptedPrompt prompt;
    RecordingViews views;
    ScriptedDatumChooser chooser;
    std::unique_ptr<CVemiraGNSSDoc> doc;
};

// The piece written `times` times over.
inline std::string Repeat(const std::string& piece, size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// A point name of `chars` characters (UTF-8) that the project file stores at its longest: after the prefix,
// characters XML escapes in an attribute ('"' and '\'' take 6 bytes, '&' 5, '<' and '>' 4) between
// Turkish letters (one byte each in code page 1254).
inline std::string WorstPointName(const std::string& prefix, size_t chars) {
    static const char* const kCycle[] = {"\"", "Ş", "'", "&", "\"", "<", "'", "ğ", "\"", ">", "İ", "'"};
    std::string name = prefix;
    for (size_t i = prefix.size(); i < chars; ++i) name += kCycle[i % (sizeof kCycle / sizeof *kCycle)];
    return name;
}

// The header lines every test job starts with: job record, maker, antenna, zone 33 (ITRF, 3 degrees).
inline std::string Header(const std::string& system = "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33") {
    return "JB,NMTEST,DT06-14-2024,TM08:00:00\n"
           "--Vemira Saha Yazilimi, Alici: ZR200\n"
           "--Antenna Type: [ZRA-200],RA=0.0935m\n" +
           system + "\n";
}

// A configuration text with one value set: the attribute (child false) or value element (child true)
// `field` of the first element named `element`; an attribute the element lacks is added.
inline std::string ConfigWithValue(const std::string& xml, const std::string& element, const char* field, bool child,
                                   const std::string& value) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) return {};
    tinyxml2::XMLElement* e = doc.FirstChildElement();
    while (e && element != e->Name()) {
        if (tinyxml2::XMLElement* c = e->FirstChildElement()) {
            e = c;
            continue;
        }
        while (e && !e->NextSiblingElement()) e = e->Parent() ? e->Parent()->ToElement() : nullptr;
        if (e) e = e->NextSiblingElement();
    }
    if (!e) return {};
    if (!child) {
        e->SetAttribute(field, value.c_str());
    } else if (tinyxml2::XMLElement* c = e->FirstChildElement(field)) {
        c->DeleteChildren();
        if (!value.empty()) c->SetText(value.c_str());
    } else {
        return {};
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return printer.CStr();
}

} // namespace doctest
