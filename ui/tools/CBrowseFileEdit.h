// A read-only path field with a browse button beside it: the button opens the file-open dialog with the
// filter given and puts the chosen path into the field.
#pragma once
#include <QString>
#include <QWidget>

class IFileDialogs;
class QLineEdit;
class QToolButton;

class CBrowseFileEdit : public QWidget {
    Q_OBJECT
public:
    CBrowseFileEdit(IFileDialogs& dialogs, QWidget* parent = nullptr);

    // Filter in Qt form ("Netcad DNS Files (*.dns);;All Files (*)").
    void EnableFileBrowseButton(const QString& filter) { m_filter = filter; }
    QString Path() const;
    void SetPath(const QString& path);
    void Browse();

    QLineEdit* Edit() const { return m_pEdit; }
    QToolButton* BrowseButton() const { return m_pButton; }

private:
    IFileDialogs& m_dialogs;
    QString m_filter;
    QLineEdit* m_pEdit = nullptr;
    QToolButton* m_pButton = nullptr;
};
