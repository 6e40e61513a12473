// The user prompt of the application: each message is a modal QMessageBox with the text, icon and buttons
// the core asks for. A hook runs before every box, so that the splash window can step aside.
#pragma once
#include "UserPrompt.h"
#include <functional>

class QWidget;

class CMessageBoxPrompt : public IUserPrompt {
public:
    explicit CMessageBoxPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    // The caption used when a message gives none.
    void SetDefaultCaption(const std::string& caption) { m_caption = caption; }

    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption = {}) override;

private:
    QWidget* m_parent;
    std::string m_caption = "Vemira ZARI Viru Yazılımı";
};
