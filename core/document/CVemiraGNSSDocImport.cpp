// The open-document operation and the RW5 job import: identity check, pre-scan, header and body passes,
// zone check. A job is built aside and joins the document only when it was read completely
// (CVemiraGNSSDocJoin.cpp); a failed import leaves the document, its lists and its id counters as they were.
#include "BufferLine.h"
#include "CVemiraGNSSDoc.h"
#include "DatumProblemChooser.h"
#include "FileIo.h"
#include "NumberText.h"
#include "Rw5Fields.h"
#include "Rw5JobScan.h"
#include "Rw5Keywords.h"
#include "Rw5LineReader.h"
#include "UserPrompt.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

const Rw5Keyword& BaseEntry() { return *FindRw5RecordKeyword(RW5_BASE); }

// The record entry the piece starts with, or nullptr. No keyword begins another, so at most one matches.
const Rw5Keyword* MatchRecordKeyword(std::string_view piece) {
    if (piece.empty()) return nullptr;
    for (const Rw5Keyword& entry : Rw5RecordKeywords)
        if (entry.keyword[0] == piece[0] && StartsWith(piece, entry.keyword)) return &entry;
    return nullptr;
}

} // namespace

struct CVemiraGNSSDoc::ImportState {
    int jobCounter, pointCounter;
    float enteredHeight;
    int enteredMeasure;
    std::string network, format;
    float centralMeridian;
};

CVemiraGNSSDoc::ImportState CVemiraGNSSDoc::SaveImportState() const {
    return {m_nJobCounter,       m_nPointCounter, m_fEnteredAntennaHeight, m_nEnteredAntennaMeasure,
            m_strNetwork,        m_strCorrectionFormat, m_fCentralMeridian};
}

void CVemiraGNSSDoc::RestoreImportState(ImportState& s) noexcept {
    m_nJobCounter = s.jobCounter;
    m_nPointCounter = s.pointCounter;
    m_fEnteredAntennaHeight = s.enteredHeight;
    m_nEnteredAntennaMeasure = s.enteredMeasure;
    m_strNetwork.swap(s.network);
    m_strCorrectionFormat.swap(s.format);
    m_fCentralMeridian = s.centralMeridian;
    m_pCurBase = nullptr;
    m_pCurRover = nullptr;
    m_pHeaderBase = nullptr;
    m_staged.clear();
    m_discarded.clear();
}

Rw5LineReader* CVemiraGNSSDoc::JobText(const std::string& path) {
    if (m_bHoldJobText && m_pJobText && m_strJobTextPath == path) {
        m_pJobText->Rewind();
        return m_pJobText.get();
    }
    auto reader = std::make_unique<Rw5LineReader>();
    if (!reader->Open(path)) return nullptr;
    m_pJobText = std::move(reader);
    m_strJobTextPath = path;
    return m_pJobText.get();
}

bool CVemiraGNSSDoc::OnOpenDocument(const std::string& path) {
    bool imported = false;
    m_bTakenBackFromViews = false;
    m_pJobText.reset();
    m_strJobTextPath.clear();
    m_bHoldJobText = true;
    try {
        std::error_code ec;
        if (fs::is_directory(path, ec) || !JobText(path)) {
            Prompt().Error(path + " dosyası açılamadı!");
            return false;
        }
        if (const JobFileIdentity* known = m_pKnownIdentity; known && known->path == path)
            TakeIdentity(known->scan);
        else
            ScanJobFileIdentity(path);
        if (m_bMakerFile && m_bRtkMethod)
            imported = ImportRw5Job(path);
        else if (m_bMakerFile)
            Prompt().Error("<" + path + ">" + " Vemira ÖLÇÜ dosyası değil!");
        else
            Prompt().Error("<" + path + ">" + " geçerli bir Vemira dosyası değil!");
    } catch (const std::bad_alloc&) {
        // What the import could not report itself (it has left the document as it was).
        imported = false;
        Prompt().ErrorQuietly([&] { return path + " dosyası okunamadı: bellek yetmedi."; });
    } catch (const std::exception& e) {
        imported = false;
        Prompt().ErrorQuietly([&] { return path + " dosyası okunamadı: " + e.what(); });
    } catch (...) {
        imported = false;
        Prompt().ErrorQuietly([&] { return path + " dosyası okunamadı."; });
    }
    m_bHoldJobText = false;
    m_pJobText.reset();
    m_strJobTextPath.clear();
    return imported;
}

