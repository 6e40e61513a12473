// "Anten Yüksekliği Değiştir": one antenna height (metres, 0 to 3) for every selected rover.
#pragma once
#include <vector>
#include "CSingleValueDlg.h"

class CVemiraGNSSDoc;

class CRoverAntenDlg : public CSingleValueDlg {
    Q_OBJECT
public:
    explicit CRoverAntenDlg(IUserPrompt& prompt, QWidget* parent = nullptr);
    // Asks for the new antenna height of the document's live rovers (a height any of them cannot take is
    // refused in the dialog) and applies it. True when the rovers were changed.
    static bool SetAntennaHeights(CVemiraGNSSDoc& doc, const std::vector<int>& roverIds, QWidget* parent);
};
