// Makes our report templates "Rtk.xlsx" and "Pol.xlsx" in the folder given (the project keeps them in
// res/): make_report_templates FOLDER
#include "ReportTemplates.h"
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_report_templates FOLDER\n");
        return 2;
    }
    std::string error;
    if (!WriteReportTemplates(argv[1], error)) {
        std::fprintf(stderr, "make_report_templates: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
