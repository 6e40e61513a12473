// One row of the document's output list (CVemiraGNSSDoc::m_outputPoints): a live rover of an open job and
// what the output page shows of it. The rover is not copied: the row refers to it and holds only the id,
// name and code it was collected with and the coordinates the output coordinate system puts it in (grid,
// geographic and earth-centred coordinates, height, coordinate system). The input of every transformation
// is the rover's output-source block (m_dSrcLat ... m_dSrcZ), taken when the lists were collected.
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

    // What the output shows.
    int m_nID = 0;                          // the rover's id (the row's id in the grid)
    std::string m_strName;                  // the rover's name as collected
    std::string m_strCode;                  // the rover's code as collected
    double m_dEasting = 0, m_dNorthing = 0;
    float m_fHeight = 0;
    double m_dLat = 0, m_dLon = 0;          // degrees
    double m_dX = 0, m_dY = 0, m_dZ = 0;
    DatumZone m_datumZone;                  // system of the shown grid coordinates

private:
    const CGPSNokta* m_pRover;
    const CJobHeader* m_pJob;
    bool m_bTransformed = false;
};
