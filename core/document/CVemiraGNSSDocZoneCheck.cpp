// The job zone check after an import, the "$CORS$" reference point of a network job, and the reprojection
// of a job's points into its zone.
#include "CProjXY.h"
#include "PointProjection.h"
#include "CVemiraGNSSDoc.h"
#include "DatumProblemChooser.h"
#include "NumberText.h"
#include "UserPrompt.h"
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// Central meridian of the zone of the given width that holds the longitude: 3-degree zones are centred on
// multiples of 3, 6-degree zones (and UTM) on 3 + multiples of 6.
double ExpectedCentralMeridian(double lon, int width) {
    if (width == 6) return 6.0 * std::floor(lon / 6.0) + 3.0;
    return 3.0 * std::floor(lon / 3.0 + 0.5);
}

// The row of the table with that datum and width centred on the meridian; 0 when there is none.
int ZoneIdFor(int datum, int width, double cm) {
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_nDatum == datum && z.m_nZoneWidth == width && std::fabs(z.m_fCentralMeridian - cm) < 1e-6)
            return z.m_nID;
    return 0;
}

} // namespace

bool CVemiraGNSSDoc::CheckZoneCentralMeridian(CJobHeader* job) {
    // The job's own points: reference points of a radio (or undetermined) job, rovers of every job.
    double minLat = std::numeric_limits<double>::max(), maxLat = std::numeric_limits<double>::lowest();
    double minLon = minLat, maxLon = maxLat;
    int count = 0;
    auto take = [&](const CGPSNokta& p) {
        minLat = std::min(minLat, p.m_dLat), maxLat = std::max(maxLat, p.m_dLat);
        minLon = std::min(minLon, p.m_dLon), maxLon = std::max(maxLon, p.m_dLon);
        ++count;
    };
    for (const CGPSBaseNokta* b : job->m_bases) {
        if (job->m_nLinkType != LINK_NETWORK) take(*b);
        for (const CGPSNokta* r : b->m_rovers) take(*r);
    }
    if (count > 0) {
        job->m_dMidLat = (minLat + maxLat) / 2;
        job->m_dMidLon = (minLon + maxLon) / 2;
    }

    const bool settled = !m_bHeaderZoneUnsettled && job->m_datumZone.IsValid();
    const DatumZone& zone = job->m_datumZone;
    const int width = settled ? zone.m_nZoneWidth : 3;
    const double expected = ExpectedCentralMeridian(job->m_dMidLon, width);
    if (count > 0) m_fCentralMeridian = static_cast<float>(expected);

    if (settled) {
        // A job whose mid longitude lies within half its own zone width of the zone's central meridian fits
        // the zone, even when some of its points reach over the zone's edge (common near a boundary).
        const double half = zone.m_nZoneWidth / 2.0 + 1e-9;
        if (count == 0) return true;
        if (std::fabs(job->m_dMidLon - zone.m_fCentralMeridian) <= half) return true;
    }

    // The job's own file name: a job of a project or a reloaded one is read from the working folder, whose
    // path means nothing to the user.
    DatumProblemRequest request;
    request.message = "\"" + std::filesystem::path(job->m_strPath).filename().string() + "\"" +
                      (settled ? "\nisimli dosyadaki kullanıcı tanımlı Dilim orta meridyeni ile dosyadaki noktaların "
                                 "coğrafi koordinatları arasında tutarsızlık var."
                               : "\nisimli dosyada kullanıcı tanımlı koordinat sistemi belirlenemedi.");
    request.expectedMeridian = count > 0 ? FormatC("%.0f", expected) : std::string();
    request.fileZoneId = settled ? zone.m_nID : 0;
    request.suggestedZoneId =
        count > 0 ? ZoneIdFor(settled ? zone.m_nDatum : DATUM_ITRF, width, expected) : 0;

    if (!m_pDatumChooser) {
        // No one to ask: a job with a zone keeps it; one without cannot be placed.
        if (settled) return true;
        Prompt().Error(request.message);
        return false;
    }
    const int chosen = m_pDatumChooser->ChooseDatumZone(request);
    if (chosen == 0) return false;
    const DatumZone* target = FindDatumZoneById(chosen);
    if (!target) return settled;
    // The chosen zone is taken as if the file had named it: the points' imported blocks (grid, earth-centred
    // and zone) are those of the chosen zone, and the reprojection gives the current ones.
    SettleImportedZone(job, *target);
    SetJobDatumZone(job, job->m_datumZone);
    return true;
}

