/*
 * Builds the conversion dialog, takes its texts and mode from one of the two set-up calls and runs
 * the matching converter each time the big button is pressed. A set-up call has to come before
 * DoModal, because OnInitDialog only copies m_strCaption, m_strLabel and m_strFilter into the
 * widgets. Each converter gets the dialog itself as its save-path chooser, so its save dialog
 * comes back through AskSavePath, which passes the converter's filter through QtFilter.
 */
#include "CConvertDlg.h"
#include "CBrowseFileEdit.h"
#include "CKtbConverter.h"
#include "CSectionConverter.h"
#include "DialogRunner.h"
#include "FileDialogs.h"
#include "UserPrompt.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

CConvertDlg::CConvertDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("CConvertDlg"));
    m_pLabel = new QLineEdit(this);
    m_pLabel->setReadOnly(true);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_editFile = new CBrowseFileEdit(dialogs, this);
    m_editFile->setObjectName(QStringLiteral("file"));
    m_btnConvert = new QPushButton(this);
    m_btnConvert->setObjectName(QStringLiteral("convert"));
    m_btnConvert->setMinimumHeight(44);
    // The convert button does not become the default when it has focus, so Enter goes to OK rather
    // than starting a conversion.
    m_btnConvert->setAutoDefault(false);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setDefault(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pLabel, 77);
    fileRow->addWidget(m_editFile, 209);
    auto* convertRow = new QHBoxLayout;
    // The stretches 42 and 44 around the button's 209 keep it near the middle, at about 71% of the
    // row; above, 77 to 209 gives the label about 27% of its row.
    convertRow->addStretch(42);
    convertRow->addWidget(m_btnConvert, 209);
    convertRow->addStretch(44);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(m_pOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(convertRow);
    layout->addLayout(okRow);
    resize(560, 170);

    connect(m_btnConvert, &QPushButton::clicked, this, &CConvertDlg::OnConvert);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
}

void CConvertDlg::SetUpKtbToCl() {
    m_strLabel = QString::fromUtf8("NetCad KTB Dosyası");
    m_strFilter = "NetCad KTB Dosyası (*.ktb)|*.ktb|All Files (*.*)|*.*||";
    m_strCaption = QString::fromUtf8("NetCad KTB > Carlson centerline(CL) OLUŞTUR");
    m_nMode = kKtbToCl;
}

void CConvertDlg::SetUpKseToSct() {
    m_strLabel = QString::fromUtf8("NetCad KSE/KSP Dosyası");
    m_strFilter = "NetCad KSE Dosyası (*.kse)|*.kse|NetCad KSP Dosyası (*.ksp)|*.ksp|All Files (*.*)|*.*||";
    m_strCaption = QString::fromUtf8("NetCad KSE/KSP > Carlson section(SCT) OLUŞTUR");
    m_nMode = kKseToSct;
}

void CConvertDlg::OnInitDialog() {
    setWindowTitle(m_strCaption);
    m_pLabel->setText(m_strLabel);
    // The label is a read-only line edit, so it is widened to its whole text plus 16 pixels
    // instead of being left to scroll.
    m_pLabel->setMinimumWidth(m_pLabel->fontMetrics().horizontalAdvance(m_strLabel) + 16);
    m_pLabel->setCursorPosition(0);
    m_btnConvert->setText(m_strCaption);
    m_editFile->EnableFileBrowseButton(QtFilter(m_strFilter));
    m_editFile->BrowseButton()->setFocus();
}

int CConvertDlg::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

QString CConvertDlg::QtFilter(const std::string& filter) {
    // Example: "A (*.ktb)|*.ktb|All Files (*.*)|*.*||" splits into four parts, the trailing empty
    // ones dropped; the even-indexed names give "A (*.ktb);;All Files (*)", and the odd-indexed
    // patterns are discarded because Qt reads the patterns from the parentheses.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2) {
        QString name = parts[i];
        name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        names << name;
    }
    return names.join(QStringLiteral(";;"));
}

QLineEdit* CConvertDlg::FileEdit() const { return m_editFile->Edit(); }

QToolButton* CConvertDlg::BrowseButton() const { return m_editFile->BrowseButton(); }

void CConvertDlg::OnConvert() {
    m_strPath = m_editFile->Path();
    // An empty field means no file was chosen; the button then does nothing and shows no message.
    if (m_strPath.isEmpty()) return;
    const std::string path = m_strPath.toStdString();
    // A mode of -1, left when neither set-up call ran, matches neither branch, so nothing is
    // converted.
    if (m_nMode == kKtbToCl) {
        CKtbConverter tool(*this, m_prompt);
        tool.ConvertKtbToCarlson(path);
    } else if (m_nMode == kKseToSct) {
        CSectionConverter tool(*this, m_prompt);
        tool.ConvertKseToCarlsonSct(path);
    }
}

std::string CConvertDlg::AskSavePath(const RoadSaveRequest& request) {
    // The save dialog starts where every file dialog of the program starts (the last folder used, else the
    // open work's folder) with the tool's name filled in: the input's name with the output's extension.
    return m_dialogs
        .GetSaveFileName(this, QString::fromStdString(request.title), QtFilter(request.filter),
                         QString::fromStdString(request.defaultExtension), QString::fromStdString(request.defaultName))
        .toStdString();
}
