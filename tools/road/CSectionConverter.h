// The section tool: a Netcad KSE/KSP cross-section file to a Carlson section file (SCT), written whole or
// not at all.
#pragma once
#include "IRoadFileChooser.h"
#include "UserPrompt.h"
#include <string>

class CSectionConverter {
public:
    CSectionConverter(IRoadFileChooser& files, IUserPrompt& prompt) : m_files(files), m_prompt(prompt) {}
    // True when the SCT file was written.
    bool ConvertKseToCarlsonSct(const std::string& path);

    std::string m_strSectionTitle;
    std::string m_strSctPath;

private:
    IRoadFileChooser& m_files;
    IUserPrompt& m_prompt;
};
