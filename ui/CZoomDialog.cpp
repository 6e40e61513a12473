/*
 * Lets the user pick a zoom percentage: 200, 100 or 75, or a custom whole number from 10 to 400.
 * m_nChoice holds the radio index (3 for custom), m_nCustom the last valid custom value, and
 * m_nResult the answer. DoModal calls OnInitDialog first, which checks the radio that matches the
 * starting value. The arrow buttons and the Up and Down keys step the custom field by one within
 * the range. accept validates the custom field and keeps the dialog open while it is invalid.
 */
#include "CZoomDialog.h"
#include "DialogRunner.h"
#include "UserPrompt.h"
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kMinPercent = 10;
constexpr int kMaxPercent = 400;
// The order matches the first three radio buttons; index 3 is the custom choice.
constexpr int kFixed[3] = {200, 100, 75};
}  // namespace

CZoomDialog::CZoomDialog(int percentage, IUserPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_nCustom(percentage), m_nResult(percentage), m_prompt(prompt) {
    setWindowTitle(QString::fromUtf8("Büyültme"));
    setObjectName(QStringLiteral("CZoomDialog"));
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromUtf8("Büyültme Oranı"), this);
    auto* grid = new QGridLayout(group);
    const char* texts[4] = {"&200%", "&100%", "&75%", "&Custom:"};
    for (int i = 0; i < 4; ++i) {
        m_pChoice[i] = new QRadioButton(QString::fromUtf8(texts[i]), group);
        grid->addWidget(m_pChoice[i], i, 0);
        // Each button passes its own index, 0 to 3.
        connect(m_pChoice[i], &QRadioButton::clicked, this, [this, i] { OnZoomRadio(i); });
    }
    auto* custom = new QHBoxLayout;
    m_pCustom = new QLineEdit(group);
    m_pCustom->setObjectName(QStringLiteral("customZoom"));
    m_pCustom->setMaxLength(6);
    m_pCustom->setFixedWidth(60);
    m_pCustom->setAlignment(Qt::AlignRight);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    m_pUp = new QToolButton(group);
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown = new QToolButton(group);
    m_pDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_pUp, m_pDown}) {
        b->setFixedSize(16, 11);
        // Holding an arrow button keeps stepping.
        b->setAutoRepeat(true);
        spin->addWidget(b);
    }
    custom->addWidget(m_pCustom);
    custom->addLayout(spin);
    custom->addStretch(1);
    grid->addLayout(custom, 3, 1);
    outer->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
    m_pCustom->installEventFilter(this);
}

bool CZoomDialog::eventFilter(QObject* watched, QEvent* event) {
    // The keys step only while the field is enabled, which is only while the custom choice is
    // selected.
    if (watched == m_pCustom && event->type() == QEvent::KeyPress && m_pCustom->isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            // The key is consumed so the line edit does not also handle it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CZoomDialog::OnInitDialog() {
    m_nChoice = 3;
    for (int i = 0; i < 3; ++i)
        if (m_nResult == kFixed[i]) m_nChoice = i;
    m_nCustom = m_nResult;
    m_pChoice[m_nChoice]->setChecked(true);
    m_pCustom->setText(QString::number(m_nCustom));
    // The field and arrows are usable only for the custom choice.
    m_pCustom->setEnabled(m_nChoice == 3);
    m_pUp->setEnabled(m_nChoice == 3);
    m_pDown->setEnabled(m_nChoice == 3);
}

int CZoomDialog::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

void CZoomDialog::OnZoomRadio(int choice) {
    m_nChoice = choice;
    if (choice < 3) m_nResult = kFixed[choice];
    else if (ReadCustom(false)) m_nResult = m_nCustom;
    const bool custom = choice == 3;
    m_pCustom->setEnabled(custom);
    m_pUp->setEnabled(custom);
    m_pDown->setEnabled(custom);
}

void CZoomDialog::Step(int delta) {
    bool ok = false;
    int value = m_pCustom->text().trimmed().toInt(&ok);
    // Text that is not a number steps from the last valid custom value: "abc" with m_nCustom 150
    // and Up gives 151.
    if (!ok) value = m_nCustom;
    // Example: 400 + 1 stays 400, and "5" stepped up gives 6, which is raised to 10.
    value = std::clamp(value + delta, kMinPercent, kMaxPercent);
    m_pCustom->setText(QString::number(value));
}

bool CZoomDialog::ReadCustom(bool report) {
    bool ok = false;
    const int value = m_pCustom->text().trimmed().toInt(&ok);
    // Both limits are included.
    if (ok && value >= kMinPercent && value <= kMaxPercent) {
        m_nCustom = value;
        return true;
    }
    // Only accept reports the problem; a radio click checks silently.
    if (report) {
        m_prompt.Warning("Lütfen " + std::to_string(kMinPercent) + " ile " + std::to_string(kMaxPercent) +
                         " arasında bir tam sayı girin.");
        m_pCustom->setFocus();
        // The whole text is selected so that typing replaces it.
        m_pCustom->selectAll();
    }
    return false;
}

void CZoomDialog::accept() {
    if (m_nChoice == 3) {
        // An invalid custom value keeps the dialog open.
        if (!ReadCustom(true)) return;
        m_nResult = m_nCustom;
    } else {
        // A fixed choice ignores whatever the custom field holds.
        m_nResult = kFixed[m_nChoice];
    }
    QDialog::accept();
}
