// The one survey document: every open job with its reference points and rovers, the document-wide rover,
// output and match lists, the antenna table, the coordinate-system copy, the matching limits and the
// working folder. Its operations are spread over several source files named after what they do.
//
// The document owns every record it creates (jobs, reference points, rovers, antennas, matched pairs); the
// lists hold plain pointers. A rover of a network job is listed under its own reference point and under the
// job's "$CORS$" point; ReleaseJob frees each record once. The output list refers to the rovers of m_rovers
// (one row each, in the same order) and holds only the coordinates it shows; it is emptied before a job
// is released.
//
// No operation lets an exception out: a malformed job file is reported through the prompt with its file
// and line, and the document stays as it was. An import that ends part-way, also after its job has joined
// the document (out of memory, any error thrown while its configuration is applied, its rows collected or
// the views refilled), takes the job and everything it brought back out before the user is told.
#pragma once
#include "CAnten.h"
#include "CEslesenNokta.h"
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include "CObject.h"
#include "DatumZone.h"
#include "JobConfigValues.h"
#include "MatchLimits.h"
#include "MergedBases.h"
#include "OutputPoint.h"
#include "ProjectLimits.h"
#include "RecordLimits.h"
#include "Rw5JobScan.h"
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class IUserPrompt;
class IDocumentViews;
class IDatumProblemChooser;
class Rw5LineReader;
struct Rw5Keyword;

class CVemiraGNSSDoc : public CObject {
public:
    // Where the document finds its files. Empty texts take the defaults, which is what the application uses.
    struct Options {
        // The antenna table; default "AntenTip.txt" beside the executable, then in the installed share
        // folder, then in the source tree's resource folder.
        std::string antennaTablePath;
        // Folder under which this instance makes its own working folder; default the user's runtime
        // folder ($XDG_RUNTIME_DIR), else the user's cache folder ($XDG_CACHE_HOME or ~/.cache).
        std::string workRoot;
        // Where messages go; nullptr writes them to the standard error and answers Yes / OK.
        IUserPrompt* prompt = nullptr;
        // The most points the document holds: reference points and rovers of every open job together, as
        // the identity scans of their files count them. An import that would pass it is refused before its
        // points are built.
        size_t maxPoints = kMaxDocumentPoints;
        // The most a project of the open jobs may take (ProjectLimits.h): the import admits no job past it,
        // the save writes no container and the open reads none larger.
        unsigned long long maxProjectBytes = kMaxProjectBytes;
    };

    CVemiraGNSSDoc();
    explicit CVemiraGNSSDoc(const Options& options);
    // Releases every record still held and removes this instance's working folder.
    ~CVemiraGNSSDoc() override;
    CVemiraGNSSDoc(const CVemiraGNSSDoc&) = delete;
    CVemiraGNSSDoc& operator=(const CVemiraGNSSDoc&) = delete;

    const char* GetRuntimeClass() const override { return "CVemiraGNSSDoc"; }

    // ---- The user and the views ----
    void SetPrompt(IUserPrompt* prompt);                 // nullptr: standard error, answers Yes / OK
    void SetViews(IDocumentViews* views) { m_pViews = views; }  // nullptr: no main window, refreshes skipped
    void SetDatumChooser(IDatumProblemChooser* chooser) { m_pDatumChooser = chooser; }  // nullptr: cancel
    IUserPrompt& Prompt() const { return *m_pPrompt; }
    IDocumentViews* Views() const { return m_pViews; }
    IDatumProblemChooser* DatumChooser() const { return m_pDatumChooser; }
    // True when the antenna table was read during construction.
    bool AntennaTableLoaded() const { return m_bAntennaTableLoaded; }

    // ---- Working folder ----
    // Empties and re-creates the working folder; sets m_strTempFolder and m_strExeFolder.
    void PrepareTempFolder();
    // Removes everything inside the folder (never following symbolic links) and leaves the folder itself.
    // 1 when every entry was removed, 0 at the first failure. Allocates nothing and cannot throw.
    static int DeleteFolderContents(const std::string& folder) noexcept;

    // ---- Antenna table ----
    bool LoadAntennaTable();
    // The first table antenna named in an "--Antenna Type:" line of the job file, or nullptr.
    CAnten* FindJobAntenna(const std::string& path);
    // The table antenna with that id, or nullptr.
    CAnten* FindAntennaById(int id) const;

