// What a project save checks before it writes the project file: that the project open will take every
// configuration the save has just written, so that a project the program saves always opens again.
#pragma once
#include <string>

class CJobHeader;
struct JobMeasure;

// The reason a project open would refuse the configuration written for the job (as it lies in the working
// folder, which ends in "/", beside the job file measured as `file`), said for the save in Turkish and
// naming the job; empty when the open takes it. The open's checks, in its order: the size the job file's
// points allow (ConfigSizeBound.h), then that it is a configuration the reader takes (nothing the writer
// never writes) and holds no number the open refuses. Reads the configuration whole (the open holds it in
// memory too).
std::string SavedConfigRefusal(const CJobHeader& job, const std::string& folder, const JobMeasure& file);
