#include "DatumProblemDialogChooser.h"
#include "CDatumProblem.h"
#include "CVemiraGNSSDoc.h"

int DatumProblemDialogChooser::ChooseDatumZone(const DatumProblemRequest& request) {
    // The document's copy of the table is empty when the antenna table could not be read.
    const bool docTable = m_doc.m_datumZones[0].IsValid();
    std::array<DatumZone, kDatumZoneCount> zones = docTable ? m_doc.m_datumZones : DatumZoneTable();
    CDatumProblem dialog(zones, m_pParent);
    if (const DatumZone* fileZone = FindDatumZoneById(request.fileZoneId)) dialog.m_fileZone = *fileZone;
    dialog.m_nSuggestedZoneId = request.suggestedZoneId;
    dialog.m_strMessage = request.message;
    dialog.m_strExpectedMeridian = request.expectedMeridian;
    if (dialog.DoModal() != QDialog::Accepted) return 0;
    return dialog.m_nChosenZoneId;
}
