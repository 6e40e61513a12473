// Per-job configuration of a project: what the user did to a job since it was imported (its zone, the
// reference-point corrections, rover renames, antenna heights and deletions), written beside the job file
// in the working folder and applied again when the project is opened.
//
// Stored format (tinyxml2's indented printer, no declaration, CR LF, names in code page 1254):
//   <Root>
//     <Job olcuTip="0" nDatumID="5"/>
//     <RTKPoints>                                  (olcuTip 0; any other value: <CORSPoints>)
//       <BasePoint firstname=".." lastname=".." processed="0|1">
//         <firstsagadeger>%d</firstsagadeger> <firstyukarideger>%d</firstyukarideger>
//         <sagadeger>%.17g</sagadeger> <yukarideger>%.17g</yukarideger> <elipsh>%.8g</elipsh>
//         <antenH>%.8g</antenH> <antenDurus>%d</antenDurus> <antenTipID>%d</antenTipID>
//         <RoverPoints> <RoverPoint firstname lastname antenH deleted modified/> ... </RoverPoints>
//       </BasePoint>
//     </RTKPoints>
//   </Root>
// A network job holds <CORSPoints><BaseCORSPoint firstname="$CORS$"><RoverPoints>...</RoverPoints>
// </BaseCORSPoint></CORSPoints> instead.
#include "AntennaHeight.h"
#include "CProjXY.h"
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "TextCodec.h"
#include "UserPrompt.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tinyxml2.h>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// ---- Writing ----

std::string NameBytes(const std::string& utf8) { return EncodeCp1254(utf8); }

XMLElement* AddValue(XMLDocument& doc, XMLElement* parent, const char* name, const std::string& text) {
    XMLElement* e = doc.NewElement(name);
    e->SetText(text.c_str());
    parent->InsertEndChild(e);
    return e;
}

int FloorInt(double v) {
    const double f = std::floor(v);
    if (!(f >= -2147483648.0 && f <= 2147483647.0)) return 0;
    return static_cast<int>(f);
}

void AddRoverPoints(XMLDocument& doc, XMLElement* parent, const CGPSBaseNokta& base) {
    XMLElement* list = doc.NewElement("RoverPoints");
    for (const CGPSNokta* r : base.m_rovers) {
        if (!r) continue;
        XMLElement* e = doc.NewElement("RoverPoint");
        e->SetAttribute("firstname", NameBytes(r->m_strOrigName).c_str());
        e->SetAttribute("lastname", NameBytes(r->m_strName).c_str());
        e->SetAttribute("antenH", FormatC("%.8g", double(r->m_fAntennaHeight)).c_str());
        e->SetAttribute("deleted", r->m_bDeleted ? "1" : "0");
        e->SetAttribute("modified", r->m_bModified ? "1" : "0");
        list->InsertEndChild(e);
    }
    parent->InsertEndChild(list);
}

// ---- Reading ----

// A fault of a configuration, with the line of the element it was found at.
struct ConfigFault {
    int line = 0;
    std::string text;
};

std::string AttrText(const XMLElement* e, const char* name, bool& present) {
    const char* v = e->Attribute(name);
    present = v != nullptr;
    return v ? std::string(v) : std::string();
}

std::string ChildText(const XMLElement* e, const char* name, bool& present) {
    const XMLElement* c = e->FirstChildElement(name);
    present = c != nullptr;
    if (!c) return {};
    const char* t = c->GetText();
    return t ? std::string(t) : std::string();
}

// "%f" into a float: the nearest float to the text, as the stored "%.8g" was written from one.
float ReadFloat(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    float v = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return 0;
    (void)ptr;
    return v;
}

int ReadInt(const std::string& text) {
    const long long v = ParseLeadingInt(text);
    if (v < -2147483647LL || v > 2147483647LL) return 0;
    return static_cast<int>(v);
}

