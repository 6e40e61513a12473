/*
 * Lays out the About box on a grid: the picture over the first three rows at the left, the bold
 * name, the title and a read-only version field, and the OK button across the bottom, then fixes
 * the size to the size hint. Picture cuts the disc from the splash bitmap and clears its
 * key-coloured pixels.
 */
#include "CAboutDlg.h"
#include "CSplashScreenEx.h"
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Hakkında"));
    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel;
    picture->setPixmap(Picture());
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    auto* maker = new QLabel(QStringLiteral("VEMIRA Geoveran"));
    QFont f = maker->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    maker->setFont(f);
    grid->addWidget(maker, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vemira ZARI Viru Yazılımı")), 1, 1);
    m_pVersion = new QLineEdit(QString::fromLatin1(kVersion));
    m_pVersion->setObjectName("version");
    m_pVersion->setReadOnly(true);
    m_pVersion->setMaximumWidth(80);
    grid->addWidget(m_pVersion, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 3, 0, 1, 3);
    // Row 2 holds only the picture, so it takes any extra height.
    grid->setRowStretch(2, 1);
    setFixedSize(sizeHint());
}

QString CAboutDlg::VersionText() const { return m_pVersion->text(); }

QPixmap CAboutDlg::Picture() {
    // The disc of the splash picture, cut out and scaled.
    const QImage splash = CSplashScreenEx::SplashBitmap();
    // ARGB32 so that each scan line can be read as QRgb values.
    QImage disc = splash.copy(36, 8, 112, 112).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < disc.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(disc.scanLine(y));
        for (int x = 0; x < disc.width(); ++x)
            if ((line[x] | 0xFF000000u) == CSplashScreenEx::kKeyColour) line[x] = 0;
    }
    return QPixmap::fromImage(disc.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
