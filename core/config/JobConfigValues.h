// The numbers of a job's stored configuration, read only in the form the writer gives them: one whole,
// finite number in the C format ("%d" for ids and flags, "%.17g" for grid values, "%.8g"/"%.9g" for
// heights), blanks around it allowed. Anything else ("48032l.534", "1,8", "949,125", an empty value,
// "inf", a flag of 2) is a damaged value: it never becomes a number, and the fault names the point, the
// field and the text found. A point's name (firstname, lastname) longer than the program ever writes one
// (kMaxPointNameChars characters) is such a fault too: whatever opens, the save writes back.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

struct JobConfigRead;

// One damaged value, with the line of its element.
struct ConfigValueFault {
    int line = 0;
    std::string text;   // "\"BASE1\" referans noktasının sağa değeri (sagadeger) geçerli bir sayı değil: \"48032l.534\""
};

class JobConfigValues {
public:
    // utf8File: the configuration declares UTF-8 (names are then shown as they are, else decoded from
    // code page 1254).
    explicit JobConfigValues(bool utf8File) : m_utf8(utf8File) {}

    // The first damaged value of the document, in document order; nullopt when every number the reader
    // takes from it is sound and every point name (firstname, lastname) is one the program keeps: at most
    // kMaxPointNameChars characters, as it writes them (a longer one the save could not write back). Missing
    // values and elements are not looked at here (the reader reports them).
    std::optional<ConfigValueFault> FirstDamaged(const tinyxml2::XMLDocument& doc) const;
    // What a first reading of the bytes of a configuration file tells: whether it is XML at all (the reader
    // reports it when not, as the job is imported; text holding what the writer never writes is not parsed
    // and counts as unreadable, ConfigTextScan.h), its first damaged value and the zone it stores (nDatumID
    // when that names a zone of the table, else 0). With keepValues, the values of a sound document are read
    // as well, so that the import need not read the file again. jobPoints: the points of the job (the
    // reference point and rover records of its file), which bound its BasePoint and RoverPoint elements;
    // nullopt leaves them unbounded. Safe to call from several threads at once.
    struct FileCheck {
        bool readable = false;
        ConfigValueFault unreadable;  // when not readable: the line and what was found, in Turkish
        std::optional<ConfigValueFault> damaged;
        int storedZone = 0;
        std::shared_ptr<const JobConfigRead> values;
    };
    static FileCheck CheckText(std::string_view text, bool keepValues = false,
                               std::optional<unsigned long long> jobPoints = std::nullopt);
    // CheckText of the file at path; opened false (and nothing checked) when it cannot be opened.
    static FileCheck CheckFile(const std::string& path, bool keepValues, bool& opened,
                               std::optional<unsigned long long> jobPoints = std::nullopt);
    // What a failed parse or load of doc found, said to the user: "XML okunamadı: bir öğe yarım ya da bozuk".
    static std::string ParseErrorText(const tinyxml2::XMLDocument& doc);
    // Whether a parsed document declares UTF-8.
    static bool DeclaresUtf8(const tinyxml2::XMLDocument& doc);

    // The value of one attribute (child == false) or value element (child == true) of e. False, with the
    // fault, when it is present but damaged; a missing value leaves value and fault alone and gives true
    // with present false.
    bool Int(const tinyxml2::XMLElement* e, const char* name, bool child, int& value, bool& present,
             ConfigValueFault& fault) const;
    bool Flag(const tinyxml2::XMLElement* e, const char* name, bool child, bool& value, bool& present,
              ConfigValueFault& fault) const;
    bool Double(const tinyxml2::XMLElement* e, const char* name, bool child, double& value, bool& present,
                ConfigValueFault& fault) const;
    bool Float(const tinyxml2::XMLElement* e, const char* name, bool child, float& value, bool& present,
               ConfigValueFault& fault) const;
    // The same for the text of a value of e already found (nullptr: missing): an attribute, or a value
    // element when child is true.
    bool FlagText(const tinyxml2::XMLElement* e, const char* name, const char* text, bool& value,
                  ConfigValueFault& fault, bool child = false) const;
    bool DoubleText(const tinyxml2::XMLElement* e, const char* name, const char* text, double& value,
                    ConfigValueFault& fault, bool child = false) const;
    bool FloatText(const tinyxml2::XMLElement* e, const char* name, const char* text, float& value,
                   ConfigValueFault& fault, bool child = false) const;

private:
    enum class Kind { Int, Flag, LinkType, Measure, Setup, Double, Float };
    // Checks the text of one value (nullptr: missing, which is no fault here).
    bool Check(const tinyxml2::XMLElement* e, const char* name, bool child, Kind kind, const char* text,
               ConfigValueFault& fault) const;
    // A name attribute of e no longer than a point name may be; false with the fault otherwise.
    bool NameFits(const tinyxml2::XMLElement* e, const char* name, ConfigValueFault& fault) const;
    // "\"BASE1\" referans noktasının", "\"1001\" gezici noktasının", "Job öğesinin".
    std::string Owner(const tinyxml2::XMLElement* e) const;
    static const char* FieldTitle(const char* name);
    // The text of an attribute (child == false) or value element; nullptr when missing, "" for an empty
    // element.
    static const char* Text(const tinyxml2::XMLElement* e, const char* name, bool child);

    bool m_utf8 = false;
};
