/*
 * A dialog with one labelled float field bounded by a minimum and a maximum. DoModal puts m_fValue
 * into the field and runs the dialog. accept parses the field, checks the range, runs the optional
 * check, and stores m_fValue only when no refusal arose.
 */
#include "CSingleValueDlg.h"
#include "CFloatEdit.h"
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
                                 IUserPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_dMin(minimum), m_dMax(maximum) {
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    m_pEdit = new CFloatEdit(this);
    m_pEdit->setObjectName(QStringLiteral("value"));
    // The minus sign can be typed only when the range admits negative values.
    m_pEdit->SetAllowNegative(minimum < 0);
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
    m_pEdit->SetValue(m_fValue);
    m_pEdit->setFocus();
    m_pEdit->selectAll();
}

int CSingleValueDlg::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

void CSingleValueDlg::accept() {
    const std::optional<double> typed = m_pEdit->Value();
    // The value is kept in single precision and checked as it is kept.
    const float value = typed ? static_cast<float>(*typed) : 0.0f;
    std::string refusal;
    if (!typed)
        refusal = "Lütfen bir sayı girin.";
    else if (!std::isfinite(value) || value < m_dMin || value > m_dMax)
        refusal = "Lütfen " + FormatC("%g", m_dMin) + " ile " + FormatC("%g", m_dMax) + " arasında bir sayı girin.";
    else if (check)
        refusal = check(value);
    // A refusal shows its text and selects the field again, and the dialog stays open with
    // m_fValue unchanged.
    if (!refusal.empty()) {
        m_prompt.Warning(refusal);
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        return;
    }
    m_fValue = value;
    QDialog::accept();
}
