// The section tool's run: read, ask for the SCT file, write it, report.
#include "CSectionConverter.h"
#include "StagedFile.h"
#include "RoadFileSet.h"
#include "RoadMessages.h"
#include "RoadText.h"
#include "SectionFile.h"
#include "TextCodec.h"
#include <filesystem>
#include <fstream>
#include <sstream>

bool CSectionConverter::ConvertKseToCarlsonSct(const std::string& path) {
    m_strSctPath.clear();
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        m_prompt.Show(RoadMessages::kFileProblem, PromptIcon::None, PromptButtons::Ok);
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const SectionConversion sct = ConvertSectionText(DecodeInputText(bytes.str()));
    if (sct.stations == 0 && sct.points == 0) {
        m_prompt.Error(RoadMessages::NotSection(path));
        return false;
    }
    m_strSectionTitle = GetFileTitleNoExt(path);
    const std::string out = m_files.AskSavePath({"Carlson section(SCT) DOSYASI OLARAK KAYDET",
                                                 "Carlson section (*.sct)|*.sct|All Files (*.*)|*.*||", "sct",
                                                 m_strSectionTitle + ".sct", FolderOfPath(path)});
    if (out.empty()) return false;
    RoadFileSet set;
    set.Add(out, sct.text);
    std::string failed, reason;
    if (!set.WriteAll(failed, reason)) {
        m_prompt.Error(WriteFailureText(failed, reason));
        return false;
    }
    m_strSctPath = out;
    m_prompt.Information("<" + out + ">" + RoadMessages::kSuccessTail);
    return true;
}
