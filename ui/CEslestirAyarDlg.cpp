/*
 * The match settings dialog: five number edits for the tolerance and limits, plus
 * RunMatchOptionsDialog, which copies MatchSettings in and out. OnInitDialog loads the edits and
 * records the text each one opened with. accept commits the focused edit, rejects a changed value
 * that is negative or not finite, and writes back only the fields whose text changed. Edits(i)
 * fixes the index order shared by m_strOpened and the loops: max DE, DN, DH, min hours, then
 * tolerance.
 */
#include "CEslestirAyarDlg.h"
#include "CMainFrame.h"
#include "CNumEdit.h"
#include "DialogRunner.h"
#include "UserPrompt.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

CEslestirAyarDlg::CEslestirAyarDlg(IUserPrompt* prompt, QWidget* parent) : QDialog(parent), m_pPrompt(prompt) {
    setWindowTitle(QString::fromUtf8("Eşleştirme Ayarları"));
    setObjectName(QStringLiteral("CEslestirAyarDlg"));
    auto* outer = new QVBoxLayout(this);
    auto* box = new QGroupBox(QString::fromUtf8("Kriterler"), this);
    auto* form = new QFormLayout(box);
    m_pTolerance = new CNumEdit(box);
    m_pMaxDE = new CNumEdit(box);
    m_pMaxDN = new CNumEdit(box);
    m_pMaxDH = new CNumEdit(box);
    m_pMinHours = new CNumEdit(box);
    // Names are handed out in the order of the loop below, with the tolerance edit first.
    const char* names[] = {"edit1005", "edit1007", "edit1002", "edit1003", "edit1004"};
    int n = 0;
    for (CNumEdit* edit : {m_pTolerance, m_pMaxDE, m_pMaxDN, m_pMaxDH, m_pMinHours}) {
        edit->setObjectName(QString::fromLatin1(names[n++]));
        edit->SetPrompt(prompt);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(60);
    }
    form->addRow(QString::fromUtf8("Eşleştirme Toleransı (m)  :"), m_pTolerance);
    form->addRow(QString::fromUtf8("Max. Fark Sağa (m)        :"), m_pMaxDE);
    form->addRow(QString::fromUtf8("Max. Fark Yukarı (m)      :"), m_pMaxDN);
    form->addRow(QString::fromUtf8("Max. Fark Elips.H (m)     :"), m_pMaxDH);
    form->addRow(QString::fromUtf8("Min. Fark Zaman (saat)  :"), m_pMinHours);
    outer->addWidget(box);
    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_pOk->setDefault(true);
    cancel->setAutoDefault(false);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CNumEdit* CEslestirAyarDlg::Edits(int i) const {
    // The index order differs from the form's row order; m_strOpened and the write-back in accept
    // depend on this order.
    CNumEdit* edits[] = {m_pMaxDE, m_pMaxDN, m_pMaxDH, m_pMinHours, m_pTolerance};
    return edits[i];
}

void CEslestirAyarDlg::OnInitDialog() {
    // Only max DE and the tolerance get a range check; their limits are set before Init is called.
    m_pMaxDE->m_dMin = 0.05;
    m_pMaxDE->m_dMax = 10.25;
    m_pMaxDE->m_bRangeCheck = true;
    m_pMaxDE->Init(2, m_dMaxDE);
    m_pMaxDN->Init(2, m_dMaxDN);
    m_pMaxDH->Init(2, static_cast<double>(m_fMaxDH));
    m_pMinHours->Init(2, static_cast<double>(m_fMinHours));
    m_pTolerance->m_dMin = 0.01;
    m_pTolerance->m_dMax = 1.0;
    m_pTolerance->m_bRangeCheck = true;
    m_pTolerance->Init(2, m_dTolerance);
    // The opened texts let accept tell edited fields from untouched ones.
    for (int i = 0; i < 5; ++i) m_strOpened[i] = Edits(i)->GetText();
}

int CEslestirAyarDlg::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

void CEslestirAyarDlg::accept() {
    for (int i = 0; i < 5; ++i) {
        CNumEdit* edit = Edits(i);
        // The focused edit may still hold uncommitted text; if Commit fails, the dialog stays
        // open.
        if (edit->hasFocus() && !edit->Commit()) return;
    }
    // No limit is negative (the fields take no minus sign; this also holds for a pasted text).
    for (int i = 0; i < 5; ++i) {
        CNumEdit* edit = Edits(i);
        // Fields whose text is unchanged are not checked, so a value opened as it was always
        // passes.
        if (edit->GetText() == m_strOpened[i]) continue;
        if (!std::isfinite(edit->m_dValue) || edit->m_dValue < 0) {
            const std::string text = "Negatif değer girilemez.";
            if (m_pPrompt) m_pPrompt->Show(text, PromptIcon::Warning, PromptButtons::Ok);
            else QMessageBox::warning(this, windowTitle(), QString::fromUtf8(text.c_str()));
            // Focus moves to the offending field, and the dialog stays open.
            edit->setFocus();
            return;
        }
    }
    // A field whose text was not changed keeps the exact value it was opened with, not its rounded text.
    if (m_pMaxDE->GetText() != m_strOpened[0]) m_dMaxDE = m_pMaxDE->m_dValue;
    if (m_pMaxDN->GetText() != m_strOpened[1]) m_dMaxDN = m_pMaxDN->m_dValue;
    if (m_pMaxDH->GetText() != m_strOpened[2]) m_fMaxDH = static_cast<float>(m_pMaxDH->m_dValue);
    if (m_pMinHours->GetText() != m_strOpened[3]) m_fMinHours = static_cast<float>(m_pMinHours->m_dValue);
    if (m_pTolerance->GetText() != m_strOpened[4]) m_dTolerance = m_pTolerance->m_dValue;
    QDialog::accept();
}

bool RunMatchOptionsDialog(QWidget* parent, MatchSettings& s, IUserPrompt* prompt) {
    CEslestirAyarDlg dialog(prompt, parent);
    dialog.m_dMaxDE = s.maxDE;
    dialog.m_dMaxDN = s.maxDN;
    dialog.m_fMaxDH = s.maxDH;
    dialog.m_fMinHours = s.minHours;
    dialog.m_dTolerance = s.tolerance;
    // The settings are written back only on Accepted; on cancel, s is left as it was.
    if (dialog.DoModal() != QDialog::Accepted) return false;
    s.maxDE = dialog.m_dMaxDE;
    s.maxDN = dialog.m_dMaxDN;
    s.maxDH = dialog.m_fMaxDH;
    s.minHours = dialog.m_fMinHours;
    s.tolerance = dialog.m_dTolerance;
    return true;
}
