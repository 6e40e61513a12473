/*
 * Checks and parses the numbers and point names of a job configuration and words a fault for the
 * first one that will not do. CheckText and CheckFile run the whole first reading: a text scan
 * that refuses foreign content, a tinyxml2 parse, then FirstDamaged. When the document is sound
 * and the caller asks, JobConfigRead::Read follows. FirstDamaged applies the strict kinds through
 * Check, such as a flag of 0 or 1, a link type from -1 to 1, or a set-up of 1 or more. Int, Flag,
 * Double and Float parse values for the reader and call Check only to word the fault of a text
 * that does not parse. Owner, FieldTitle and Shortened build the Turkish message, and m_utf8
 * decides whether names are decoded from code page 1254.
 */
#include "JobConfigValues.h"
#include "JobConfigRead.h"
#include "ConfigTextScan.h"
#include "DatumZone.h"
#include "FileIo.h"
#include "NumberText.h"
#include "RecordLimits.h"
#include "TextCodec.h"
#include <algorithm>
#include <cstring>
#include <tinyxml2.h>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// The most of a damaged text a message shows.
constexpr size_t kShownChars = 40;

// Pairs an attribute or value element name with the wording FieldTitle puts into fault messages.
struct FieldName {
    const char* name;
    const char* title;
};

// The fields as the user knows them, in the genitive phrase "X noktasının <title> (<name>)".
constexpr FieldName kFieldTitles[] = {
    {"firstname", "ilk adı"},
    {"lastname", "adı"},
    {"olcuTip", "ölçü tipi"},
    {"nDatumID", "koordinat sistemi"},
    {"processed", "proses işareti"},
    {"firstsagadeger", "ilk sağa değeri"},
    {"firstyukarideger", "ilk yukarı değeri"},
    {"sagadeger", "sağa değeri"},
    {"yukarideger", "yukarı değeri"},
    {"elipsh", "elipsoit yüksekliği"},
    {"antenH", "anten yüksekliği"},
    {"antenDurus", "anten duruşu"},
    {"antenTipID", "anten tipi"},
    {"deleted", "silinme işareti"},
    {"modified", "değişiklik işareti"},
    {"transducerH", "transducer yüksekliği"},
    {"suyuzeyiH", "su yüzeyi yüksekliği"},
    {"tabanH", "taban yüksekliği"},
    {"derinlik", "derinliği"},
    {"enlem", "enlemi"},
    {"boylam", "boylamı"},
    {"X", "X koordinatı"},
    {"Y", "Y koordinatı"},
    {"Z", "Z koordinatı"},
    {"ilkelipsh", "ilk elipsoit yüksekliği"},
    {"kurulum", "kurulum numarası"},
};

// A text as a message shows it: at most kShownChars bytes, cut before a character, then "…".
std::string Shortened(std::string text) {
    // Texts of kShownChars bytes or fewer are returned unchanged.
    if (text.size() <= kShownChars) return text;
    size_t cut = kShownChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "…";
}

} // namespace

const char* JobConfigValues::FieldTitle(const char* name) {
    for (const FieldName& f : kFieldTitles)
        if (std::strcmp(f.name, name) == 0) return f.title;
    return "değeri";
}

const char* JobConfigValues::Text(const XMLElement* e, const char* name, bool child) {
    if (!child) return e->Attribute(name);
    const XMLElement* c = e->FirstChildElement(name);
    if (!c) return nullptr;
    const char* t = c->GetText();
    // A value element that is present but has no text gives "" instead of nullptr, so it counts as
    // present and Check reports it as blank.
    return t ? t : "";
}

bool JobConfigValues::DeclaresUtf8(const XMLDocument& doc) {
    // Only the document's first node is looked at. If anything else stands before the declaration,
    // the file is taken as code page 1254.
    const tinyxml2::XMLDeclaration* decl = doc.FirstChild() ? doc.FirstChild()->ToDeclaration() : nullptr;
    if (!decl || !decl->Value()) return false;
    std::string value = decl->Value();
    // ASCII letters are uppercased so that "utf-8" matches too. The search covers the whole
    // declaration text, not only its encoding attribute.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return value.find("UTF-8") != std::string::npos || value.find("UTF8") != std::string::npos;
}

// The Job element gets its own word. A RoverPoint gets the rover wording, and every other element,
// including BaseCORSPoint, gets the reference wording. A missing firstname is shown as "?".
std::string JobConfigValues::Owner(const XMLElement* e) const {
    const std::string element = e->Name() ? e->Name() : "";
    if (element == "Job") return "işin";
    const char* first = e->Attribute("firstname");
    std::string name = first ? (m_utf8 ? std::string(first) : DecodeCp1254(first)) : std::string("?");
    // A name longer than any the program keeps is shown by its start.
    if (!PointNameFits(name)) name = Shortened(std::move(name));
    if (element == "RoverPoint") return "\"" + name + "\" gezici noktasının";
    return "\"" + name + "\" referans noktasının";
}

