#include "CSingleValueDlg.h"
#include "CNumEdit.h"
#include "DialogRunner.h"
#include "NumberText.h"
#include "UserPrompt.h"
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

CSingleValueDlg::CSingleValueDlg(const QString& caption, const QString& label, double minimum, double maximum,
                                 int decimals, IUserPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_dMin(minimum), m_dMax(maximum), m_nDecimals(decimals) {
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    m_pEdit = new CNumEdit(this);
    m_pEdit->setObjectName(QStringLiteral("value"));
    m_pEdit->SetPrompt(&prompt);
    m_pEdit->setAlignment(Qt::AlignRight);
    m_pEdit->setFixedWidth(80);
    row->addWidget(m_pEdit);
    outer->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_pOk->setDefault(true);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CSingleValueDlg::OnInitDialog() {
    m_pEdit->Init(m_nDecimals, static_cast<double>(m_fValue));
    m_pEdit->setFocus();
    m_pEdit->selectAll();
}

int CSingleValueDlg::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

void CSingleValueDlg::accept() {
    if (m_pEdit->hasFocus() && !m_pEdit->Commit()) return;
    if (!m_pEdit->Validate()) return;
    const double v = m_pEdit->m_dValue;
    std::string refusal;
    if (!std::isfinite(v) || v < m_dMin || v > m_dMax)
        refusal = "Lütfen " + FormatC("%g", m_dMin) + " ile " + FormatC("%g", m_dMax) + " arasında bir sayı girin.";
    else if (check)
        refusal = check(static_cast<float>(v));
    if (!refusal.empty()) {
        m_prompt.Warning(refusal);
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        return;
    }
    m_fValue = static_cast<float>(v);
    QDialog::accept();
}
