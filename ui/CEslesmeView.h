// "Nokta Eşleşmesi": the matching page with its own three tabs: every matched pair, the pairs beyond the
// limits and the points that found no partner. The page owns the three views.
#pragma once
#include <QWidget>

class CDemoTab;
class CEslenenNoktaView;
class CTekKalanNoktaView;
class CVemiraGNSSDoc;

class CEslesmeView : public QWidget {
    Q_OBJECT
public:
    explicit CEslesmeView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    CDemoTab* Tabs() const { return m_wndTabs; }
    CEslenenNoktaView* AllMatchesView() const { return m_pAllMatches; }
    CEslenenNoktaView* BeyondLimitsView() const { return m_pBeyondLimits; }
    CTekKalanNoktaView* UnmatchedView() const { return m_pUnmatched; }
    // Empties the three grids.
    void ClearAll();

private:
    CDemoTab* m_wndTabs = nullptr;
    CEslenenNoktaView* m_pAllMatches = nullptr;
    CEslenenNoktaView* m_pBeyondLimits = nullptr;
    CTekKalanNoktaView* m_pUnmatched = nullptr;
};
