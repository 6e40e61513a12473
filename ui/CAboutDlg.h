// The About box "Hakkında": the program's picture, its name and its version, and an OK button.
#pragma once
#include <QDialog>

class QLineEdit;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kVersion = "v2.2";
    explicit CAboutDlg(QWidget* parent = nullptr);

    QString VersionText() const;
    // The picture of the box, drawn by the program.
    static QPixmap Picture();

private:
    QLineEdit* m_pVersion = nullptr;
};