    // ---- Open-document operation and RW5 import ----
    // True only when the file was imported as a new job. Never throws.
    bool OnOpenDocument(const std::string& path);
    void ScanJobFileIdentity(const std::string& path);
    bool PrescanHeaderBase(const std::string& path);
    // Refuses, before building a point, a job that would take the document past its limit on points
    // (Options::maxPoints) or the open jobs past what a project holds (Options::maxProjectBytes), measured
    // as every limit measures a job (ProjectLimits.h). True only when the job joined the document whole:
    // whatever ends the import part-way leaves the document as if the file had never been read (the job,
    // its rows, the points it merged away, its views' rows, the id counters and the working copy this
    // import made), and the user is told after that (CVemiraGNSSDocJoin.cpp). A configuration refused by
    // its checks is no such end: the job stays with its file's values.
    bool ImportRw5Job(const std::string& path);
    bool ReadRw5Body(Rw5LineReader& file, CJobHeader* job);
    void ParseRw5HeaderRecord(CJobHeader* job, const std::string& piece, const Rw5Keyword& entry);
    void DispatchRw5Record(const std::string& piece, CJobHeader* job, const Rw5Keyword& entry);
    // Throws Rw5RecordError (Rw5Fields.h) for a record that ends before its required fields;
    // ImportRw5Job catches it.
    void ParseRw5Record(CJobHeader* job, CGPSBaseNokta* base, CGPSNokta* rover, const std::string& text,
                        const Rw5Keyword& entry);
    // The job's file name (distinct from every other open job's) and its configuration file name.
    void NameJobFiles(CJobHeader* job);
    // The configuration name of a job file: its extension replaced by "xml" ("a.b.rw5" gives "a.b.xml"),
    // never the file's own name ("olcu.xml" gives "olcu.xml.xml").
    static std::string ConfigNameOf(const std::string& fileName);

    // ---- Zone check, "$CORS$" reference point and reprojection ----
    bool CheckZoneCentralMeridian(CJobHeader* job);
    // The "$CORS$" point of a network job, listing every rover; staged with the import's points (m_staged).
    void AddCorsBase(CJobHeader* job);
    void ReprojectJobPoints(CJobHeader* job);

    // ---- Reference point merging ----
    void MergeDuplicateBases(CJobHeader* job);

    // ---- Point lists, lookups and view refresh ----
    // Appends the job's live rovers to both lists in the order they were measured (the file's order, also
    // after repeated set-ups were merged), taking each one's output-source snapshot.
    void CollectJobRovers(CJobHeader* job);
    // Empties and recollects both lists, returns the output panel to the source system and refills the
    // all-points and output views.
    void RebuildRoverLists();
    // The same lists as RebuildRoverLists, with the same refreshes, after only this job's rovers changed:
    // when it is the last job, its rows alone are collected again; otherwise every job is.
    void RecollectJobRovers(CJobHeader* job);
    // Whether the last rows of both lists are the job's live rovers in the order collecting gives them
    // (what collecting them again would give, when no value of theirs changed since).
    bool JobRowsFollowItsBases(const CJobHeader* job) const;
    // Returns the first count output points to their rovers' values (untransformed).
    void ResetOutputToSource(size_t count);
    void ShowCurrentDatumZone();
    void RefreshViewsAfterImport();
    CJobHeader* FindJobById(int jobId) const;
    // The open jobs with these ids, in the order given; ids without a job are left out.
    std::vector<const CJobHeader*> FindJobsByIds(const std::vector<int>& jobIds) const;
    CGPSBaseNokta* FindBaseById(int baseId) const;
    CJobHeader* FindJobOfBase(int baseId) const;
    CGPSBaseNokta* FindBaseByName(const CJobHeader* job, const std::string& name) const;
    CGPSNokta* FindRoverInBase(int baseId, const std::string& name) const;

    // ---- Ownership ----
    // Frees a job that has left m_jobs, with its reference points and rovers, each once. The caller has
    // removed every other reference to them (matches); rows of the rover and output lists that still refer
    // to the job are dropped first. Merged-away reference points are kept by the document until its end.
    void ReleaseJob(CJobHeader* job);
    // Drops the job's rows from the rover and output lists, keeping the others in their order. Allocates
    // nothing and cannot fail.
    void DropJobRows(const CJobHeader* job) noexcept;

