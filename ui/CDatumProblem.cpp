/*
 * Builds the datum-zone dialog: a read-only message, the meridian the points call for, and a combo
 * box of the zones. The caller fills the public fields (message, meridian, file zone, suggested
 * zone) and then calls DoModal, which fills the controls and runs the dialog. The combo lists
 * m_zones in order, so an index of the combo is also an index into m_zones. accept turns the
 * selection into m_strChosenName and m_nChosenZoneId, and it closes the dialog only when a zone is
 * selected.
 */
#include "CDatumProblem.h"
#include "DialogRunner.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDatumProblem::CDatumProblem(const std::array<DatumZone, kDatumZoneCount>& zones, QWidget* parent)
    : QDialog(parent), m_zones(zones) {
    setWindowTitle(QString::fromUtf8("Datum Problemi"));
    setObjectName(QStringLiteral("CDatumProblem"));
    auto* layout = new QVBoxLayout(this);

    // The message is a read-only text box with the window's background, so it reads like a label
    // but can scroll when it is longer than its fixed 72-pixel height.
    m_pMessage = new QPlainTextEdit(this);
    m_pMessage->setReadOnly(true);
    m_pMessage->setFrameShape(QFrame::NoFrame);
    m_pMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMessage->setFixedHeight(72);
    QPalette pal = m_pMessage->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_pMessage->setPalette(pal);
    layout->addWidget(m_pMessage);

    // The two captions are capitals: at the usual size the dots of "Ö" merge into the letter and "GÖRE"
    // reads "GORE". One point larger, they stand apart.
    QFont caption = font();
    // QFont gives a point size of -1 when the font is set in pixels, so that case enlarges the
    // pixel size instead.
    if (caption.pointSizeF() > 0) caption.setPointSizeF(caption.pointSizeF() + 1);
    else caption.setPixelSize(caption.pixelSize() + 1);
    auto* expected = new QLabel(QString::fromUtf8("NOKTA KOORDİNATLARINA GÖRE  OLMASI GEREKEN DİLİM ORTA MERİDYENİ"), this);
    expected->setFont(caption);
    layout->addWidget(expected);
    m_pMeridian = new QLineEdit(this);
    m_pMeridian->setReadOnly(true);
    layout->addWidget(m_pMeridian);

    auto* declared = new QLabel(QString::fromUtf8("DOSYADA SET EDİLMİŞ DATUM VE DİLİM ORTA MERİDYENİ"), this);
    declared->setFont(caption);
    layout->addWidget(declared);
    m_pZoneList = new QComboBox(this);
    m_pZoneList->setMaxVisibleItems(16);
    layout->addWidget(m_pZoneList);

    auto* buttons = new QDialogButtonBox(this);
    m_pUpdate = buttons->addButton(QString::fromUtf8("Güncelle"), QDialogButtonBox::AcceptRole);
    m_pCancel = buttons->addButton(QString::fromUtf8("Vazgeç"), QDialogButtonBox::RejectRole);
    m_pUpdate->setDefault(true);
    layout->addWidget(buttons);
    // The accepted signal reaches the overridden accept, which can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(520);
}

void CDatumProblem::OnInitDialog() {
    m_pMessage->setPlainText(QString::fromStdString(m_strMessage));
    m_pMeridian->setText(QString::fromStdString(m_strExpectedMeridian));
    // Clearing first means a second call does not add the zones twice.
    m_pZoneList->clear();
    m_nInitialSel = -1;
    int suggested = -1;
    for (size_t i = 0; i < m_zones.size(); ++i) {
        m_pZoneList->addItem(QString::fromStdString(m_zones[i].m_strName));
        // On a duplicate id the later entry wins, because the loop keeps overwriting the index.
        if (m_zones[i].m_nID == m_fileZone.m_nID) m_nInitialSel = static_cast<int>(i);
        // A suggested id of 0 means no suggestion, so no entry is matched against it.
        if (m_nSuggestedZoneId != 0 && m_zones[i].m_nID == m_nSuggestedZoneId) suggested = static_cast<int>(i);
    }
    // The list shows the zone the file declares; only a file that declares none opens on the zone that fits
    // the points.
    m_pZoneList->setCurrentIndex(m_nInitialSel >= 0 ? m_nInitialSel : suggested);
}

int CDatumProblem::DoModal() {
    // The caller's fields are read only here, so they must be set before DoModal.
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

void CDatumProblem::accept() {
    const int sel = m_pZoneList->currentIndex();
    // With no selection the dialog stays open, and the result fields keep their previous values.
    if (sel < 0 || sel >= static_cast<int>(m_zones.size())) return;
    m_strChosenName = m_pZoneList->currentText().toStdString();
    // The id comes from m_zones at the combo's index; this works because OnInitDialog added the
    // zones in the array's order.
    m_nChosenZoneId = m_zones[static_cast<size_t>(sel)].m_nID;
    QDialog::accept();
}
