// A prompt that notes, for every message, how many save dialogs had opened before it: the tool tests use
// it to show that a warning comes before the save dialog.
#pragma once
#include "FileDialogs.h"
#include "ScriptedDoubles.h"
#include <vector>

class SaveOrderPrompt : public ScriptedPrompt {
public:
    explicit SaveOrderPrompt(const CScriptedFileDialogs& d) : dialogs(d) {}
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption = {}) override {
        int saves = 0;
        for (const auto& r : dialogs.requests) saves += r.kind == QStringLiteral("save");
        savesBefore.push_back(saves);
        return ScriptedPrompt::Show(text, icon, buttons, caption);
    }
    const CScriptedFileDialogs& dialogs;
    std::vector<int> savesBefore;
};