    // ---- Zone change and output coordinate system ----
    // Makes the zone the job's own and reprojects the job's points into it. Refreshes nothing; leaves the
    // pending zone change and the as-imported blocks alone.
    void SetJobDatumZone(CJobHeader* job, const DatumZone& zone);
    // Applies the job's pending zone: asks before discarding computed matches, moves the points and their
    // as-imported blocks into the zone, rebuilds the point lists and refreshes. False (nothing changed) when
    // the user keeps the matches or the pending zone is no coordinate system of the table.
    bool ApplyJobZoneChange(CJobHeader* job);
    // Recomputes every point's as-imported grid and earth-centred coordinates in the job's zone from its
    // as-imported latitude, longitude and height. The reference points merged away from the job move into
    // the zone whole (their shown position too): a project names them by their grid values.
    void ReprojectAsImportedBlocks(CJobHeader* job);
    // Puts the output list into m_datumZones[targetIndex] and refills the output view with the format. Each
    // point starts from its output-source values in its own job's system (`source` stands in for a point
    // whose job is gone); within a datum it is a reprojection, between ITRF and ED-50 the seven-parameter
    // shift. With no shift defined (WGS 84 against the other two) the user is told and the list stays as it
    // was; false then, and for a target index outside 0..30.
    bool ApplyOutputDatumZone(DatumZone source, int targetIndex, int formatIndex);

    // ---- Point matching ----
    // A complete matching run over m_rovers with m_dMatchTolerance; nothing at all when there is no rover.
    void MatchPoints();
    void RemoveMirroredMatches();
    void NumberMatchGroups();
    void FlagMatchedRovers();
    // Cancels the pair with that running index; false when no pair has it.
    bool DeleteMatch(int index);
    // The pair with that running index; nullptr when no pair has it (any more).
    const CEslesenNokta* FindMatch(int index) const;
    // Discards all pairs after a rover edit, rebuilds the point lists and empties the match views.
    void ResetMatching();
    // Discards all pairs and clears the rovers' in-match flags; refreshes nothing.
    void DiscardMatches();
    // Before an edit that drops computed matches: asks "Hesaplanmış poligon eşleşmesi silinecek" when pairs
    // exist. False when the user answers No.
    bool ConfirmDiscardMatches();

    // ---- Closing, reloading and deleting ----
    // Empties the rover and output lists and the matches (flags cleared first) and the match views.
    void ClearPointLists();
    // Asks, then closes the job; false when it was kept (No) or no job has the id (the lists are then
    // rebuilt all the same).
    bool CloseJob(int jobId);
    // Asks, then closes every job; false when nothing was closed.
    bool CloseAllJobs();
    // Imports the job's working copy again; only when that succeeded does the fresh job replace the old one
    // (at the end of the job list, with new ids). A job with corrections, a zone change or rover edits is
    // reloaded only after the user agreed to lose them. False, and the job as it was, otherwise (also when
    // the import ended part-way: nothing of the fresh job stays, the working copy stays).
    bool ReloadJob(int jobId);
    // Flags the rover deleted and discards the matches; the reference point, or nullptr when no reference
    // point has the id (nothing changes then).
    CGPSBaseNokta* DeleteRover(int baseId, int roverId);

