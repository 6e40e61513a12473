// Rover edits of the point grids: name, antenna height and transducer height of rovers, each ending by
// resetting the matching.
#include "AntennaHeight.h"
#include "CVemiraGNSSDoc.h"
#include "NcnFile.h"
#include "NumberText.h"
#include "RecordLimits.h"
#include "StagedFile.h"
#include "UserPrompt.h"
#include <cmath>

// Renames rovers and changes their antenna and transducer heights, and writes rovers or output
// points to NCN files. Each edit first finds every rover through FindLiveRover and refuses or
// stops before changing anything. It then asks ConfirmDiscardMatches, applies the edit and ends
// with ResetMatching. AntennaHeightRefusal is the one height check: the batch setter, the property
// edit and ChangeRoverAntennaHeight all use it. After a height change, a rover under a
// depth-sounder reference point gets its depth values recomputed from its transducer height.
CGPSNokta* CVemiraGNSSDoc::FindLiveRover(int roverId) const {
    for (const CJobHeader* job : m_jobs)
        for (const CGPSBaseNokta* base : job->m_bases)
            for (CGPSNokta* r : base->m_rovers)
                if (r && r->m_nID == roverId && !r->m_bDeleted) return r;
    return nullptr;
}

std::string CVemiraGNSSDoc::AntennaHeightRefusal(const CGPSNokta& rover, float height) {
    if (!std::isfinite(height) || height < 0.0f)
        return FormatC("\"%s\" noktası için anten yüksekliği geçerli bir sayı olmalı.", rover.m_strName.c_str());
    // A scratch point carries only the antenna, its measure kind and the new height, so
    // ReduceAntennaHeight can be tried without touching the rover; a false result is reported as a
    // slant height below the antenna radius.
    CGPSNokta probe;
    probe.m_anten = rover.m_anten;
    probe.m_nAntennaMeasure = rover.m_nAntennaMeasure;
    probe.m_fAntennaHeight = height;
    if (ReduceAntennaHeight(probe)) return {};
    return FormatC("\"%s\" noktasının eğik anten yüksekliği (%.4f m) anteninin yarıçapından (%.4f m) küçük; "
                   "bu yükseklik indirgenemez.",
                   rover.m_strName.c_str(), static_cast<double>(height), static_cast<double>(rover.m_anten.m_fRadius));
}

void CVemiraGNSSDoc::RecomputeDepthValues(CGPSNokta& r) {
    const float t = r.m_fTransducerHeight;
    // Example: height 10.0, transducer 0.2 and raw depth 3.0 give a surface of 10.2, a bottom of
    // 7.0 and a depth of 3.2.
    r.m_fWaterSurfaceHeight = r.m_fHeight + t;
    r.m_fBottomHeight = r.m_fWaterSurfaceHeight - t - r.m_fRawDepth;
    r.m_fDepth = r.m_fRawDepth + t;
    r.m_bModified = true;
}

bool CVemiraGNSSDoc::ChangeRoverAntennaHeight(CGPSNokta& rover, float height) {
    // Checked again here, so a direct caller cannot store a refused height; it then returns false
    // with no message.
    if (!AntennaHeightRefusal(rover, height).empty()) return false;
    // The rover's current name is passed, so a caller that renames first has the new name applied
    // together with the height.
    if (!ApplyRoverEdit(&rover, rover.m_strName, height)) return false;
    rover.m_bModified = true;
    // A rover whose base id matches no reference point keeps its depth values.
    if (const CGPSBaseNokta* base = FindBaseById(rover.m_nBaseID); base && base->m_bDepthSounder)
        RecomputeDepthValues(rover);
    return true;
}

CVemiraGNSSDoc::RoverEditResult CVemiraGNSSDoc::SetRoverAntennaHeights(const std::vector<int>& roverIds,
                                                                       float height) {
    std::vector<CGPSNokta*> rovers;
    // Every id is resolved and checked before any rover changes, so the first missing or refused
    // one leaves all rovers as they were; an empty list still asks and resets.
    for (int id : roverIds) {
        CGPSNokta* r = FindLiveRover(id);
        if (!r) return RoverEditResult::NotFound;
        if (const std::string why = AntennaHeightRefusal(*r, height); !why.empty()) {
            Prompt().Error(why);
            return RoverEditResult::Refused;
        }
        rovers.push_back(r);
    }
    if (!ConfirmDiscardMatches()) return RoverEditResult::Declined;
    for (CGPSNokta* r : rovers) ChangeRoverAntennaHeight(*r, height);
    ResetMatching();
    return RoverEditResult::Done;
}

