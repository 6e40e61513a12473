// The splash window: a borderless picture centred on the screen, its outline cut to the pixels that are not
// the key colour (magenta), shown for 2000 ms while the main window comes up. It steps aside at once when a
// modal dialog or message box appears, so it never covers one, and deletes itself when it closes.
#pragma once
#include <QColor>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class CSplashScreenEx : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 2000;
    static constexpr QRgb kKeyColour = 0xFFFF00FF;  // RGB(255, 0, 255)

    explicit CSplashScreenEx(QWidget* owner = nullptr);
    ~CSplashScreenEx() override;

    // Keeps the owner and prepares the window; true when it exists.
    bool CreateSplashWindow(QWidget* owner);
    // Takes the picture, sizes and centres the window and cuts its outline; false without a picture.
    bool LoadSplashBitmap();
    // Shows the window and starts its timer (when the timeout is not 0).
    void ShowSplash();

    void SetTimeout(int ms) { m_nTimeout = ms; }
    int Timeout() const { return m_nTimeout; }
    void SetText(const QString& text) { m_strText = text; }
    const QImage& Bitmap() const { return m_bitmap; }
    QPoint Position() const { return {m_nX, m_nY}; }

    // The program's splash picture: our own drawing on a magenta key.
    static QImage SplashBitmap();
    // The region of the pixels whose colour differs from the key: one-pixel-high runs, scanned from the
    // bottom row up, each row from left to right, a run ending before the next key pixel or at the edge.
    static QRegion RegionFromBitmap(const QImage& bitmap, QRgb key);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTimeout();

    QWidget* m_pParent = nullptr;
    QImage m_bitmap;
    QRegion m_region;
    int m_nTimeout = kTimeoutMs;
    QString m_strText;
    QRect m_rcText;
    QColor m_crTextColor = Qt::black;
    int m_nX = 0;
    int m_nY = 0;
    QTimer m_timer;
};
