// Jobs built in memory for the tests and benchmarks of the drawing and the map: reference points and rovers
// with chosen names, grid and geographic positions, link types and flags, handed to the document, which
// owns and frees them like imported ones.
#pragma once
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include "CVemiraGNSSDoc.h"
#include <string>

namespace synthetic {

inline void Place(CGPSNokta& p, CVemiraGNSSDoc& doc, const std::string& name, double e, double n, double lat,
                  double lon) {
    p.m_nID = doc.m_nPointCounter++;
    p.m_strName = name;
    p.m_dEasting = e;
    p.m_dNorthing = n;
    p.m_dLat = lat;
    p.m_dLon = lon;
}

// A new open job of the given link type (LINK_RADIO, LINK_NETWORK, LINK_UNDETERMINED).
inline CJobHeader* AddJob(CVemiraGNSSDoc& doc, int link, double midLat = 40.0, double midLon = 32.0,
                          const std::string& name = "TEST") {
    auto* job = new CJobHeader;
    job->m_nID = ++doc.m_nJobCounter;
    job->m_nLinkType = link;
    job->m_dMidLat = midLat;
    job->m_dMidLon = midLon;
    job->m_strName = name;
    doc.m_jobs.push_back(job);
    return job;
}

inline CGPSBaseNokta* AddBase(CVemiraGNSSDoc& doc, CJobHeader* job, const std::string& name, double e, double n,
                              double lat = 40.0, double lon = 32.0, bool cors = false) {
    auto* base = new CGPSBaseNokta;
    Place(*base, doc, name, e, n, lat, lon);
    base->m_bCors = cors;
    base->m_nLinkType = job->m_nLinkType;
    job->m_bases.push_back(base);
    return base;
}

inline CGPSNokta* AddRover(CVemiraGNSSDoc& doc, CGPSBaseNokta* base, const std::string& name, double e, double n,
                           double lat = 40.0, double lon = 32.0) {
    auto* rover = new CGPSNokta;
    Place(*rover, doc, name, e, n, lat, lon);
    base->m_rovers.push_back(rover);
    return rover;
}

// A radio job of `bases` reference points with `roversPerBase` rovers each, spread over a few kilometres.
inline CJobHeader* AddLargeRadioJob(CVemiraGNSSDoc& doc, int bases, int roversPerBase) {
    CJobHeader* job = AddJob(doc, LINK_RADIO, 39.9, 32.8, "BUYUK");
    for (int b = 0; b < bases; ++b) {
        const double be = 480000.0 + (b % 10) * 1000.0, bn = 4419000.0 + (b / 10) * 1000.0;
        CGPSBaseNokta* base = AddBase(doc, job, "R" + std::to_string(b + 1), be, bn, 39.9 + b * 1e-3, 32.8 + b * 1e-3);
        for (int r = 0; r < roversPerBase; ++r) {
            const double e = be + (r % 40) * 20.0 - 400.0 + (r * 0.37), n = bn + (r / 40) * 20.0 - 400.0;
            AddRover(doc, base, "N" + std::to_string(b * roversPerBase + r + 1), e, n, 39.9 + r * 1e-6,
                     32.8 + r * 1e-6);
        }
    }
    return job;
}

}  // namespace synthetic
