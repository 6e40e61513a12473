// docprobe: drives the survey document without a window and prints what it holds.
//
//   docprobe --antennas FILE [--datum-answer NAME|cancel] [more options] JOBFILE...
//
// Imports each job file through the open-document operation and prints one line per job, reference point
// and rover, and one MESSAGE line for every message the document shows, in order. Exits 0 unless it could
// not run at all.
#include "ProbeOptions.h"
#include "DatumZone.h"
#include "NumberText.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

// Built on first use, so the static registrations in every file of the probe can add options
// before main runs, whatever order those files are initialised in.
std::vector<ProbeOption>& Registry() {
    static std::vector<ProbeOption> options;
    return options;
}

// Linear search that returns the first option registered under the name, so a second registration
// under the same name is never found.
const ProbeOption* FindOption(const std::string& name) {
    for (const ProbeOption& o : Registry())
        if (o.name == name) return &o;
    return nullptr;
}

// --datum-answer NAME|cancel: the zone chosen when the import asks about the job's zone; NAME is any
// part of a zone's display name (the first zone containing it), or a zone id. May be given repeatedly.
ProbeOptionRegistration datumAnswer({"--datum-answer", 1, ProbePhase::BeforeImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        const std::string& a = args[0];
        // A 0 in the answer queue stands for cancelling the zone question.
        if (a == "cancel") {
            ctx.chooser.answers.push_back(0);
            return true;
        }
        int id = 0;
        // A number that is a known zone id wins over a name match, so "5" is zone 5 even if some
        // zone name contains "5".
        if (ParseInt(a, id) && FindDatumZoneById(id)) {
            ctx.chooser.answers.push_back(id);
            return true;
        }
        const DatumZone* z = FindFirstDatumZoneByName(a);
        if (!z) {
            std::fprintf(stderr, "docprobe: no coordinate system named \"%s\"\n", a.c_str());
            return false;
        }
        ctx.chooser.answers.push_back(z->m_nID);
        return true;
    },
    "--datum-answer NAME|ID|cancel   answer to the import's zone question (repeatable)"});

// Help lines come out in registration order.
void Usage() {
    std::fprintf(stderr, "usage: docprobe --antennas FILE [options] JOBFILE...\n");
    for (const ProbeOption& o : Registry()) std::fprintf(stderr, "  %s\n", o.help.c_str());
}

void PrintPoint(const CGPSNokta& p) {
    std::printf(" %s %s %s %s %s %s %s %s", ProbeMetres(p.m_dEasting).c_str(), ProbeMetres(p.m_dNorthing).c_str(),
                ProbeMetres(p.m_fHeight).c_str(), ProbeDegrees(p.m_dLat).c_str(), ProbeDegrees(p.m_dLon).c_str(),
                ProbeMetres(p.m_dX).c_str(), ProbeMetres(p.m_dY).c_str(), ProbeMetres(p.m_dZ).c_str());
}

} // namespace

void RegisterProbeOption(ProbeOption option) { Registry().push_back(std::move(option)); }

std::string ProbeMetres(double v) { return FormatFixed(v, 4); }
std::string ProbeDegrees(double v) { return FormatFixed(v, 9); }

// Prints nothing when the document was never built.
void ProbeContext::PrintDocument() const {
    if (!doc) return;
    for (const CJobHeader* job : doc->m_jobs) {
        std::printf("JOB %d %s %d %d %s\n", job->m_nID, ProbeQuote(job->m_strName).c_str(), job->m_nLinkType,
                    job->m_datumZone.m_nID, ProbeQuote(job->m_strStartTime).c_str());
        for (const CGPSBaseNokta* base : job->m_bases) {
            std::printf("BASE %d %d %s", base->m_nID, job->m_nID, ProbeQuote(base->m_strName).c_str());
            PrintPoint(*base);
            std::printf("\n");
            for (const CGPSNokta* r : base->m_rovers) {
                std::printf("ROVER %d %d %s %s", r->m_nID, r->m_nBaseID, ProbeQuote(r->m_strName).c_str(),
                            ProbeQuote(r->m_strCode).c_str());
                PrintPoint(*r);
                std::printf(" %s %d %d %s %s %s %d %s %s\n", ProbeMetres(r->m_fAntennaHeight).c_str(),
                            r->m_nAntennaMeasure, r->m_nEpochs, ProbeMetres(r->m_fHRms).c_str(),
                            ProbeMetres(r->m_fVRms).c_str(), FormatFixed(r->m_fPdop, 4).c_str(), r->m_nSatellites,
                            ProbeQuote(r->m_strStatus).c_str(), ProbeQuote(r->m_strSessionTime).c_str());
            }
        }
    }
    std::fflush(stdout);
}

