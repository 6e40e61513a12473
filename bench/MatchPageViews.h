// The matching page as the main frame connects it to the document, for the benches that fill it.
#pragma once
#include "CEslenenNoktaView.h"
#include "CEslesmeView.h"
#include "CTekKalanNoktaView.h"
#include "ScriptedDoubles.h"

class MatchPageViews : public RecordingViews {
public:
    CEslesmeView* page = nullptr;
    void FillAllMatches() override { page->AllMatchesView()->FillAllMatches(); }
    void FillMatchesBeyondTolerance() override { page->BeyondLimitsView()->FillMatchesBeyondTolerance(); }
    void FillUnmatchedPoints() override { page->UnmatchedView()->FillGrid(); }
    void ClearMatchViews() override { page->ClearAll(); }
    void FillAllPoints() override {}
    void FillOutput(int) override {}
};
