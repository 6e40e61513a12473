/*
 * Builds the program's borderless splash window and removes it again. CreateSplashWindow stores
 * the owner, clears the text, resets the timeout and installs an application-wide event filter.
 * LoadSplashBitmap then draws the picture, works out the centred position and cuts the window mask
 * from the non-magenta pixels. ShowSplash moves, shows and starts the single-shot timer. Whichever
 * comes first, the timeout or a modal window or dialog being shown, hides and closes the splash,
 * and closing deletes it.
 */
#include "CSplashScreenEx.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

CSplashScreenEx::CSplashScreenEx(QWidget* owner)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_pParent(owner) {
    // Because of this flag, the close() in OnTimeout and eventFilter deletes the object, so the
    // destructor is what removes the application-wide filter.
    setAttribute(Qt::WA_DeleteOnClose);
    // The splash appears without taking keyboard focus from the window that is starting up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Vemira ZARI Viru Yazılımı"));
    // ShowSplash starts the timer once, and its single timeout ends the splash.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSplashScreenEx::OnTimeout);
}

CSplashScreenEx::~CSplashScreenEx() {
    // The filter is removed only while an application object still exists, so that it never calls
    // into a deleted splash.
    if (qApp) qApp->removeEventFilter(this);
}

bool CSplashScreenEx::CreateSplashWindow(QWidget* owner) {
    m_pParent = owner;
    m_strText.clear();
    m_nTimeout = kTimeoutMs;
    // Any modal window that appears from now on closes the splash first.
    qApp->installEventFilter(this);
    return true;
}

bool CSplashScreenEx::LoadSplashBitmap() {
    m_bitmap = SplashBitmap();
    if (m_bitmap.isNull()) return false;
    m_rcText = m_bitmap.rect();
    const QScreen* screen = m_pParent && m_pParent->screen() ? m_pParent->screen() : QGuiApplication::primaryScreen();
    // When no screen can be found, a 1024 x 768 area at the origin is assumed.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Example: a 1920 x 1080 screen at (0, 0) and the 520 x 300 picture give x = (1920 - 520) / 2
    // = 700 and y = (1080 - 300) / 2 = 390.
    m_nX = area.x() + (area.width() - m_bitmap.width()) / 2;
    m_nY = area.y() + (area.height() - m_bitmap.height()) / 2;
    m_region = RegionFromBitmap(m_bitmap, kKeyColour);
    setFixedSize(m_bitmap.size());
    // The mask limits both painting and mouse hits to the picture's own shape, so magenta is never
    // seen.
    setMask(m_region);
    return true;
}

void CSplashScreenEx::ShowSplash() {
    move(m_nX, m_nY);
    show();
    // With a timeout of 0 no timer runs, and the splash stays until a modal window or dialog
    // appears or it is closed some other way.
    if (m_nTimeout != 0) m_timer.start(m_nTimeout);
}

void CSplashScreenEx::OnTimeout() {
    m_timer.stop();
    hide();
    close();
}

bool CSplashScreenEx::eventFilter(QObject* watched, QEvent* event) {
    // The raise is queued with a zero timer so that it runs after the owner has finished showing
    // and would otherwise cover the splash.
    if (event->type() == QEvent::Show && watched == m_pParent && isVisible()) {
        // Without a window manager that keeps it on top, the splash raises itself over its owner.
        QTimer::singleShot(0, this, [this] { raise(); });
    } else if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Only top-level windows count here, and only those that are modal or are a QDialog; this
        // check never matches the splash itself.
        if (w->isWindow() && (w->isModal() || qobject_cast<QDialog*>(w))) {
            m_timer.stop();
            hide();
            close();
        }
    }
    // The filter never consumes an event; every event still reaches its target.
    return QWidget::eventFilter(watched, event);
}

void CSplashScreenEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_bitmap);
    // m_rcText is the whole picture, so any text set is centred on it as a single line.
    if (!m_strText.isEmpty()) {
        p.setPen(m_crTextColor);
        p.drawText(m_rcText, Qt::AlignCenter | Qt::TextSingleLine, m_strText);
    }
}

