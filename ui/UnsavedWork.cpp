/*
 * Judges unsaved work from the document's edit state and a fingerprint of its stored work, and
 * builds the save question, warning when some work cannot be stored at all.
 */
#include "UnsavedWork.h"
#include "CVemiraGNSSDoc.h"
#include "JobEdits.h"

bool HasUnsavedWork(const CVemiraGNSSDoc& doc, std::uint64_t savedFingerprint) {
    // Unstorable work decides before any fingerprint comparison.
    if (DocumentHasUnstorableWork(doc)) return true;
    // Edits alone are not enough: a fingerprint equal to the one recorded at save or open counts
    // as saved.
    return DocumentHasEdits(doc) && StoredWorkFingerprint(doc) != savedFingerprint;
}

std::uint64_t SavedWorkFingerprint(const CVemiraGNSSDoc& doc) { return StoredWorkFingerprint(doc); }

std::string UnsavedWorkQuestion(const CVemiraGNSSDoc& doc) {
    std::string text = "Proje dosyasına kaydedilmemiş düzeltmeler ve değişiklikler var.";
    // The warning sentence is added only for unstorable work.
    if (DocumentHasUnstorableWork(doc))
        text += "\nProses edilmemiş referans düzeltmeleri ve uygulanmamış dilim değişiklikleri proje dosyasında "
                "saklanamaz; kaydedilse de kaybolur.";
    return text + "\nÖnce proje dosyası olarak kaydedilsin mi?";
}