// Names are stored in code page 1254, which holds a character it does not know as "?": such a name still
// identifies its point (rovers and reference points are found by position and grid, the name is a check).
bool SameStoredName(const std::string& held, const std::string& stored) {
    return held == stored || EncodeCp1254(held) == EncodeCp1254(stored);
}

struct RoverPlan {
    CGPSNokta* rover = nullptr;
    bool deleted = false;
    bool modified = false;
    std::string lastname;
    float antennaHeight = 0;
};

struct BasePlan {
    CGPSBaseNokta* base = nullptr;
    bool processed = false;
    std::string lastname;
    double easting = 0, northing = 0;
    float height = 0, antennaHeight = 0;
    int measure = 0;
    const CAnten* antenna = nullptr;
    std::vector<RoverPlan> rovers;
};

// Matches the RoverPoint children of list to the rovers of base by position, with the first name as a
// check; the number of entries must equal the number of rovers.
bool PlanRovers(const XMLElement* list, const CGPSBaseNokta& base, std::vector<RoverPlan>& out, ConfigFault& fault) {
    out.clear();
    size_t index = 0;
    for (const XMLElement* e = list ? list->FirstChildElement("RoverPoint") : nullptr; e;
         e = e->NextSiblingElement("RoverPoint"), ++index) {
        bool hasFirst = false, hasLast = false, hasH = false, hasDel = false, hasMod = false;
        const std::string first = DecodeInputText(AttrText(e, "firstname", hasFirst));
        RoverPlan plan;
        plan.lastname = DecodeInputText(AttrText(e, "lastname", hasLast));
        plan.antennaHeight = ReadFloat(AttrText(e, "antenH", hasH));
        plan.deleted = ReadInt(AttrText(e, "deleted", hasDel)) == 1;
        plan.modified = ReadInt(AttrText(e, "modified", hasMod)) == 1;
        if (!hasFirst || !hasLast || !hasH || !hasDel || !hasMod) {
            fault = {e->GetLineNum(), "RoverPoint öğesinin bir niteliği eksik"};
            return false;
        }
        if (index >= base.m_rovers.size() || !base.m_rovers[index]) {
            fault = {e->GetLineNum(), FormatC("\"%s\" referansında %zu. gezici nokta yok (\"%s\")",
                                              base.m_strOrigName.c_str(), index + 1, first.c_str())};
            return false;
        }
        CGPSNokta* rover = base.m_rovers[index];
        if (!SameStoredName(rover->m_strOrigName, first)) {
            fault = {e->GetLineNum(), FormatC("\"%s\" referansının %zu. gezici noktası \"%s\", yapılandırmada \"%s\"",
                                              base.m_strOrigName.c_str(), index + 1, rover->m_strOrigName.c_str(),
                                              first.c_str())};
            return false;
        }
        if (!plan.deleted && plan.modified) {
            CGPSNokta probe;
            probe.m_anten = rover->m_anten;
            probe.m_nAntennaMeasure = rover->m_nAntennaMeasure;
            probe.m_fAntennaHeight = plan.antennaHeight;
            if (!ReduceAntennaHeight(probe)) {
                fault = {e->GetLineNum(), FormatC("\"%s\" gezici noktasının anten yüksekliği %.3f indirgenemiyor",
                                                  first.c_str(), double(plan.antennaHeight))};
                return false;
            }
        }
        plan.rover = rover;
        out.push_back(std::move(plan));
    }
    if (index != base.m_rovers.size()) {
        fault = {list ? list->GetLineNum() : 0,
                 FormatC("\"%s\" referansının %zu gezici noktası var, yapılandırmada %zu", base.m_strOrigName.c_str(),
                         base.m_rovers.size(), index)};
        return false;
    }
    return true;
}

