/*
 * Edits the values of one reference point without changing the point itself. The caller first
 * loads the public value members with SetFromReference, which picks the pending correction block
 * or the current values. DoModal then runs OnInitDialog to copy those members into the controls
 * and remember the text each numeric field starts with. accept compares the controls with that
 * starting state. If nothing differs it closes with m_bChanged false. Otherwise it checks the
 * slant height against the antenna radius, copies back only the fields whose text changed, sets
 * m_bChanged and stores a newly picked antenna as the document's selected one.
 */
#include "CBasePointOptDlg.h"
#include "CGPSBaseNokta.h"
#include "CNumEdit.h"
#include "CVemiraGNSSDoc.h"
#include "DialogRunner.h"
#include "NumberText.h"
#include "RecordLimits.h"
#include "UserPrompt.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The controls stay empty until OnInitDialog fills them. The form takes three parts of the width
// and the set-up and antenna column two.
CBasePointOptDlg::CBasePointOptDlg(CVemiraGNSSDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(QString::fromUtf8("Referans Nokta Özellikleri"));
    setObjectName(QStringLiteral("CBasePointOptDlg"));
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);

    auto* form = new QFormLayout;
    m_pName = new QLineEdit(this);
    m_pEasting = new CNumEdit(this);
    m_pNorthing = new CNumEdit(this);
    m_pHeight = new CNumEdit(this);
    m_pAntennaHeight = new CNumEdit(this);
    for (CNumEdit* edit : {m_pEasting, m_pNorthing, m_pHeight, m_pAntennaHeight}) {
        edit->SetPrompt(&doc.Prompt());
        edit->setAlignment(Qt::AlignRight);
    }
    form->addRow(QString::fromUtf8("Nokta Adı:"), m_pName);
    form->addRow(QString::fromUtf8("Sağa Değer (m):"), m_pEasting);
    form->addRow(QString::fromUtf8("Yukarı Değer(m):"), m_pNorthing);
    form->addRow(QString::fromUtf8("Elipsoit Yüksekliği(m) :"), m_pHeight);
    form->addRow(QString::fromUtf8("Anten Yüksekliği(m):"), m_pAntennaHeight);
    columns->addLayout(form, 3);

    auto* right = new QVBoxLayout;
    auto* setup = new QGroupBox(QString::fromUtf8("Anten Duruşu"), this);
    auto* setupLayout = new QHBoxLayout(setup);
    m_pVertical = new QRadioButton(QString::fromUtf8("Düşey"), setup);
    m_pSlant = new QRadioButton(QString::fromUtf8("Eğik"), setup);
    setupLayout->addWidget(m_pVertical);
    setupLayout->addWidget(m_pSlant);
    right->addWidget(setup);
    auto* type = new QGroupBox(QString::fromUtf8("Anten Tipi"), this);
    auto* typeLayout = new QVBoxLayout(type);
    m_pAntennas = new QComboBox(type);
    m_pAntennas->setMaxVisibleItems(20);
    m_pAntennas->setMinimumContentsLength(18);
    typeLayout->addWidget(m_pAntennas);
    right->addWidget(type);
    right->addStretch(1);
    columns->addLayout(right, 2);

    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_pCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_pOk->setDefault(true);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both radio buttons go through OnVertical/OnSlant, so m_nMeasure follows the buttons and a
    // click can set m_bChanged before OK.
    connect(m_pVertical, &QRadioButton::clicked, this, [this] { OnVertical(); });
    connect(m_pSlant, &QRadioButton::clicked, this, [this] { OnSlant(); });
}

// m_bCorrected tells the caller which block the values came from: true for the pending correction,
// false for the point's current values.
void CBasePointOptDlg::SetFromReference(const CGPSBaseNokta& base) {
    if (base.m_bModified) {
        m_strName = base.m_strCorrName;
        m_dEasting = base.m_dCorrEasting;
        m_dNorthing = base.m_dCorrNorthing;
        m_fHeight = base.m_fCorrHeight;
        m_fAntennaHeight = base.m_fCorrAntennaHeight;
        m_nMeasure = base.m_nCorrAntennaMeasure;
        m_bCorrected = true;
    } else {
        m_strName = base.m_strName;
        m_dEasting = base.m_dEasting;
        m_dNorthing = base.m_dNorthing;
        m_fHeight = base.m_fHeight;
        m_fAntennaHeight = base.m_fAntennaHeight;
        m_nMeasure = base.m_nAntennaMeasure;
        m_bCorrected = false;
    }
}

void CBasePointOptDlg::OnInitDialog() {
    m_pName->setText(QString::fromStdString(m_strName));
    // Filling the text is not an edit; clearing the flag lets accept's isModified() see only what
    // the user typed.
    m_pName->setModified(false);
    // Any m_nMeasure other than MEASURE_VERTICAL shows as slant.
    m_pVertical->setChecked(m_nMeasure == MEASURE_VERTICAL);
    m_pSlant->setChecked(m_nMeasure != MEASURE_VERTICAL);

    m_pEasting->Init(3, m_dEasting);
    m_pNorthing->Init(3, m_dNorthing);
    m_pHeight->Init(3, m_fHeight);
    m_pHeight->SetAllowNegative(true);  // ellipsoidal heights below zero occur near the coast
    m_pAntennaHeight->Init(4, m_fAntennaHeight);
    // The shown texts are kept so accept can tell a typed change from the opened value. Digits
    // beyond what a field shows never count as a change.
    m_strEastingText = m_pEasting->GetText();
    m_strNorthingText = m_pNorthing->GetText();
    m_strHeightText = m_pHeight->GetText();
    m_strAntennaHeightText = m_pAntennaHeight->GetText();

    // The list is rebuilt on each call and null antennas are skipped, so a combo index need not
    // match an index in m_doc.m_antennas. With equal names the last match is selected; with none,
    // -1 leaves no current item.
    m_pAntennas->clear();
    m_nAntennaSel = -1;
    for (const CAnten* antenna : m_doc.m_antennas) {
        if (!antenna) continue;
        m_pAntennas->addItem(QString::fromStdString(antenna->m_strName));
        if (antenna->m_strName == m_doc.m_selectedAntenna.m_strName) m_nAntennaSel = m_pAntennas->count() - 1;
    }
    m_pAntennas->setCurrentIndex(m_nAntennaSel);
    m_pName->setFocus();
}

