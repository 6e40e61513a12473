// The document probe's option registry and shared context.
//
// Each .cpp of this folder may add options with a static ProbeOptionRegistration. The probe reads its
// command line, applies the options phase by phase (in the order given within a phase), imports the job
// files between BeforeImport and AfterImport, and finally prints the document unless an option turned
// that off. Every message the document shows is printed at once as a MESSAGE line.
#pragma once
#include "CVemiraGNSSDoc.h"
#include "../ProbeText.h"
#include "ScriptedDoubles.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class ProbePhase {
    BeforeDocument = 0,  // before the document is constructed (paths, settings)
    BeforeImport = 1,    // document exists, no job imported yet (scripted answers, flags)
    AfterImport = 2,     // after every job file was imported, in the order given
};

struct ProbeContext {
    std::string antennaPath;                 // --antennas
    std::string workRoot;                    // folder under which the document makes its working folder
    std::vector<std::string> jobFiles;       // positional arguments, imported in order
    std::unique_ptr<CVemiraGNSSDoc> doc;
    ProbePrompt prompt;
    RecordingViews views;
    ScriptedDatumChooser chooser;
    bool printDocumentAtEnd = true;          // an option may turn the final print off
    bool attachViews = true;                 // an option may run the document without views
    std::shared_ptr<void> application;       // the window-system application an option made, if any; closed
                                             // before the probe ends

    CVemiraGNSSDoc& Doc() { return *doc; }
    // JOB, BASE and ROVER lines for every open job, in document order.
    void PrintDocument() const;
};

// Metres with 4 decimals, degrees with 9, in the C locale.
std::string ProbeMetres(double v);
std::string ProbeDegrees(double v);

struct ProbeOption {
    std::string name;        // with its leading "--"
    int argCount = 0;        // arguments that follow it
    ProbePhase phase = ProbePhase::AfterImport;
    // False when the probe cannot go on (it then exits with status 2).
    std::function<bool(ProbeContext&, const std::vector<std::string>& args)> apply;
    std::string help;        // one line for the usage text, e.g. "--zone JOBID ZONEID  change a job's zone"
};

void RegisterProbeOption(ProbeOption option);

struct ProbeOptionRegistration {
    explicit ProbeOptionRegistration(ProbeOption option) { RegisterProbeOption(std::move(option)); }
};
