#include "MatchReportCommands.h"
#include "CGridViewBase.h"

void WriteMatchReport(CGridViewBase& view, MatchReportKind kind) {
    (void)view;
    (void)kind;
}

void WritePointListText(CGridViewBase& view) { (void)view; }
