/*
 * Lets the user pick a new zone from the zone table, limited to zones of the current zone's datum.
 * The caller sets m_currentZone and m_targetZone before DoModal. OnInitDialog lists the matching
 * zones, remembers each entry's index in the table, and preselects the entry whose id matches the
 * target. OK stays disabled until the selection differs from that preselection. Accepting copies
 * the chosen table zone into m_targetZone, stores its name and sets m_bChanged.
 */
#include "CJobGridOptDlg.h"
#include "DialogRunner.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CJobGridOptDlg::CJobGridOptDlg(const std::array<DatumZone, kDatumZoneCount>& zones, QWidget* parent)
    : QDialog(parent), m_zones(zones) {
    setWindowTitle(QString::fromUtf8("Dilim Orta Meridyeni Değişimi"));
    setObjectName(QStringLiteral("CJobGridOptDlg"));
    auto* layout = new QVBoxLayout(this);

    auto* currentGroup = new QGroupBox(QString::fromUtf8("Geçerli Datum ve Dilim Orta Meridyeni"), this);
    auto* currentLayout = new QVBoxLayout(currentGroup);
    m_pCurrent = new QLineEdit(currentGroup);
    // The current zone's name is shown for reading only.
    m_pCurrent->setEnabled(false);
    currentLayout->addWidget(m_pCurrent);
    layout->addWidget(currentGroup);

    auto* targetGroup = new QGroupBox(QString::fromUtf8("Gidilecek Dilim Orta Meridyeni"), this);
    auto* targetLayout = new QVBoxLayout(targetGroup);
    m_pZoneList = new QComboBox(targetGroup);
    m_pZoneList->setMaxVisibleItems(16);
    targetLayout->addWidget(m_pZoneList);
    layout->addWidget(targetGroup);

    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_pCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_pOk->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pZoneList, &QComboBox::currentIndexChanged, this, [this] { OnSelChange(); });
    setMinimumWidth(480);
}

void CJobGridOptDlg::OnInitDialog() {
    m_strCurrentName = m_currentZone.m_strName;
    m_pCurrent->setText(QString::fromStdString(m_strCurrentName));
    // The blocker stops the refill from calling OnSelChange while the list is half built.
    const QSignalBlocker block(m_pZoneList);
    m_pZoneList->clear();
    m_listZoneIndex.clear();
    m_nInitialSel = -1;
    for (size_t i = 0; i < m_zones.size(); ++i) {
        const DatumZone& zone = m_zones[i];
        if (zone.m_nDatum != m_currentZone.m_nDatum) continue;
        m_pZoneList->addItem(QString::fromStdString(zone.m_strName));
        m_listZoneIndex.push_back(static_cast<int>(i));
        // If no listed zone has the target's id, m_nInitialSel stays -1 and nothing is selected.
        if (zone.m_nID == m_targetZone.m_nID) m_nInitialSel = m_pZoneList->count() - 1;
    }
    m_pZoneList->setCurrentIndex(m_nInitialSel);
    // OK starts off and is enabled only by a change of selection.
    m_pOk->setEnabled(false);
}

int CJobGridOptDlg::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

// Choosing the preselected entry again disables OK once more.
void CJobGridOptDlg::OnSelChange() { m_pOk->setEnabled(m_pZoneList->currentIndex() != m_nInitialSel); }

void CJobGridOptDlg::accept() {
    const int sel = m_pZoneList->currentIndex();
    // With no selection, an index outside the list, or the initial entry, Enter does nothing and
    // the dialog stays open.
    if (sel < 0 || sel >= static_cast<int>(m_listZoneIndex.size()) || sel == m_nInitialSel) return;
    m_strChosenName = m_pZoneList->currentText().toStdString();
    // The entry stands for one zone of the table; take that zone itself.
    m_targetZone = m_zones[static_cast<size_t>(m_listZoneIndex[static_cast<size_t>(sel)])];
    m_bChanged = true;
    QDialog::accept();
}
