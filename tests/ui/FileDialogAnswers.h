// The real file dialogs (QFileDialog) in a test: DialogFoldersSetUp points the program's start folders at
// test folders, FileDialogAnswers answers the dialogs in place of the user, noting the folder each one opened
// in and the file name it proposed, then choosing the next answer's path (an empty answer cancels).
//
//   DialogFoldersSetUp folders(ini, workFolder, currentFolder);
//   FileDialogAnswers answers({"/tmp/x/yol.ktb", ""});
//   answers.Run([&] { dlg.BrowseButton()->click(); });
//   EXPECT_EQ(answers.seen[0].folder, ...);
#pragma once
#include "CAppSettings.h"
#include "CDialogFolders.h"
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

// Test failures show folders as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline QString QPath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The program's file dialogs keep their last folder in `ini` and take `work` as the open work's folder;
// the process runs in `current`. All put back as they were at the end.
struct DialogFoldersSetUp {
    DialogFoldersSetUp(const QString& ini, const QString& work, const QString& current)
        : settings(ini), previousCurrent(QDir::currentPath()) {
        DialogFolders().SetSettings(&settings);
        DialogFolders().SetWorkFolder([work] { return work; });
        QDir::setCurrent(current);
    }
    ~DialogFoldersSetUp() {
        DialogFolders().SetSettings(nullptr);
        DialogFolders().SetWorkFolder(nullptr);
        QDir::setCurrent(previousCurrent);
    }
    CAppSettings settings;
    QString previousCurrent;
};

// Answers, in order, the real file dialogs opened while Run's work runs.
class FileDialogAnswers {
public:
    struct Seen {
        QString folder;  // the folder the dialog opened in
        QString name;    // the file name a save dialog proposed, empty when none
    };

    explicit FileDialogAnswers(std::deque<QString> answers) : m_answers(std::move(answers)) {}

    // Runs `ask`, answering every file dialog it opens.
    void Run(const std::function<void()>& ask) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            // A save dialog's proposal is its selected file; an open dialog proposes none.
            const QFileInfo selected(dialog->selectedFiles().value(0));
            const bool proposes = dialog->acceptMode() == QFileDialog::AcceptSave && !selected.fileName().isEmpty() &&
                                  !selected.isDir();
            seen.push_back({dialog->directory().absolutePath(), proposes ? selected.fileName() : QString()});
            const QString answer = m_answers.empty() ? QString() : m_answers.front();
            if (!m_answers.empty()) m_answers.pop_front();
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            // The dialog leaves a name field the user is typing in alone: take the focus away first.
            if (QWidget* typing = QApplication::focusWidget()) typing->clearFocus();
            dialog->selectFile(answer);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the dialog's own button does
        });
        poll.start();
        ask();
    }

    std::vector<Seen> seen;

private:
    std::deque<QString> m_answers;
};