void CVemiraGNSSDoc::ScanJobFileIdentity(const std::string& path) {
    m_bMakerFile = m_bRtkMethod = m_bDepthSounder = false;
    m_nScannedPointRecords = 0;
    if (Rw5LineReader* file = JobText(path)) TakeIdentity(ScanRw5Job(*file));
}

void CVemiraGNSSDoc::TakeIdentity(const Rw5JobScan& scan) {
    m_bMakerFile = scan.maker;
    m_bRtkMethod = scan.rtk;
    m_bDepthSounder = scan.depth;
    if (scan.depth) m_strDepthSounder = scan.sounder;
    m_nScannedPointRecords = scan.points;
}

bool CVemiraGNSSDoc::PrescanHeaderBase(const std::string& path) {
    m_pCurBase = nullptr;
    Rw5LineReader* file = JobText(path);
    if (!file) return false;
    std::string_view line;
    while (file->NextLine(line)) {
        if (!file->StartsLine()) continue;  // the rest of a long line
        if (StartsWith(line, "--RTK Method:")) return false;
        if (StartsWith(line, "BP,PN")) {
            auto base = std::make_unique<CGPSBaseNokta>();
            m_pCurBase = base.get();
            m_staged.push_back(std::move(base));
            m_strHeaderBaseLine = std::string(line);
            m_nHeaderBaseLineNo = file->LineNumber();
            return true;
        }
    }
    return false;
}

bool CVemiraGNSSDoc::ImportRw5Job(const std::string& path) {
    // The job is measured as every limit measures it, before a point of it is built: a job that would take
    // the document past its points, or the open jobs past what a project holds, is refused while it still
    // costs nothing.
    std::error_code sizeError;
    const uintmax_t fileBytes = fs::file_size(path, sizeError);
    if (sizeError) {
        Prompt().Error(FormatC("%s dosyası okunamadı: %s. Dosya alınmadı.", path.c_str(), sizeError.message().c_str()));
        return false;
    }
    const JobMeasure measure{fs::path(path).filename().string(), static_cast<unsigned long long>(fileBytes),
                             m_nScannedPointRecords};
    if (const std::string refusal = ImportLimitRefusal(path, measure, JobMeasures(), MaxPoints(), MaxProjectBytes());
        !refusal.empty()) {
        Prompt().Error(refusal);
        return false;
    }

    ImportState saved = SaveImportState();
    m_staged.clear();
    m_pHeaderBase = nullptr;
    m_bHeaderZoneUnsettled = false;
    m_nSkippedRovers = 0;
    m_nUnreducedRovers = 0;
    m_nImportLine = 0;
    auto job = std::make_unique<CJobHeader>();
    std::string madeCopy;  // the working copy this import made, if any

    try {
        PrescanHeaderBase(path);
        m_pImportAntenna = FindJobAntenna(path);
        if (!m_pImportAntenna) {
            RestoreImportState(saved);
            Prompt().Show(FormatC("%s dosyasında AntenTip.txt dosyasına uygun anten bulunamadı!", path.c_str()),
                          PromptIcon::None, PromptButtons::Ok);
            return false;
        }
        job->m_bDepthSounder = m_bDepthSounder;
        if (m_bDepthSounder) job->m_strDepthSounder = m_strDepthSounder;

        Rw5LineReader* file = JobText(path);
        if (!file) {
            RestoreImportState(saved);
            return false;
        }
        ReadJobPasses(*file, job.get());
        m_pJobText.reset();  // read through; its memory is better used by the point lists
        job->m_strPath = path;
        if (job->m_bases.empty()) {
            // Not one reference point or rover was read (a file whose records are not where a job file has
            // them): an empty job would only stand in the lists unexplained.
            RestoreImportState(saved);
            Prompt().Error(FormatC("%s dosyasında okunabilen nokta bulunamadı. Dosya alınmadı.", path.c_str()));
            return false;
        }
        if (!CheckZoneCentralMeridian(job.get())) {
            RestoreImportState(saved);
            return false;
        }
        // The job's file names, and its working copy before it joins: a copy that fails or comes out short
        // (a full disk) refuses the import, so that no job ever rests on a truncated copy.
        NameJobFiles(job.get());
        std::string reason;
        if (!m_bLoadingProject && !CopyToWorkingFolder(path, job.get(), reason, madeCopy)) {
            RestoreImportState(saved);
            Prompt().Error(FormatC("%s dosyası çalışma klasörüne kopyalanamadı (%s). Dosya alınmadı.",
                                   path.c_str(), reason.c_str()));
            return false;
        }
    } catch (const Rw5RecordError& e) {
        const int line = m_nImportLine;
        RestoreImportState(saved);
        Prompt().Error(FormatC("%s dosyasının %d. satırında hatalı kayıt (%s). Dosya alınmadı.", path.c_str(), line,
                               e.what()));
        return false;
    } catch (const Rw5ReadError& e) {
        RestoreImportState(saved);
        Prompt().Error(FormatC("%s dosyası okunamadı: %s. Dosya alınmadı.", path.c_str(), e.what()));
        return false;
    } catch (...) {
        RestoreImportState(saved);
        Prompt().Error(ImportFailureText(path));
        return false;
    }

    // The job is read: from here on it joins the document, whole or not at all.
    return JoinJob(std::move(job), measure, saved, path, madeCopy);
}

