// The .xls side of ReadFirstSheetValues (SheetValues.h), with the reader program named: the application
// uses vemira-xls-reader, found beside itself, in the installed helpers' folder or in the build; tests
// name stand-ins that crash, hang or answer nonsense.
#pragma once
#include "SheetValues.h"
#include <chrono>
#include <string>

// Runs program PATH COLUMNS as a process of its own and reads its answer (XlsCellProtocol.h) into values,
// down to the end of the point list (FirstSheetCollector.h). False with the reason, values empty, when
// the program cannot be started, fails, crashes, answers nonsense or takes longer than timeLimit (it is
// then killed). The file's container is not checked here (ReadXlsFirstSheetValues does that first).
bool ReadXlsFirstSheetWithReader(const std::string& program, const std::string& path, int columns, SheetValues& values,
                                 std::string& error, std::chrono::milliseconds timeLimit = std::chrono::seconds(60));
