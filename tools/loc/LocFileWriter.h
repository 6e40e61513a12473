// The LOC file of the control-point tools (SurvCE localisation file, "carlson_xml" form), written with
// the us-ascii XmlFileWriter: the declaration, then "carlson_xml" / "table" / the "Localization Points"
// record with one record per point holding twelve values, and the "Units" value.
//
// Value formats: latitude and longitude with 9 decimals (1e-9 degree is about 0.1 mm, finer than the
// conversion), local X and Y with 3, heights with 4. Point names are escaped by the writer (& < > ",
// non-ASCII characters as numeric character references).
#pragma once
#include "C2DNokta.h"
#include <string>
#include <utility>
#include <vector>

class IUserPrompt;

// Which tool writes the file: the DNS tool has no heights and fixed use flags.
enum class LocSource { Dns, Spreadsheet };

struct LocOptions {
    LocSource source = LocSource::Dns;
    bool useHorizontal = true;   // the spreadsheet tool's "Yatay" box
    bool useVertical = true;     // the spreadsheet tool's "Düşey" box
};

// The twelve values of a point, name and text, in the order they are written.
std::vector<std::pair<std::string, std::string>> LocPointValues(const C2DNokta& point, const LocOptions& options);

// The success message: "\"" + path + "\" isimli dosya  başarı ile oluşturuldu."
std::string LocWrittenMessage(const std::string& path);

// Writes the points to path: into a temporary file beside it, renamed over it only when every write
// succeeded. A point whose latitude and longitude are no place on the earth, or (when it carries its zone)
// do not lie in that zone, is never written: the file is then refused naming the point. Then shows the success message (information icon) and returns true; on failure shows an
// error naming the file and the reason, leaves any file already at path as it was and returns false.
bool WriteLocFile(const std::string& path, const std::vector<C2DNokta>& points, const LocOptions& options,
                  IUserPrompt& prompt);
