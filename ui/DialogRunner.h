// How the views run their modal dialogs and file dialogs. The application runs them for real; tests
// install a runner that fills in the dialog and closes it, so no test ever waits on a window.
#pragma once
#include <QString>

class QDialog;
class QWidget;

class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    // Runs a dialog that is ready to be shown; returns QDialog::Accepted or QDialog::Rejected.
    virtual int Exec(QDialog& dialog) = 0;
    // A save-file dialog asking before an existing file is overwritten; empty when cancelled.
    // filter is in Qt form ("KML Dosyaları (*.kml);;All Files (*)").
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                    const QString& defaultSuffix) = 0;
};

// The runner in use: the one installed with SetDialogRunner, else the application's own.
IDialogRunner& DialogRunner();
// nullptr restores the application's own runner.
void SetDialogRunner(IDialogRunner* runner);
