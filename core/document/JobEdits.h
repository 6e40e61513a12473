// What the user has done to the open jobs, judged against what a project file stores.
//
// A project stores processed reference corrections, merges, rover renames, deletions, antenna and
// transducer heights and the zone in force (see CVemiraGNSSDocConfig.cpp). A correction that was
// recorded but not processed, and a zone change chosen but not applied, are held by no project: they
// always count as unsaved.
#pragma once
#include <cstdint>

class CVemiraGNSSDoc;
class CJobHeader;

// True when the job differs from its job file by anything the user did: a correction (pending or
// processed), a merge of reference points, a zone change (pending or applied), a renamed or deleted rover,
// a changed antenna or transducer height.
bool JobHasEdits(const CJobHeader& job);
// True when some open job carries edits.
bool DocumentHasEdits(const CVemiraGNSSDoc& doc);
// True when some open job holds work that no project can keep: a pending correction or zone change.
bool DocumentHasUnstorableWork(const CVemiraGNSSDoc& doc);
// A fingerprint of what a project would store of the open jobs; it changes with any stored edit and with
// the set of open jobs.
std::uint64_t StoredWorkFingerprint(const CVemiraGNSSDoc& doc);
