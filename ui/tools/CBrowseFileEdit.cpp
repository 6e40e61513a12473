/*
 * Lays a read-only line edit and a "..." button side by side with no margin or gap, and routes the
 * button to Browse, which asks the injected file dialogs for a path and hands any non-empty answer
 * to SetPath.
 */
#include "CBrowseFileEdit.h"
#include "FileDialogs.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

CBrowseFileEdit::CBrowseFileEdit(IFileDialogs& dialogs, QWidget* parent) : QWidget(parent), m_dialogs(dialogs) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setReadOnly(true);
    m_pButton = new QToolButton(this);
    m_pButton->setText(QStringLiteral("..."));
    m_pButton->setToolTip(QString::fromUtf8("Dosya seç"));
    layout->addWidget(m_pEdit, 1);
    layout->addWidget(m_pButton);
    connect(m_pButton, &QToolButton::clicked, this, &CBrowseFileEdit::Browse);
}

QString CBrowseFileEdit::Path() const { return m_pEdit->text(); }

void CBrowseFileEdit::SetPath(const QString& path) {
    m_pEdit->setText(path);
    // Shows the path from its start, so a long path keeps its root folder in view; the tooltip
    // carries the whole path.
    m_pEdit->setCursorPosition(0);
    m_pEdit->setToolTip(path);
}

void CBrowseFileEdit::Browse() {
    const QString path = m_dialogs.GetOpenFileName(this, QString::fromUtf8("Aç"), m_filter);
    if (!path.isEmpty()) SetPath(path);
}