int CBasePointOptDlg::DoModal() {
    // OnInitDialog must run before the dialog shows, so the values set through SetFromReference
    // reach the controls.
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

void CBasePointOptDlg::OnVertical() {
    // Clicking the button that is already checked also arrives here; the guard keeps that from
    // counting as a change.
    if (m_nMeasure != MEASURE_VERTICAL) {
        m_nMeasure = MEASURE_VERTICAL;
        m_bChanged = true;
    }
}

void CBasePointOptDlg::OnSlant() {
    if (m_nMeasure != MEASURE_SLANT) {
        m_nMeasure = MEASURE_SLANT;
        m_bChanged = true;
    }
}

bool CBasePointOptDlg::CommitFocusedField() {
    for (CNumEdit* edit : {m_pEasting, m_pNorthing, m_pHeight, m_pAntennaHeight})
        if (edit->hasFocus() && !edit->Commit()) return false;
    return true;
}

void CBasePointOptDlg::accept() {
    // Only the focused numeric field holds uncommitted text. If it cannot be taken, OK does
    // nothing and the dialog stays open.
    if (!CommitFocusedField()) return;
    // A name longer than the document keeps (a clipboard pasted by mistake) is refused here, not cut.
    if (const std::string why = PointNameRefusal(m_pName->text().toStdString()); !why.empty()) {
        m_doc.Prompt().Warning(why);
        m_pName->setFocus();
        m_pName->selectAll();
        return;
    }
    // Any one of these marks the dialog as changed: a set-up click, a typed name, a numeric text
    // that differs from its opening text, or another antenna index.
    const bool changed = m_bChanged || m_pName->isModified() || m_pEasting->GetText() != m_strEastingText ||
                         m_pNorthing->GetText() != m_strNorthingText || m_pHeight->GetText() != m_strHeightText ||
                         m_pAntennaHeight->GetText() != m_strAntennaHeightText ||
                         m_pAntennas->currentIndex() != m_nAntennaSel;
    if (!changed) {
        // The caller sees m_bChanged false, and the value members keep what they were opened with.
        m_bChanged = false;
        m_strName = m_pName->text().toStdString();
        QDialog::accept();
        return;
    }
    // The antenna the entries refer to: the newly picked one, else the one the dialog was opened with.
    const CAnten* picked = nullptr;
    // The antenna is found by its name because combo indices and m_doc.m_antennas indices can
    // differ.
    if (m_pAntennas->currentIndex() != m_nAntennaSel) {
        const std::string name = m_pAntennas->currentText().toStdString();
        for (const CAnten* antenna : m_doc.m_antennas)
            if (antenna && antenna->m_strName == name) picked = antenna;  // with equal names the last one
    }
    const CAnten& antenna = picked ? *picked : m_doc.m_selectedAntenna;
    // The antenna height checked is the typed value if its text changed, else the stored one.
    const double antennaHeight = m_pAntennaHeight->GetText() != m_strAntennaHeightText
                                     ? m_pAntennaHeight->m_dValue
                                     : static_cast<double>(m_fAntennaHeight);
    // A slant height shorter than the antenna's radius has no vertical reduction.
    if (m_nMeasure == MEASURE_SLANT && antennaHeight > 0 && antennaHeight < antenna.m_fRadius) {
        m_doc.Prompt().Show(FormatC("Eğik anten yüksekliği (%.4f m), anten yarıçapından (%.4f m) küçük olamaz.",
                                    antennaHeight, static_cast<double>(antenna.m_fRadius)),
                            PromptIcon::Warning, PromptButtons::Ok);
        m_pAntennaHeight->setFocus();
        return;
    }
    // A field whose text was not changed keeps the exact value it was opened with, not its rounded text.
    if (m_pEasting->GetText() != m_strEastingText) m_dEasting = m_pEasting->m_dValue;
    if (m_pNorthing->GetText() != m_strNorthingText) m_dNorthing = m_pNorthing->m_dValue;
    if (m_pHeight->GetText() != m_strHeightText) m_fHeight = static_cast<float>(m_pHeight->m_dValue);
    if (m_pAntennaHeight->GetText() != m_strAntennaHeightText) m_fAntennaHeight = static_cast<float>(antennaHeight);
    m_strName = m_pName->text().toStdString();
    // The caller learns of the accepted edit through m_bChanged. The point is not touched here.
    m_bChanged = true;
    // This is the only write to the document. It happens only when another antenna was picked and
    // the checks above passed.
    if (picked) m_doc.m_selectedAntenna = *picked;
    QDialog::accept();
}
