// The main frame's road tools: KTB to CL and PRO, KSE/KSP to SCT, both in the road conversion dialog.
#include "CConvertDlg.h"
#include "CMainFrame.h"

void CMainFrame::OnKtbToCl() {
    CConvertDlg dialog(m_prompt, m_dialogs, this);
    dialog.SetUpKtbToCl();
    dialog.DoModal();
}

void CMainFrame::OnKseToSct() {
    CConvertDlg dialog(m_prompt, m_dialogs, this);
    dialog.SetUpKseToSct();
    dialog.DoModal();
}
