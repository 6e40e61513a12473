// The document's prompt as the main frame hands it on: every message and question goes to the user's
// prompt unchanged, and the offer to save before jobs are closed is made by the main frame ("Kaydet" /
// "Kaydetme" / "Vazgeç", with the project save dialog), the same offer as before quitting.
#pragma once
#include "UserPrompt.h"
#include <functional>
#include <utility>
#include <vector>

class CSaveOfferPrompt : public IUserPrompt {
public:
    using Offer = std::function<bool(const std::vector<int>& jobIds)>;
    CSaveOfferPrompt(IUserPrompt& user, Offer offer) : m_user(user), m_offer(std::move(offer)) {}

    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption = {}) override {
        return m_user.Show(text, icon, buttons, caption);
    }
    bool OfferSaveBeforeClosing(const std::vector<int>& jobIds) override { return m_offer(jobIds); }

    IUserPrompt& User() const { return m_user; }

private:
    IUserPrompt& m_user;
    Offer m_offer;
};