bool CVemiraGNSSDoc::ReadJobPasses(Rw5LineReader& file, CJobHeader* job) {
    // Header pass: job name and coordinate system, up to the coordinate-system line.
    std::string_view line;
    std::string piece;
    bool systemLine = false;
    while (!systemLine && file.NextLine(line)) {
        m_nImportLine = file.LineNumber();
        size_t pos = 0;
        while (!systemLine && ReadBufferLine(piece, line, pos)) {
            for (const Rw5Keyword& entry : Rw5HeaderKeywords) {
                if (!Contains(piece, entry.keyword)) continue;
                ParseRw5HeaderRecord(job, piece, entry);
                if (entry.code != RW5_JOB) {
                    systemLine = true;
                    break;
                }
            }
        }
    }
    if (!systemLine) {
        // No coordinate-system line: the zone is asked for, and the body is read from the start.
        m_bHeaderZoneUnsettled = true;
        file.Rewind();
    }

    // The header reference point.
    if (m_pCurBase) {
        m_nImportLine = m_nHeaderBaseLineNo;
        ParseRw5Record(job, m_pCurBase, nullptr, m_strHeaderBaseLine, BaseEntry());
        m_pHeaderBase = m_pCurBase;
    }
    return ReadRw5Body(file, job);
}

bool CVemiraGNSSDoc::ReadRw5Body(Rw5LineReader& file, CJobHeader* job) {
    m_pCurRover = nullptr;
    m_fEnteredAntennaHeight = 0;
    m_nEnteredAntennaMeasure = MEASURE_VERTICAL;

    std::string_view line;
    bool inBody = false;
    std::string piece;
    while (file.NextLine(line)) {
        // The body starts with the first whole line that starts with its method record; from there on every
        // piece of every line is a record when it starts with a keyword, wherever it stands in its line.
        if (!inBody) {
            if (!file.StartsLine() || !StartsWith(line, "--RTK Method:")) continue;
            inBody = true;
        }
        ForEachLinePiece(line, [&](std::string_view p) {
            const Rw5Keyword* entry = MatchRecordKeyword(p);
            if (!entry) return;
            m_nImportLine = file.LineNumber();
            piece.assign(p);
            DispatchRw5Record(piece, job, *entry);
            if (entry->code != RW5_ROVER) return;

            CGPSNokta* rover = m_pCurRover;
            if (!m_pCurBase && job->m_nLinkType == LINK_NETWORK)
                DispatchRw5Record(std::string(Rw5DefaultBaseRecord), job, BaseEntry());
            if (!m_pCurBase) {
                // A rover before any reference point of a radio job has nowhere to belong.
                ++m_nSkippedRovers;
                m_discarded.push_back(std::move(m_staged.back()));  // still receives its records
                m_staged.pop_back();
                return;
            }
            rover->m_strStatus = "FIXED";
            rover->m_nID = m_nPointCounter++;
            // What its completing record gives, also for a rover that has none.
            rover->m_nBaseID = m_pCurBase->m_nID;
            rover->m_nLinkType = job->m_nLinkType;
            rover->m_strNetwork = m_strNetwork;
            rover->m_strCorrectionFormat = m_strCorrectionFormat;
            m_pCurBase->m_rovers.push_back(rover);
        });
    }
    return true;
}

