// Scripted stand-ins for the user: answers given in advance, every message recorded.
// Used by the tests and the probes; the application never uses them.
#pragma once
#include "DatumProblemChooser.h"
#include "DocumentViews.h"
#include "DatumZone.h"
#include "UserPrompt.h"
#include <deque>
#include <string>
#include <vector>

class ScriptedPrompt : public IUserPrompt {
public:
    struct Shown {
        std::string text;
        PromptIcon icon;
        PromptButtons buttons;
    };
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption = {}) override;

    // Answers for questions, in order; when none is queued a question is answered Yes (or OK).
    void QueueAnswer(PromptAnswer a) { answers.push_back(a); }
    std::deque<PromptAnswer> answers;
    std::vector<Shown> shown;
    int QuestionCount() const;
    // How many messages shown so far contain the fragment.
    int CountShown(const std::string& fragment) const;
};

class ScriptedDatumChooser : public IDatumProblemChooser {
public:
    int ChooseDatumZone(const DatumProblemRequest& request) override;
    // Zone ids to answer with, in order (0 = cancel); when empty, the file's own zone is kept.
    std::deque<int> answers;
    std::vector<DatumProblemRequest> requests;
};

// Records every refresh the document asks for, as one line of text each ("FillJobs", "FillOutput 0", ...).
class RecordingViews : public IDocumentViews {
public:
    void FillJobs() override { calls.push_back("FillJobs"); }
    void ClearJobViews() override { calls.push_back("ClearJobViews"); }
    void FillRoverRows(const CGPSBaseNokta* base) override;
    void FillAllMatches() override { calls.push_back("FillAllMatches"); }
    void FillMatchesBeyondTolerance() override { calls.push_back("FillMatchesBeyondTolerance"); }
    void FillUnmatchedPoints() override { calls.push_back("FillUnmatchedPoints"); }
    void ClearMatchViews() override { calls.push_back("ClearMatchViews"); }
    void FillAllPoints() override { calls.push_back("FillAllPoints"); }
    void ClearAllPoints() override { calls.push_back("ClearAllPoints"); }
    void FillOutput(int formatIndex) override { calls.push_back("FillOutput " + std::to_string(formatIndex)); }
    void ClearOutput() override { calls.push_back("ClearOutput"); }
    void DrawJobsInCad(const std::vector<int>& ids) override { calls.push_back("DrawJobsInCad " + std::to_string(ids.size())); }
    void ShowMapPage(const std::string& path) override { calls.push_back("ShowMapPage " + path); }
    void SelectPage(int page) override { calls.push_back("SelectPage " + std::to_string(page)); }
    void SetOutputSettings(const DatumZone& zone) override;
    void SetApplyEnabled(bool enabled) override { applyEnabled = enabled; }
    bool IsApplyEnabled() const override { return applyEnabled; }

    std::vector<std::string> calls;
    bool applyEnabled = false;
    DatumZone outputSource;
};
