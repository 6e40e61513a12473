// The section tool's run: read, tell what was passed over, ask for the SCT file, write it, report.
#include "CSectionConverter.h"
#include "InputTextFile.h"
#include "RoadFileSet.h"
#include "RoadMessages.h"
#include "RoadText.h"
#include "SectionFile.h"
#include "StagedFile.h"

// Cleared first so that it names a file only after a successful write.
bool CSectionConverter::ConvertKseToCarlsonSct(const std::string& path) {
    m_strSctPath.clear();
    InputTextFile file;
    std::string reason;
    if (!file.Read(path, reason)) {
        m_prompt.Show(RoadMessages::FileProblem(path, InputReadReason(path, reason)), PromptIcon::None,
                      PromptButtons::Ok);
        return false;
    }
    return Convert(path, file);
}

bool CSectionConverter::ConvertKseBytes(const std::string& path, std::string_view bytes) {
    m_strSctPath.clear();
    InputTextFile file;
    file.SetBytes(bytes);
    return Convert(path, file);
}

bool CSectionConverter::Convert(const std::string& path, const InputTextFile& file) {
    const SectionConversion sct = ConvertSectionLines(file);
    // No station and no point read means this is not a section file. It is refused before any
    // dialog.
    if (sct.stations == 0 && sct.points == 0) {
        m_prompt.Error(RoadMessages::NotSection(path));
        return false;
    }
    // Unreadable lines are warned about, and the conversion goes on with the readable ones.
    if (!sct.skipped.Empty())
        m_prompt.Warning(RoadMessages::SkippedSectionLines(path, sct.skipped.Count(), sct.skipped.LinesText()));
    m_strSectionTitle = GetFileTitleNoExt(path);
    const std::string out = m_files.AskSavePath({"Carlson section(SCT) DOSYASI OLARAK KAYDET",
                                                 "Carlson section (*.sct)|*.sct|All Files (*.*)|*.*||", "sct",
                                                 m_strSectionTitle + ".sct", FolderOfPath(path)});
    // Cancelling the dialog returns false without a message.
    if (out.empty()) return false;
    RoadFileSet set;
    set.Add(out, sct.text);
    std::string failed, reason;
    // On a failed write the file and reason are shown, and m_strSctPath stays empty.
    if (!set.WriteAll(failed, reason)) {
        m_prompt.Error(set.FailureText(failed, reason));
        return false;
    }
    m_strSctPath = out;
    m_prompt.Information("<" + out + ">" + RoadMessages::kSuccessTail);
    return true;
}
