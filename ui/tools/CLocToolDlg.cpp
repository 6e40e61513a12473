/*
 * Holds the flow shared by the DNS and spreadsheet dialogs. DoModal fills the meridian list, then
 * runs the dialog. The create button resolves the selected meridian to a zone, stores the input
 * path and calls the subclass's ReadPoints, which fills m_points and calls WriteLocFile.
 * WriteLocFile asks for a save path named after the input and writes with the subclass's
 * WriteOptions.
 */
#include "CLocToolDlg.h"
#include "CBrowseFileEdit.h"
#include "DialogRunner.h"
#include "FileDialogs.h"
#include "LocZoneChoice.h"
#include "UserPrompt.h"
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <cmath>

CLocToolDlg::CLocToolDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_dialogs(dialogs) {
    m_editFile = new CBrowseFileEdit(dialogs, this);
    m_comboMeridian = new QComboBox(this);
    m_pCreate = new QPushButton(QString::fromUtf8("Vemira LOC Dosyası oluştur"), this);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    // OK takes Enter; the create button is kept from becoming the default when it has focus, so
    // Enter does not start a conversion through it.
    m_pOk->setDefault(true);
    m_pOk->setAutoDefault(true);
    m_pCreate->setAutoDefault(false);
    connect(m_pCreate, &QPushButton::clicked, this, &CLocToolDlg::OnCreateLoc);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
}

QRect CLocToolDlg::DialogUnits(int x, int y, int w, int h) const {
    // Dialog base units of the dialog's font: the average width of the Latin letters and the line height.
    const QFontMetricsF fm(font());
    // The 52 letters are averaged: if they span 520 pixels, baseX is 10, so 4 horizontal units
    // make 10 pixels.
    const double baseX = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    const double baseY = fm.height();
    // Rounds to the nearest pixel: with baseX 10, x = 7 gives lround(7 * 10 / 4) = lround(17.5) =
    // 18.
    auto px = [](int v, double base, int units) { return static_cast<int>(std::lround(v * base / units)); };
    return QRect(px(x, baseX, 4), px(y, baseY, 8), px(w, baseX, 4), px(h, baseY, 8));
}

QLabel* CLocToolDlg::AddLabel(const char* text, int x, int y, int w, int h) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(DialogUnits(x, y, w, h));
    return label;
}

void CLocToolDlg::PlaceCommonControls(QRect file, QRect meridian, QRect create, QRect ok) {
    m_editFile->setGeometry(file);
    // A drop-down list's height in the resource includes its opened list; the closed box keeps its own.
    meridian.setHeight(m_comboMeridian->sizeHint().height());
    m_comboMeridian->setGeometry(meridian);
    m_pCreate->setGeometry(create);
    m_pOk->setGeometry(ok);
}

void CLocToolDlg::OnInitDialog() {
    m_comboMeridian->clear();
    for (const char* item : LocMeridianItems()) m_comboMeridian->addItem(QString::fromUtf8(item));
    m_comboMeridian->setCurrentIndex(0);
}

int CLocToolDlg::DoModal() {
    OnInitDialog();
    return DialogRunner().Exec(*this);
}

bool CLocToolDlg::ChooseZone() {
    m_strMeridian = m_comboMeridian->currentText().toStdString();
    const DatumZone* zone = LocZoneForMeridian(m_strMeridian);
    if (!zone) return false;
    m_zone = *zone;
    return true;
}

void CLocToolDlg::OnCreateLoc() {
    const std::string path = m_editFile->Path().toStdString();
    // The zone is chosen before the path is stored, so a failed choice leaves m_strInputPath as it
    // was after the last run.
    if (!ChooseZone()) {
        m_prompt.Error("Dilim orta meridyeni seçilmedi.");
        return;
    }
    m_strInputPath = path;
    // The reader's result is not used here; the subclass writes the file itself after a successful
    // read.
    ReadPoints(path);
}

QString CLocToolDlg::ProposedLocName() const {
    const QString base = QFileInfo(QString::fromStdString(m_strInputPath)).completeBaseName();
    // "a.b.dns" gives "a.b.loc", since completeBaseName drops only the last suffix; a path with no
    // base name gives an empty proposal.
    return base.isEmpty() ? QString() : base + QStringLiteral(".loc");
}

bool CLocToolDlg::WriteLocFile() {
    const QString path = m_dialogs.GetSaveFileName(this, QString::fromUtf8(kSaveTitle), QString::fromUtf8(kSaveFilter),
                                                   QStringLiteral("loc"), ProposedLocName());
    if (path.isEmpty()) return false;
    // The :: prefix calls the free writer from LocFileWriter.h, not this member of the same name.
    return ::WriteLocFile(path.toStdString(), m_points, WriteOptions(), m_prompt);
}
