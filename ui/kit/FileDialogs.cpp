/*
 * Real dialogs wrap QFileDialog, start in DialogFolders().StartFolder() and pass the chosen path
 * to Remember. Scripted dialogs record each request and return prepared answers in order, so tests
 * can run without a user.
 */
#include "FileDialogs.h"
#include "CDialogFolders.h"
#include <QFileDialog>
#include <QFileInfo>

QStringList CQtFileDialogs::GetOpenFileNames(QWidget* parent, const QString& title, const QString& filter) {
    const QStringList files = QFileDialog::getOpenFileNames(parent, title, DialogFolders().StartFolder(), filter);
    // Only the first file's path is remembered; the files of one dialog share a folder anyway.
    if (!files.isEmpty()) DialogFolders().Remember(files.front());
    return files;
}

QString CQtFileDialogs::GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(parent, title, DialogFolders().StartFolder(), filter);
    // Remember is called whether or not a file was chosen; the name is empty on cancel.
    DialogFolders().Remember(file);
    return file;
}

QString CQtFileDialogs::GetSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& defaultSuffix, const QString& proposal) {
    // Only an absolute proposal sets the starting folder: "/data/out.xlsx" opens in /data with
    // "out.xlsx" filled in, while "out.xlsx" opens in the start folder.
    const bool folder = QFileInfo(proposal).isAbsolute();
    QFileDialog dialog(parent, title, folder ? QFileInfo(proposal).absolutePath() : DialogFolders().StartFolder(),
                       filter);
    if (!proposal.isEmpty()) dialog.selectFile(QFileInfo(proposal).fileName());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // A rejected dialog or an empty selection both return an empty string, the "cancelled" answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    DialogFolders().Remember(dialog.selectedFiles().front());
    return dialog.selectedFiles().front();
}

QStringList CScriptedFileDialogs::Next() {
    // An exhausted script answers every further request as cancelled.
    if (answers.empty()) return {};
    QStringList a = answers.front();
    answers.pop_front();
    return a;
}

QStringList CScriptedFileDialogs::GetOpenFileNames(QWidget*, const QString& title, const QString& filter) {
    requests.push_back({"open-many", title, filter});
    return Next();
}

QString CScriptedFileDialogs::GetOpenFileName(QWidget*, const QString& title, const QString& filter) {
    requests.push_back({"open", title, filter});
    const QStringList a = Next();
    // A single-file request uses only the first entry of the scripted answer.
    return a.isEmpty() ? QString() : a.front();
}

QString CScriptedFileDialogs::GetSaveFileName(QWidget*, const QString& title, const QString& filter, const QString&,
                                              const QString& proposal) {
    // The default suffix is neither recorded nor added to the answer.
    requests.push_back({"save", title, filter, proposal});
    const QStringList a = Next();
    return a.isEmpty() ? QString() : a.front();
}
