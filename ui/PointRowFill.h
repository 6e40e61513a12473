// The point row shared by the rover, all-points and unmatched-points grids, and the fill of the last two:
// one row per rover of the document's rover list that passes the filter, numbered 1, 2, ... over the rows
// written. Their cells are formatted when shown, so that a list of 100,000 points fills at once.
#pragma once
#include <QVariant>
#include <functional>
#include <vector>

class CGPSNokta;
class CGridCtrl;

// One cell of the point row (columns 0 to 20 of the rover grid), as the grid shows it.
QVariant PointRowCell(const CGPSNokta& rover, int number, int column);
// "CORS" for a network (or undetermined) link, "RTK" for a radio link.
const char* MeasureTypeText(const CGPSNokta& rover);

// Makes the grid's rows without cells of their own read the point row of the rover they carry.
void UsePointRowCells(CGridCtrl& grid);
// icon: the icon of the name cell, -1 for none. Also writes each listed rover's measure type.
void FillPointRows(CGridCtrl& grid, const std::vector<CGPSNokta*>& rovers,
                   const std::function<bool(const CGPSNokta&)>& filter, int icon);
