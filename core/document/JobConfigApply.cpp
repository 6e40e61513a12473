#include "JobConfigApply.h"
#include "AntennaHeight.h"
#include "CProjXY.h"
#include "CVemiraGNSSDoc.h"
#include "ConfigText.h"
#include "NumberText.h"
#include "PointProjection.h"
#include "TextCodec.h"
#include "UserPrompt.h"
#include <algorithm>
#include <cmath>
#include <unordered_set>

JobConfigApply::JobConfigApply(CVemiraGNSSDoc& doc, CJobHeader& job)
    : m_doc(doc), m_job(job), m_path(doc.m_strTempFolder + job.m_strXmlName) {}

bool JobConfigApply::Run() {
    Fault fault;
    m_read = Load(fault);
    if (!m_read) return Report(fault);
    const JobConfigRead& cfg = *m_read;
    if (cfg.fault) return Report(*cfg.fault);
    // The encoding it was written in: code page 1254 unless a declaration names UTF-8.
    m_utf8 = cfg.utf8;

    const DatumZone* zone = CheckJobElement(fault);
    if (!zone) return Report(fault);
    // Every change happens on the job itself. Only the zone change comes before everything is known to
    // fit (the stored values are looked up in the stored zone); when it is made, a step that does not fit
    // puts the job back as imported. What comes after the checks cannot fail.
    if (cfg.datumId != m_job.m_datumZone.m_nID) m_snapshot.emplace(m_job, m_doc.MergedAwayFrom(&m_job));
    ApplyZone(*zone);
    FileSetups();

    if (!(cfg.networkForm ? PlanNetwork(fault) : PlanRadio(fault))) return Undo(fault);

    // Everything fits: apply in file order, the corrections first (in a network job a reference point's
    // correction moves rovers that the "$CORS$" point lists), then the rovers' own edits, then the
    // positions shown when the job was saved, then the merges. What changed a point is noted: a job the
    // configuration left as imported keeps the rows its import collected.
    m_changed = m_snapshot.has_value();
    ApplyCorrections();
    ApplyRoverEdits();
    ApplyShownPositions();
    ApplyMerges();
    CollectRows();
    return true;
}

bool JobConfigApply::Report(const Fault& fault) const {
    std::string where = m_path;
    if (fault.line > 0) where += FormatC(", satır %d", fault.line);
    m_doc.Prompt().Error(FormatC("%s: yapılandırma \"%s\" işine uymuyor: %s.\nİş, dosyadaki değerleriyle açıldı.",
                                 where.c_str(), m_job.m_strFileName.c_str(), fault.text.c_str()));
    return false;
}

bool JobConfigApply::Undo(const Fault& fault) const {
    if (m_snapshot) m_snapshot->Restore(m_job);
    return Report(fault);
}

std::string JobConfigApply::Decode(std::string_view bytes) const {
    return m_utf8 ? std::string(bytes) : DecodeCp1254(bytes);
}