    // ---- Reference-point correction ----
    // A reference point moves between three states: imported, corrected (a pending correction block is
    // recorded, m_bModified) and processed (the block was applied to the point and its rovers,
    // m_bProcessed). Differences are always taken against the values first imported, so a second
    // correction replaces the first one's effect. See CVemiraGNSSDocCorrection.cpp.
    //
    // Antenna rule (processing and project re-opening alike): the rovers' heights move by
    //   ReduceAntennaHeight(new set-up) - ReduceAntennaHeight(set-up first imported) + (h - h first imported)
    // where a set-up is antenna height, measure (0 vertical, 1 slant) and antenna type; changing only the
    // type or the measure moves the rovers too. An unchanged set-up (heights equal in double precision,
    // same measure, same antenna) contributes exactly 0. The sums are formed in double precision and the
    // heights stored in single precision (float resolution, about 0.1 mm at 1000 m).
    // Rovers move by the grid differences dE, dN of the point; their latitude, longitude and geocentric
    // coordinates are recomputed with CProjXY in their zone. The first-imported grid position of every
    // point is taken in the point's current zone, so a zone change between correction and processing
    // does not distort the differences.
    //
    // The grid operations ask "Hesaplanmış poligon eşleşmesi silinecek" (Yes/No) when matches exist; No
    // ends the command with nothing changed (ConfirmDiscardMatches). After a processing or a reset the
    // computed matches are dropped with ResetMatching, whether or not any existed. None of the
    // operations refreshes the reference-point grid: the caller colours its rows (green processed, red
    // pending, white reset) from the flags.
    enum class BaseCorrectionResult {
        Recorded,       // the correction block was recorded; the point is pending (m_bModified)
        Unchanged,      // the values equal those the dialog was loaded with; nothing recorded
        NotFound,       // no reference point has that id
        NotCorrectable, // the "$CORS$" point of a network job
        InvalidValue,   // a value is not finite, the antenna height is negative or the measure unknown
        NoPhaseHeight,  // the set-up has no phase height (a slant height below the antenna radius)
        NameTooLong,    // the name is longer than kMaxPointNameChars; the user was told, nothing recorded
    };
    enum class BaseCommandResult {
        Done,           // processed / reset
        Declined,       // matches exist and the user answered No; nothing changed
        NotFound,       // no reference point has that id
        NotAllowed,     // the "$CORS$" point, or (processing) no pending correction
    };
    // Flag 1 of the grid: the point exists and is not the "$CORS$" point of a network job.
    bool CanCorrectBase(int baseId) const;
    // Flag 2: the point holds a pending correction.
    bool HasPendingCorrection(int baseId) const;
    // Flag 4: some reference point of the job holds a pending correction.
    bool JobHasPendingCorrections(int jobId) const;
    // "Referansı Düzelt...": records the dialog's result as the point's pending correction block
    // (m_strCorrName ... m_corrAnten, the differences against the values first imported) and sets
    // m_bModified. The point's current values and its rovers do not change. The values are compared
    // with the ones the dialog is loaded with (the pending block when one exists, else the current values);
    // when nothing differs nothing is recorded.
    BaseCorrectionResult RecordBaseCorrection(int baseId, const std::string& name, double easting,
                                              double northing, float height, float antennaHeight, int measure,
                                              const CAnten& antenna);
    // "Seçili Nokta için Proses": asks the matches question, makes the pending block current, applies it
    // to the point and its rovers (ApplyBaseCorrection), lists the point's rovers again and drops the
    // matches.
    BaseCommandResult ProcessBase(int baseId);
    // "Toplu Proses": one question, then every pending point of the job (jobId 0: of every open job), in
    // list order, exactly as ProcessBase does it alone; then drops the matches once. The caller empties
    // the rover grid. Returns the number of points processed, 0 when none was pending (nothing asked,
    // nothing changed) and -1 when the user answered No.
    int ProcessAllBases(int jobId = 0);
    // "Düzeltilmiş Referansı Resetle": asks the matches question, restores the point (name, latitude,
    // longitude, height, antenna set-up) and its rovers (latitude, longitude, height) from the values
    // first imported, recomputes their grid and geocentric coordinates, clears m_bModified and
    // m_bProcessed, lists the rovers again and drops the matches. The pending block stays as it is.
    // Rover names, antenna heights and deletions are kept.
    BaseCommandResult ResetBase(int baseId);
    // Applies the point's current name, easting, northing, height and antenna set-up as its correction:
    // stores the differences, recomputes the point's latitude, longitude and X, Y, Z, moves every rover
    // (deleted ones too) and sets m_bProcessed on the point and its rovers, clears m_bModified. Asks
    // nothing, drops no matches and refreshes no view; rovers already collected into m_rovers keep their
    // old output snapshot until the next RebuildRoverLists. Called by ProcessBase and by the per-job
    // configuration reader after it has set the stored current values. A point whose easting, northing,
    // height or antenna height is not a finite number is left as it is.
    void ApplyBaseCorrection(CGPSBaseNokta* base);

    // ---- KML export ----
    // Writes the reference points, rovers and reference-to-rover lines of the jobs with these ids (in
    // this order; unknown ids are skipped) into one KML 2.2 file at the path chosen by the UI. A radio job
    // (or one whose link is not determined) shows each reference point, its rovers and a line to each; a
    // network job shows its rovers once each, through its "$CORS$" point. Deleted rovers are left out.
    // The file is written as UTF-8 with & < > " escaped, into a temporary file beside the target that
    // replaces it only when everything was written. On failure the user is told and false is returned;
    // an existing file at the path is then left as it was. The document does not change.
    bool ExportKml(const std::string& path, const std::vector<int>& jobIds);