bool JobConfigValues::Check(const XMLElement* e, const char* name, bool child, Kind kind, const char* value,
                            ConfigValueFault& fault) const {
    // A missing value is never a fault here; the reader reports missing values.
    if (!value) return true;
    const std::string_view text(value);
    int i = 0;
    double d = 0;
    float f = 0;
    const char* wanted = nullptr;
    // Int, Double and Float leave wanted null and get the general "not a valid number" message.
    // The other kinds state the allowed values.
    switch (kind) {
    case Kind::Int:
        if (ParseInt(text, i)) return true;
        break;
    case Kind::Flag:
        // A flag of "2" parses but is out of range, so it gets the message stating the allowed
        // values, showing "2" as found.
        if (ParseInt(text, i) && (i == 0 || i == 1)) return true;
        wanted = "0 ya da 1 olmalı";
        break;
    case Kind::LinkType:
        if (ParseInt(text, i) && i >= -1 && i <= 1) return true;
        wanted = "-1, 0 ya da 1 olmalı";
        break;
    case Kind::Measure:
        if (ParseInt(text, i) && (i == 0 || i == 1)) return true;
        wanted = "0 (düşey) ya da 1 (eğik) olmalı";
        break;
    case Kind::Setup:
        if (ParseInt(text, i) && i >= 1) return true;
        wanted = "1 ya da daha büyük bir tam sayı olmalı";
        break;
    case Kind::Double:
        if (ParseDouble(text, d)) return true;
        break;
    case Kind::Float:
        if (ParseFloat(text, f)) return true;
        break;
    }
    // The text is decoded before it is shortened, so the byte limit and the cut apply to the
    // decoded form.
    const std::string shown = Shortened(m_utf8 ? std::string(text) : DecodeCp1254(text));
    const std::string what = Owner(e) + " " + FieldTitle(name) + " (" + name + ")";
    // A value element's fault points at that child's line, and an attribute's fault points at its
    // element's line.
    fault.line = child && e->FirstChildElement(name) ? e->FirstChildElement(name)->GetLineNum() : e->GetLineNum();
    // The blank test comes first, so a whitespace-only value of any kind is reported as blank, not
    // as out of range.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        fault.text = what + " boş";
    else if (wanted)
        fault.text = what + " " + wanted + ", dosyada \"" + shown + "\"";
    else
        fault.text = what + " geçerli bir sayı değil: \"" + shown + "\"";
    return false;
}

bool JobConfigValues::NameFits(const XMLElement* e, const char* name, ConfigValueFault& fault) const {
    const char* value = e->Attribute(name);
    if (!value) return true;
    // As the document will hold it: a code page 1254 byte is one character, a UTF-8 file counts code points.
    const size_t length = m_utf8 ? PointNameLength(value) : std::strlen(value);
    // For example, a code page 1254 name of 30 bytes counts as 30 characters, while in a UTF-8
    // file each two-byte "ş" counts as one.
    if (length <= kMaxPointNameChars) return true;
    fault.line = e->GetLineNum();
    fault.text = FormatC("%s %s (%s) %zu karakterden uzun", Owner(e).c_str(), FieldTitle(name), name,
                         kMaxPointNameChars);
    return false;
}

// Each value is parsed once; only a value that does not parse is looked at again, for its fault.
bool JobConfigValues::Int(const XMLElement* e, const char* name, bool child, int& value, bool& present,
                          ConfigValueFault& fault) const {
    // Int checks only that the text parses. The narrower ranges of LinkType, Measure and Setup are
    // applied only by FirstDamaged, before the reader runs.
    const char* text = Text(e, name, child);
    present = text != nullptr;
    if (!present || ParseInt(text, value)) return true;
    return Check(e, name, child, Kind::Int, text, fault);
}

bool JobConfigValues::Flag(const XMLElement* e, const char* name, bool child, bool& value, bool& present,
                           ConfigValueFault& fault) const {
    const char* text = Text(e, name, child);
    present = text != nullptr;
    return FlagText(e, name, text, value, fault, child);
}

bool JobConfigValues::Double(const XMLElement* e, const char* name, bool child, double& value, bool& present,
                             ConfigValueFault& fault) const {
    const char* text = Text(e, name, child);
    present = text != nullptr;
    return DoubleText(e, name, text, value, fault, child);
}