// A job read without a usable coordinate system, or whose points do not fit the one its file names, gets
// the chosen one as if its file had named it.
void CVemiraGNSSDoc::SettleImportedZone(CJobHeader* job, const DatumZone& zone) {
    job->m_datumZone = zone;
    m_bHeaderZoneUnsettled = false;
    for (CGPSBaseNokta* b : job->m_bases) {
        b->m_datumZone = b->m_origDatumZone = zone;
        const CProjXY c = CProjXY::FromGeodetic(b->m_dOrigLat, b->m_dOrigLon, b->m_fOrigHeight, zone);
        b->m_dOrigX = c.m_dX, b->m_dOrigY = c.m_dY, b->m_dOrigZ = c.m_dZ;
        b->m_dOrigEasting = c.m_dEasting, b->m_dOrigNorthing = c.m_dNorthing;
        for (CGPSNokta* r : b->m_rovers) r->m_datumZone = r->m_origDatumZone = zone;
    }
}

void CVemiraGNSSDoc::AddCorsBase(CJobHeader* job) {
    if (job->m_nLinkType != LINK_NETWORK) return;
    // Staged with the job's other points, which own it until the job has joined the document whole.
    auto owned = std::make_unique<CGPSBaseNokta>();
    CGPSBaseNokta* c = owned.get();
    c->m_strName = c->m_strOrigName = "$CORS$";
    c->m_bDepthSounder = job->m_bDepthSounder;
    c->m_bCors = true;
    c->m_nID = m_nPointCounter++;
    c->m_job.AssignTexts(*job);
    c->m_nLinkType = LINK_NETWORK;
    c->m_strNetwork = m_strNetwork;
    c->m_strCorrectionFormat = m_strCorrectionFormat;
    // It describes no measured position: the middle of the job's points on the ellipsoid.
    c->m_dLat = c->m_dOrigLat = job->m_dMidLat;
    c->m_dLon = c->m_dOrigLon = job->m_dMidLon;
    c->m_fHeight = c->m_fOrigHeight = 0;
    c->m_datumZone = c->m_origDatumZone = job->m_datumZone;
    if (job->m_datumZone.IsValid()) {
        const CProjXY p = CProjXY::FromGeodetic(c->m_dLat, c->m_dLon, 0, job->m_datumZone);
        c->m_dOrigX = p.m_dX, c->m_dOrigY = p.m_dY, c->m_dOrigZ = p.m_dZ;
        c->m_dOrigEasting = p.m_dEasting, c->m_dOrigNorthing = p.m_dNorthing;
    }
    size_t total = 0;
    for (const CGPSBaseNokta* b : job->m_bases) total += b->m_rovers.size();
    c->m_rovers.reserve(total);
    for (const CGPSBaseNokta* b : job->m_bases)
        c->m_rovers.insert(c->m_rovers.end(), b->m_rovers.begin(), b->m_rovers.end());
    job->m_bases.reserve(job->m_bases.size() + 1);
    m_staged.push_back(std::move(owned));
    // Nothing below can fail.
    job->m_bases.push_back(c);
    for (CGPSNokta* r : c->m_rovers) r->m_nBaseID = c->m_nID;
}

void CVemiraGNSSDoc::ReprojectJobPoints(CJobHeader* job) {
    const DatumZone& zone = job->m_datumZone;
    if (!zone.IsValid()) return;
    for (CGPSBaseNokta* b : job->m_bases) {
        ProjectCurrentPosition(*b, zone);
        for (CGPSNokta* r : b->m_rovers) {
            ProjectCurrentPosition(*r, zone);
            r->m_dOrigEasting = r->m_dEasting;
            r->m_dOrigNorthing = r->m_dNorthing;
        }
    }
}