    // ---- CAD drawing and web map ----
    // Shows the CAD page and has it draw the jobs with these ids afresh (the page builds its drawing).
    void DrawJobsInCadView(const std::vector<int>& jobIds);
    // Writes the web map's data files of these jobs (MapDataFiles.h) beside our copy of the map page in
    // MapFolder(), has the map page load it and shows that page. When a file cannot be written the user is
    // told the file and the reason, the map page is emptied (it never shows older data as current) and
    // the result is false.
    bool WriteMapDataFiles(const std::vector<int>& jobIds);
    // m_strMapFolder, else "harita/" in the user's data folder; ends in "/", empty when there is none.
    std::string MapFolder() const;
    // After jobs were closed: writes the map data again without the closed jobs and reloads the page
    // (empties it when none is left), so the map never shows a job that is gone. Nothing when the map
    // shows no closed job.
    void ForgetClosedMapJobs();
    std::string m_strMapFolder;                 // the map page's folder; empty: the default
    std::vector<int> m_mapJobIds;               // the jobs the map page shows

    // ---- Project file and per-job configuration ----
    // Project file: a ZIP archive whose one member "vmracab" is a container (CFileTar) holding, per job, its
    // job file ("original file", flag 0) and its configuration ("config file", flag 1).
    // Saves every open job into the project file at path (chosen by the caller's dialog), in the steps of
    // ProjectSave (ProjectSave.cpp). What it writes is checked first as the open will check it (the limits
    // of ProjectLimits.h, every configuration); the archive is written to a temporary file beside path and
    // renamed over it only when every step succeeded; a failure is reported and an existing file at path
    // stays as it was. False with no message when no job is open; false after a message when something
    // failed.
    bool SaveProject(const std::string& path);
    // Opens the project file at path, in the steps of ProjectOpen (ProjectOpen.cpp). The archive, its
    // container, every job file's identity, the limits of ProjectLimits.h and every configuration are
    // checked first; a project that fails is refused with one message and the open jobs stay. Then the open
    // jobs are closed (the user is asked), the unpacked folder becomes the working folder and every job is
    // imported again with its configuration. m_bLoadingProject is 1 only while this runs. True when at
    // least one of the project's jobs was opened; false when the user kept the open jobs, the file was
    // refused or no job of it could be imported.
    bool OpenProject(const std::string& path);
    // Writes the job's configuration into the working folder under xmlName (the job's m_strXmlName), in
    // the stored format: no declaration, names in code page 1254, CR LF line ends. False when the file
    // cannot be written.
    bool WriteJobConfigXml(const CJobHeader* job, const std::string& xmlName);
    // Applies the job's stored configuration from the working folder; called by the import while a project
    // is being opened. Everything is checked before anything is applied: reference points are found by
    // position, first name and first grid values, rovers by their position in their reference point's list
    // with the first name as a check. The stored zone is applied first (points and as-imported blocks, as
    // the job grid's zone change does), then the stored corrections with ApplyBaseCorrection, then the rover
    // edits and deletions; the job's rows are collected again (of a job still joining the document, and
    // no view is told: the import tells them once the job has joined). A configuration that does not fit
    // its job, or holds a number that is not one whole finite number in the writer's C form, is reported
    // with the file and line (and the point and field of a damaged number); the job then stays as imported
    // and the result is false. An error thrown on the way (out of memory) goes to the caller: the import
    // takes the job back out.
    bool ReadJobConfigXml(CJobHeader* job);
    // The first reference point of the job whose current name equals name and whose easting and northing
    // rounded down equal the given whole numbers; nullptr when there is none.
    CGPSBaseNokta* FindBaseByNameAndGrid(const CJobHeader* job, const std::string& name, int easting,
                                         int northing) const;
    // Re-applies a stored rover edit: the new name and measured antenna height; the phase height from
    // ReduceAntennaHeight, the height (and the height first imported) moved by old minus new phase height,
    // X, Y, Z recomputed from the unchanged grid position. False, with the rover unchanged, when the new
    // set-up has no phase height (a slant height below the antenna radius) or the height is not finite.
    static bool ApplyRoverEdit(CGPSNokta* rover, const std::string& name, float antennaHeight);
    // The phase height of the rover's set-up with another measured antenna height; nullopt when there is
    // none or the height is not finite.
    static std::optional<float> RoverPhaseHeight(const CGPSNokta& rover, float antennaHeight);
    // ApplyRoverEdit with the phase height found already.
    static void SetRoverAntennaHeight(CGPSNokta* rover, const std::string& name, float antennaHeight,
                                      float phaseHeight);