bool JobConfigApply::SameName(const std::string& held, std::string_view stored) const {
    // Printable ASCII is written as it stands, in either encoding.
    const bool plain = std::all_of(held.begin(), held.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    return plain ? held == stored : WrittenName(held, m_utf8) == stored;
}

// A stored name replaces a held one only when it is not the held one as written.
std::string JobConfigApply::NameFor(const std::string& held, const std::string& stored) const {
    return SameName(held, stored) ? held : Decode(stored);
}

std::shared_ptr<const JobConfigRead> JobConfigApply::Load(Fault& fault) {
    // A project's configurations were read and checked once before its jobs were imported: the values
    // read then serve here (they are released with this reading).
    if (m_doc.m_bLoadingProject) {
        const auto known = m_doc.m_checkedConfigs.find(m_job.m_strXmlName);
        if (known != m_doc.m_checkedConfigs.end() && known->second.values) return std::move(known->second.values);
    }
    bool opened = false;
    // Every number is checked before anything is looked up or applied: a damaged value never becomes one.
    JobConfigValues::FileCheck check = JobConfigValues::CheckFile(m_path, true, opened, m_job.m_nCountedPoints);
    if (!opened) {
        fault = {0, "yapılandırma dosyası bulunamadı"};
        return nullptr;
    }
    if (!check.readable) {
        fault = check.unreadable;
        return nullptr;
    }
    if (check.damaged) {
        fault = *check.damaged;
        return nullptr;
    }
    return std::move(check.values);
}

const DatumZone* JobConfigApply::CheckJobElement(Fault& fault) const {
    const JobConfigRead& cfg = *m_read;
    if (!cfg.rootIsRoot) {
        fault = {cfg.rootLine, "Root öğesi yok"};
        return nullptr;
    }
    if (!cfg.hasJob) {
        fault = {cfg.rootLine, "Job öğesi yok"};
        return nullptr;
    }
    if (!cfg.hasLinkType || !cfg.hasDatum) {
        fault = {cfg.jobLine, "Job öğesinin bir niteliği eksik"};
        return nullptr;
    }
    if (cfg.linkType != m_job.m_nLinkType) {
        fault = {cfg.jobLine, FormatC("ölçü tipi %d yazılmış, iş dosyasınınki %d", cfg.linkType, m_job.m_nLinkType)};
        return nullptr;
    }
    const DatumZone* zone = FindDatumZoneById(cfg.datumId);
    if (!zone) fault = {cfg.jobLine, FormatC("koordinat sistemi %d tanımlı değil", cfg.datumId)};
    return zone;
}

void JobConfigApply::ApplyZone(const DatumZone& zone) {
    m_importedGrid.reserve(m_job.m_bases.size());
    for (const CGPSBaseNokta* b : m_job.m_bases)
        m_importedGrid.emplace_back(b ? FloorInt(b->m_dOrigEasting) : 0, b ? FloorInt(b->m_dOrigNorthing) : 0);
    // The grid values of the points the import merged, before the zone step: files of earlier versions
    // named them so after a zone change, which left merged-away points where they were.
    for (const CGPSBaseNokta* b : m_job.m_bases) {
        if (!b || m_held.count(b->m_nID)) continue;
        HeldPoints& held = m_held[b->m_nID];
        for (const CGPSBaseNokta* m : m_doc.m_mergedBases.FiledUnder(b->m_nID))
            held.points.push_back({m, {FloorInt(m->m_dOrigEasting), FloorInt(m->m_dOrigNorthing)}, false});
    }
    // The zone first, as the zone change of the job grid does it (points and as-imported blocks): the
    // stored values are in the zone the job had when it was saved, and so are its first grid values.
    if (zone.m_nID != m_job.m_datumZone.m_nID) {
        m_doc.SetJobDatumZone(&m_job, zone);
        m_doc.ReprojectAsImportedBlocks(&m_job);
    }
}

// The latitude and longitude a point showed when it was saved: both or neither, on the ellipsoid. With
// X, Y and Z (all three, and then the latitude and longitude too) the shown position is stored whole.
bool JobConfigApply::CheckGeodetic(int line, bool hasFirst, const std::string& first, bool hasLat, bool hasLon,
                                   double lat, double lon, const bool* xyz, bool& exact, Fault& fault) const {
    const std::string name = Decode(hasFirst ? first : "?");
    if (hasLat != hasLon || (hasLat && (std::fabs(lat) > 90 || std::fabs(lon) > 180))) {
        fault = {line, FormatC("\"%s\" noktasının enlemi ve boylamı geçersiz", name.c_str())};
        return false;
    }
    exact = xyz[0] || xyz[1] || xyz[2];
    if (exact && !(xyz[0] && xyz[1] && xyz[2] && hasLat)) {
        fault = {line, FormatC("\"%s\" noktasının konumu eksik", name.c_str())};
        return false;
    }
    return true;
}

// The values of a BasePoint element, checked as far as they will be applied.
bool JobConfigApply::PlanBase(const ConfigBase& e, BasePlan& plan, Fault& fault) const {
    if (!e.complete) {
        fault = {e.line, "BasePoint öğesinin bir değeri eksik"};
        return false;
    }
    plan.stored = &e;
    if (!CheckGeodetic(e.line, e.hasFirst, e.first, e.hasLat, e.hasLon, e.lat, e.lon, e.xyzPresent, plan.exact, fault))
        return false;
    if (!e.processed) return true;
    plan.antenna = m_doc.FindAntennaById(e.antennaId);
    if (!plan.antenna) {
        fault = {e.line, FormatC("anten tipi %d anten tablosunda yok", e.antennaId)};
        return false;
    }
    if (!std::isfinite(e.easting) || !std::isfinite(e.northing) || !std::isfinite(e.height) ||
        !(e.antennaHeight >= 0) || (e.measure != MEASURE_VERTICAL && e.measure != MEASURE_SLANT)) {
        fault = {e.line, FormatC("\"%s\" referans noktasının değerleri geçersiz", Decode(e.first).c_str())};
        return false;
    }
    CGPSNokta probe;
    probe.m_anten = *plan.antenna;
    probe.m_nAntennaMeasure = e.measure;
    probe.m_fAntennaHeight = e.antennaHeight;
    if (!ReduceAntennaHeight(probe)) {
        fault = {e.line, FormatC("\"%s\" referans noktasının anten yüksekliği indirgenemiyor", Decode(e.first).c_str())};
        return false;
    }
    return true;
}

// One stored rover against the rover at its position, whose first name it must bear.
bool JobConfigApply::PlanRover(const ConfigRover& e, CGPSNokta* rover, RoverPlan& plan, Fault& fault) const {
    plan.rover = rover;
    plan.stored = &e;
    const bool* depth = e.depthPresent;
    if (depth[0] || depth[1] || depth[2] || depth[3]) {
        if (!depth[0] || !depth[1] || !depth[2] || !depth[3]) {
            fault = {e.line, FormatC("\"%s\" gezici noktasının derinlik değerleri eksik", Decode(e.first).c_str())};
            return false;
        }
        plan.hasDepth = true;
    }
    const bool* pos = e.positionPresent;
    if (pos[0] || pos[1] || pos[2]) {
        if (!pos[0] || !pos[1] || !pos[2]) {
            fault = {e.line, FormatC("\"%s\" gezici noktasının konumu eksik", Decode(e.first).c_str())};
            return false;
        }
        plan.hasPosition = true;
    }
    if (!CheckGeodetic(e.line, true, e.first, e.hasLat, e.hasLon, e.lat, e.lon, e.xyzPresent, plan.exact, fault))
        return false;
    if (plan.exact && !plan.hasPosition) {
        fault = {e.line, FormatC("\"%s\" gezici noktasının konumu eksik", Decode(e.first).c_str())};
        return false;
    }
    // A deleted rover keeps its edit as well: a second save writes it as the first did.
    if (e.modified && e.antennaHeight == rover->m_fAntennaHeight) {
        // The height as imported (a rename, a transducer height): its phase height stands, also one the
        // import could not reduce and took as measured.
        plan.phaseHeight = rover->m_fPhaseHeight;
    } else if (e.modified) {
        const std::optional<float> phase = CVemiraGNSSDoc::RoverPhaseHeight(*rover, e.antennaHeight);
        if (!phase) {
            fault = {e.line, FormatC("\"%s\" gezici noktasının anten yüksekliği %.3f indirgenemiyor",
                                     Decode(e.first).c_str(), double(e.antennaHeight))};
            return false;
        }
        plan.phaseHeight = *phase;
    }
    return true;
}

// Matches the stored rovers of a list to the rovers by position, with the first name as a check; the
// number of entries must equal the number of rovers.
bool JobConfigApply::PlanRovers(const ConfigBase& list, const std::vector<CGPSNokta*>& rovers,
                                const std::string& baseName, std::vector<RoverPlan>& out, Fault& fault) const {
    out.clear();
    out.reserve(list.rovers.size());
    size_t index = 0;
    for (const ConfigRover& e : list.rovers) {
        if (!e.complete) {
            fault = {e.line, "RoverPoint öğesinin bir niteliği eksik"};
            return false;
        }
        if (index >= rovers.size() || !rovers[index]) {
            fault = {e.line, FormatC("\"%s\" referansında %zu. gezici nokta yok (\"%s\")", baseName.c_str(), index + 1,
                                     Decode(e.first).c_str())};
            return false;
        }
        CGPSNokta* rover = rovers[index];
        if (!SameName(rover->m_strOrigName, e.first)) {
            fault = {e.line, FormatC("\"%s\" referansının %zu. gezici noktası \"%s\", yapılandırmada \"%s\"",
                                     baseName.c_str(), index + 1, rover->m_strOrigName.c_str(),
                                     Decode(e.first).c_str())};
            return false;
        }
        RoverPlan plan;
        if (!PlanRover(e, rover, plan, fault)) return false;
        out.push_back(std::move(plan));
        ++index;
    }
    if (index != rovers.size()) {
        fault = {list.roverListLine, FormatC("\"%s\" referansının %zu gezici noktası var, yapılandırmada %zu",
                                             baseName.c_str(), rovers.size(), index)};
        return false;
    }
    return true;
}

ConfigValueFault JobConfigApply::BaseNotFound(const ConfigBase& e) const {
    return {e.line, FormatC("\"%s\" referans noktası (%d, %d) işte bulunamadı", Decode(e.first).c_str(), e.firstE,
                            e.firstN)};
}

// The network form: the "$CORS$" point's rovers, then the job's own corrected reference points.
bool JobConfigApply::PlanNetwork(Fault& fault) {
    const JobConfigRead& cfg = *m_read;
    if (!cfg.hasPoints) {
        fault = {cfg.rootLine, "CORSPoints öğesi yok"};
        return false;
    }
    ConfigBaseIndex index(m_job.m_bases, m_importedGrid, m_utf8);
    CGPSBaseNokta* cors = nullptr;
    for (CGPSBaseNokta* b : m_job.m_bases)
        if (b && b->m_bCors) {
            cors = b;
            break;
        }
    if (!cfg.hasCors) {
        if (cors && !cors->m_rovers.empty()) {
            fault = {cfg.pointsLine, "ağ referansı (\"$CORS$\") yapılandırmada yok"};
            return false;
        }
    } else {
        if (!cors) {
            fault = {cfg.corsLine, "işte ağ referansı (\"$CORS$\") yok"};
            return false;
        }
        BasePlan plan;
        plan.base = cors;
        if (!PlanRovers(cfg.cors, cors->m_rovers, cors->m_strName, plan.rovers, fault)) return false;
        m_plans.push_back(std::move(plan));
    }
    for (const ConfigBase& e : cfg.bases) {
        BasePlan plan;
        if (!PlanBase(e, plan, fault)) return false;
        plan.base = ClaimStored(e, index, static_cast<size_t>(-1), ConfigBaseIndex::NotCors, fault);
        if (!plan.base) return false;
        m_plans.push_back(std::move(plan));
    }
    return true;
}

// The radio form: every reference point in its place, with the points merged into it and its rovers.
bool JobConfigApply::PlanRadio(Fault& fault) {
    const JobConfigRead& cfg = *m_read;
    if (!cfg.hasPoints) {
        fault = {cfg.rootLine, "RTKPoints öğesi yok"};
        return false;
    }
    ConfigBaseIndex index(m_job.m_bases, m_importedGrid, m_utf8);
    size_t position = 0;
    size_t listed = 0;
    for (const ConfigBase& e : cfg.bases) {
        BasePlan plan;
        if (!PlanBase(e, plan, fault)) return false;
        plan.base = ClaimStored(e, index, position++, ConfigBaseIndex::AnyBase, fault);
        if (!plan.base) return false;
        ++listed;
        std::vector<CGPSNokta*> rovers = plan.base->m_rovers;
        for (const ConfigBase& m : e.merged) {
            const size_t before = plan.merged.size();
            if (!PlanMerged(m, plan, index, rovers, fault)) return false;
            listed += plan.merged.size() - before;
        }
        if (!PlanRovers(e, rovers, plan.base->m_strOrigName, plan.rovers, fault)) return false;
        m_plans.push_back(std::move(plan));
    }
    if (listed != m_job.m_bases.size()) {
        fault = {cfg.pointsLine, FormatC("işte %zu referans noktası var, yapılandırmada %zu", m_job.m_bases.size(),
                                         listed)};
        return false;
    }
    return true;
}

bool JobConfigApply::ClaimHeld(int survivorId, const ConfigBase& m) {
    const auto found = m_held.find(survivorId);
    if (found == m_held.end()) return false;
    HeldPoints& held = found->second;
    while (held.next < held.points.size() && held.points[held.next].used) ++held.next;
    for (size_t k = held.next; k < held.points.size(); ++k) {
        HeldPoint& h = held.points[k];
        const CGPSBaseNokta& point = *h.point;
        const bool sameGrid =
            (FloorInt(point.m_dOrigEasting) == m.firstE && FloorInt(point.m_dOrigNorthing) == m.firstN) ||
            h.grid == std::make_pair(m.firstE, m.firstN);
        if (!h.used && SameName(point.m_strOrigName, m.first) && sameGrid) {
            h.used = true;
            return true;
        }
    }
    return false;
}

void JobConfigApply::FileSetups() {
    for (size_t k = 0; k < m_job.m_bases.size(); ++k)
        if (const CGPSBaseNokta* b = m_job.m_bases[k]; b && b->m_nSetup > 0) m_setups.try_emplace(b->m_nSetup, SetupPlace{false, k, 0});
    for (const auto& [survivorId, held] : m_held)
        for (size_t k = 0; k < held.points.size(); ++k)
            if (const int setup = held.points[k].point->m_nSetup; setup > 0)
                m_setups.try_emplace(setup, SetupPlace{true, k, survivorId});
}

ConfigValueFault JobConfigApply::SetupNotFound(const ConfigBase& e) const {
    return {e.line, FormatC("\"%s\" referans noktasının %d. kurulumu işte bulunamadı", Decode(e.first).c_str(), e.setup)};
}

CGPSBaseNokta* JobConfigApply::ClaimStored(const ConfigBase& e, ConfigBaseIndex& index, size_t preferred,
                                           bool (*allowed)(const CGPSBaseNokta&), Fault& fault) {
    // A numbered point is never the "$CORS$" point, which no record gave.
    if (e.setup) return ClaimSetup(e, index, fault);
    CGPSBaseNokta* b = index.Claim(e.first, e.firstE, e.firstN, preferred, allowed);
    if (!b) fault = BaseNotFound(e);
    return b;
}

CGPSBaseNokta* JobConfigApply::ClaimSetup(const ConfigBase& e, ConfigBaseIndex& index, Fault& fault) {
    const auto found = m_setups.find(e.setup);
    if (found == m_setups.end() || found->second.held) {
        fault = SetupNotFound(e);
        return nullptr;
    }
    CGPSBaseNokta* b = m_job.m_bases[found->second.position];
    if (!SameName(b->m_strOrigName, e.first)) {
        fault = {e.line, FormatC("işin %d. kurulumu \"%s\", yapılandırmada \"%s\"", e.setup, b->m_strOrigName.c_str(),
                                 Decode(e.first).c_str())};
        return nullptr;
    }
    if (!index.ClaimAt(found->second.position)) {
        fault = {e.line, FormatC("işin %d. kurulumu (\"%s\") yapılandırmada iki kez var", e.setup, Decode(e.first).c_str())};
        return nullptr;
    }
    return b;
}

bool JobConfigApply::PlanNumberedMerged(const ConfigBase& m, BasePlan& merged, BasePlan& plan,
                                        ConfigBaseIndex& index, std::vector<CGPSNokta*>& rovers, Fault& fault) {
    const auto found = m_setups.find(m.setup);
    if (found == m_setups.end()) {
        fault = SetupNotFound(m);
        return false;
    }
    const SetupPlace& place = found->second;
    if (place.held) {
        // Merged by the import: into the point it is listed under, or into one merged into that already.
        HeldPoint& h = m_held[place.survivorId].points[place.position];
        bool under = plan.base->m_nID == place.survivorId;
        for (const BasePlan& earlier : plan.merged) under = under || earlier.base->m_nID == place.survivorId;
        if (!SameName(h.point->m_strOrigName, m.first) || !under || h.used) {
            fault = {m.line, FormatC("birleştirilmiş \"%s\" referans noktasının %d. kurulumu işte bu noktayla "
                                     "birleşmiş değil",
                                     Decode(m.first).c_str(), m.setup)};
            return false;
        }
        h.used = true;
        return true;
    }
    merged.base = ClaimSetup(m, index, fault);
    if (!merged.base) return false;
    rovers.insert(rovers.end(), merged.base->m_rovers.begin(), merged.base->m_rovers.end());
    plan.merged.push_back(std::move(merged));
    return true;
}

bool JobConfigApply::PlanMerged(const ConfigBase& m, BasePlan& plan, ConfigBaseIndex& index,
                                std::vector<CGPSNokta*>& rovers, Fault& fault) {
    BasePlan merged;
    if (!PlanBase(m, merged, fault)) return false;
    if (m.setup) return PlanNumberedMerged(m, merged, plan, index, rovers, fault);
    // Identical in the job file: the import has merged it already (each such point once), into this point
    // or into the point the user merged into it last, which the list names right before the points the
    // import merged into that one.
    if (ClaimHeld(plan.base->m_nID, m) || (!plan.merged.empty() && ClaimHeld(plan.merged.back().base->m_nID, m)))
        return true;
    // Otherwise it was merged by the user: it is a reference point of the job as imported.
    merged.base = index.Claim(m.first, m.firstE, m.firstN, static_cast<size_t>(-1), ConfigBaseIndex::AnyBase);
    // Earlier versions left a merged-away point in the zone it was merged in and wrote its grid values
    // from there after a later zone change: its first name then finds it.
    if (!merged.base)
        merged.base = index.ClaimFirst([&](const CGPSBaseNokta& b) { return SameName(b.m_strOrigName, m.first); });
    if (!merged.base) {
        fault = {m.line, FormatC("birleştirilmiş \"%s\" referans noktası (%d, %d) işte bulunamadı",
                                 Decode(m.first).c_str(), m.firstE, m.firstN)};
        return false;
    }
    rovers.insert(rovers.end(), merged.base->m_rovers.begin(), merged.base->m_rovers.end());
    plan.merged.push_back(std::move(merged));
    return true;
}

void JobConfigApply::ShowAt(CGPSNokta& p, double e, double n, float h, double lat, double lon, double x, double y,
                            double z) {
    if (p.m_dEasting == e && p.m_dNorthing == n && p.m_fHeight == h && p.m_dLat == lat && p.m_dLon == lon &&
        p.m_dX == x && p.m_dY == y && p.m_dZ == z)
        return;
    m_changed = true;
    p.m_dEasting = e;
    p.m_dNorthing = n;
    p.m_fHeight = h;
    p.m_dLat = lat;
    p.m_dLon = lon;
    p.m_dX = x;
    p.m_dY = y;
    p.m_dZ = z;
}

void JobConfigApply::ApplyCorrection(const BasePlan& plan) {
    const ConfigBase& v = *plan.stored;
    if (!v.processed) return;
    m_changed = true;
    CGPSBaseNokta* b = plan.base;
    b->m_dEasting = v.easting;
    b->m_dNorthing = v.northing;
    b->m_fHeight = v.height;
    b->m_fAntennaHeight = v.antennaHeight;
    b->m_nAntennaMeasure = v.measure;
    b->m_anten = *plan.antenna;
    b->m_strName = NameFor(b->m_strName, v.last);
    m_doc.ApplyBaseCorrection(b);
    if (plan.exact) {
        ShowAt(*b, v.easting, v.northing, v.height, v.lat, v.lon, v.x, v.y, v.z);
    } else if (v.hasLat && (b->m_dLat != v.lat || b->m_dLon != v.lon)) {
        // Older files: the latitude and longitude alone (both or neither, checked before).
        b->m_dLat = v.lat;
        b->m_dLon = v.lon;
        ProjectCurrentPosition(*b, b->m_datumZone);
    }
}

void JobConfigApply::ApplyCorrections() {
    for (const BasePlan& plan : m_plans) {
        for (const BasePlan& merged : plan.merged) ApplyCorrection(merged);
        if (plan.stored) ApplyCorrection(plan);
    }
}

// Deletions, renames and antenna heights, depth values.
void JobConfigApply::ApplyRoverEdits() {
    for (const BasePlan& plan : m_plans)
        for (const RoverPlan& r : plan.rovers) {
            const ConfigRover& v = *r.stored;
            CGPSNokta* rover = r.rover;
            if (v.deleted) {
                m_changed = m_changed || !rover->m_bDeleted;
                rover->m_bDeleted = true;
            }
            if (v.modified) {
                m_changed = true;
                CVemiraGNSSDoc::SetRoverAntennaHeight(rover, NameFor(rover->m_strName, v.last), v.antennaHeight,
                                                      r.phaseHeight);
                rover->m_bModified = true;
                if (v.hasOrigHeight) rover->m_fOrigHeight = v.origHeight;
            }
            if (r.hasDepth) {
                m_changed = m_changed || rover->m_fTransducerHeight != v.transducer ||
                            rover->m_fWaterSurfaceHeight != v.water || rover->m_fBottomHeight != v.bottom ||
                            rover->m_fDepth != v.depth;
                rover->m_fTransducerHeight = v.transducer;
                rover->m_fWaterSurfaceHeight = v.water;
                rover->m_fBottomHeight = v.bottom;
                rover->m_fDepth = v.depth;
            }
        }
}

// The rovers where they were shown when the job was saved.
void JobConfigApply::ApplyShownPositions() {
    for (const BasePlan& plan : m_plans)
        for (const RoverPlan& r : plan.rovers) {
            const ConfigRover& v = *r.stored;
            CGPSNokta* rover = r.rover;
            // Beside merged points: processed or not as the survivor's correction or reset left it.
            if (v.hasProcessed && rover->m_bProcessed != v.processed) {
                m_changed = true;
                rover->m_bProcessed = v.processed;
            }
            if (r.exact) {
                ShowAt(*rover, v.easting, v.northing, v.height, v.lat, v.lon, v.x, v.y, v.z);
                continue;
            }
            // Older files: the grid position of a merged rover, the latitude and longitude of a rover
            // processed before a zone change.
            if (r.hasPosition &&
                (rover->m_dEasting != v.easting || rover->m_dNorthing != v.northing || rover->m_fHeight != v.height)) {
                m_changed = true;
                rover->m_dEasting = v.easting;
                rover->m_dNorthing = v.northing;
                rover->m_fHeight = v.height;
                const CProjXY g = CProjXY::FromGridHeight(v.easting, v.northing, v.height, rover->m_datumZone);
                if (g.IsValid()) {
                    rover->m_dLat = g.LatDeg();
                    rover->m_dLon = g.LonDeg();
                    rover->m_dX = g.m_dX;
                    rover->m_dY = g.m_dY;
                    rover->m_dZ = g.m_dZ;
                }
            }
            if (v.hasLat && (rover->m_dLat != v.lat || rover->m_dLon != v.lon)) {
                m_changed = true;
                rover->m_dLat = v.lat;
                rover->m_dLon = v.lon;
                ProjectCurrentPosition(*rover, rover->m_datumZone);
            }
        }
}

// The merges last: they only move rovers between lists. The points merged away leave the job's list in
// one pass.
void JobConfigApply::ApplyMerges() {
    std::unordered_set<const CGPSBaseNokta*> gone;
    for (const BasePlan& plan : m_plans) {
        for (const BasePlan& merged : plan.merged) {
            CGPSBaseNokta* b = merged.base;
            m_changed = true;
            gone.insert(b);
            b->m_bMerged = true;
            b->m_nMergedIntoID = plan.base->m_nID;
            plan.base->m_rovers.insert(plan.base->m_rovers.end(), b->m_rovers.begin(), b->m_rovers.end());
            m_doc.m_mergedBases.Add(b);
        }
    }
    if (!gone.empty()) std::erase_if(m_job.m_bases, [&](const CGPSBaseNokta* b) { return gone.count(b) > 0; });
}

// The import collected the rows before the configuration was applied. Rows always follow the order the
// rovers were measured in, merged set-ups or not, but a row holds its rover's values and a deleted rover
// has none: when a project's import applied a configuration that changed nothing and the rows are the
// job's lists, they stand, and the import goes on to return the output list to the source system and to
// refresh the views; otherwise the job's rows are collected again.
//
// A job still joining the document has only its own rows collected again: the import tells the views once
// the job has joined whole.
void JobConfigApply::CollectRows() {
    if (!m_changed && m_doc.m_bLoadingProject && m_doc.JobRowsFollowItsBases(&m_job)) return;
    if (m_doc.m_joining.job == &m_job)
        m_doc.CollectJoiningJobRows();
    else
        m_doc.RecollectJobRovers(&m_job);
}
