// The main frame's road tools: KTB to CL and PRO, KSE/KSP to SCT.
#include "CMainFrame.h"

void CMainFrame::OnKtbToCl() { OnToolNotReady(); }

void CMainFrame::OnKseToSct() { OnToolNotReady(); }
