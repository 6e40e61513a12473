// docprobe options for the processing after import: job zone change, output coordinate system, point
// matching, and the answers the prompt gives to questions.
//
//   --answer yes|no            the next question's answer (repeatable; questions beyond the queue: yes)
//   --zone-change JOBID:ZONEID the job's zone change, applied at once (repeatable)
//   --output ZONEID            the output coordinate system; prints OUT id "name" E N h lat lon X Y Z
//   --match TOL                a matching run; prints PAIR index id1 id2 dE dN dH hours group marks
//                              "duration" "name1" "name2", then BEYOND row index for the beyond-limits page
// The last three run after the imports, in the order given (zone changes first, then --output, then
// --match is the order they are meant for).
#include "CEslesenNokta.h"
#include "DatumZone.h"
#include "DurationText.h"
#include "MatchLimits.h"
#include "NumberText.h"
#include "ProbeOptions.h"
#include <cstdio>

namespace {

bool ParseJobZone(const std::string& text, int& jobId, int& zoneId) {
    const size_t colon = text.find(':');
    return colon != std::string::npos && ParseInt(text.substr(0, colon), jobId) &&
           ParseInt(text.substr(colon + 1), zoneId);
}

ProbeOptionRegistration answer({"--answer", 1, ProbePhase::BeforeImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        if (args[0] == "yes") {
            ctx.prompt.QueueAnswer(PromptAnswer::Yes);
        } else if (args[0] == "no") {
            ctx.prompt.QueueAnswer(PromptAnswer::No);
        } else {
            std::fprintf(stderr, "docprobe: --answer takes yes or no, not \"%s\"\n", args[0].c_str());
            return false;
        }
        return true;
    },
    "--answer yes|no                 answer to the next question (repeatable; default yes)"});

ProbeOptionRegistration zoneChange({"--zone-change", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        int jobId = 0, zoneId = 0;
        if (!ParseJobZone(args[0], jobId, zoneId)) {
            std::fprintf(stderr, "docprobe: --zone-change takes JOBID:ZONEID, not \"%s\"\n", args[0].c_str());
            return false;
        }
        const DatumZone* zone = FindDatumZoneById(zoneId);
        if (!zone) {
            std::fprintf(stderr, "docprobe: no coordinate system with id %d\n", zoneId);
            return false;
        }
        CJobHeader* job = ctx.Doc().FindJobById(jobId);
        if (!job) {
            // Not fatal: the job grid would find no job either; the probe says so and goes on.
            std::fprintf(stderr, "docprobe: no job with id %d\n", jobId);
            return true;
        }
        job->m_targetDatumZone = *zone;
        job->m_bZoneChangePending = true;
        ctx.Doc().ApplyJobZoneChange(job);
        return true;
    },
    "--zone-change JOBID:ZONEID      apply a zone change to a job (repeatable)"});

ProbeOptionRegistration output({"--output", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        int zoneId = 0;
        if (!ParseInt(args[0], zoneId) || !FindDatumZoneById(zoneId)) {
            std::fprintf(stderr, "docprobe: --output takes a coordinate system id 1..31, not \"%s\"\n",
                         args[0].c_str());
            return false;
        }
        CVemiraGNSSDoc& doc = ctx.Doc();
        // The output panel's source: the first job's system.
        const DatumZone source = doc.m_jobs.empty() ? DatumZone{} : doc.m_jobs.front()->m_datumZone;
        doc.ApplyOutputDatumZone(source, zoneId - 1, 0);
        for (const OutputPoint& p : doc.m_outputPoints)
            std::printf("OUT %d %s %s %s %s %s %s %s %s %s\n", p.m_nID, ProbeQuote(p.m_strName).c_str(),
                        ProbeMetres(p.m_dEasting).c_str(), ProbeMetres(p.m_dNorthing).c_str(),
                        ProbeMetres(p.m_fHeight).c_str(), ProbeDegrees(p.m_dLat).c_str(),
                        ProbeDegrees(p.m_dLon).c_str(), ProbeMetres(p.m_dX).c_str(), ProbeMetres(p.m_dY).c_str(),
                        ProbeMetres(p.m_dZ).c_str());
        std::fflush(stdout);
        return true;
    },
    "--output ZONEID                 output coordinate system; prints the OUT lines"});

ProbeOptionRegistration match({"--match", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        double tolerance = 0;
        if (!ParseDouble(args[0], tolerance)) {
            std::fprintf(stderr, "docprobe: --match takes a tolerance in metres, not \"%s\"\n", args[0].c_str());
            return false;
        }
        CVemiraGNSSDoc& doc = ctx.Doc();
        doc.m_dMatchTolerance = tolerance;
        doc.MatchPoints();
        const MatchLimits limits = MatchLimitsOf(doc);
        for (const CEslesenNokta& m : doc.m_matches)
            std::printf("PAIR %d %d %d %s %s %s %s %d %s %s %s %s\n", m.m_nIndex, m.ID1(), m.ID2(),
                        ProbeMetres(m.DE()).c_str(), ProbeMetres(m.DN()).c_str(), ProbeMetres(m.DH()).c_str(),
                        FormatFixed(m.Hours(), 4).c_str(), m.m_nGroup, CheckMatchLimits(m, limits).Letters().c_str(),
                        ProbeQuote(FormatDuration(static_cast<float>(m.Hours()))).c_str(),
                        ProbeQuote(m.Name1()).c_str(), ProbeQuote(m.Name2()).c_str());
        int row = 0;
        for (const CEslesenNokta* m : PairsBeyondLimits(doc.m_matches, limits))
            std::printf("BEYOND %d %d\n", ++row, m->m_nIndex);
        std::fflush(stdout);
        return true;
    },
    "--match TOL                     matching run with the tolerance; prints the PAIR lines"});

} // namespace
