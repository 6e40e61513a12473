/*
 * Builds the rover properties dialog and checks its OK. EditRover copies the rover's values into
 * the members, and DoModal calls OnInitDialog to put them into the controls before the dialog
 * runs. accept checks the antenna field, the name and the antenna check, asks about matches, and
 * writes the members only when every step passes. The document then applies the name and antenna
 * height.
 */
#include "CRoverPointOptDlg.h"
#include "CNumEdit.h"
#include "CVemiraGNSSDoc.h"
#include "DialogRunner.h"
#include "RecordLimits.h"
#include "UserPrompt.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CRoverPointOptDlg::CRoverPointOptDlg(IUserPrompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt) {
    setWindowTitle(QString::fromUtf8("Gezici Nokta Özellikleri"));
    setObjectName(QStringLiteral("CRoverPointOptDlg"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pName = new QLineEdit(this);
    m_pEasting = new CNumEdit(this);
    m_pNorthing = new CNumEdit(this);
    m_pHeight = new CNumEdit(this);
    m_pAntennaHeight = new CNumEdit(this);
    // All four numeric fields send their range messages to the dialog's prompt.
    for (CNumEdit* edit : {m_pEasting, m_pNorthing, m_pHeight, m_pAntennaHeight}) {
        edit->SetPrompt(&prompt);
        edit->setAlignment(Qt::AlignRight);
    }
    for (CNumEdit* edit : {m_pEasting, m_pNorthing, m_pHeight}) edit->setReadOnly(true);
    m_pAntennaHeight->setFixedWidth(80);
    form->addRow(QString::fromUtf8("Nokta Adı:"), m_pName);
    form->addRow(QString::fromUtf8("Sağa Değer (m):"), m_pEasting);
    form->addRow(QString::fromUtf8("Yukarı Değer(m):"), m_pNorthing);
    form->addRow(QString::fromUtf8("Elipsoit Yüksekliği(m) :"), m_pHeight);
    form->addRow(QString::fromUtf8("Anten Yüksekliği(m):"), m_pAntennaHeight);
    outer->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CRoverPointOptDlg::OnInitDialog() {
    m_pName->setText(QString::fromStdString(m_strName));
    // Coordinates show 3 decimals and the antenna height 4. Init forbids the minus sign, so the
    // height field allows it again afterwards.
    m_pEasting->Init(3, m_dEasting);
    m_pNorthing->Init(3, m_dNorthing);
    m_pHeight->Init(3, static_cast<double>(m_fHeight));
    m_pHeight->SetAllowNegative(true);
    m_pAntennaHeight->Init(4, static_cast<double>(m_fAntennaHeight));
    // The text exactly as shown is kept, so accept can tell whether the user changed the field.
    m_strAntennaText = m_pAntennaHeight->GetText();
    m_pName->setFocus();
    m_pName->selectAll();
}

int CRoverPointOptDlg::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

void CRoverPointOptDlg::accept() {
    // A focused field has not had its focus-out re-read, so Commit runs it here; a refused value
    // keeps the dialog open. Validate then re-reads the field either way.
    if (m_pAntennaHeight->hasFocus() && !m_pAntennaHeight->Commit()) return;
    if (!m_pAntennaHeight->Validate()) return;
    const QString name = m_pName->text();
    // A name of only spaces is refused, but an accepted name is stored untrimmed.
    if (name.trimmed().isEmpty()) {
        m_prompt.Warning("Nokta adı boş olamaz.");
        m_pName->setFocus();
        return;
    }
    // A name longer than the document keeps (a clipboard pasted by mistake) is refused here, not cut.
    if (const std::string why = PointNameRefusal(name.toStdString()); !why.empty()) {
        m_prompt.Warning(why);
        m_pName->setFocus();
        m_pName->selectAll();
        return;
    }
    // An unchanged field keeps the exact value it was opened with, not its rounded text.
    const float antenna = m_pAntennaHeight->text().toStdString() == m_strAntennaText
                              ? m_fAntennaHeight
                              : static_cast<float>(m_pAntennaHeight->m_dValue);
    // Without a check, any height the field accepted passes.
    if (antennaCheck) {
        if (const std::string why = antennaCheck(antenna); !why.empty()) {
            m_prompt.Warning(why);
            m_pAntennaHeight->setFocus();
            m_pAntennaHeight->selectAll();
            return;
        }
    }
    // Answering No keeps the dialog open with the values as typed.
    if (m_bMatchesExist && !m_prompt.AskYesNo("Hesaplanmış poligon eşleşmesi silinecek")) return;
    m_strName = name.toStdString();
    m_fAntennaHeight = antenna;
    QDialog::accept();
}

bool CRoverPointOptDlg::EditRover(CVemiraGNSSDoc& doc, int roverId, QWidget* parent) {
    const CGPSNokta* rover = doc.FindLiveRover(roverId);
    if (!rover) return false;
    CRoverPointOptDlg dialog(doc.Prompt(), parent);
    dialog.m_strName = rover->m_strName;
    dialog.m_dEasting = rover->m_dEasting;
    dialog.m_dNorthing = rover->m_dNorthing;
    dialog.m_fHeight = rover->m_fHeight;
    dialog.m_fAntennaHeight = rover->m_fAntennaHeight;
    // Matches are taken to exist whenever the document's match list is not empty.
    dialog.m_bMatchesExist = !doc.m_matches.empty();
    // The rover is looked up again when OK is pressed. If it is gone, the empty text accepts the
    // height.
    dialog.antennaCheck = [&doc, roverId](float height) {
        const CGPSNokta* r = doc.FindLiveRover(roverId);
        return r ? CVemiraGNSSDoc::AntennaHeightRefusal(*r, height) : std::string();
    };
    if (dialog.DoModal() != QDialog::Accepted) return false;
    return doc.EditRoverProperties(roverId, dialog.m_strName, dialog.m_fAntennaHeight) ==
           CVemiraGNSSDoc::RoverEditResult::Done;
}
