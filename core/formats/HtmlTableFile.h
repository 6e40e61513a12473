// HTML tables of a grid: a UTF-8 page with a meta charset holding one table with border 1, a header row
// of the visible columns' titles and one row per grid row; & < > and " are escaped, an empty cell holds
// "&nbsp;". Every line ends in one CR LF.
#pragma once
#include "PointTable.h"
#include <string>

// The whole page.
std::string HtmlTableText(const PointTable& table);
// Writes HtmlTableText to path through a temporary file renamed over it. False with the reason.
bool WriteHtmlTableFile(const std::string& path, const PointTable& table, std::string& error);