bool JobConfigValues::Float(const XMLElement* e, const char* name, bool child, float& value, bool& present,
                            ConfigValueFault& fault) const {
    const char* text = Text(e, name, child);
    present = text != nullptr;
    return FloatText(e, name, text, value, fault, child);
}

bool JobConfigValues::FlagText(const XMLElement* e, const char* name, const char* text, bool& value,
                               ConfigValueFault& fault, bool child) const {
    int i = 0;
    // A missing text leaves value untouched, so the caller's default stands.
    if (!text) return true;
    if (ParseInt(text, i) && (i == 0 || i == 1)) {
        // The text is parsed here and, only on failure, again inside Check to word the fault.
        value = i == 1;
        return true;
    }
    return Check(e, name, child, Kind::Flag, text, fault);
}

bool JobConfigValues::DoubleText(const XMLElement* e, const char* name, const char* text, double& value,
                                 ConfigValueFault& fault, bool child) const {
    if (!text || ParseDouble(text, value)) return true;
    return Check(e, name, child, Kind::Double, text, fault);
}

bool JobConfigValues::FloatText(const XMLElement* e, const char* name, const char* text, float& value,
                                ConfigValueFault& fault, bool child) const {
    if (!text || ParseFloat(text, value)) return true;
    return Check(e, name, child, Kind::Float, text, fault);
}

std::optional<ConfigValueFault> JobConfigValues::FirstDamaged(const XMLDocument& doc) const {
    struct Field {
        const char* name;
        bool child;
        Kind kind;
    };
    // Within one element, faults are found in table order. The child flags match how the Reader
    // takes each value: attributes for Job, value elements for most BasePoint numbers.
    static const Field kJob[] = {{"olcuTip", false, Kind::LinkType}, {"nDatumID", false, Kind::Int}};
    static const Field kBase[] = {
        {"processed", false, Kind::Flag},      {"firstsagadeger", true, Kind::Int},
        {"firstyukarideger", true, Kind::Int}, {"sagadeger", true, Kind::Double},
        {"yukarideger", true, Kind::Double},   {"elipsh", true, Kind::Float},
        {"antenH", true, Kind::Float},         {"antenDurus", true, Kind::Measure},
        {"antenTipID", true, Kind::Int},      {"enlem", false, Kind::Double},
        {"boylam", false, Kind::Double},      {"X", false, Kind::Double},
        {"Y", false, Kind::Double},           {"Z", false, Kind::Double},
        {"kurulum", false, Kind::Setup},
    };
    // Only RoverPoint attributes are listed, because a rover stores all of its values as
    // attributes.
    static const Field kRover[] = {
        {"antenH", false, Kind::Float},      {"deleted", false, Kind::Flag},     {"modified", false, Kind::Flag},
        {"transducerH", false, Kind::Float}, {"suyuzeyiH", false, Kind::Float},  {"tabanH", false, Kind::Float},
        {"derinlik", false, Kind::Float},    {"sagadeger", false, Kind::Double}, {"yukarideger", false, Kind::Double},
        {"elipsh", false, Kind::Float},      {"enlem", false, Kind::Double},     {"boylam", false, Kind::Double},
        {"X", false, Kind::Double},          {"Y", false, Kind::Double},         {"Z", false, Kind::Double},
        {"ilkelipsh", false, Kind::Float},  {"processed", false, Kind::Flag},
    };
    ConfigValueFault fault;
    // Every element in document order, without recursion (the depth of a hostile file is not ours to choose).
    const XMLElement* e = doc.FirstChildElement();
    // A pre-order walk: down to the first child, otherwise to the next sibling, climbing first
    // when an element is its parent's last. The walk also covers BasePoint elements inside
    // MergedPoints.
    while (e) {
        const std::string name = e->Name() ? e->Name() : "";
        // Defined inside the loop so that it sees the current e. It returns false as soon as Check
        // fills fault.
        auto checkAll = [&](const auto& fields) {
            for (const Field& f : fields)
                if (!Check(e, f.name, f.child, f.kind, Text(e, f.name, f.child), fault)) return false;
            return true;
        };
        if (name == "Job" && !checkAll(kJob)) return fault;
        // A point's names stand before its numbers.
        if ((name == "BasePoint" || name == "BaseCORSPoint" || name == "RoverPoint") &&
            (!NameFits(e, "firstname", fault) || !NameFits(e, "lastname", fault)))
            return fault;
        // A BaseCORSPoint gets only the name check above; its numbers are not looked at.
        if (name == "BasePoint" && !checkAll(kBase)) return fault;
        if (name == "RoverPoint") {
            // A rover has many attributes: each is looked at once, in the order it stands.
            for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
                for (const Field& f : kRover)
                    if (std::strcmp(f.name, a->Name()) == 0) {
                        // Matching stops at the first table entry with the attribute's name, so
                        // each attribute is checked once.
                        if (!Check(e, f.name, false, f.kind, a->Value(), fault)) return fault;
                        break;
                    }
        }
        if (const XMLElement* child = e->FirstChildElement()) {
            e = child;
            continue;
        }
        while (e && !e->NextSiblingElement()) {
            const tinyxml2::XMLNode* parent = e->Parent();
            // The root element's parent is the document, which is not an element. e becomes null
            // there and the walk ends.
            e = parent ? parent->ToElement() : nullptr;
        }
        if (e) e = e->NextSiblingElement();
    }
    return std::nullopt;
}

