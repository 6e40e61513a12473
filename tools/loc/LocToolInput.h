// The reading step of the two LOC tools, with what the user is told: the DNS file or the spreadsheet is
// read into points, every problem is shown through the prompt, and the tool goes on to the save dialog
// and WriteLocFile only when this returns true (some points were read). Nothing is written here.
#pragma once
#include "C2DNokta.h"
#include <string>
#include <vector>

class IUserPrompt;

bool ReadDnsControlPoints(const std::string& path, const DatumZone& zone, IUserPrompt& prompt,
                          std::vector<C2DNokta>& points);
bool ReadSpreadsheetControlPoints(const std::string& path, const DatumZone& zone, IUserPrompt& prompt,
                                  std::vector<C2DNokta>& points);