// A reference point fits a BasePoint when its first name and its first grid values rounded down agree.
// The grid values are taken as they are now (after the stored zone was applied), as they were imported
// before that (a file written after a zone change that left the first values alone), or as current.
bool BaseFits(const CGPSBaseNokta& b, const std::pair<int, int>& imported, const std::string& name, int easting,
              int northing) {
    const bool nameFits = SameStoredName(b.m_strOrigName, name) || SameStoredName(b.m_strName, name);
    const bool origFits = FloorInt(b.m_dOrigEasting) == easting && FloorInt(b.m_dOrigNorthing) == northing;
    const bool importedFits = imported.first == easting && imported.second == northing;
    const bool currentFits = FloorInt(b.m_dEasting) == easting && FloorInt(b.m_dNorthing) == northing;
    return nameFits && (origFits || importedFits || currentFits);
}

// What an apply may change, to put the job back as imported when a step fails.
struct JobSnapshot {
    DatumZone zone;
    std::vector<std::pair<CGPSBaseNokta*, CGPSBaseNokta>> bases;
    std::vector<std::pair<CGPSNokta*, CGPSNokta>> rovers;
    std::vector<std::pair<CGPSNokta*, bool>> deleted;

    explicit JobSnapshot(const CJobHeader& job) : zone(job.m_datumZone) {
        for (CGPSBaseNokta* b : job.m_bases) {
            if (!b) continue;
            bases.emplace_back(b, *b);
            for (CGPSNokta* r : b->m_rovers) {
                if (!r) continue;
                rovers.emplace_back(r, *r);
                deleted.emplace_back(r, r->m_bDeleted);
            }
        }
    }
    void Restore(CJobHeader& job) const {
        job.m_datumZone = zone;
        for (const auto& [p, copy] : bases) *p = copy;
        for (const auto& [p, copy] : rovers) *p = copy;
        for (const auto& [p, flag] : deleted) p->m_bDeleted = flag;
    }
};

} // namespace

