// One imported job file.
#pragma once
#include "CObject.h"
#include "DatumZone.h"
#include <string>
#include <vector>

class CGPSBaseNokta;

enum LinkType { LINK_UNDETERMINED = -1, LINK_RADIO = 0, LINK_NETWORK = 1 };

class CJobHeader : public CObject {
public:
    const char* GetRuntimeClass() const override { return "CJobHeader"; }

    // The partial copy that fills a point's job copy: the path, file name, XML name and job name only;
    // every other member keeps this record's value.
    void AssignTexts(const CJobHeader& other) {
        m_strPath = other.m_strPath;
        m_strFileName = other.m_strFileName;
        m_strXmlName = other.m_strXmlName;
        m_strName = other.m_strName;
    }

    int m_nID = 0;                          // job id from the document's job counter
    std::vector<CGPSBaseNokta*> m_bases;    // reference points in import order (not owned)
    std::string m_strPath;                  // full path of the job file as opened
    std::string m_strFileName;              // file name without folder; name of the working copy
    std::string m_strXmlName;               // file name with the extension replaced by "xml"
    std::string m_strStartTime;             // start of the measurements, date and time text
    std::string m_strName;                  // job name from the job file
    double m_dMidLat = 0;                   // mid latitude of the job's points, degrees
    double m_dMidLon = 0;                   // mid longitude of the job's points, degrees
    DatumZone m_targetDatumZone;            // zone chosen for a pending zone change
    DatumZone m_datumZone;                  // zone in force
    bool m_bDepthSounder = false;           // the job file names a depth sounder
    std::string m_strDepthSounder;          // the depth sounder's name
    int m_nLinkType = LINK_UNDETERMINED;    // 0 radio, 1 network, -1 not determined
    bool m_bZoneChangePending = false;      // m_targetDatumZone chosen and not yet applied
    int m_nImportedZoneID = 0;              // zone the job had when its file was imported (0 unknown)
    // What the document's and the project's limits measure the job by (ProjectLimits.h), taken from its file
    // when it was imported: the file's size and the points its identity scan counts.
    unsigned long long m_nFileBytes = 0;
    size_t m_nCountedPoints = 0;
};
