// The main frame's matching page (three tabs of its own) and all-points page, with their grid views
// registered as command targets.
#include "CEslenenNoktaView.h"
#include "CEslesmeView.h"
#include "CMainFrame.h"
#include "CCommandRouter.h"
#include "CDemoTab.h"
#include "CTekKalanNoktaView.h"
#include "CTumNoktaView.h"
#include "GridViewCommandTarget.h"

QWidget* CMainFrame::CreateMatchPage() {
    m_pMatchView = new CEslesmeView(m_doc);
    RegisterGridView(m_router, m_pMatchView->AllMatchesView());
    RegisterGridView(m_router, m_pMatchView->BeyondLimitsView());
    RegisterGridView(m_router, m_pMatchView->UnmatchedView());
    m_router.FollowPages(m_pMatchView->Tabs());
    return m_pMatchView;
}

QWidget* CMainFrame::CreateAllPointsPage() {
    m_pAllPointsView = new CTumNoktaView(m_doc);
    m_pAllPointsView->setObjectName(QStringLiteral("allPointsPage"));
    RegisterGridView(m_router, m_pAllPointsView);
    return m_pAllPointsView;
}
