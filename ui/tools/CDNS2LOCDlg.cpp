/*
 * Places the DNS dialog's labels and the common controls, and plugs the DNS reader into the shared
 * flow. OnCreateLoc picks the zone, then calls ReadPoints, which here reads the control points
 * with that zone. When the read succeeds, it writes the LOC file with options marked as coming
 * from a DNS file.
 */
#include "CDNS2LOCDlg.h"
#include "CBrowseFileEdit.h"
#include "LocToolInput.h"

CDNS2LOCDlg::CDNS2LOCDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent)
    : CLocToolDlg(prompt, dialogs, parent) {
    setObjectName(QStringLiteral("CDNS2LOCDlg"));
    setWindowTitle(QString::fromUtf8("Netcad DNS  --> Vemira LOC"));
    setFixedSize(DialogUnits(0, 0, 309, 104).size());
    AddLabel("Netcad Dönüşüm Dosyası (*.DNS):", 7, 15, 72, 22);
    AddLabel("Netcad DNS Dosyası Dilim Orta Meridyeni :", 7, 46, 72, 20);
    PlaceCommonControls(DialogUnits(93, 17, 209, 16), DialogUnits(92, 50, 35, 74), DialogUnits(139, 49, 99, 16),
                        DialogUnits(121, 83, 50, 14));
}

void CDNS2LOCDlg::OnInitDialog() {
    CLocToolDlg::OnInitDialog();
    m_editFile->EnableFileBrowseButton(QString::fromUtf8(kBrowseFilter));
}

bool CDNS2LOCDlg::ReadDnsFile(const std::string& path) {
    if (!ReadDnsControlPoints(path, m_zone, m_prompt, m_points)) return false;
    WriteLocFile();
    return true;
}

LocOptions CDNS2LOCDlg::WriteOptions() const {
    LocOptions options;
    options.source = LocSource::Dns;
    return options;
}
