// What a project save checks before it writes the project file: that the project open will take every
// configuration the save has just written, so that a project the program saves always opens again.
#pragma once
#include <string>

class CJobHeader;

// The reason a project open would refuse the configuration written for the job (the job file and its
// configuration as they lie in the working folder, which ends in "/"), said for the save in Turkish and
// naming the job; empty when the open takes it. The open's checks, in its order: the size its job's points
// allow (ConfigSizeBound.h), then that it is XML and holds no number the open refuses. Reads both files
// whole (the open holds them in memory too).
std::string SavedConfigRefusal(const CJobHeader& job, const std::string& folder);
