// docprobe options for reference-point correction, processing and the KML export. They run after the
// imports, in the order given, and print one line each:
//   --correct BASEID:E:N:h:antennaHeight:measure:antennaId[:NAME]   CORRECT <id> <result>
//   --process BASEID                                          PROCESS <id> <result>
//   --process-all                                             PROCESS-ALL <count>
//   --kml FILE JOBIDS                                         KML <ok|failed> "FILE"
#include "NumberText.h"
#include "ProbeOptions.h"
#include <cstdio>
#include <optional>
#include <sstream>

namespace {

// Splits at every `sep` and keeps empty fields: "1,,2" gives {"1", "", "2"}, and empty text gives
// no parts at all.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline yields nothing after a final separator, so the empty last field is added here:
    // "1,2," gives {"1", "2", ""}, not {"1", "2"}.
    if (!text.empty() && text.back() == sep) parts.emplace_back();
    return parts;
}

// Turns a correction result into the word printed after CORRECT; a value outside the listed cases
// prints "?".
const char* ResultText(CVemiraGNSSDoc::BaseCorrectionResult r) {
    using R = CVemiraGNSSDoc::BaseCorrectionResult;
    switch (r) {
    case R::Recorded: return "Recorded";
    case R::Unchanged: return "Unchanged";
    case R::NotFound: return "NotFound";
    case R::NotCorrectable: return "NotCorrectable";
    case R::InvalidValue: return "InvalidValue";
    case R::NoPhaseHeight: return "NoPhaseHeight";
    case R::NameTooLong: return "NameTooLong";
    }
    return "?";
}

const char* ResultText(CVemiraGNSSDoc::BaseCommandResult r) {
    using R = CVemiraGNSSDoc::BaseCommandResult;
    switch (r) {
    case R::Done: return "Done";
    case R::Declined: return "Declined";
    case R::NotFound: return "NotFound";
    case R::NotAllowed: return "NotAllowed";
    }
    return "?";
}

// Returns false only for a malformed argument or an unknown antenna id, and prints nothing to
// stdout in that case. Otherwise it records the correction and prints one CORRECT line, whatever
// the result.
bool Correct(ProbeContext& ctx, const std::vector<std::string>& args) {
    // An eighth field, the rest of the argument, is a new name.
    size_t nameAt = std::string::npos;
    // Only the seventh colon starts the name, so the name may hold colons: "12:1:2:3:1.5:0:4:A:B"
    // gives the name "A:B" and seven numeric fields. A trailing seventh colon gives an empty new
    // name, not none.
    for (size_t i = 0, colons = 0; i < args[0].size() && nameAt == std::string::npos; ++i)
        if (args[0][i] == ':' && ++colons == 7) nameAt = i;
    const std::optional<std::string> newName =
        nameAt == std::string::npos ? std::nullopt : std::optional<std::string>(args[0].substr(nameAt + 1));
    const std::vector<std::string> f = Split(nameAt == std::string::npos ? args[0] : args[0].substr(0, nameAt), ':');
    int baseId = 0, measure = 0, antennaId = 0;
    double e = 0, n = 0, h = 0, ag = 0;
    // Exactly seven fields are needed. h and the antenna height are parsed as double and narrowed
    // to float in the call below.
    if (f.size() != 7 || !ParseInt(f[0], baseId) || !ParseDouble(f[1], e) || !ParseDouble(f[2], n) ||
        !ParseDouble(f[3], h) || !ParseDouble(f[4], ag) || !ParseInt(f[5], measure) || !ParseInt(f[6], antennaId)) {
        std::fprintf(stderr, "docprobe: --correct wants BASEID:E:N:h:antennaHeight:measure:antennaId[:NAME], got \"%s\"\n",
                     args[0].c_str());
        return false;
    }
    CVemiraGNSSDoc& doc = ctx.Doc();
    // The antenna is checked before the reference point, so an unknown antenna id ends the option
    // before any correction is attempted.
    const CAnten* antenna = doc.FindAntennaById(antennaId);
    if (!antenna) {
        std::fprintf(stderr, "docprobe: no antenna with id %d\n", antennaId);
        return false;
    }
    // The name stays what the reference point dialog would show.
    std::string name;
    // An unknown base id leaves the name empty. The outcome is then whatever RecordBaseCorrection
    // returns for that id.
    if (const CGPSBaseNokta* b = doc.FindBaseById(baseId)) name = b->m_bModified ? b->m_strCorrName : b->m_strName;
    if (newName) name = *newName;
    const auto r = doc.RecordBaseCorrection(baseId, name, e, n, static_cast<float>(h), static_cast<float>(ag),
                                            measure, *antenna);
    // Printed for every result, including NotFound and NameTooLong. Only bad input returns false.
    std::printf("CORRECT %d %s\n", baseId, ResultText(r));
    return true;
}

ProbeOptionRegistration correctOption({"--correct", 1, ProbePhase::AfterImport, Correct,
    "--correct BASEID:E:N:h:antennaHeight:measure:antennaId[:NAME]   record a reference-point correction"});

ProbeOptionRegistration processOption({"--process", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        int baseId = 0;
        if (!ParseInt(args[0], baseId)) {
            std::fprintf(stderr, "docprobe: --process wants a reference point id, got \"%s\"\n", args[0].c_str());
            return false;
        }
        // A non-numeric id fails the option. Otherwise ProcessBase's result is printed as a word.
        std::printf("PROCESS %d %s\n", baseId, ResultText(ctx.Doc().ProcessBase(baseId)));
        return true;
    },
    "--process BASEID   process one corrected reference point"});

ProbeOptionRegistration processAllOption({"--process-all", 0, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>&) {
        // Prints the count ProcessAllBases returns for this call.
        std::printf("PROCESS-ALL %d\n", ctx.Doc().ProcessAllBases(0));
        return true;
    },
    "--process-all   process every corrected reference point of every job"});

ProbeOptionRegistration kmlOption({"--kml", 2, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::vector<int> ids;
        // Unlike the getline loops of the other options, Split keeps a trailing empty field, so
        // "1,2," has an empty id that must pass ParseInt.
        for (const std::string& s : Split(args[1], ',')) {
            int id = 0;
            if (!ParseInt(s, id)) {
                std::fprintf(stderr, "docprobe: --kml wants comma-separated job ids, got \"%s\"\n", args[1].c_str());
                return false;
            }
            ids.push_back(id);
        }
        const bool ok = ctx.Doc().ExportKml(args[0], ids);
        // A failed export still returns true, so the option fails only on bad job ids.
        std::printf("KML %s %s\n", ok ? "ok" : "failed", ProbeQuote(args[0]).c_str());
        return true;
    },
    "--kml FILE JOBIDS   write the jobs (comma-separated ids) as KML"});

} // namespace
