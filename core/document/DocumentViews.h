// The views the document refreshes itself after its operations. The main frame implements it once its
// pages exist; before that the document has no views and every refresh step is skipped.
#pragma once
#include <string>
#include <vector>

class CGPSBaseNokta;
struct DatumZone;

// Pages of the main frame's tab container.
enum DocumentPage {
    PAGE_JOBS = 0,      // the job splitter: job grid, reference-point grid, rover grid
    PAGE_CAD = 1,
    PAGE_MAP = 2,
    PAGE_MATCHING = 3,  // its own tabs: all matches, matches beyond the limits, unmatched points
    PAGE_ALL_POINTS = 4,
    PAGE_OUTPUT = 5,
};

class IDocumentViews {
public:
    virtual ~IDocumentViews() = default;

    // Job page.
    virtual void FillJobs() = 0;                                // refill; first empties the three grids
    virtual void ClearJobViews() = 0;                           // empty the job, reference and rover grids
    virtual void FillRoverRows(const CGPSBaseNokta* base) = 0;  // the rover grid for one reference point

    // Matching page.
    virtual void FillAllMatches() = 0;
    virtual void FillMatchesBeyondTolerance() = 0;
    virtual void FillUnmatchedPoints() = 0;
    virtual void ClearMatchViews() = 0;                         // empty the grids of the three match tabs

    // All points and output.
    virtual void FillAllPoints() = 0;
    virtual void ClearAllPoints() = 0;
    virtual void FillOutput(int formatIndex) = 0;               // 0 = all coordinate types
    virtual void ClearOutput() = 0;

    // CAD and web-map pages; views without those pages ignore them.
    virtual void DrawJobsInCad(const std::vector<int>& jobIds) { (void)jobIds; }
    // Loads the map page at this path afresh; an empty path empties the page.
    virtual void ShowMapPage(const std::string& pagePath) { (void)pagePath; }

    // Main frame.
    virtual void SelectPage(int page) = 0;
    virtual void SetOutputSettings(const DatumZone& sourceZone) = 0;  // source system of the output panel
    virtual void SetApplyEnabled(bool enabled) = 0;                   // the output panel's apply flag
    virtual bool IsApplyEnabled() const = 0;
};
