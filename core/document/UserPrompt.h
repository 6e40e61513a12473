// How the core speaks to the user: message boxes and Yes/No questions, and the offer to save before jobs
// are closed. The application implements it on QMessageBox; tests and probes script it (ScriptedPrompt).
#pragma once
#include <string>
#include <vector>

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
    // The error text() makes, shown when it can be: when memory does not suffice even for that, the user is
    // not told (what failed has been put right before).
    template <class Text>
    void ErrorQuietly(Text text) noexcept {
        try {
            Error(text());
        } catch (...) {
        }
    }
    // A Yes/No question with the question icon; true for Yes.
    bool AskYesNo(const std::string& text) {
        return Show(text, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
    }

    // The jobs with these ids are about to be closed, the user having agreed to close them. Where work of
    // theirs is not saved in a project, the application offers to save it first ("Kaydet" / "Kaydetme" /
    // "Vazgeç", the offer made before quitting). True when the closing may go on (nothing unsaved, saved,
    // or the user chose not to save); false keeps every job open. Without such an offer: true.
    virtual bool OfferSaveBeforeClosing(const std::vector<int>& jobIds) {
        (void)jobIds;
        return true;
    }
};