CVemiraGNSSDoc::RoverEditResult CVemiraGNSSDoc::SetRoverTransducerHeights(const std::vector<int>& roverIds,
                                                                          double centimetres) {
    // NaN fails isfinite; both 0 and 100 cm are accepted.
    if (!std::isfinite(centimetres) || centimetres < 0.0 || centimetres > 100.0) {
        Prompt().Error("TransDucer yüksekliği 0 ile 100 cm arasında olmalı.");
        return RoverEditResult::Refused;
    }
    std::vector<CGPSNokta*> rovers;
    for (int id : roverIds) {
        CGPSNokta* r = FindLiveRover(id);
        if (!r) return RoverEditResult::NotFound;
        rovers.push_back(r);
    }
    if (!ConfirmDiscardMatches()) return RoverEditResult::Declined;
    // Example: 25 cm is stored as 0.25 m.
    const float metres = static_cast<float>(centimetres / 100.0);
    for (CGPSNokta* r : rovers) {
        r->m_fTransducerHeight = metres;
        RecomputeDepthValues(*r);
    }
    ResetMatching();
    return RoverEditResult::Done;
}

CVemiraGNSSDoc::RoverEditResult CVemiraGNSSDoc::EditRoverProperties(int roverId, const std::string& name,
                                                                    float antennaHeight) {
    CGPSNokta* r = FindLiveRover(roverId);
    if (!r) return RoverEditResult::NotFound;
    // An empty name, or one of only spaces and tabs, is refused.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        Prompt().Error("Nokta adı boş olamaz.");
        return RoverEditResult::Refused;
    }
    if (const std::string why = PointNameRefusal(name); !why.empty()) {
        Prompt().Error(why);
        return RoverEditResult::Refused;
    }
    if (const std::string why = AntennaHeightRefusal(*r, antennaHeight); !why.empty()) {
        Prompt().Error(why);
        return RoverEditResult::Refused;
    }
    // Set before the height change so that ApplyRoverEdit gets the new name.
    r->m_strName = name;
    ChangeRoverAntennaHeight(*r, antennaHeight);
    ResetMatching();
    return RoverEditResult::Done;
}

namespace {

bool WriteNcnReported(IUserPrompt& prompt, const std::string& path, const std::vector<const CGPSNokta*>& points,
                      bool depth) {
    std::string error;
    if (WriteNcnFile(path, points, depth, error)) return true;
    prompt.Error(WriteFailureText(path, error));
    return false;
}

}  // namespace

bool CVemiraGNSSDoc::WriteRoversNcn(const std::string& path, const std::vector<int>& roverIds, bool depth) {
    std::vector<const CGPSNokta*> points;
    for (int id : roverIds)
        if (CGPSNokta* r = FindLiveRover(id)) {
            // The code is trimmed in the document's own rover, not only in what is written.
            r->m_strCode = TrimTrailingSpace(r->m_strCode);
            points.push_back(r);
        }
    return WriteNcnReported(Prompt(), path, points, depth);
}

bool CVemiraGNSSDoc::WriteAllRoversNcn(const std::string& path) {
    // With no rovers, nothing is written and no message is shown.
    if (m_rovers.empty()) return false;
    std::vector<const CGPSNokta*> points;
    for (CGPSNokta* r : m_rovers) {
        r->m_strCode = TrimTrailingSpace(r->m_strCode);
        points.push_back(r);
    }
    return WriteNcnReported(Prompt(), path, points, false);
}

bool CVemiraGNSSDoc::WriteOutputNcn(const std::string& path) {
    std::string error;
    if (WriteNcnFile(path, m_outputPoints, error)) return true;
    Prompt().Error(WriteFailureText(path, error));
    return false;
}
