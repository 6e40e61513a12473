// "Netcad DNS  --> Vemira LOC": converts the control points of a Netcad transformation file (grid
// coordinates in an ITRF 3-degree zone and local coordinates) into a LOC file. Opened modally by the
// main frame's command 32776 ("DNS>LOC").
#pragma once
#include "CLocToolDlg.h"

class CDNS2LOCDlg : public CLocToolDlg {
    Q_OBJECT
public:
    static constexpr const char* kBrowseFilter = "Netcad DNS Files (*.dns);;All Files (*)";

    CDNS2LOCDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Reads the points of the DNS file and, when there are any, writes the LOC file after the save
    // dialog. True when points were read (whether or not the save dialog was then cancelled).
    bool ReadDnsFile(const std::string& path);

protected:
    bool ReadPoints(const std::string& path) override { return ReadDnsFile(path); }
    LocOptions WriteOptions() const override;
};
