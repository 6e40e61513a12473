// The unsaved-work judgement of the main frame: whether the open jobs hold work that the last saved or
// opened project does not, and the question asked before quitting or opening a project.
//
// A recorded but unprocessed correction and a zone change not yet applied always count as unsaved (no
// project holds them); anything else counts when it differs from what the project stored.
#pragma once
#include <cstdint>
#include <string>

class CVemiraGNSSDoc;

// True when quitting or opening a project would lose work.
bool HasUnsavedWork(const CVemiraGNSSDoc& doc, std::uint64_t savedFingerprint);
// The fingerprint to compare with after a save or an open.
std::uint64_t SavedWorkFingerprint(const CVemiraGNSSDoc& doc);
// The text of the question ("Kaydet", "Kaydetme", "Vazgeç"), saying what would be lost.
std::string UnsavedWorkQuestion(const CVemiraGNSSDoc& doc);