    // ---- Rover edits of the point grids (CVemiraGNSSDocRoverEdits.cpp) ----
    // Every edit ends with ResetMatching (matches dropped, lists rebuilt, all-points and output refilled).
    enum class RoverEditResult {
        Done,       // applied
        Declined,   // matches exist and the user answered No; nothing changed
        NotFound,   // no live rover has one of the ids; nothing changed
        Refused,    // a value that cannot be applied; the user was told, nothing changed
    };
    // The live (not deleted) rover with that id, searched in every reference point of every job.
    CGPSNokta* FindLiveRover(int roverId) const;
    // Why the rover cannot take the measured antenna height h, naming both values (a slant height below
    // the antenna's radius has no phase height; a negative or non-finite height is no height); empty
    // when it can.
    static std::string AntennaHeightRefusal(const CGPSNokta& rover, float height);
    // The antenna height change of one rover: the measured height, the phase height, the height (and the
    // height first imported) moved by old minus new phase height, X, Y, Z from the unchanged grid
    // position, the modified flag; the depth values of a depth-sounder rover follow the new height.
    // False, the rover unchanged, when AntennaHeightRefusal refuses the height.
    bool ChangeRoverAntennaHeight(CGPSNokta& rover, float height);
    // Depth values of a depth-sounder rover from its height h, raw depth r and transducer height t
    // (single precision): surface h + t, bottom surface - t - r, depth r + t; marks the rover modified.
    static void RecomputeDepthValues(CGPSNokta& rover);
    // "Anten Yüksekliğini Düzelt": checks every rover first (a refusal is shown and changes nothing),
    // asks the matches question, then changes each rover's antenna height.
    RoverEditResult SetRoverAntennaHeights(const std::vector<int>& roverIds, float height);
    // "TRANSDUCER Yüksekliğini Düzelt": centimetres 0 to 100 (refused otherwise), asks the matches
    // question, stores the height in metres and recomputes the depth values of each rover.
    RoverEditResult SetRoverTransducerHeights(const std::vector<int>& roverIds, double centimetres);
    // "Nokta Özellikleri": the new name (an empty name, or one longer than kMaxPointNameChars, is refused
    // with a message) and antenna height of one rover. The dialog has asked the matches question already.
    RoverEditResult EditRoverProperties(int roverId, const std::string& name, float antennaHeight);
    // NCN point files (NcnFile.h), each written through a temporary file; a failure is reported naming the
    // file and the reason, and false is returned with nothing left under the name. The rovers keep their
    // codes without trailing blanks.
    // The live rovers with these ids, in this order (unknown ids are skipped); depth lines when depth.
    bool WriteRoversNcn(const std::string& path, const std::vector<int>& roverIds, bool depth);
    // Every live rover (m_rovers), as the all-points page writes them; nothing at all when there is none.
    bool WriteAllRoversNcn(const std::string& path);
    // The output list (m_outputPoints) with the coordinates the output page shows.
    bool WriteOutputNcn(const std::string& path);

