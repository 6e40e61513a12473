/*
 * Dialogs run through whichever runner is current: a built-in one that shows them modally, or one
 * installed with SetDialogRunner until nullptr restores the built-in one.
 */
#include "DialogRunner.h"
#include <QDialog>
#include "FileDialogs.h"

namespace {

class ModalDialogRunner : public IDialogRunner {
public:
    int Exec(QDialog& dialog) override { return dialog.exec(); }
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                            const QString& defaultSuffix) override {
        return CQtFileDialogs().GetSaveFileName(parent, caption, filter, defaultSuffix);
    }
};

IDialogRunner* g_runner = nullptr;

}  // namespace

IDialogRunner& DialogRunner() {
    static ModalDialogRunner modal;
    // The choice is made on every call, so a runner installed later still takes effect.
    return g_runner ? *g_runner : modal;
}

void SetDialogRunner(IDialogRunner* runner) { g_runner = runner; }
