// "TransDucer Yüksekliği": one echo-sounder transducer height (centimetres, 0 to 100) for every selected
// rover of a depth-sounder job.
#pragma once
#include "CSingleValueDlg.h"

class CTransDuserHDlg : public CSingleValueDlg {
    Q_OBJECT
public:
    explicit CTransDuserHDlg(IUserPrompt& prompt, QWidget* parent = nullptr);
};