    // ---- Data ----
    std::vector<CJobHeader*> m_jobs;            // open jobs in import order
    std::vector<CGPSNokta*> m_rovers;           // every live rover of every open job (derived)
    std::vector<CAnten*> m_antennas;            // the antenna table in file order (owned)
    MatchList m_matches;                        // current matched pairs, in ascending index order
    std::vector<OutputPoint> m_outputPoints;    // one row per rover of m_rovers, transformed by the output system
    int m_nJobCounter = 0;                      // last job id given
    int m_nPointCounter = 1;                    // next point id, shared by reference points and rovers
    float m_fEnteredAntennaHeight = 0;          // import state: last "--Entered" antenna height
    int m_nEnteredAntennaMeasure = 0;           // import state: 0 vertical, 1 slant
    CGPSBaseNokta* m_pCurBase = nullptr;        // import state: reference point rovers attach to
    std::string m_strHeaderBaseLine;            // import state: the header's "BP,PN" line
    CGPSNokta* m_pCurRover = nullptr;           // import state: rover the quality records fill
    CAnten* m_pImportAntenna = nullptr;         // antenna of the job file being imported
    CAnten m_selectedAntenna;                   // antenna exchanged with the reference point dialog
    std::vector<std::string> m_networkNames;    // correction networks, in search order
    std::vector<std::string> m_correctionFormats;  // correction formats, in search order
    std::string m_strNetwork;                   // import state: network name or "RTK"
    std::string m_strCorrectionFormat;          // import state: correction format
    float m_fCentralMeridian = -1.0f;           // central meridian derived by the last zone check
    double m_dMatchMaxDE = 0.07;                // matched-pair highlight limits (m)
    double m_dMatchMaxDN = 0.07;
    float m_fMatchMaxDH = 0.07f;
    float m_fMatchMinHours = 1.0f;              // occupations closer in time than this are highlighted
    double m_dMatchTolerance = 0.99;            // matching tolerance (m)
    int m_nMatchGroup = -1;                     // group counter of the matching
    std::array<DatumZone, kDatumZoneCount> m_datumZones{};  // copy of DatumZoneTable
    std::string m_strTempFolder;                // working folder, ending in "/"
    std::string m_strExeFolder;                 // folder of the executable, ending in "/"
    int m_bLoadingProject = 0;                  // 1 while a project is being opened
    // While a project is being opened: its configurations whose numbers were found sound, by entry name,
    // with the zone each stores (0 for none) and, for most, the values read at the check, which the
    // import of its job takes over.
    std::unordered_map<std::string, JobConfigValues::FileCheck> m_checkedConfigs;
    bool m_bMakerFile = false;                  // identity scan results
    bool m_bRtkMethod = false;
    bool m_bDepthSounder = false;
    std::string m_strDepthSounder;
    size_t m_nScannedPointRecords = 0;          // reference point and rover records the scanned file holds
    // The identity scan's results for one file, found earlier on the same bytes (a project's check of its
    // unpacked job files): the open of that file takes them over instead of reading the file once more.
    struct JobFileIdentity {
        std::string path;
        Rw5JobScan scan;
    };
    const JobFileIdentity* m_pKnownIdentity = nullptr;  // set only around one open, by the project open

