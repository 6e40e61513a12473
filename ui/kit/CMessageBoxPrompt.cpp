/*
 * Shows one prompt as a modal QMessageBox. The core's icon and button choices are translated to
 * Qt's, and the clicked button is mapped back to a PromptAnswer. Save, discard and cancel use
 * custom buttons, recognised by object name. Every other set uses standard buttons, read from
 * exec's result.
 */
#include "CMessageBoxPrompt.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

PromptAnswer CMessageBoxPrompt::Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                     const std::string& caption) {
    // The box is parented only to a visible parent. Otherwise it opens without a parent.
    QMessageBox box(m_parent && m_parent->isVisible() ? m_parent : nullptr);
    // An empty caption falls back to the default caption set on the prompt.
    box.setWindowTitle(QString::fromStdString(caption.empty() ? m_caption : caption));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case PromptButtons::SaveDiscardCancel:
        // Answered as Yes (save first), No (go on without saving) and Cancel.
        box.addButton(QStringLiteral("Kaydet"), QMessageBox::YesRole)->setObjectName(QStringLiteral("save"));
        box.addButton(QStringLiteral("Kaydetme"), QMessageBox::NoRole)->setObjectName(QStringLiteral("discard"));
        box.setDefaultButton(box.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole));
        // Escape and the window's close button trigger the cancel button, giving Cancel.
        box.setEscapeButton(box.defaultButton());
        break;
    }
    box.setWindowModality(Qt::ApplicationModal);
    if (buttons == PromptButtons::SaveDiscardCancel) {
        box.exec();
        // A null clicked button, like any other name, ends as Cancel.
        const QAbstractButton* clicked = box.clickedButton();
        const QString which = clicked ? clicked->objectName() : QString();
        if (which == QStringLiteral("save")) return PromptAnswer::Yes;
        if (which == QStringLiteral("discard")) return PromptAnswer::No;
        return PromptAnswer::Cancel;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    default:
        // Closing the box with its window button counts as the negative answer.
        if (buttons == PromptButtons::YesNo) return PromptAnswer::No;
        if (buttons == PromptButtons::OkCancel || buttons == PromptButtons::YesNoCancel) return PromptAnswer::Cancel;
        return PromptAnswer::Ok;
    }
}
