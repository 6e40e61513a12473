// The main frame's control-point tools: DNS and spreadsheet lists to LOC files.
#include "CMainFrame.h"

void CMainFrame::OnDnsToLoc() { OnToolNotReady(); }

void CMainFrame::OnXlsToLoc() { OnToolNotReady(); }