void CVemiraGNSSDoc::CommitStagedPoints(CJobHeader*) {
    // Every staged point now belongs to the job (reference points to its list, rovers to theirs, merged-away
    // points to m_mergedBases); the rovers that had no reference point were set aside and go now.
    for (std::unique_ptr<CGPSNokta>& p : m_staged) p.release();
    m_staged.clear();
    m_discarded.clear();
    m_pCurBase = nullptr;
    m_pCurRover = nullptr;
    m_pHeaderBase = nullptr;
}

std::string CVemiraGNSSDoc::ConfigNameOf(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    const std::string xml = dot == std::string::npos ? fileName + ".xml" : fileName.substr(0, dot + 1) + "xml";
    return xml == fileName ? fileName + ".xml" : xml;
}

void CVemiraGNSSDoc::NameJobFiles(CJobHeader* job) {
    const fs::path p(job->m_strPath);
    const std::string fileName = p.filename().string();
    const std::string stem = p.stem().string();
    const std::string ext = p.extension().string();
    // A configuration name differs from every job file name, the job's own included ("olcu.xml" gets
    // "olcu.xml.xml"), so that writing it never overwrites a working copy.
    auto xmlOf = [](const std::string& name) { return ConfigNameOf(name); };
    auto taken = [&](const std::string& name) {
        const std::string xml = xmlOf(name);
        for (const CJobHeader* other : m_jobs)
            if (other != job && (other->m_strFileName == name || other->m_strXmlName == xml ||
                                 other->m_strXmlName == name || other->m_strFileName == xml))
                return true;
        return false;
    };
    // Two open jobs never share a working copy: the later one gets "name_2.rw5", "name_3.rw5", ...
    std::string name = fileName;
    for (int n = 2; taken(name); ++n) name = stem + "_" + std::to_string(n) + ext;
    job->m_strFileName = name;
    job->m_strXmlName = xmlOf(name);
    job->m_nImportedZoneID = job->m_datumZone.m_nID;
}

bool CVemiraGNSSDoc::CopyToWorkingFolder(const std::string& path, const CJobHeader* job, std::string& reason,
                                         std::string& made) {
    made.clear();
    if (m_strTempFolder.empty()) return true;
    // The folder ends in "/" (joined as text: a path's append that runs out of memory is not safe).
    std::string targetText = m_strTempFolder + job->m_strFileName;
    const fs::path target(targetText);
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    if (existed && fs::equivalent(path, target, ec)) return true;  // never onto itself
    // Copied beside the target and renamed over it only when whole; the partial copy goes however the copy
    // ends (also out of memory: its removal allocates nothing).
    const std::string partial = targetText + ".part";
    struct PartialCopy {
        const std::string& path;
        ~PartialCopy() { ::unlink(path.c_str()); }
    } partialCopy{partial};
    const uintmax_t size = fs::file_size(path, ec);
    if (!ec && !CopyFileContents(path, partial, reason)) return false;
    if (!ec) {
        const uintmax_t copied = fs::file_size(partial, ec);
        if (!ec && copied != size) ec = std::make_error_code(std::errc::no_space_on_device);
    }
    if (!ec) fs::rename(partial, target, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    if (!existed) made.swap(targetText);
    return true;
}