bool CVemiraGNSSDoc::WriteJobConfigXml(const CJobHeader* job, const std::string& xmlName) {
    if (!job || m_strTempFolder.empty()) return false;
    XMLDocument doc;
    XMLElement* root = doc.NewElement("Root");
    doc.InsertFirstChild(root);
    XMLElement* jobElement = doc.NewElement("Job");
    jobElement->SetAttribute("olcuTip", FormatC("%d", job->m_nLinkType).c_str());
    jobElement->SetAttribute("nDatumID", FormatC("%d", job->m_datumZone.m_nID).c_str());
    root->InsertEndChild(jobElement);

    if (job->m_nLinkType == LINK_RADIO) {
        XMLElement* points = doc.NewElement("RTKPoints");
        for (const CGPSBaseNokta* b : job->m_bases) {
            if (!b) continue;
            XMLElement* e = doc.NewElement("BasePoint");
            e->SetAttribute("firstname", NameBytes(b->m_strOrigName).c_str());
            e->SetAttribute("lastname", NameBytes(b->m_strName).c_str());
            e->SetAttribute("processed", b->m_bProcessed ? "1" : "0");
            AddValue(doc, e, "firstsagadeger", FormatC("%d", FloorInt(b->m_dOrigEasting)));
            AddValue(doc, e, "firstyukarideger", FormatC("%d", FloorInt(b->m_dOrigNorthing)));
            AddValue(doc, e, "sagadeger", FormatC("%.17g", b->m_dEasting));
            AddValue(doc, e, "yukarideger", FormatC("%.17g", b->m_dNorthing));
            AddValue(doc, e, "elipsh", FormatC("%.8g", double(b->m_fHeight)));
            AddValue(doc, e, "antenH", FormatC("%.8g", double(b->m_fAntennaHeight)));
            AddValue(doc, e, "antenDurus", FormatC("%d", b->m_nAntennaMeasure));
            AddValue(doc, e, "antenTipID", FormatC("%d", b->m_anten.m_nID));
            AddRoverPoints(doc, e, *b);
            points->InsertEndChild(e);
        }
        root->InsertEndChild(points);
    } else {
        XMLElement* points = doc.NewElement("CORSPoints");
        for (const CGPSBaseNokta* b : job->m_bases) {
            if (!b || !b->m_bCors) continue;
            XMLElement* e = doc.NewElement("BaseCORSPoint");
            e->SetAttribute("firstname", NameBytes(b->m_strName).c_str());
            AddRoverPoints(doc, e, *b);
            points->InsertEndChild(e);
        }
        root->InsertEndChild(points);
    }

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    std::string text;
    text.reserve(static_cast<size_t>(printer.CStrSize()) + 256);
    for (const char* p = printer.CStr(); *p; ++p) {
        if (*p == '\n') text += '\r';
        text += *p;
    }

    const std::string path = m_strTempFolder + xmlName;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

CGPSBaseNokta* CVemiraGNSSDoc::FindBaseByNameAndGrid(const CJobHeader* job, const std::string& name, int easting,
                                                     int northing) const {
    if (!job) return nullptr;
    for (CGPSBaseNokta* b : job->m_bases)
        if (b && b->m_strName == name && FloorInt(b->m_dEasting) == easting && FloorInt(b->m_dNorthing) == northing)
            return b;
    return nullptr;
}

bool CVemiraGNSSDoc::ApplyRoverEdit(CGPSNokta* rover, const std::string& name, float antennaHeight) {
    if (!rover || !std::isfinite(antennaHeight)) return false;
    CGPSNokta probe;
    probe.m_anten = rover->m_anten;
    probe.m_nAntennaMeasure = rover->m_nAntennaMeasure;
    probe.m_fAntennaHeight = antennaHeight;
    const std::optional<float> phase = ReduceAntennaHeight(probe);
    if (!phase) return false;

    rover->m_strName = name;
    rover->m_fAntennaHeight = antennaHeight;
    const float d = rover->m_fPhaseHeight - *phase;
    rover->m_fPhaseHeight = *phase;
    rover->m_fHeight += d;
    rover->m_fOrigHeight += d;
    const CProjXY g = CProjXY::FromGridHeight(rover->m_dEasting, rover->m_dNorthing, rover->m_fHeight,
                                              rover->m_datumZone);
    if (g.IsValid()) {
        rover->m_dX = g.m_dX;
        rover->m_dY = g.m_dY;
        rover->m_dZ = g.m_dZ;
    }
    return true;
}

bool CVemiraGNSSDoc::ReadJobConfigXml(CJobHeader* job) {
    if (!job) return false;
    const std::string path = m_strTempFolder + job->m_strXmlName;
    auto report = [&](const ConfigFault& fault) {
        std::string where = path;
        if (fault.line > 0) where += FormatC(", satır %d", fault.line);
        Prompt().Error(FormatC("%s: yapılandırma \"%s\" işine uymuyor: %s.\nİş, dosyadaki değerleriyle açıldı.",
                               where.c_str(), job->m_strFileName.c_str(), fault.text.c_str()));
        return false;
    };

    XMLDocument doc;
    const tinyxml2::XMLError loaded = doc.LoadFile(path.c_str());
    if (loaded == tinyxml2::XML_ERROR_FILE_NOT_FOUND || loaded == tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED)
        return report({0, "yapılandırma dosyası bulunamadı"});
    if (loaded != tinyxml2::XML_SUCCESS)
        return report({doc.ErrorLineNum(), "XML okunamadı (" + std::string(doc.ErrorStr() ? doc.ErrorStr() : "") + ")"});

    const XMLElement* root = doc.FirstChildElement();
    if (!root || std::string(root->Name()) != "Root") return report({root ? root->GetLineNum() : 0, "Root öğesi yok"});
    const XMLElement* jobElement = root->FirstChildElement("Job");
    if (!jobElement) return report({root->GetLineNum(), "Job öğesi yok"});
    bool hasTip = false, hasDatum = false;
    const int linkType = ReadInt(AttrText(jobElement, "olcuTip", hasTip));
    const int datumId = ReadInt(AttrText(jobElement, "nDatumID", hasDatum));
    if (!hasTip || !hasDatum) return report({jobElement->GetLineNum(), "Job öğesinin bir niteliği eksik"});
    if (linkType != job->m_nLinkType)
        return report({jobElement->GetLineNum(),
                       FormatC("ölçü tipi %d yazılmış, iş dosyasınınki %d", linkType, job->m_nLinkType)});
    const DatumZone* zone = FindDatumZoneById(datumId);
    if (!zone) return report({jobElement->GetLineNum(), FormatC("koordinat sistemi %d tanımlı değil", datumId)});

    // Every change happens on the job itself; a step that does not fit puts the job back as imported.
    const JobSnapshot snapshot(*job);
    auto undo = [&](const ConfigFault& fault) {
        snapshot.Restore(*job);
        return report(fault);
    };

    std::vector<std::pair<int, int>> importedGrid;
    for (const CGPSBaseNokta* b : job->m_bases)
        importedGrid.emplace_back(b ? FloorInt(b->m_dOrigEasting) : 0, b ? FloorInt(b->m_dOrigNorthing) : 0);

    // The zone first, as the zone change of the job grid does it (points and as-imported blocks): the
    // stored values are in the zone the job had when it was saved, and so are its first grid values.
    if (datumId != job->m_datumZone.m_nID) {
        SetJobDatumZone(job, *zone);
        ReprojectAsImportedBlocks(job);
    }

    std::vector<BasePlan> plans;
    ConfigFault fault;
    if (linkType != LINK_RADIO) {
        const XMLElement* points = root->FirstChildElement("CORSPoints");
        if (!points) return undo({root->GetLineNum(), "CORSPoints öğesi yok"});
        const XMLElement* corsElement = points->FirstChildElement("BaseCORSPoint");
        CGPSBaseNokta* cors = nullptr;
        for (CGPSBaseNokta* b : job->m_bases)
            if (b && b->m_bCors) {
                cors = b;
                break;
            }
        if (!corsElement) {
            if (cors && !cors->m_rovers.empty())
                return undo({points->GetLineNum(), "ağ referansı (\"$CORS$\") yapılandırmada yok"});
        } else {
            if (!cors) return undo({corsElement->GetLineNum(), "işte ağ referansı (\"$CORS$\") yok"});
            BasePlan plan;
            plan.base = cors;
            if (!PlanRovers(corsElement->FirstChildElement("RoverPoints"), *cors, plan.rovers, fault))
                return undo(fault);
            plans.push_back(std::move(plan));
        }
    } else {
        const XMLElement* points = root->FirstChildElement("RTKPoints");
        if (!points) return undo({root->GetLineNum(), "RTKPoints öğesi yok"});
        std::vector<const CGPSBaseNokta*> claimed;
        size_t index = 0;
        for (const XMLElement* e = points->FirstChildElement("BasePoint"); e;
             e = e->NextSiblingElement("BasePoint"), ++index) {
            bool ok[11] = {};
            BasePlan plan;
            const std::string first = DecodeInputText(AttrText(e, "firstname", ok[0]));
            plan.lastname = DecodeInputText(AttrText(e, "lastname", ok[1]));
            plan.processed = ReadInt(AttrText(e, "processed", ok[2])) == 1;
            const int firstE = ReadInt(ChildText(e, "firstsagadeger", ok[3]));
            const int firstN = ReadInt(ChildText(e, "firstyukarideger", ok[4]));
            plan.easting = ParseLeadingDouble(ChildText(e, "sagadeger", ok[5]));
            plan.northing = ParseLeadingDouble(ChildText(e, "yukarideger", ok[6]));
            plan.height = ReadFloat(ChildText(e, "elipsh", ok[7]));
            plan.antennaHeight = ReadFloat(ChildText(e, "antenH", ok[8]));
            plan.measure = ReadInt(ChildText(e, "antenDurus", ok[9]));
            const int antennaId = ReadInt(ChildText(e, "antenTipID", ok[10]));
            for (bool b : ok)
                if (!b) return undo({e->GetLineNum(), "BasePoint öğesinin bir değeri eksik"});

            // The point at the same position when it fits, else the first one that fits.
            auto free = [&](const CGPSBaseNokta* b) {
                for (const CGPSBaseNokta* c : claimed)
                    if (c == b) return false;
                return true;
            };
            auto fits = [&](size_t k) {
                return k < job->m_bases.size() && job->m_bases[k] && free(job->m_bases[k]) &&
                       BaseFits(*job->m_bases[k], importedGrid[k], first, firstE, firstN);
            };
            if (fits(index)) plan.base = job->m_bases[index];
            for (size_t k = 0; !plan.base && k < job->m_bases.size(); ++k)
                if (fits(k)) plan.base = job->m_bases[k];
            if (!plan.base)
                return undo({e->GetLineNum(), FormatC("\"%s\" referans noktası (%d, %d) işte bulunamadı", first.c_str(),
                                                      firstE, firstN)});
            claimed.push_back(plan.base);

            if (plan.processed) {
                plan.antenna = FindAntennaById(antennaId);
                if (!plan.antenna)
                    return undo({e->GetLineNum(), FormatC("anten tipi %d anten tablosunda yok", antennaId)});
                if (!std::isfinite(plan.easting) || !std::isfinite(plan.northing) || !std::isfinite(plan.height) ||
                    plan.antennaHeight < 0 || (plan.measure != MEASURE_VERTICAL && plan.measure != MEASURE_SLANT))
                    return undo({e->GetLineNum(), FormatC("\"%s\" referans noktasının değerleri geçersiz", first.c_str())});
                CGPSNokta probe;
                probe.m_anten = *plan.antenna;
                probe.m_nAntennaMeasure = plan.measure;
                probe.m_fAntennaHeight = plan.antennaHeight;
                if (!ReduceAntennaHeight(probe))
                    return undo({e->GetLineNum(), FormatC("\"%s\" referans noktasının anten yüksekliği indirgenemiyor",
                                                          first.c_str())});
            }
            if (!PlanRovers(e->FirstChildElement("RoverPoints"), *plan.base, plan.rovers, fault)) return undo(fault);
            plans.push_back(std::move(plan));
        }
        if (index != job->m_bases.size())
            return undo({points->GetLineNum(), FormatC("işte %zu referans noktası var, yapılandırmada %zu",
                                                       job->m_bases.size(), index)});
    }

    // Everything fits: apply in file order.
    for (const BasePlan& plan : plans) {
        if (plan.processed) {
            CGPSBaseNokta* b = plan.base;
            b->m_dEasting = plan.easting;
            b->m_dNorthing = plan.northing;
            b->m_fHeight = plan.height;
            b->m_fAntennaHeight = plan.antennaHeight;
            b->m_nAntennaMeasure = plan.measure;
            b->m_anten = *plan.antenna;
            b->m_strName = plan.lastname;
            ApplyBaseCorrection(b);
        }
        for (const RoverPlan& r : plan.rovers) {
            if (r.deleted) {
                r.rover->m_bDeleted = true;
            } else if (r.modified) {
                if (!ApplyRoverEdit(r.rover, r.lastname, r.antennaHeight))
                    return undo({0, FormatC("\"%s\" gezici noktasının anten yüksekliği uygulanamadı",
                                            r.rover->m_strOrigName.c_str())});
                r.rover->m_bModified = true;
            }
        }
    }
    // The import collected the rovers before the configuration was applied.
    RebuildRoverLists();
    return true;
}
