// The main frame's control-point tools: DNS and spreadsheet lists to LOC files.
#include "CMainFrame.h"
#include "CDNS2LOCDlg.h"
#include "CXLS2LOCDlg.h"

void CMainFrame::OnDnsToLoc() {
    CDNS2LOCDlg dlg(m_prompt, m_dialogs, this);
    dlg.DoModal();
}

void CMainFrame::OnXlsToLoc() {
    CXLS2LOCDlg dlg(m_prompt, m_dialogs, this);
    dlg.DoModal();
}
