// JobConfigApply: one application of a job's stored configuration to the job just imported
// (CVemiraGNSSDoc::ReadJobConfigXml), step by step. The values come read and checked from core/config;
// the steps here match them with the job's points and apply them through the document. Everything is
// checked before anything but the zone is applied; a step that does not fit puts the job back as
// imported and reports the file, line and fault. An error thrown by any step (out of memory) ends the
// import, which takes the job back out of the document whole (CVemiraGNSSDocJoin.cpp).
#pragma once
#include "ConfigBaseIndex.h"
#include "ConfigPlan.h"
#include "JobConfigRead.h"
#include "JobSnapshot.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CVemiraGNSSDoc;
class CJobHeader;
struct DatumZone;

class JobConfigApply {
public:
    JobConfigApply(CVemiraGNSSDoc& doc, CJobHeader& job);
    // Reads, checks and applies; false after a message when the configuration does not fit the job.
    bool Run();

private:
    using Fault = ConfigValueFault;

    // The values, taken over from the project's check or read from the file now.
    std::shared_ptr<const JobConfigRead> Load(Fault& fault);
    // The Job element: link type and zone. The stored zone, or nullptr with fault.
    const DatumZone* CheckJobElement(Fault& fault) const;
    // The zone step, and what it needs kept before: the first grid values as imported.
    void ApplyZone(const DatumZone& zone);
    // The matching of the stored points with the job's, in either form.
    bool PlanNetwork(Fault& fault);
    bool PlanRadio(Fault& fault);
    // A point merged into plan's: nothing when the import merged it already, else found in the job.
    bool PlanMerged(const ConfigBase& m, BasePlan& plan, ConfigBaseIndex& index, std::vector<CGPSNokta*>& rovers,
                    Fault& fault);
    // The first unused point the import merged into the point with this id that bears m's first name and
    // grid values, marked used; false when there is none.
    bool ClaimHeld(int survivorId, const ConfigBase& m);
    // Where every set-up of the job stands once the import is done: in the job's list or merged by the
    // import into one of its points.
    void FileSetups();
    // The reference point of the job's list that the stored point e names, claimed: by its set-up number
    // when it has one, else by its first name and grid values (the one at the preferred position when it
    // fits, of those allowed). nullptr with fault when there is none.
    CGPSBaseNokta* ClaimStored(const ConfigBase& e, ConfigBaseIndex& index, size_t preferred,
                               bool (*allowed)(const CGPSBaseNokta&), Fault& fault);
    // The reference point of the job's list with e's set-up number and first name, claimed; nullptr with
    // fault when there is none or it was claimed before.
    CGPSBaseNokta* ClaimSetup(const ConfigBase& e, ConfigBaseIndex& index, Fault& fault);
    // A numbered point merged into plan's (merged: its values, checked): one the import merged into plan's
    // point or into a point merged into it already (marked used), or a point of the job's list (added to
    // plan.merged, its rovers to rovers). False with fault when it is neither.
    bool PlanNumberedMerged(const ConfigBase& m, BasePlan& merged, BasePlan& plan, ConfigBaseIndex& index,
                            std::vector<CGPSNokta*>& rovers, Fault& fault);
    Fault SetupNotFound(const ConfigBase& e) const;
    bool PlanBase(const ConfigBase& e, BasePlan& plan, Fault& fault) const;
    // A stored reference point that no point of the job bears.
    Fault BaseNotFound(const ConfigBase& e) const;
    bool PlanRovers(const ConfigBase& list, const std::vector<CGPSNokta*>& rovers, const std::string& baseName,
                    std::vector<RoverPlan>& out, Fault& fault) const;
    bool PlanRover(const ConfigRover& e, CGPSNokta* rover, RoverPlan& plan, Fault& fault) const;
    bool CheckGeodetic(int line, bool hasFirst, const std::string& first, bool hasLat, bool hasLon, double lat,
                       double lon, const bool* xyz, bool& exact, Fault& fault) const;
    // The apply steps, in their order; none can fail.
    void ApplyCorrection(const BasePlan& plan);
    void ApplyCorrections();
    void ApplyRoverEdits();
    void ApplyShownPositions();
    void ApplyMerges();
    void CollectRows();

    void ShowAt(CGPSNokta& p, double e, double n, float h, double lat, double lon, double x, double y, double z);
    bool Report(const Fault& fault) const;
    bool Undo(const Fault& fault) const;
    std::string Decode(std::string_view bytes) const;
    bool SameName(const std::string& held, std::string_view stored) const;
    std::string NameFor(const std::string& held, const std::string& stored) const;

    CVemiraGNSSDoc& m_doc;
    CJobHeader& m_job;
    std::string m_path;
    std::shared_ptr<const JobConfigRead> m_read;
    bool m_utf8 = false;
    std::optional<JobSnapshot> m_snapshot;
    std::vector<std::pair<int, int>> m_importedGrid;  // per reference point, before the zone step
    // The points the import merged into one of the job's reference points, in the order it merged them,
    // each with its first grid values before the zone step; a stored merged point takes the first unused
    // one that fits, and those before `next` are all used (repeated set-ups are found in linear time).
    struct HeldPoint {
        const CGPSBaseNokta* point;
        std::pair<int, int> grid;
        bool used;
    };
    struct HeldPoints {
        std::vector<HeldPoint> points;
        size_t next = 0;
    };
    std::unordered_map<int, HeldPoints> m_held;  // by the id of the point they were merged into
    // A set-up by its number: at a position of the job's list, or the k-th point held under a survivor.
    struct SetupPlace {
        bool held = false;
        size_t position = 0;   // in the job's list, or in the survivor's held points
        int survivorId = 0;
    };
    std::unordered_map<int, SetupPlace> m_setups;
    std::vector<BasePlan> m_plans;
    bool m_changed = false;  // a point was changed: the job's rows are collected again
};
