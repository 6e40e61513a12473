// The road conversion dialog: one input file, chosen with the browse button, converted with the big button
// as often as the user likes; OK closes it. Mode 1 runs the KTB tool (CL and PRO), mode 2 the section tool
// (SCT). It asks the tools' save dialogs for them through the program's file dialogs (which start in the last
// folder used, else the open work's folder) and shows their messages through the prompt.
#pragma once
#include "IRoadFileChooser.h"
#include <QDialog>
#include <QString>

class CBrowseFileEdit;
class IFileDialogs;
class IUserPrompt;
class QLineEdit;
class QPushButton;
class QToolButton;

class CConvertDlg : public QDialog, public IRoadFileChooser {
    Q_OBJECT
public:
    enum { IDD = 363, IDC_LABEL = 1007, IDC_FILE = 1022, IDC_CONVERT = 1024 };
    enum Mode { kKtbToCl = 1, kKseToSct = 2 };

    CConvertDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent = nullptr);

    // The texts and mode of the KTB and the section tool.
    void SetUpKtbToCl();
    void SetUpKseToSct();
    // Applies the caption and label; DoModal calls it before the dialog shows.
    void OnInitDialog();
    int DoModal();
    // The convert button: runs the mode's tool on the chosen file; nothing when none is chosen.
    void OnConvert();

    std::string AskSavePath(const RoadSaveRequest& request) override;

    QLineEdit* LabelEdit() const { return m_pLabel; }
    QLineEdit* FileEdit() const;
    QToolButton* BrowseButton() const;
    QPushButton* ConvertButton() const { return m_btnConvert; }
    QPushButton* OkButton() const { return m_pOk; }

    // A filter in the "Name (*.x)|*.x|...||" form as Qt wants it ("Name (*.x);;..."), "*.*" as "*".
    static QString QtFilter(const std::string& filter);

    QString m_strLabel;
    QString m_strCaption;
    std::string m_strFilter;
    QString m_strPath;
    int m_nMode = -1;

private:
    IUserPrompt& m_prompt;
    IFileDialogs& m_dialogs;
    QLineEdit* m_pLabel = nullptr;
    CBrowseFileEdit* m_editFile = nullptr;
    QPushButton* m_btnConvert = nullptr;
    QPushButton* m_pOk = nullptr;
};
