// "Anten Yüksekliği Değiştir": one antenna height (metres, 0 to 3) for every selected rover.
#pragma once
#include "CSingleValueDlg.h"

class CRoverAntenDlg : public CSingleValueDlg {
    Q_OBJECT
public:
    explicit CRoverAntenDlg(IUserPrompt& prompt, QWidget* parent = nullptr);
};
