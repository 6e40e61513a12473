// KML export of chosen jobs: a fixed head (document name, three styles, a logo overlay) and one folder per
// job with its reference points, rovers and reference-to-rover lines.
#include "CVemiraGNSSDoc.h"
#include "StagedFile.h"
#include "NumberText.h"
#include "UserPrompt.h"
#include "XmlFileWriter.h"
#include <filesystem>
#include <set>
#include <system_error>
#include <unistd.h>

namespace {

const char* const kKmlNamespace = "http://www.opengis.net/kml/2.2";
const char* const kRoverIcon = "https://maps.google.com/mapfiles/kml/shapes/placemark_circle.png";
const char* const kBaseIcon = "https://maps.google.com/mapfiles/kml/shapes/triangle.png";
const char* const kLogoLabel = "VEMIRA GNSS";
const char* const kLogoImage = "https://maps.google.com/mapfiles/kml/shapes/target.png";

// Longitude comes before latitude, as KML's coordinate order requires. Latitude and longitude use
// six decimals and height uses three, so lon 32.5, lat 39.9 and height 850.1234 give
// "32.500000,39.900000,850.123".
std::string PointCoordinates(const CGPSNokta& p) {
    return FormatC("%f,%f,%.3f", p.m_dLon, p.m_dLat, static_cast<double>(p.m_fHeight));
}

// Both forms show easting, northing and height to three decimals. Network jobs get comma
// separators and the "Elips h" label; other jobs get spaces and "Elp.Yük.".
std::string Description(const CGPSNokta& p, bool network) {
    if (network)
        return FormatC("Saga :%.3f,Yukari :%.3f,Elips h :%.3f", p.m_dEasting, p.m_dNorthing,
                       static_cast<double>(p.m_fHeight));
    return FormatC("Saga :%.3f Yukari :%.3f Elp.Yük. :%.3f", p.m_dEasting, p.m_dNorthing,
                   static_cast<double>(p.m_fHeight));
}

// The id is added before Style is opened, so it lands on that element. Both icon styles share the
// same fixed label colour and a label scale of 0.8.
void WriteIconStyle(XmlFileWriter& w, const char* id, const char* iconColour, const char* iconScale,
                    const char* icon) {
    w.AddAttribute("id", id);
    w.OpenElement("Style");
    w.OpenElement("IconStyle");
    w.WriteElement("color", iconColour);
    w.WriteElement("scale", iconScale);
    w.OpenElement("Icon");
    w.WriteElement("href", icon);
    w.CloseElement();
    w.CloseElement();
    w.OpenElement("LabelStyle");
    w.WriteElement("color", "ff00ffff");
    w.WriteElement("scale", "0.8");
    w.CloseElement();
    w.CloseElement();
}

// The y value is passed before x. So ("1", "0") puts y at 1 and x at 0.
void WriteEmptyWithUnits(XmlFileWriter& w, const char* tag, const char* units, const char* y, const char* x) {
    // Written in reverse: "yunits", "xunits", "y", "x" in the file.
    w.AddAttribute("x", x);
    w.AddAttribute("y", y);
    w.AddAttribute("xunits", units);
    w.AddAttribute("yunits", units);
    w.OpenElement(tag);
    w.CloseElement();
}

// This leaves kml and Document open so that job folders can follow inside Document. ExportKml
// closes both after the last folder. Every other element opened here is closed before returning.
void WriteHead(XmlFileWriter& w) {
    w.AddAttribute("xmlns", kKmlNamespace);
    w.OpenElement("kml");
    w.OpenElement("Document");
    w.WriteElement("name", "VEMIRA PROJE");
    w.WriteElement("open", "1");
    // Placemarks refer to these two styles by id: "#default0" for rovers and "#default1" for
    // reference points.
    WriteIconStyle(w, "default0", "ff00ffff", "0.8", kRoverIcon);
    WriteIconStyle(w, "default1", "ffffaa55", "0.6", kBaseIcon);
    w.AddAttribute("id", "rangecolour");
    w.OpenElement("Style");
    w.OpenElement("LineStyle");
    w.WriteElement("color", "660000FF");
    w.WriteElement("width", "0.1");
    w.CloseElement();
    w.OpenElement("PolyStyle");
    w.WriteElement("color", "660000FF");
    w.CloseElement();
    w.CloseElement();
    w.OpenElement("Folder");
    w.WriteElement("name", "Logo");
    w.OpenElement("ScreenOverlay");
    w.WriteElement("name", kLogoLabel);
    w.WriteElement("visibility", "1");
    w.OpenElement("Icon");
    w.WriteElement("href", kLogoImage);
    w.CloseElement();
    // Both anchors use fraction units with x 0 and y 1, so the overlay's image point and its
    // screen point are the same. The size uses pixel units with both values 0.
    WriteEmptyWithUnits(w, "overlayXY", "fraction", "1", "0");
    WriteEmptyWithUnits(w, "screenXY", "fraction", "1", "0");
    WriteEmptyWithUnits(w, "size", "pixels", "0", "0");
    w.CloseElement();
    w.CloseElement();
}

void WritePointPlacemark(XmlFileWriter& w, const std::string& name, const std::string& description,
                         const char* style, const CGPSNokta& p) {
    w.OpenElement("Placemark");
    w.WriteElement("name", name);
    w.WriteElement("description", description);
    w.WriteElement("styleUrl", style);
    w.WriteElement("open", "0");
    w.OpenElement("Point");
    w.WriteElement("coordinates", PointCoordinates(p));
    w.CloseElement();
    w.CloseElement();
}

// The two coordinate tuples are separated by a newline. The line carries its own inline style, so
// it needs no styleUrl.
void WriteLinePlacemark(XmlFileWriter& w, const CGPSNokta& from, const CGPSNokta& to) {
    w.OpenElement("Placemark");
    w.OpenElement("LineString");
    w.WriteElement("coordinates", PointCoordinates(from) + "\n" + PointCoordinates(to));
    w.CloseElement();
    w.OpenElement("Style");
    w.OpenElement("LineStyle");
    w.WriteElement("color", "ff0000ff");
    w.CloseElement();
    w.CloseElement();
    w.CloseElement();
}

// A start time "T" and a job name "A" give the folder name "T, JOB:'A'".
void WriteJobFolder(XmlFileWriter& w, const CJobHeader& job) {
    w.OpenElement("Folder");
    w.WriteElement("name", job.m_strStartTime + ", JOB:'" + job.m_strName + "'");
    w.WriteElement("description", "Datum : " + job.m_datumZone.m_strName);
    // A network job writes rovers only: it writes no reference-point placemarks and no lines.
    if (job.m_nLinkType == LINK_NETWORK) {
        // Every rover of a network job is held by the "$CORS$" point; the reference points it was
        // measured from hold it a second time. Each rover is written once.
        std::vector<const CGPSBaseNokta*> bases;
        for (const CGPSBaseNokta* b : job.m_bases)
            if (b && b->m_bCors) {
                bases.push_back(b);
                break;
            }
        // If no "$CORS$" point is found, every reference point is walked instead, and the set
        // still keeps a shared rover to one placemark.
        if (bases.empty()) bases.assign(job.m_bases.begin(), job.m_bases.end());
        std::set<const CGPSNokta*> written;
        for (const CGPSBaseNokta* b : bases) {
            if (!b) continue;
            for (const CGPSNokta* r : b->m_rovers) {
                // insert returns false in .second when this rover was already written through
                // another reference point.
                if (!r || r->m_bDeleted || !written.insert(r).second) continue;
                WritePointPlacemark(w, r->m_strName, Description(*r, true), "#default0", *r);
            }
        }
    } else {
        // Each non-null reference point is written with its name followed by " (REFERANS)". Each
        // live rover under it follows, with a line drawn from that reference point. Null and
        // deleted rovers are skipped.
        for (const CGPSBaseNokta* b : job.m_bases) {
            if (!b) continue;
            WritePointPlacemark(w, b->m_strName + " (REFERANS)", Description(*b, false), "#default1", *b);
            for (const CGPSNokta* r : b->m_rovers) {
                if (!r || r->m_bDeleted) continue;
                WritePointPlacemark(w, r->m_strName, Description(*r, false), "#default0", *r);
                WriteLinePlacemark(w, *b, *r);
            }
        }
    }
    w.CloseElement();
}

} // namespace

