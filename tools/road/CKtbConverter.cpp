// The KTB tool's runs: read, compute, ask for the files, write them together, report.
#include "CKtbConverter.h"
#include "CSpiralObject.h"
#include "CarlsonFiles.h"
#include "HorizontalAlignment.h"
#include "InputTextFile.h"
#include "KtbFile.h"
#include "RoadFileSet.h"
#include "RoadMessages.h"
#include "RoadText.h"
#include "StagedFile.h"
#include "TransitionCurve.h"
#include <filesystem>

void CKtbConverter::Refuse(const std::string& message) { m_prompt.Show(message, PromptIcon::Error, PromptButtons::Ok); }

void CKtbConverter::RefuseAt(const KtbRoad& road, size_t point, const std::string& message) {
    const int line = point < road.pointLines.size() ? road.pointLines[point] : 0;
    Refuse(RoadMessages::Refusal(m_strPath, line, message));
}

// The results of the previous conversion are cleared first, so the flags and paths describe only
// this run even when it ends early. A file that cannot be read gets a plain prompt, not a refusal.
bool CKtbConverter::ConvertKtbToCarlson(const std::string& path) {
    m_bClWritten = false;
    m_bProWritten = false;
    m_strClPath.clear();
    m_strProPath.clear();
    InputTextFile file;
    std::string reason;
    if (!file.Read(path, reason)) {
        m_prompt.Show(RoadMessages::FileProblem(path, InputReadReason(path, reason)), PromptIcon::None,
                      PromptButtons::Ok);
        return false;
    }
    return Convert(path, file);
}

// Same reset as ConvertKtbToCarlson; the bytes take the place of reading the file.
bool CKtbConverter::ConvertKtbBytes(const std::string& path, std::string_view bytes) {
    m_bClWritten = false;
    m_bProWritten = false;
    m_strClPath.clear();
    m_strProPath.clear();
    InputTextFile file;
    file.SetBytes(bytes);
    return Convert(path, file);
}

// Path, title and folder are kept for refusals and for the save dialogs' default name and folder.
bool CKtbConverter::Convert(const std::string& path, const InputTextFile& file) {
    m_strPath = path;
    m_strKtbTitle = GetFileTitleNoExt(path);
    m_strFolder = FolderOfPath(path);
    const std::string& text = file.Text();
    // A quick gate: text holding neither "$YATAY" nor "$DUSEY" anywhere is refused as not KTB,
    // before any parsing.
    if (text.find("$YATAY") == std::string::npos && text.find("$DUSEY") == std::string::npos) {
        Refuse(RoadMessages::NotKtb(path));
        return false;
    }
    // The whole file is read before either run: a line that cannot be read refuses the conversion.
    KtbRoad road;
    std::string error;
    if (!ReadKtbRoad(file, path, road, error)) {
        Refuse(error);
        return false;
    }
    // RunKind 2 selects the transition run; any other value takes the plain run.
    return road.RunKind() == 2 ? ConvertKtbWithTransitions(road) : ConvertPlain(road);
}

bool CKtbConverter::ConvertPlain(const KtbRoad& road) {
    m_horizontalElements.clear();
    m_verticalElements = road.profile;
    std::string error;
    std::string clText;
    if (road.hasHorizontal) {
        m_horizontalElements.reserve(road.points.size());
        // Points and elements share one counter. The first point gets ID 1 and its element number
        // 2, the second 3 and 4, and so on. p is a copy, so road.points keeps its IDs.
        int number = 1;
        for (CYolNokta p : road.points) {
            CKurb e;
            p.m_nID = number++;
            e.m_point = p;
            e.m_nNumber = number++;
            m_horizontalElements.push_back(e);
        }
        // failed starts past the last point. An index below that names the point at fault, so
        // RefuseAt otherwise gives no line.
        size_t failed = road.points.size();  // no line unless a point is named
        error = ComputeHorizontalAlignment(m_horizontalElements, road.startChainage, &failed);
        if (!error.empty()) return RefuseAt(road, failed, error), false;
        clText = FormatPlainCenterline(m_horizontalElements);
        // A cancelled dialog leaves the path empty but the run goes on. ProPath then asks for the
        // profile on its own, and WriteAndReport writes only what was chosen.
        m_strClPath = AskClPath();
    }
    if (road.hasProfile) m_strProPath = ProPath(m_strClPath);
    return WriteAndReport(std::move(clText), road.hasProfile ? FormatProfile(m_verticalElements) : std::string(),
                          false);
}

