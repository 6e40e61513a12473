/*
 * Clears the drawing, makes its layer current and sets the point style. It then walks each
 * requested job through VisitJobFeatures, whose callbacks add a point with the point id as user
 * data and a name label for each feature, plus a line from the reference point for each rover that
 * has one. Storage is reserved first from a count of the jobs' reference points and rovers.
 */
#include "JobDrawer.h"
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include "CVemiraGNSSDoc.h"
#include "CadDrawing.h"
#include "JobFeatures.h"
#include <algorithm>

std::vector<int> JobDrawer::Draw(const CVemiraGNSSDoc& doc, const std::vector<int>& jobIds, CadDrawing& drawing) {
    drawing.Clear();
    int layer = drawing.FindLayer(kLayerName);
    if (layer < 0) layer = drawing.AddLayer(kLayerName, kLayerColour);
    drawing.SetCurrentLayer(layer);
    drawing.SetPointStyle(kPointMode, kPointSize);

    auto drawPoint = [&drawing](const CGPSNokta& p) {
        const int entity = drawing.AddPoint(p.m_dEasting, p.m_dNorthing);
        drawing.PutUserData(entity, p.m_nID);
        drawing.AddText(p.m_strName, p.m_dEasting, p.m_dNorthing, kTextHeight);
    };
    JobFeatureVisitor visit;
    visit.reference = [&](const CGPSBaseNokta& b) { drawPoint(b); };
    visit.rover = [&](const CGPSNokta& r, const CGPSBaseNokta* b) {
        drawPoint(r);
        if (b) drawing.AddLine(b->m_dEasting, b->m_dNorthing, r.m_dEasting, r.m_dNorthing);
    };

    // Room for everything at once: a point and a label for each point, a line for each rover.
    size_t points = 0, rovers = 0;
    // One job with 2 reference points and 5 rovers reserves 2×2 + 3×5 = 19 entities and 7 texts.
    // The reservation only sizes the vectors and does not change what is drawn.
    for (int id : jobIds)
        if (const CJobHeader* job = doc.FindJobById(id))
            for (const CGPSBaseNokta* b : job->m_bases)
                if (b) {
                    ++points;
                    rovers += b->m_rovers.size();
                }
    drawing.Reserve(2 * points + 3 * rovers, points + rovers);

    std::vector<int> drawn;
    for (int id : jobIds) {
        // A repeated id is skipped, so each job is drawn once and appears once in the result, in
        // first-seen order.
        if (std::find(drawn.begin(), drawn.end(), id) != drawn.end()) continue;
        const CJobHeader* job = doc.FindJobById(id);
        // An id with no job is not added to the result.
        if (!job) continue;
        drawn.push_back(id);
        VisitJobFeatures(*job, visit);
    }
    return drawn;
}
