// The fill shared by the all-points and unmatched-points grids: one point row per rover of the document's
// rover list that passes the filter, numbered 1, 2, ... over the rows written.
#pragma once
#include <functional>
#include <vector>

class CGPSNokta;
class CGridCtrl;

// icon: the icon of the name cell, -1 for none.
void FillPointRows(CGridCtrl& grid, const std::vector<CGPSNokta*>& rovers,
                   const std::function<bool(const CGPSNokta&)>& filter, int icon);
