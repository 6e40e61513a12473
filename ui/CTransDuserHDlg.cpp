/*
 * Opens the single-value dialog for a transducer height in centimetres, limited to 0 through 100.
 */
#include "CTransDuserHDlg.h"

CTransDuserHDlg::CTransDuserHDlg(IUserPrompt& prompt, QWidget* parent)
    : CSingleValueDlg(QString::fromUtf8("TransDucer Yüksekliği"),
                      QString::fromUtf8("Yeni TransDucer Yüksekliği (cm) :"), 0.0, 100.0, prompt, parent) {
    setObjectName(QStringLiteral("CTransDuserHDlg"));
}
