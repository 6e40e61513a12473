// Keeps the whole title of a small window readable. A window manager cuts a title that is wider than its
// window ("Anten Yüks…ligi Değiştir", "Vemir… azılımı"); installed on the application, this filter widens
// every dialog and message box, before it is first shown, to the width its title bar needs. It never
// narrows a window.
#pragma once
#include <QObject>

class QWidget;

class CTitleFitter : public QObject {
    Q_OBJECT
public:
    explicit CTitleFitter(QObject* parent = nullptr);
    ~CTitleFitter() override;

    // The width a window needs for its title bar to show the title whole: the title in a bold face of the
    // application font, a quarter larger (title bars use a larger face), with room for the bar's icon and
    // buttons; at most the screen's width.
    static int TitleWidth(const QString& title);
    // Widens a dialog or message box to TitleWidth of its title.
    static void FitTitle(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
