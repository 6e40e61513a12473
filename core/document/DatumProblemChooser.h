// The choice the import asks for when a job's declared zone does not fit its points.
// The application shows the "Datum Problemi" dialog; tests and probes script the answer.
#pragma once
#include <string>

struct DatumProblemRequest {
    std::string message;            // names the job file and the inconsistency
    std::string expectedMeridian;   // central meridian derived from the points ("%.0f")
    int fileZoneId = 0;             // the zone the file declares (0 when it names none)
    int suggestedZoneId = 0;        // a zone of the file's datum and width that fits the points, 0 if none
};

class IDatumProblemChooser {
public:
    virtual ~IDatumProblemChooser() = default;
    // The chosen zone id (1..31), or 0 when the user abandons the import.
    virtual int ChooseDatumZone(const DatumProblemRequest& request) = 0;
};
