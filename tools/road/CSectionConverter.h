// The section tool: a Netcad KSE/KSP cross-section file to a Carlson section file (SCT), written whole or
// not at all. Lines it could not read are counted and told (a warning naming each, the first ten) before the save
// dialog; the SCT holds every readable line.
#pragma once
#include "IRoadFileChooser.h"
#include "UserPrompt.h"
#include <string>
#include <string_view>

class InputTextFile;

class CSectionConverter {
public:
    CSectionConverter(IRoadFileChooser& files, IUserPrompt& prompt) : m_files(files), m_prompt(prompt) {}
    // True when the SCT file was written.
    bool ConvertKseToCarlsonSct(const std::string& path);
    // The same for the bytes of a file already in memory (path names it in messages and dialogs).
    bool ConvertKseBytes(const std::string& path, std::string_view bytes);

    std::string m_strSectionTitle;
    std::string m_strSctPath;

private:
    bool Convert(const std::string& path, const InputTextFile& file);

    IRoadFileChooser& m_files;
    IUserPrompt& m_prompt;
};
