// One row of the document's output list (CVemiraGNSSDoc::m_outputPoints): a live rover of an open job and
// the coordinates the output shows for it. The rover is not copied: the row refers to it and holds only
// what the output coordinate system changes (grid, geographic and earth-centred coordinates, height and
// coordinate system) and the code as collected. The input of every transformation is the rover's
// output-source block (m_dSrcLat ... m_dSrcZ), which the collection of the lists takes, and the name shown
// is the output-source name.
//
// A row is valid while its rover and job are: the document empties the list before it releases a job.
#pragma once
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include "DatumZone.h"
#include <string>

class OutputPoint {
public:
    // The rover's current values in its own coordinate system; the job is the open job that holds it.
    OutputPoint(const CGPSNokta& rover, const CJobHeader* job) : m_pRover(&rover), m_pJob(job) { ResetToRover(); }

    // Back to the rover's current values, in its own coordinate system.
    void ResetToRover();
    // Whether the values were put into another system (MarkTransformed) since the last reset.
    bool IsTransformed() const { return m_bTransformed; }
    void MarkTransformed() { m_bTransformed = true; }

    const CGPSNokta& Rover() const { return *m_pRover; }
    // The job that holds the rover; nullptr for a row made without one.
    const CJobHeader* Job() const { return m_pJob; }
    int Id() const { return m_pRover->m_nID; }
    // The name when the rover was collected (its output-source name).
    const std::string& Name() const { return m_pRover->m_strSrcName; }

    // What the output shows.
    double m_dEasting = 0, m_dNorthing = 0;
    float m_fHeight = 0;
    double m_dLat = 0, m_dLon = 0;          // degrees
    double m_dX = 0, m_dY = 0, m_dZ = 0;
    DatumZone m_datumZone;                  // system of the shown grid coordinates
    std::string m_strCode;                  // the rover's code as collected

private:
    const CGPSNokta* m_pRover;
    const CJobHeader* m_pJob;
    bool m_bTransformed = false;
};