std::string JobConfigValues::ParseErrorText(const XMLDocument& doc) {
    const char* what = "XML yapısı bozuk";
    switch (doc.ErrorID()) {
    case tinyxml2::XML_ERROR_FILE_NOT_FOUND:
    case tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED:
    case tinyxml2::XML_ERROR_FILE_READ_ERROR: what = "dosya okunamadı"; break;
    case tinyxml2::XML_ERROR_PARSING_ELEMENT: what = "bir öğe yarım ya da bozuk"; break;
    case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE: what = "bir öğenin niteliği bozuk"; break;
    case tinyxml2::XML_ERROR_PARSING_TEXT: what = "bir öğenin metni bozuk"; break;
    case tinyxml2::XML_ERROR_PARSING_CDATA: what = "bir CDATA bölümü bozuk"; break;
    case tinyxml2::XML_ERROR_PARSING_COMMENT: what = "bir açıklama bozuk"; break;
    case tinyxml2::XML_ERROR_PARSING_DECLARATION: what = "XML bildirimi bozuk"; break;
    case tinyxml2::XML_ERROR_PARSING_UNKNOWN: what = "tanınmayan bir yapı var"; break;
    case tinyxml2::XML_ERROR_EMPTY_DOCUMENT: what = "dosya boş"; break;
    case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT: what = "bir öğenin kapanışı açılışına uymuyor"; break;
    case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED: what = "öğeler çok derin iç içe"; break;
    default: break;
    }
    return std::string("XML okunamadı: ") + what;
}

JobConfigValues::FileCheck JobConfigValues::CheckText(std::string_view text, bool keepValues,
                                                      std::optional<unsigned long long> jobPoints) {
    FileCheck check;
    // What the writer never writes would cost the parser far more than the text: it is refused unparsed.
    if (std::optional<ConfigValueFault> foreign = ConfigTextScan::FirstForeign(text, jobPoints)) {
        check.unreadable = std::move(*foreign);
        return check;
    }
    XMLDocument doc;
    // An empty text is no document either: tinyxml2 says so as it does of an empty file.
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        check.unreadable.line = doc.ErrorLineNum();
        check.unreadable.text = ParseErrorText(doc);
        return check;
    }
    check.readable = true;
    // The checker follows the document's own declaration, so names in messages are shown in the
    // right encoding.
    check.damaged = JobConfigValues(DeclaresUtf8(doc)).FirstDamaged(doc);
    const XMLElement* root = doc.FirstChildElement();
    const XMLElement* job = root ? root->FirstChildElement("Job") : nullptr;
    int id = 0;
    // tinyxml2's own integer query is used here. storedZone stays 0 when the document is damaged,
    // when nDatumID is missing or not an integer, or when no zone has that id.
    if (!check.damaged && job && job->QueryIntAttribute("nDatumID", &id) == tinyxml2::XML_SUCCESS &&
        FindDatumZoneById(id))
        check.storedZone = id;
    // Values are read only from an undamaged document, so Read runs only after every number has
    // passed the strict checks.
    if (keepValues && !check.damaged) check.values = std::make_shared<const JobConfigRead>(JobConfigRead::Read(doc));
    return check;
}

JobConfigValues::FileCheck JobConfigValues::CheckFile(const std::string& path, bool keepValues, bool& opened,
                                                      std::optional<unsigned long long> jobPoints) {
    std::string text;
    const WholeFileRead read = ReadWholeFile(path, text);
    opened = read.opened;
    // A file that cannot be opened returns a default FileCheck: not readable, with an empty fault.
    if (!opened) return {};
    if (read.error != 0) {
        FileCheck check;
        check.unreadable.text = "XML okunamadı: dosya okunamadı";
        return check;
    }
    return CheckText(text, keepValues, jobPoints);
}
