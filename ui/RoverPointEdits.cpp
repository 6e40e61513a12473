/*
 * Rover edits built on the document. A linear search of its rover list finds a rover by id. An
 * antenna-height change goes through the document's rover edit before the rover is marked
 * modified. Two modal dialogs accept OK only once their number field commits.
 * EditRoverPointProperties writes the name first and then calls ChangeRoverAntennaHeight, so the
 * document's edit receives the new name.
 */
#include "RoverPointEdits.h"
#include "CGPSNokta.h"
#include "CNumEdit.h"
#include "CVemiraGNSSDoc.h"
#include "DialogRunner.h"
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CGPSNokta* FindLiveRover(const CVemiraGNSSDoc& doc, int id) {
    // Null entries in the list are skipped rather than dereferenced.
    for (CGPSNokta* r : doc.m_rovers)
        if (r && r->m_nID == id) return r;
    return nullptr;
}

bool ChangeRoverAntennaHeight(CGPSNokta& rover, float antennaHeight) {
    // The document's edit is given the rover's own current name, so only the height changes here.
    // On failure the modified flag is left as it was.
    if (!CVemiraGNSSDoc::ApplyRoverEdit(&rover, rover.m_strName, antennaHeight)) return false;
    rover.m_bModified = true;
    return true;
}

std::optional<float> AskAntennaHeight(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CRoverAntenDlg"));
    dialog.setWindowTitle(QString::fromUtf8("Anten Yüksekliği Değiştir"));
    auto* form = new QFormLayout;
    auto* edit = new CNumEdit(&dialog);
    edit->setObjectName(QStringLiteral("edit1007"));
    edit->m_dMin = 0;
    edit->m_dMax = 3;
    edit->m_bRangeCheck = true;
    edit->Init(3, 0);
    form->addRow(QString::fromUtf8("Yeni Anten Yüksekliği (m) :"), edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // OK closes the dialog only when Commit succeeds; otherwise the dialog stays open for the
    // value to be corrected.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (edit->Commit()) dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* v = new QVBoxLayout(&dialog);
    v->addLayout(form);
    v->addWidget(buttons);
    // Any result but Accepted, including closing the window, counts as Cancel.
    if (DialogRunner().Exec(dialog) != QDialog::Accepted) return std::nullopt;
    // m_dValue holds the value that Commit accepted, narrowed to float.
    return static_cast<float>(edit->m_dValue);
}

bool EditRoverPointProperties(CVemiraGNSSDoc& doc, CGPSNokta& rover, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CRoverPointOptDlg"));
    dialog.setWindowTitle(QString::fromUtf8("Gezici Nokta Özellikleri"));
    auto* form = new QFormLayout;
    auto* name = new QLineEdit(QString::fromStdString(rover.m_strName), &dialog);
    name->setObjectName(QStringLiteral("edit1003"));
    auto* antenna = new CNumEdit(&dialog);
    antenna->setObjectName(QStringLiteral("edit1007"));
    antenna->Init(4, rover.m_fAntennaHeight);
    form->addRow(QString::fromUtf8("Nokta Adı:"), name);
    form->addRow(QString::fromUtf8("Anten Yüksekliği(m):"), antenna);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // OK first commits the number, then asks the document to confirm discarding matches. A refusal
    // at either step leaves the dialog open and the rover untouched.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (!antenna->Commit()) return;
        if (!doc.ConfirmDiscardMatches()) return;
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* v = new QVBoxLayout(&dialog);
    v->addLayout(form);
    v->addWidget(buttons);
    if (DialogRunner().Exec(dialog) != QDialog::Accepted) return false;
    // The name is stored before the height so that ChangeRoverAntennaHeight hands the new name to
    // the document's edit.
    rover.m_strName = name->text().toStdString();
    // The result is not checked: after OK the function returns true whether or not the height
    // change was applied, and the new name stays either way.
    ChangeRoverAntennaHeight(rover, static_cast<float>(antenna->m_dValue));
    return true;
}
