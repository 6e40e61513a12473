// The texts of its job that every point carries (CGPSNokta::m_job): the job file's path, its file name, its
// configuration file name and the job name. Only these four are ever copied into a point, so a point holds
// them alone and not a whole CJobHeader, and the points of a job share one copy of each text (assigned
// from one JobTexts). The id and link type are the point's own and stay what they are when the texts are
// assigned, as with CJobHeader::AssignTexts.
#pragma once
#include "CJobHeader.h"
#include "SharedText.h"

class JobTexts {
public:
    // Takes the four texts of a job (new copies); the id and link type keep this record's values.
    void AssignTexts(const CJobHeader& job) {
        m_strPath = job.m_strPath;
        m_strFileName = job.m_strFileName;
        m_strXmlName = job.m_strXmlName;
        m_strName = job.m_strName;
    }
    // Takes the texts of another point (shared); the id and link type keep this record's values.
    void AssignTexts(const JobTexts& other) {
        m_strPath = other.m_strPath;
        m_strFileName = other.m_strFileName;
        m_strXmlName = other.m_strXmlName;
        m_strName = other.m_strName;
    }

    int m_nID = 0;                          // kept by AssignTexts
    int m_nLinkType = LINK_UNDETERMINED;    // kept by AssignTexts
    SharedText m_strPath;                   // full path of the job file as opened
    SharedText m_strFileName;               // file name without folder
    SharedText m_strXmlName;                // configuration file name
    SharedText m_strName;                   // job name from the job file
};
