// How the core speaks to the user: message boxes and Yes/No questions.
// The application implements it on QMessageBox; tests and probes script it (ScriptedPrompt).
#pragma once
#include <string>

enum class PromptIcon { None, Error, Warning, Information, Question };
// SaveDiscardCancel: "Kaydet" (answer Yes), "Kaydetme" (No), "Vazgeç" (Cancel).
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    // Shows a modal message and returns the button pressed. The caption may be empty (the program's name).
    virtual PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                              const std::string& caption = {}) = 0;

    void Error(const std::string& text) { Show(text, PromptIcon::Error, PromptButtons::Ok); }
    void Warning(const std::string& text) { Show(text, PromptIcon::Warning, PromptButtons::Ok); }
    void Information(const std::string& text) { Show(text, PromptIcon::Information, PromptButtons::Ok); }
    // A Yes/No question with the question icon; true for Yes.
    bool AskYesNo(const std::string& text) {
        return Show(text, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
    }
};
