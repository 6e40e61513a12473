/*
 * Runs the single-value dialog for one antenna height shared by the listed rovers, and applies the
 * height through the document. A check refuses any height that one of the rovers cannot take.
 */
#include "CRoverAntenDlg.h"
#include "CVemiraGNSSDoc.h"

CRoverAntenDlg::CRoverAntenDlg(IUserPrompt& prompt, QWidget* parent)
    : CSingleValueDlg(QString::fromUtf8("Anten Yüksekliği Değiştir"), QString::fromUtf8("Yeni Anten Yüksekliği (m) :"),
                      0.0, 3.0, prompt, parent) {
    setObjectName(QStringLiteral("CRoverAntenDlg"));
}

bool CRoverAntenDlg::SetAntennaHeights(CVemiraGNSSDoc& doc, const std::vector<int>& roverIds, QWidget* parent) {
    CRoverAntenDlg dialog(doc.Prompt(), parent);
    // The field opens at 0, not at any rover's current height.
    dialog.m_fValue = 0;
    // The check captures doc and roverIds by reference, which holds because the dialog lives only
    // within this call. The first refusal found ends the loop, and ids with no live rover are
    // skipped.
    dialog.check = [&doc, &roverIds](float height) {
        for (int id : roverIds)
            if (const CGPSNokta* r = doc.FindLiveRover(id))
                if (std::string why = CVemiraGNSSDoc::AntennaHeightRefusal(*r, height); !why.empty()) return why;
        return std::string();
    };
    if (dialog.DoModal() != QDialog::Accepted) return false;
    // Asks the matches question first.
    return doc.SetRoverAntennaHeights(roverIds, dialog.m_fValue) == CVemiraGNSSDoc::RoverEditResult::Done;
}