QRegion CSplashScreenEx::RegionFromBitmap(const QImage& bitmap, QRgb key) {
    QRegion region;
    if (bitmap.isNull()) return region;
    const QImage img = bitmap.convertToFormat(QImage::Format_RGB32);
    // The alpha byte is forced to opaque on both sides, so the comparison looks only at red, green
    // and blue.
    const QRgb keyRgb = key | 0xFF000000u;
    for (int y = img.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            while (x < img.width() && (line[x] | 0xFF000000u) == keyRgb) ++x;
            if (x >= img.width()) break;
            const int start = x;
            while (x < img.width() && (line[x] | 0xFF000000u) != keyRgb) ++x;
            // Example: a row reading key, key, P, P, P, key, P adds the rectangles (2, y, 3, 1)
            // and (6, y, 1, 1).
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

QImage CSplashScreenEx::SplashBitmap() {
    const int w = 520, h = 300;
    QImage img(w, h, QImage::Format_RGB32);
    // Every pixel that the outline does not cover stays the key colour and is cut away by the
    // mask.
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    // No antialiasing at the outline: every pixel is either the key colour or part of the picture.
    p.setRenderHint(QPainter::Antialiasing, false);

    // The card: a rounded panel with a satellite disc standing out at its top left.
    QPainterPath card;
    card.addRoundedRect(QRectF(20, 40, w - 40, h - 60), 22, 22);
    QPainterPath disc;
    disc.addEllipse(QRectF(36, 8, 112, 112));
    // The outline is the card joined with the disc that sticks out above the card's top edge at y
    // = 40.
    const QPainterPath outline = card.united(disc);
    QLinearGradient bg(0, 40, 0, h);
    bg.setColorAt(0, QColor(28, 70, 140));
    bg.setColorAt(1, QColor(10, 32, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(outline);

    // Antialiasing comes back on only for the inside drawings, which the clip path keeps within
    // the outline already cut.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setClipPath(outline);
    // Orbits and satellite in the disc.
    p.setBrush(QColor(245, 248, 255));
    // This is the white face of the disc, set 8 px inside the 112 px disc so that a blue rim
    // remains.
    p.drawEllipse(QRectF(44, 16, 96, 96));
    p.setPen(QPen(QColor(40, 110, 190), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(56, 46, 72, 36));
    p.drawEllipse(QRectF(74, 28, 36, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 60, 40));
    p.drawEllipse(QPointF(92, 64), 8, 8);
    p.setBrush(QColor(40, 160, 60));
    p.drawEllipse(QPointF(122, 50), 5, 5);
    // A few measured points along the lower edge.
    p.setPen(QPen(QColor(120, 170, 235), 1.5, Qt::DashLine));
    p.drawPolyline(QPolygonF() << QPointF(60, 250) << QPointF(160, 225) << QPointF(260, 245)
                               << QPointF(360, 215) << QPointF(470, 236));
    p.setPen(Qt::NoPen);
    // The five dots sit on the vertices of the dashed line above.
    for (QPointF pt : {QPointF(60, 250), QPointF(160, 225), QPointF(260, 245), QPointF(360, 215),
                       QPointF(470, 236)}) {
        p.setBrush(QColor(250, 200, 60));
        p.drawEllipse(pt, 4.5, 4.5);
    }

    QFont title("DejaVu Sans");
    title.setBold(true);
    title.setPixelSize(40);
    p.setFont(title);
    p.setPen(Qt::white);
    // The texts start at x = 165, to the right of the disc, which ends at x = 148; a width of w -
    // 190 leaves them inside the card.
    p.drawText(QRectF(165, 56, w - 190, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vemira GNSS"));
    QFont sub("DejaVu Sans");
    sub.setPixelSize(19);
    p.setFont(sub);
    p.setPen(QColor(200, 220, 250));
    p.drawText(QRectF(165, 108, w - 190, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Vemira ZARI Viru Yazılımı"));
    QFont small("DejaVu Sans");
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(QColor(160, 185, 225));
    p.drawText(QRectF(165, 140, w - 190, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("VEMIRA Geoveran  ·  v2.2"));
    // The painter is ended before the image is returned.
    p.end();
    return img;
}