    // Every open job as the limits measure it (its file's bytes and counted points), in job order.
    std::vector<JobMeasure> JobMeasures() const;
    // The points of every open job as their files' identity scans counted them: what the point limit is
    // measured on (at least the points the jobs were built into).
    size_t PointCount() const;
    // The most points the document holds (Options::maxPoints).
    size_t MaxPoints() const { return m_options.maxPoints; }
    // The most a project of the open jobs may take (Options::maxProjectBytes).
    unsigned long long MaxProjectBytes() const { return m_options.maxProjectBytes; }
    // The reference points merged away from the open jobs (and from jobs closed since) that the document
    // keeps.
    size_t MergedBaseCount() const { return m_mergedBases.size(); }

private:
    friend class JobConfigApply;  // the steps of ReadJobConfigXml
    friend class ProjectOpen;     // the steps of OpenProject
    friend class ProjectSave;     // the steps of SaveProject
    void Construct(const Options& options);
    // The text of the job file being opened, read once for the scans and passes of one open; nullptr when
    // the file cannot be read.
    Rw5LineReader* JobText(const std::string& path);
    // The identity members (m_bMakerFile ... m_nScannedPointRecords) from a scan of the file being opened;
    // the depth sounder's name keeps its old value when the file names none.
    void TakeIdentity(const Rw5JobScan& scan);
    // Import steps and their bookkeeping; see CVemiraGNSSDocImport.cpp.
    struct ImportState;
    ImportState SaveImportState() const;
    // Puts the state back, its texts moved out of `state`: allocates nothing and cannot fail. Frees the
    // points the running import holds (m_staged).
    void RestoreImportState(ImportState& state) noexcept;
    bool ReadJobPasses(Rw5LineReader& file, CJobHeader* job);
    void CommitStagedPoints(CJobHeader* job);
    // The working copy of a job file, whole or not at all; false with the reason when it failed. made: the
    // copy's path when this call put a file where there was none, else empty.
    bool CopyToWorkingFolder(const std::string& path, const CJobHeader* job, std::string& reason, std::string& made);
    // The job that was read joins the document, and is taken back out whole when a step fails
    // (CVemiraGNSSDocJoin.cpp). saved: the state before the import; madeCopy: the working copy the import
    // made, or empty.
    bool JoinJob(std::unique_ptr<CJobHeader> job, const JobMeasure& measure, ImportState& saved,
                 const std::string& path, const std::string& madeCopy);
    // What the user is told of an import that ended with the exception being handled: the file was not
    // read (out of memory, or the error's text) and not taken. Only within a handler.
    static std::string ImportFailureText(const std::string& path);
    // Every step of the joining that changes the document; any of them may throw.
    void JoinSteps(CJobHeader* job, const JobMeasure& measure);
    // Takes the joining job and all it brought back out of the document (not the job record itself); the
    // views are not told. Allocates nothing and cannot fail.
    void TakeJobBackOut(ImportState& saved, const std::string& madeCopy) noexcept;
    // The views filled again (the jobs, all points, the output list and its system), after a job was taken
    // back out or replaced; a failure to fill them is passed over (the document is whole either way, and
    // the next refill shows it).
    void RefillViewsQuietly() noexcept;
    // Cuts both row lists down to the first `rows` rover rows and `outputRows` output rows. Cannot fail.
    void CutRowsFrom(size_t rows, size_t outputRows) noexcept;
    // The joining job's rows, the last of both lists, collected again; the other rows and the views are
    // left as they are.
    void CollectJoiningJobRows();
    // ResetOutputToSource, all or nothing: the rows are made aside and then exchanged.
    void ResetOutputToSourceWhole(size_t count);
    // Writes the map page's files for the jobs and has the map page load them (CVemiraGNSSDocMap.cpp).
    bool WriteMapData(const std::vector<int>& jobIds);
    void SettleImportedZone(CJobHeader* job, const DatumZone& zone);
    // The reference points merged into this one (and into those), in the order their rovers follow its own;
    // in time proportional to the points found (m_mergedBases files them by the point they went into).
    std::vector<const CGPSBaseNokta*> MergedInto(const CGPSBaseNokta* survivor) const;
    // Every reference point merged away from the job's own (MergedInto each of them, in their order).
    std::vector<CGPSBaseNokta*> MergedAwayFrom(const CJobHeader* job);

    Options m_options;
    IUserPrompt* m_pPrompt = nullptr;
    std::unique_ptr<IUserPrompt> m_defaultPrompt;
    IDocumentViews* m_pViews = nullptr;
    IDatumProblemChooser* m_pDatumChooser = nullptr;
    bool m_bAntennaTableLoaded = false;
    std::string m_strInstanceFolder;            // this instance's folder holding "temp/"; removed at exit
    MergedBases m_mergedBases;                  // merged away; kept until the end
    bool m_bOutputTransformed = false;          // output rows may be in another system (ApplyOutputDatumZone)

    // Import bookkeeping.
    // The job joining the document, from the end of its read to the end of its import, with where its rows
    // start in both lists and how many merged-away points the document held before it.
    struct Joining {
        CJobHeader* job = nullptr;
        size_t rows = 0, outputRows = 0;
        size_t mergedBases = 0;
    };
    Joining m_joining;
    bool m_bTakenBackFromViews = false;         // the last import was taken back after the views had it
    std::unique_ptr<Rw5LineReader> m_pJobText;  // the file being opened, while it is opened
    std::string m_strJobTextPath;
    bool m_bHoldJobText = false;                // the text is reused while one open runs
    // Points read by the running import (and its "$CORS$" point), owned here until the job has joined whole.
    std::vector<std::unique_ptr<CGPSNokta>> m_staged;
    std::vector<std::unique_ptr<CGPSNokta>> m_discarded;  // rovers of the running import that belong nowhere
    CGPSBaseNokta* m_pHeaderBase = nullptr;     // header reference point waiting for the job's link
    int m_nHeaderBaseLineNo = 0;                // its line in the file
    int m_nImportLine = 0;                      // line being parsed, for messages
    bool m_bHeaderZoneUnsettled = false;        // the header named no single coordinate system
    int m_nSkippedRovers = 0;                   // rovers before any reference point of a radio job
    int m_nUnreducedRovers = 0;                 // rovers whose antenna height could not be reduced
};

// The document's current match limits.
MatchLimits MatchLimitsOf(const CVemiraGNSSDoc& doc);