// Ids that match no job are skipped. With no matching ids, the file holds only the head.
bool CVemiraGNSSDoc::ExportKml(const std::string& path, const std::vector<int>& jobIds) {
    if (path.empty()) {
        Prompt().Error("KML dosyası için bir dosya adı verilmedi!");
        return false;
    }
    // Written under a temporary name beside the target, which replaces it only when all was written.
    StagedFile out(path);
    std::string reason;
    // The staged file is created and its stream is closed at once, so the XML writer can open the
    // temporary path itself.
    bool ok = out.Open(reason) && out.CloseStream(reason);
    if (ok) {
        XmlFileWriter w(out.TemporaryPath());
        ok = w.IsOpen();
        if (ok) {
            WriteHead(w);
            for (int id : jobIds)
                if (const CJobHeader* job = FindJobById(id)) WriteJobFolder(w, *job);
            w.CloseElement();  // Document
            w.CloseElement();  // kml
            // Document and kml are closed by name first. Any element still left open is closed
            // here.
            w.CloseAllElements();
            ok = w.Close();
        }
    }
    // A failure at any step (open, stream close, writer open, write close or commit) leads to
    // Discard and one error message. The reason text is not shown to the user.
    if (ok) ok = out.Commit(reason);
    if (!ok) {
        out.Discard();
        Prompt().Error("\"" + path + "\" dosyası yazılamadı!");
        return false;
    }
    return true;
}
