// Job zone change and the output coordinate system.
#include "AngleConstants.h"
#include "CProjXY.h"
#include "PointProjection.h"
#include "CVemiraGNSSDoc.h"
#include "DatumShift.h"
#include "DocumentViews.h"
#include "UserPrompt.h"
#include <unordered_set>

void CVemiraGNSSDoc::SetJobDatumZone(CJobHeader* job, const DatumZone& zone) {
    if (&zone != &job->m_datumZone) job->m_datumZone = zone;
    ReprojectJobPoints(job);
}

void CVemiraGNSSDoc::ReprojectAsImportedBlocks(CJobHeader* job) {
    const DatumZone& zone = job->m_datumZone;
    if (!zone.IsValid()) return;
    std::unordered_set<CGPSNokta*> done;
    auto project = [&](CGPSNokta* p) {
        if (!done.insert(p).second) return;  // a network job lists each rover twice
        ProjectImportedPosition(*p, zone);
    };
    for (CGPSBaseNokta* b : job->m_bases) {
        project(b);
        for (CGPSNokta* r : b->m_rovers) project(r);
    }
    // A merged-away point holds no rovers (they are its survivor's now), only its own values.
    for (CGPSBaseNokta* merged : MergedAwayFrom(job)) {
        ProjectCurrentPosition(*merged, zone);
        project(merged);
    }
}

bool CVemiraGNSSDoc::ApplyJobZoneChange(CJobHeader* job) {
    if (!job || !job->m_targetDatumZone.IsValid()) return false;
    // A zone change moves every point, so pairs computed from the old grid values go, as for every other
    // coordinate edit.
    if (!ConfirmDiscardMatches()) return false;
    if (!m_matches.empty()) {
        DiscardMatches();
        if (m_pViews) m_pViews->ClearMatchViews();
    }

    // A correction recorded and not yet processed holds grid values of the old zone: it moves with its
    // point, so that processing it later does not throw the point across the zones.
    for (CGPSBaseNokta* b : job->m_bases) {
        if (!b->m_bModified || !b->m_datumZone.IsValid()) continue;
        const CProjXY g = CProjXY::FromGrid(b->m_dCorrEasting, b->m_dCorrNorthing, b->m_datumZone);
        const CProjXY t = CProjXY::FromGeodetic(g.LatDeg(), g.LonDeg(), b->m_fCorrHeight, job->m_targetDatumZone);
        if (!g.IsValid() || !t.IsValid()) continue;
        b->m_dCorrEasting = t.m_dEasting;
        b->m_dCorrNorthing = t.m_dNorthing;
    }
    job->m_datumZone = job->m_targetDatumZone;
    job->m_bZoneChangePending = false;
    ReprojectJobPoints(job);
    // The as-imported blocks follow, so that a later correction or reset is measured in the new zone.
    ReprojectAsImportedBlocks(job);

    RebuildRoverLists();
    return true;
}

bool CVemiraGNSSDoc::ApplyOutputDatumZone(DatumZone source, int targetIndex, int formatIndex) {
    if (targetIndex < 0 || targetIndex >= kDatumZoneCount) return false;
    const DatumZone target = m_datumZones[targetIndex];
    if (!target.IsValid()) return false;

    // Each point starts from its own job's system: a session may hold jobs of two datums.
    std::vector<int> sourceDatums;
    sourceDatums.reserve(m_outputPoints.size());
    for (const OutputPoint& p : m_outputPoints) {
        const CJobHeader* job = p.Job();
        const int datum = job && job->m_datumZone.IsValid() ? job->m_datumZone.m_nDatum : source.m_nDatum;
        if (!DatumShiftAvailable(datum, target.m_nDatum)) {
            Prompt().Warning("WGS 84 ile ITRF veya ED-50 arasında tanımlı bir datum dönüşümü yok.\n" +
                             target.m_strName + " için çıktı listesi değiştirilmedi.");
            return false;
        }
        sourceDatums.push_back(datum);
    }

    // Every point is computed from its rover's output-source block, which no application changes.
    for (size_t i = 0; i < m_outputPoints.size(); ++i) {
        OutputPoint& p = m_outputPoints[i];
        const CGPSNokta& src = p.Rover();
        const int from = sourceDatums[i];
        if (from == target.m_nDatum) {
            // Reprojection: only the grid coordinates change.
            const CProjXY g = CProjXY::FromGeodetic(src.m_dSrcLat, src.m_dSrcLon, src.m_fSrcHeight, target);
            p.m_dEasting = g.m_dEasting;
            p.m_dNorthing = g.m_dNorthing;
            p.m_dLat = src.m_dSrcLat;
            p.m_dLon = src.m_dSrcLon;
            p.m_fHeight = src.m_fSrcHeight;
            p.m_dX = src.m_dSrcX;
            p.m_dY = src.m_dSrcY;
            p.m_dZ = src.m_dSrcZ;
        } else {
            const GeocentricXYZ xyz{src.m_dSrcX, src.m_dSrcY, src.m_dSrcZ};
            const GeocentricXYZ shifted = from == DATUM_ITRF ? ShiftItrfToEd50(xyz) : ShiftEd50ToItrf(xyz);
            const CProjXY c = CProjXY::FromCartesian(shifted.x, shifted.y, shifted.z, target);
            p.m_dX = shifted.x;
            p.m_dY = shifted.y;
            p.m_dZ = shifted.z;
            p.m_dLat = c.m_dLat * RO;
            p.m_dLon = c.m_dLon * RO;
            p.m_fHeight = static_cast<float>(c.m_dH);
            p.m_dEasting = c.m_dEasting;
            p.m_dNorthing = c.m_dNorthing;
        }
        p.m_datumZone = target;
        p.MarkTransformed();
    }
    m_bOutputTransformed = !m_outputPoints.empty();
    if (m_pViews) m_pViews->FillOutput(formatIndex);
    return true;
}
