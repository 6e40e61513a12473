/*
 * Records every prompt, datum request and view refresh the document makes. Prompts and datum
 * choices are answered from queues filled in advance, with a fixed answer when a queue is empty,
 * and tests read the recorded lists afterwards.
 */
#include "ScriptedDoubles.h"
#include "CGPSBaseNokta.h"

PromptAnswer ScriptedPrompt::Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                  const std::string&) {
    shown.push_back({text, icon, buttons});
    // A plain message returns before the queue is touched, so queued answers line up only with
    // questions.
    if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    PromptAnswer a = buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
    // Unanswered, the unsaved-work question goes on without saving (a save would open a file dialog).
    if (buttons == PromptButtons::SaveDiscardCancel) a = PromptAnswer::No;
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    }
    return a;
}

// Counts the shown entries that could take a queued answer: every one except plain OK messages.
int ScriptedPrompt::QuestionCount() const {
    int n = 0;
    for (const Shown& s : shown)
        if (s.buttons != PromptButtons::Ok) ++n;
    return n;
}

int ScriptedPrompt::CountShown(const std::string& fragment) const {
    int n = 0;
    for (const Shown& s : shown)
        if (s.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int ScriptedDatumChooser::ChooseDatumZone(const DatumProblemRequest& request) {
    requests.push_back(request);
    if (answers.empty()) return request.fileZoneId;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

void RecordingViews::FillRoverRows(const CGPSBaseNokta* base) {
    // A null base is written as -1.
    calls.push_back("FillRoverRows " + std::to_string(base ? base->m_nID : -1));
}

void RecordingViews::SetOutputSettings(const DatumZone& zone) {
    outputSource = zone;
    calls.push_back("SetOutputSettings " + std::to_string(zone.m_nID));
}