// Reads the whole command line first and applies the options afterwards, phase by phase.
// --antennas is handled here and not through the registry, and any argument not starting with "--"
// is taken as a job file.
int main(int argc, char** argv) {
    ProbeContext ctx;
    struct Given {
        const ProbeOption* option;
        std::vector<std::string> args;
    };
    std::vector<Given> given;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--antennas") {
            if (i + 1 >= argc) return Usage(), 2;
            ctx.antennaPath = argv[++i];
        } else if (a == "--help") {
            Usage();
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            const ProbeOption* o = FindOption(a);
            // The option's arguments must all fit in argv: with argc 3, "--limits" at index 2
            // needs index 3, and 2 + 1 >= 3 reports the missing argument.
            if (!o || i + o->argCount >= argc) {
                std::fprintf(stderr, "docprobe: %s %s\n", o ? "missing argument for" : "unknown option", a.c_str());
                Usage();
                return 2;
            }
            Given g{o, {}};
            for (int k = 0; k < o->argCount; ++k) g.args.push_back(argv[++i]);
            given.push_back(std::move(g));
        } else {
            ctx.jobFiles.push_back(a);
        }
    }
    if (ctx.antennaPath.empty()) {
        std::fprintf(stderr, "docprobe: --antennas FILE is required\n");
        Usage();
        return 2;
    }

    // Stops at the first option whose apply returns false, so later options of that phase do not
    // run.
    auto runPhase = [&](ProbePhase phase) {
        for (const Given& g : given)
            if (g.option->phase == phase && !g.option->apply(ctx, g.args)) return false;
        return true;
    };

    // The working folder goes to a private folder of this run, removed with the document.
    std::error_code ec;
    // The folder is made before the BeforeDocument phase, so an option of that phase can still
    // replace workRoot. If mkdtemp fails, workRoot stays empty and nothing is removed at the end.
    if (ctx.workRoot.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "docprobe-XXXXXX").string();
        if (::mkdtemp(pattern.data())) ctx.workRoot = pattern;
    }
    if (!runPhase(ProbePhase::BeforeDocument)) return 2;

    CVemiraGNSSDoc::Options options;
    options.antennaTablePath = ctx.antennaPath;
    options.workRoot = ctx.workRoot;
    options.prompt = &ctx.prompt;
    // Built only after the BeforeDocument phase so that options of that phase can set the paths it
    // reads.
    ctx.doc = std::make_unique<CVemiraGNSSDoc>(options);
    if (ctx.attachViews) ctx.doc->SetViews(&ctx.views);
    ctx.doc->SetDatumChooser(&ctx.chooser);

    int status = 0;
    // A failed BeforeImport phase skips the imports, the after-import options and the final print,
    // but the cleanup below still runs.
    if (!runPhase(ProbePhase::BeforeImport)) status = 2;
    if (status == 0) {
        for (const std::string& file : ctx.jobFiles) ctx.doc->OnOpenDocument(file);
        if (!runPhase(ProbePhase::AfterImport)) status = 2;
    }
    if (status == 0 && ctx.printDocumentAtEnd) ctx.PrintDocument();
    std::fflush(stdout);
    // The document is destroyed before the application an option made and before its working
    // folder is emptied.
    ctx.doc.reset();
    ctx.application.reset();
    if (!ctx.workRoot.empty()) {
        CVemiraGNSSDoc::DeleteFolderContents(ctx.workRoot);
        // The folder is emptied first because filesystem::remove only deletes an empty directory.
        // Errors go to ec and do not change the exit status.
        std::filesystem::remove(ctx.workRoot, ec);
    }
    return status;
}
