/*
 * Writes control points as a Carlson XML LOC file. LocPointValues turns a point into the ordered
 * name and value pairs of its record. WriteDocument nests a "record" element for each point inside
 * a single table record and adds one Units value at the end. WriteLocFile first refuses an empty
 * path, a point whose position is unsound, or a directory. It then writes through a StagedFile:
 * the document goes to the temporary path and is committed afterwards. The outcome, success or
 * failure, reaches the user through the prompt.
 */
#include "LocFileWriter.h"
#include "NumberText.h"
#include "StagedFile.h"
#include "UserPrompt.h"
#include "XmlFileWriter.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

void WriteValue(XmlFileWriter& w, const std::string& name, const std::string& value) {
    // Queued value first, name second: the name comes out first.
    w.AddAttribute("value", value);
    w.AddAttribute("name", name);
    w.OpenElement("value");
    w.CloseElement();
}

// Writes the whole document; false with the reason when a write failed.
bool WriteDocument(const std::string& path, const std::vector<C2DNokta>& points, const LocOptions& options,
                   std::string& reason) {
    // errno is cleared first so that only an error from opening is reported. EIO stands in when
    // the failure set no errno.
    errno = 0;
    XmlFileWriter w(1, path);
    if (!w.IsOpen()) {
        reason = std::strerror(errno ? errno : EIO);
        return false;
    }
    // Attributes are queued before the element they belong to opens, so "version" lands on
    // carlson_xml.
    w.AddAttribute("version", "1.0");
    w.OpenElement("carlson_xml");
    w.OpenElement("table");
    w.AddAttribute("id", "Localization Points");
    // This single outer record holds every point record and the Units value.
    w.OpenElement("record");
    for (const C2DNokta& p : points) {
        w.AddAttribute("id", p.m_strName);
        w.OpenElement("record");
        for (const auto& [name, value] : LocPointValues(p, options)) WriteValue(w, name, value);
        w.CloseElement();
    }
    WriteValue(w, "Units", "WGS84, Decimal Degrees, Metric");
    w.CloseElement();  // record
    w.CloseElement();  // table
    w.CloseElement();  // carlson_xml
    w.CloseAllElements();
    errno = 0;
    if (!w.Close()) {
        reason = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

// A position a LOC file may hold.
bool SoundPosition(const C2DNokta& p) {
    if (!std::isfinite(p.m_dLat) || !std::isfinite(p.m_dLon)) return false;
    // Latitude must lie within ±90 degrees and longitude within ±180.
    if (std::fabs(p.m_dLat) > 90.0 || std::fabs(p.m_dLon) > 180.0) return false;
    // A point without a valid zone is checked only against those bounds.
    return !p.m_zone.IsValid() || p.LiesInZone();
}

} // namespace

std::vector<std::pair<std::string, std::string>> LocPointValues(const C2DNokta& p, const LocOptions& options) {
    // For a DNS source, the heights are written as zero, Use_Horizontal is always "Yes" and
    // Use_Vertical always "No", whatever the options say. A DNS source with useVertical set still
    // writes "No".
    const bool dns = options.source == LocSource::Dns;
    return {
        {"Lat", FormatC("%.9f", p.m_dLat)},
        {"Lon", FormatC("%.9f", p.m_dLon)},
        {"Ellipsoid_Elv", dns ? std::string("0.") : FormatC("%.4f", p.m_dHeight)},
        {"Geoid_Separation", "0."},
        {"Local_X", FormatC("%.3f", p.m_dLocalX)},
        {"Local_Y", FormatC("%.3f", p.m_dLocalY)},
        {"Local_Z", dns ? std::string("0") : FormatC("%.4f", p.m_dLocalZ)},
        {"HRMS", "0."},
        {"VRMS", "0."},
        {"Use_Horizontal", dns || options.useHorizontal ? "Yes" : "No"},
        {"Use_Vertical", !dns && options.useVertical ? "Yes" : "No"},
        {"Description", "1"},
    };
}

std::string LocWrittenMessage(const std::string& path) {
    return "\"" + path + "\" isimli dosya  başarı ile oluşturuldu.";
}

bool WriteLocFile(const std::string& path, const std::vector<C2DNokta>& points, const LocOptions& options,
                  IUserPrompt& prompt) {
    std::string reason;
    bool ok = false;
    // Only the first unsound point, in list order, is named in the reason.
    const auto unsound = std::find_if(points.begin(), points.end(), [](const C2DNokta& p) { return !SoundPosition(p); });
    if (path.empty()) {
        reason = "dosya adı verilmedi";
    } else if (unsound != points.end()) {
        reason = unsound->m_strName + " noktasının enlem ve boylamı seçilen dilimde değil";
    } else if (std::error_code ec; std::filesystem::is_directory(path, ec)) {
        reason = "bu bir klasör";
    } else {
        StagedFile out(path);
        // The staged stream is closed before XmlFileWriter opens the temporary path by name.
        // Because of the &&, a failed step stops every later one and leaves its reason set.
        ok = out.Open(reason) && out.CloseStream(reason) && WriteDocument(out.TemporaryPath(), points, options, reason) &&
             out.Commit(reason);
    }
    if (!ok) {
        // Every failure, whether a check or a write, reaches the user through this single message.
        prompt.Error(WriteFailureText(path, reason));
        return false;
    }
    prompt.Information(LocWrittenMessage(path));
    return true;
}