bool CKtbConverter::ConvertKtbWithTransitions(KtbRoad& road) {
    m_alignmentPoints.clear();
    m_verticalElements.clear();
    std::string error;
    if (!ApplyKtbTransitions(road, m_strPath, error)) {
        // Errors naming the transition fields are shown as a plain prompt; all others as an error
        // refusal.
        if (error.find(RoadMessages::kTransitionNames) != std::string::npos)
            m_prompt.Show(error, PromptIcon::None, PromptButtons::Ok);
        else
            Refuse(error);
        return false;
    }
    m_alignmentPoints = road.points;
    m_verticalElements = road.profile;
    const size_t n = m_alignmentPoints.size();
    // Index n lies past the points, so no line is named.
    if (n < 2) return RefuseAt(road, n, RoadMessages::TooFewPoints()), false;

    TransitionRunState run;
    StartTransitionRun(run, m_alignmentPoints.front(), road.startChainage);
    // Each interior point i is computed with its neighbours i-1 and i+1; run carries state from
    // one element to the next. With 4 points, i takes 1 and 2, and StartTransitionRun and
    // FinishTransitionRun handle the two ends.
    for (size_t i = 1; i + 1 < n; ++i) {
        CSpiralObject work;
        work.m_points = {m_alignmentPoints[i - 1], m_alignmentPoints[i], m_alignmentPoints[i + 1]};
        work.m_dSpiralIn = m_alignmentPoints[i].m_dSpiralIn;
        work.m_dSpiralOut = m_alignmentPoints[i].m_dSpiralOut;
        work.m_dRadius = m_alignmentPoints[i].m_dRadius;
        error = ComputeTransitionElement(work, run);
        if (!error.empty()) return RefuseAt(road, i, error), false;
    }
    bool atLastCurve = false;
    error = FinishTransitionRun(run, m_alignmentPoints.back(), &atLastCurve);
    // A fault at the last curve is laid on point n-2; otherwise it is laid on the end point n-1.
    if (!error.empty()) return RefuseAt(road, atLastCurve ? n - 2 : n - 1, error), false;

    // The file is asked for only after the whole road is computed; cancelling ends the run with
    // nothing written.
    m_strClPath = AskClPath();
    if (m_strClPath.empty()) return false;
    if (road.hasProfile) m_strProPath = ProPath(m_strClPath);
    return WriteAndReport(std::move(run.text), road.hasProfile ? FormatProfile(m_verticalElements) : std::string(),
                          true);
}

std::string CKtbConverter::AskClPath() {
    return m_files.AskSavePath({"Carlson centerline(CL) DOSYASI OLARAK KAYDET",
                                "Carlson centerline (*.cl)|*.cl|All Files (*.*)|*.*||", "cl", m_strKtbTitle + ".cl",
                                m_strFolder});
}

// With no centerline chosen, the profile gets its own dialog. Otherwise "road.cl" gives
// "road.pro", and a No to replacing an existing file gives an empty path, so no profile is
// written.
std::string CKtbConverter::ProPath(const std::string& clPath) {
    if (clPath.empty())
        return m_files.AskSavePath({"Carlson profile(PRO) DOSYASI OLARAK KAYDET",
                                    "Carlson profile (*.pro)|*.pro|All Files (*.*)|*.*||", "pro",
                                    m_strKtbTitle + ".pro", m_strFolder});
    const std::string path = ReplaceFileExtension(clPath, ".pro");
    // If the existence check fails, it counts as no existing file instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !m_prompt.AskYesNo(RoadMessages::ReplaceExisting(path))) return {};
    return path;
}

bool CKtbConverter::WriteAndReport(std::string clText, std::string proText, bool transitionRun) {
    RoadFileSet set;
    if (!m_strClPath.empty()) set.Add(m_strClPath, std::move(clText));
    if (!m_strProPath.empty()) set.Add(m_strProPath, std::move(proText));
    // Nothing chosen: false without a message.
    if (m_strClPath.empty() && m_strProPath.empty()) return false;
    std::string failed, reason;
    // On failure the flags stay false; failed names the file that could not be written and reason
    // says why.
    if (!set.WriteAll(failed, reason)) {
        Refuse(set.FailureText(failed, reason));
        return false;
    }
    m_bClWritten = !m_strClPath.empty();
    m_bProWritten = !m_strProPath.empty();
    std::string message;
    if (m_bClWritten) message += "<" + m_strClPath + "> ";
    // With both files, the transition run gives "<a.cl> <a.pro>" followed by the tail, while the
    // plain run adds a space before the tail.
    if (transitionRun)
        message += m_bProWritten ? "<" + m_strProPath + ">" + RoadMessages::kSuccessTail : RoadMessages::kSuccessTail;
    else {
        if (m_bProWritten) message += "<" + m_strProPath + "> ";
        message += RoadMessages::kSuccessTail;
    }
    m_prompt.Information(message);
    return true;
}
