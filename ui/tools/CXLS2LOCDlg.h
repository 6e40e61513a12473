// "Excel Veri Tipi  --> Vemira LOC": converts the control points of a spreadsheet (point name, grid
// coordinates in an ITRF 3-degree zone, ellipsoidal height, local X, Y and Z per row) into a LOC file,
// with the "Yatay" and "Düşey" boxes as every point's use flags. Opened modally by the main frame's
// command 130 ("XLS>LOC").
#pragma once
#include "CLocToolDlg.h"

class QCheckBox;

class CXLS2LOCDlg : public CLocToolDlg {
    Q_OBJECT
public:
    static constexpr const char* kBrowseFilter = "Excel Files (*.xls);;Excel Files (*.xlsx);;All Files (*)";

    CXLS2LOCDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent = nullptr);

    // Also checks both boxes.
    void OnInitDialog() override;
    // Reads the points of the workbook's first sheet and, when there are any, writes the LOC file after
    // the save dialog. True when points were read (whether or not the save dialog was then cancelled).
    bool ReadExcelPoints(const std::string& path);

    QCheckBox* HorizontalCheck() const { return m_checkHorizontal; }
    QCheckBox* VerticalCheck() const { return m_checkVertical; }

protected:
    bool ReadPoints(const std::string& path) override { return ReadExcelPoints(path); }
    LocOptions WriteOptions() const override;

private:
    QCheckBox* m_checkHorizontal = nullptr;   // control 1025 "Yatay"
    QCheckBox* m_checkVertical = nullptr;     // control 1026 "Düşey"
};
