// Save and reopen: a job imported from the fuzzer's bytes gets a few edits (a processed reference
// correction, a renamed rover with a new antenna height, a deleted rover, a transducer height), is saved
// as a project and opened in a fresh document; the grids must show the same points, and reopening may not
// report a configuration that does not fit.
#include "FuzzSupport.h"
#include <cmath>

namespace {

// Prints which part of the job differed after reopening, then aborts so the input is kept as a
// crash with that reason.
[[noreturn]] void Lost(const char* what) {
    std::fprintf(stderr, "lost on reopening: %s\n", what);
    std::abort();
}

// Walks both documents in the same order (job, reference point, rover), so a reordering on reopen
// also counts as a loss. Names may differ only when namesWarned says the user was told before the
// save.
void Compare(const CVemiraGNSSDoc& a, const CVemiraGNSSDoc& b, bool namesWarned) {
    if (a.m_jobs.size() != b.m_jobs.size()) Lost("job count");
    for (size_t j = 0; j < a.m_jobs.size(); ++j) {
        const CJobHeader &x = *a.m_jobs[j], &y = *b.m_jobs[j];
        if (x.m_datumZone.m_nID != y.m_datumZone.m_nID) Lost("zone");
        if (x.m_bases.size() != y.m_bases.size()) Lost("reference point count");
        for (size_t i = 0; i < x.m_bases.size(); ++i) {
            const CGPSBaseNokta &p = *x.m_bases[i], &q = *y.m_bases[i];
            if (p.m_strName != q.m_strName && !namesWarned) Lost("reference name");
            if (p.m_bProcessed != q.m_bProcessed) Lost("processed flag");
            // Eastings match within 0.1 mm. A NaN easting on both sides also counts as the same,
            // since NaN never compares below the tolerance.
            if (!(std::fabs(p.m_dEasting - q.m_dEasting) < 1e-4) && !(std::isnan(p.m_dEasting) && std::isnan(q.m_dEasting)))
                Lost("reference easting");
            if (p.m_rovers.size() != q.m_rovers.size()) Lost("rover count");
            for (size_t k = 0; k < p.m_rovers.size(); ++k) {
                const CGPSNokta &r = *p.m_rovers[k], &s = *q.m_rovers[k];
                if (r.m_strName != s.m_strName && !namesWarned) Lost("rover name");
                if (r.m_bDeleted != s.m_bDeleted) Lost("deleted flag");
                if (r.m_fAntennaHeight != s.m_fAntennaHeight) Lost("antenna height");
                if (r.m_fTransducerHeight != s.m_fTransducerHeight) Lost("transducer height");
                const double de = std::fabs(r.m_dEasting - s.m_dEasting), dn = std::fabs(r.m_dNorthing - s.m_dNorthing);
                const double dh = std::fabs(double(r.m_fHeight) - double(s.m_fHeight));
                // Coordinates the first document holds as NaN or infinite are skipped. The height
                // tolerance grows with size: 1000 m allows 0.0011 m.
                if (std::isfinite(r.m_dEasting) && !(de < 1e-4)) Lost("rover easting");
                if (std::isfinite(r.m_dNorthing) && !(dn < 1e-4)) Lost("rover northing");
                if (std::isfinite(r.m_fHeight) && !(dh < 1e-3 + 1e-7 * std::fabs(r.m_fHeight))) Lost("rover height");
            }
        }
    }
}

// The first reference point the document lets be corrected gets a shifted position and a "-D"
// name. Then only the first reference point with rovers gets rover edits, and the loop stops
// there.
void Edit(CVemiraGNSSDoc& doc, CJobHeader* job) {
    CGPSBaseNokta* base = nullptr;
    for (CGPSBaseNokta* b : job->m_bases)
        if (b && doc.CanCorrectBase(b->m_nID)) {
            base = b;
            break;
        }
    if (base) {
        doc.RecordBaseCorrection(base->m_nID, base->m_strName + "-D", base->m_dOrigEasting + 0.125,
                                 base->m_dOrigNorthing - 0.0625, base->m_fOrigHeight + 0.25f, base->m_fAntennaHeight,
                                 base->m_nAntennaMeasure, base->m_anten);
        if (base->m_bModified) doc.ProcessBase(base->m_nID);
    }
    for (CGPSBaseNokta* b : job->m_bases) {
        if (!b || b->m_rovers.empty()) continue;
        CGPSNokta* r = b->m_rovers[0];
        // The "Ş" prefix puts a non-ASCII character into the saved name.
        if (CVemiraGNSSDoc::ApplyRoverEdit(r, "Ş" + r->m_strName, r->m_fAntennaHeight + 0.5f)) r->m_bModified = true;
        // For depth-sounder jobs the depth values are recomputed from the new transducer height.
        // Height 10 and raw depth 3 give surface 10.25, bottom 7 and depth 3.25.
        if (job->m_bDepthSounder) {
            r->m_fTransducerHeight = 0.25f;
            r->m_fWaterSurfaceHeight = r->m_fHeight + r->m_fTransducerHeight;
            r->m_fBottomHeight = r->m_fWaterSurfaceHeight - r->m_fTransducerHeight - r->m_fRawDepth;
            r->m_fDepth = r->m_fRawDepth + r->m_fTransducerHeight;
            r->m_bModified = true;
        }
        // A second rover, when present, is deleted, and the reopened job must keep that deletion.
        if (b->m_rovers.size() > 1) doc.DeleteRover(b->m_nID, b->m_rovers[1]->m_nID);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Doc a("save");
    const std::string path = fuzz::WriteBytes("job.rw5", data, size);
    // An input that does not import, or whose save fails, is not a fault; only a saved project
    // that does not reopen intact is.
    if (!a.doc->OnOpenDocument(path)) return 0;
    Edit(*a.doc, a.doc->m_jobs.back());
    const std::string project = fuzz::Folder() + "/p.vemira";
    if (!a.doc->SaveProject(project)) return 0;
    fuzz::Doc b("open");
    if (!b.doc->OpenProject(project)) Lost("project not opened");
    // Any error message while reopening is a fault, and the last one is printed to show why.
    if (b.prompt.errors != 0) {
        std::fprintf(stderr, "%s\n", b.prompt.lastError.c_str());
        Lost("a message while reopening");
    }
    // Names the project cannot hold were named to the user before the save.
    Compare(*a.doc, *b.doc, a.prompt.warnings > 0);
    return 0;
}
