/*
 * The matching page: a CDemoTab holding two pair grids (all pairs and pairs beyond the limits) and
 * a grid of unmatched points, all reading the same document.
 */
#include "CEslesmeView.h"
#include "CDemoTab.h"
#include "CEslenenNoktaView.h"
#include "CTekKalanNoktaView.h"
#include <QVBoxLayout>

CEslesmeView::CEslesmeView(CVemiraGNSSDoc& doc, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("matchPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_wndTabs = new CDemoTab(this);
    layout->addWidget(m_wndTabs);
    // The views are created without a parent; addTab reparents each one to the tab widget.
    m_pBeyondLimits = new CEslenenNoktaView(doc, true);
    m_pAllMatches = new CEslenenNoktaView(doc, false);
    m_pUnmatched = new CTekKalanNoktaView(doc);
    // Tab order is set here, not by the order in which the views were created.
    m_wndTabs->AddPage(m_pAllMatches, QString::fromUtf8("Tüm Eşleşmeler"), 1);
    m_wndTabs->AddPage(m_pBeyondLimits, QString::fromUtf8("Tecvizi geçen Eşleşmeler"), 5);
    m_wndTabs->AddPage(m_pUnmatched, QString::fromUtf8("Eşleşmeyen Noktalar"), 6);
}

void CEslesmeView::ClearAll() {
    for (CGridViewBase* view : {static_cast<CGridViewBase*>(m_pAllMatches), static_cast<CGridViewBase*>(m_pBeyondLimits),
                                static_cast<CGridViewBase*>(m_pUnmatched)}) {
        view->ClearGrid();
        // The flags are updated after clearing, so commands that need rows or a selection go off
        // with the grids empty.
        view->UpdateFlags();
    }
}
