// The grid control's HTML table, as the copy command puts it on the clipboard beside the plain text: a
// UTF-8 page holding one table with border 1, a header row of the visible columns' titles (in the order
// the header shows them) and one row per given grid row. A cell keeps what the grid shows: its text, and
// its own text colour and its row's background colour in a style attribute ("color:#FF0000;
// background-color:#FFFF96;"), repeated as a bgcolor attribute and a font element for spreadsheets that
// read those instead (LibreOffice Calc), so that a paste shows the red beyond-limit values and the shaded
// rows as the grid does. & < > and " are escaped, an empty cell holds "&nbsp;", every line ends in CR LF.
#pragma once
#include <QString>
#include <vector>

class CGridCtrl;

QString GridHtmlTable(const CGridCtrl& grid, const std::vector<int>& rows);
