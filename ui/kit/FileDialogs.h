// The file dialogs of the main frame behind a small interface, so that tests answer them from a script.
// Filters are in Qt form ("RW5 Dosyası (*.rw5)").
#pragma once
#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // Several existing files; empty when cancelled.
    virtual QStringList GetOpenFileNames(QWidget* parent, const QString& title, const QString& filter) = 0;
    // One existing file; empty when cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // A file to write, asking before an existing one is replaced; empty when cancelled. A non-empty
    // proposal opens the dialog with its name filled in, in its folder when it names one.
    virtual QString GetSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& defaultSuffix, const QString& proposal = QString()) = 0;
};

// The real dialogs (QFileDialog), starting where DialogFolders() says and remembering the folder chosen.
class CQtFileDialogs : public IFileDialogs {
public:
    QStringList GetOpenFileNames(QWidget* parent, const QString& title, const QString& filter) override;
    QString GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                            const QString& defaultSuffix, const QString& proposal = QString()) override;
};

// Answers given in advance, in order; an empty queue answers "cancelled". Every request is recorded.
class CScriptedFileDialogs : public IFileDialogs {
public:
    struct Request {
        QString kind;   // "open-many", "open", "save"
        QString title;
        QString filter;
        QString proposal;  // the path a save dialog proposed
    };
    QStringList GetOpenFileNames(QWidget*, const QString& title, const QString& filter) override;
    QString GetOpenFileName(QWidget*, const QString& title, const QString& filter) override;
    QString GetSaveFileName(QWidget*, const QString& title, const QString& filter, const QString&,
                            const QString& proposal = QString()) override;

    std::deque<QStringList> answers;
    std::vector<Request> requests;

private:
    QStringList Next();
};
