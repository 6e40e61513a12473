#include "CRoverAntenDlg.h"

CRoverAntenDlg::CRoverAntenDlg(IUserPrompt& prompt, QWidget* parent)
    : CSingleValueDlg(QString::fromUtf8("Anten Yüksekliği Değiştir"), QString::fromUtf8("Yeni Anten Yüksekliği (m) :"),
                      0.0, 3.0, 4, prompt, parent) {
    setObjectName(QStringLiteral("CRoverAntenDlg"));
}
