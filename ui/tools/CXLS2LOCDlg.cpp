/*
 * Lays out the spreadsheet dialog: the example sheet on top, the common controls below, and two
 * check boxes between the meridian list and the create button. It plugs the spreadsheet reader
 * into the shared create flow. The boxes are read only when the LOC file is written, so their
 * state at that moment goes into WriteOptions.
 */
#include "CXLS2LOCDlg.h"
#include "CBrowseFileEdit.h"
#include "CLocExampleSheet.h"
#include "LocToolInput.h"
#include <QCheckBox>

CXLS2LOCDlg::CXLS2LOCDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent)
    : CLocToolDlg(prompt, dialogs, parent) {
    setObjectName(QStringLiteral("CXLS2LOCDlg"));
    setWindowTitle(QString::fromUtf8("Excel Veri Tipi  --> Vemira LOC"));
    // The dialog is fixed at 317 by 180 dialog units; with baseX 10 and a line height of 16 that
    // is 793 by 360 pixels.
    setFixedSize(DialogUnits(0, 0, 317, 180).size());
    auto* picture = new CLocExampleSheet(this);
    picture->setGeometry(DialogUnits(7, 7, 303, 76));
    AddLabel("Excel Veri Dosyası (*.xls):", 7, 90, 56, 22);
    AddLabel("Excel Verisi Dilim Orta Meridyeni :", 7, 121, 60, 20);
    m_checkHorizontal = new QCheckBox(QString::fromUtf8("Yatay"), this);
    m_checkHorizontal->setGeometry(DialogUnits(137, 123, 35, 10));
    m_checkVertical = new QCheckBox(QString::fromUtf8("Düşey"), this);
    m_checkVertical->setGeometry(DialogUnits(172, 123, 36, 10));
    PlaceCommonControls(DialogUnits(71, 93, 239, 16), DialogUnits(71, 122, 35, 74), DialogUnits(211, 121, 99, 16),
                        DialogUnits(125, 159, 50, 14));
}

void CXLS2LOCDlg::OnInitDialog() {
    CLocToolDlg::OnInitDialog();
    m_editFile->EnableFileBrowseButton(QString::fromUtf8(kBrowseFilter));
    // Both boxes start checked each time DoModal runs, whatever they were left at before.
    m_checkHorizontal->setChecked(true);
    m_checkVertical->setChecked(true);
}

bool CXLS2LOCDlg::ReadExcelPoints(const std::string& path) {
    if (!ReadSpreadsheetControlPoints(path, m_zone, m_prompt, m_points)) return false;
    WriteLocFile();
    return true;
}

LocOptions CXLS2LOCDlg::WriteOptions() const {
    LocOptions options;
    options.source = LocSource::Spreadsheet;
    options.useHorizontal = m_checkHorizontal->isChecked();
    options.useVertical = m_checkVertical->isChecked();
    return options;
}
