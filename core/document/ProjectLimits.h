// The limits a document and a project file are held to, and the checks that measure them: shared by the
// three places that must agree, the job import (what the document admits), the project save (what it
// writes) and the project open (what it reads back), so that whatever the import admits is saved, and
// whatever is saved opens again.
//
// Every job is measured one way: the bytes of its file and the points the identity scan of that file
// counts (Rw5JobScan::points, an upper bound of the points its import builds). Nothing else is counted:
// not the points a job was built into (merged reference points, skipped rovers), nor the size its
// configuration happens to have now.
//
// A project's container holds a header, and for every job two entry records, its file and its
// configuration. The configuration grows with the user's edits up to the bound its points allow
// (ConfigSizeBound.h: 64 KiB and 4 KiB a point, what 199-character names of the costliest characters
// take). So a job's share of a project is its two records, its file and that bound, and a document whose
// jobs' shares fit in kMaxProjectBytes is saved, whatever the user did to it, into a container the open
// takes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The largest project container ("vmracab") the program writes and opens, and so the most its open jobs
// may take together. It is held in memory while a project opens.
inline constexpr unsigned long long kMaxProjectBytes = 512ull << 20;

// One job as the limits see it.
struct JobMeasure {
    std::string name;                   // its file name, for messages
    unsigned long long fileBytes = 0;   // the size of its file
    size_t points = 0;                  // the points its identity scan counts
};

// The bytes a job may take in a project: its entry records, its file and the largest configuration its
// points allow.
unsigned long long ProjectShareOf(const JobMeasure& job);
// The bytes a container of these jobs may take at most: its header and every job's share.
unsigned long long ProjectBytesOf(const std::vector<JobMeasure>& jobs);

// Why a project of these jobs cannot be held: more points together than maxPoints, or shares together
// more than maxBytes; said in Turkish, naming the job where the limit is crossed. Empty when it can.
// The project open and the project save give the same reasons for the same jobs.
std::string ProjectLimitRefusal(const std::vector<JobMeasure>& jobs, size_t maxPoints, unsigned long long maxBytes);

// Why the import refuses a job file (measured as `job`) beside the open jobs (`held`): the same two limits,
// said for the file being imported and ending "Dosya alınmadı."; empty when it is taken.
std::string ImportLimitRefusal(const std::string& path, const JobMeasure& job, const std::vector<JobMeasure>& held,
                               size_t maxPoints, unsigned long long maxBytes);

// Megabytes of a count of bytes, rounded up (a share a byte over a limit never reads as within it).
unsigned long long MegabytesUp(unsigned long long bytes);
