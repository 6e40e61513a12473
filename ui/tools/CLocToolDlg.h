// What the two control-point dialogs share: the input path field (control 1022), the central-meridian
// list (control 1011, "27" to "45"), the "Vemira LOC Dosyası oluştur" button (1024) and OK (1); the
// zone choice, the point list and the writing of the LOC file after the save dialog.
//
// Positions are the resource's dialog units turned into pixels with the dialog font's base units (a
// quarter of the average letter width across, an eighth of the line height down).
#pragma once
#include "C2DNokta.h"
#include "LocFileWriter.h"
#include <QDialog>
#include <string>
#include <vector>

class CBrowseFileEdit;
class IFileDialogs;
class IUserPrompt;
class QComboBox;
class QLabel;
class QPushButton;

class CLocToolDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kSaveTitle = "Vemira LOC DOSYASI OLARAK KAYDET";
    static constexpr const char* kSaveFilter = "Vemira LOC Dosyaları (*.loc);;All Files (*)";

    // Fills the controls: the first meridian item selected. DoModal calls it before the dialog shows.
    virtual void OnInitDialog();
    int DoModal();
    // Button 1024: the zone choice, then the tool's reader with the path.
    void OnCreateLoc();
    // The zone of the selected meridian item (first DatumZoneTable row whose name contains it) into
    // m_strMeridian and m_zone; false when none is selected.
    bool ChooseZone();
    // The save dialog, then the LOC file of m_points. Cancel: nothing written, no message.
    bool WriteLocFile();
    // The name the save dialog proposes: the input file's name with ".loc" in place of its extension
    // ("noktalar.dns" gives "noktalar.loc"); the folder is the file dialogs' own choice.
    QString ProposedLocName() const;

    CBrowseFileEdit* FileEdit() const { return m_editFile; }
    QComboBox* MeridianCombo() const { return m_comboMeridian; }
    QPushButton* CreateButton() const { return m_pCreate; }
    QPushButton* OkButton() const { return m_pOk; }

    std::vector<C2DNokta> m_points;
    std::string m_strInputPath;   // the file OnCreateLoc last handed to the reader
    std::string m_strMeridian;
    DatumZone m_zone;

protected:
    CLocToolDlg(IUserPrompt& prompt, IFileDialogs& dialogs, QWidget* parent);
    // Reads the file into m_points and writes the LOC file; the dialogs' own readers.
    virtual bool ReadPoints(const std::string& path) = 0;
    virtual LocOptions WriteOptions() const = 0;

    QRect DialogUnits(int x, int y, int w, int h) const;
    QLabel* AddLabel(const char* text, int x, int y, int w, int h);
    void PlaceCommonControls(QRect file, QRect meridian, QRect create, QRect ok);

    IUserPrompt& m_prompt;
    IFileDialogs& m_dialogs;
    CBrowseFileEdit* m_editFile = nullptr;      // control 1022
    QComboBox* m_comboMeridian = nullptr;       // control 1011
    QPushButton* m_pCreate = nullptr;           // control 1024
    QPushButton* m_pOk = nullptr;               // control 1
};
