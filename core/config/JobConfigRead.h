// The values of a job's stored configuration as its file holds them, read from the parsed document in one
// pass before they are matched with the job: every value with whether it was there, every element with its
// line. Nothing is judged here (the import reports what does not fit, in document order); only a number
// that cannot be read stops the reading, and the document's numbers are checked before it is read
// (JobConfigValues::FirstDamaged), so that does not happen. Needs nothing of a document and keeps nothing
// of the parsed XML: several configurations may be read at once, and what is read is a fraction of the
// parsed document's size.
#pragma once
#include "JobConfigValues.h"
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

// A RoverPoint element.
struct ConfigRover {
    int line = 0;
    bool complete = false;          // firstname, lastname, antenH, deleted and modified are all there
    std::string first, last;        // as stored (code page 1254 or UTF-8, see JobConfigRead::utf8)
    float antennaHeight = 0;
    bool deleted = false, modified = false;
    bool depthPresent[4] = {};      // transducerH, suyuzeyiH, tabanH, derinlik
    float transducer = 0, water = 0, bottom = 0, depth = 0;
    bool positionPresent[3] = {};   // sagadeger, yukarideger, elipsh
    double easting = 0, northing = 0;
    float height = 0;
    bool hasLat = false, hasLon = false;
    double lat = 0, lon = 0;
    bool xyzPresent[3] = {};        // X, Y, Z
    double x = 0, y = 0, z = 0;
    bool hasOrigHeight = false;     // ilkelipsh
    float origHeight = 0;
    bool hasProcessed = false;      // processed (a rover listed with merged points)
    bool processed = false;
};

// A BasePoint element (also one inside MergedPoints, which has no rovers of its own).
struct ConfigBase {
    int line = 0;
    bool complete = false;          // every one of its eleven values is there
    bool hasFirst = false;
    std::string first, last;        // as stored
    bool processed = false;
    int firstE = 0, firstN = 0;
    double easting = 0, northing = 0;
    float height = 0, antennaHeight = 0;
    int measure = 0, antennaId = 0;
    bool hasLat = false, hasLon = false;
    double lat = 0, lon = 0;
    bool xyzPresent[3] = {};        // X, Y, Z
    double x = 0, y = 0, z = 0;
    int setup = 0;                   // kurulum: the set-up's number in the job file, 0 when not stored
    std::vector<ConfigBase> merged;  // MergedPoints
    bool hasRoverList = false;       // a RoverPoints child
    int roverListLine = 0;
    std::vector<ConfigRover> rovers;
};

struct JobConfigRead {
    // Reads a document whose numbers have been checked; a number that cannot be read after all ends the
    // reading with fault set.
    static JobConfigRead Read(const tinyxml2::XMLDocument& doc);

    bool utf8 = false;                        // names are UTF-8, else code page 1254
    std::optional<ConfigValueFault> fault;   // a value that could not be read
    bool rootIsRoot = false;                 // the first element is Root
    int rootLine = 0;                        // of the first element, 0 when there is none
    bool hasJob = false;
    int jobLine = 0;
    bool hasLinkType = false, hasDatum = false;
    int linkType = 0, datumId = 0;
    // The network form: an undetermined link written as a network, or no RTKPoints but CORSPoints.
    bool networkForm = false;
    bool hasPoints = false;                  // RTKPoints, or CORSPoints in the network form
    int pointsLine = 0;
    bool hasCors = false;                    // BaseCORSPoint (network form)
    int corsLine = 0;
    ConfigBase cors;                         // its RoverPoints only
    std::vector<ConfigBase> bases;           // the BasePoint children of the points element, in order
};
