// The splash window: its outline from the key colour, its timer, and that it never covers a modal window.
#include "CSplashScreenEx.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every test compares pixels and regions against this one key value, so the images built here and
// the splash picture are all cut by the same colour.
constexpr QRgb kKey = CSplashScreenEx::kKeyColour;

// An image from rows of text: '.' the key colour, '#' an opaque pixel.
QImage FromRows(const std::vector<std::string>& rows) {
    // The width comes from the first row, so every row in a case must be as long as the first; the
    // case list above keeps to that.
    QImage img(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, rows[y][x] == '.' ? kKey : qRgb(10, 20, 30));
    return img;
}

// Copies the region's rectangles out so that each one can be checked on its own.
std::vector<QRect> Rects(const QRegion& r) { return {r.begin(), r.end()}; }

// Adds up the rectangles' areas. This matches the pixel count only because the rectangles of a
// QRegion never overlap.
int Area(const QRegion& r) {
    int a = 0;
    for (const QRect& rc : r) a += rc.width() * rc.height();
    return a;
}

struct RegionCase {
    const char* name;
    std::vector<std::string> rows;
    int area;
};

}  // namespace

TEST(Splash, RegionCoversExactlyTheNonKeyPixels) {
    // Each area is the count of '#' in its rows. For example, "#.##.#", "..##.." and "#....#" give
    // 4 + 2 + 2 = 8.
    const RegionCase cases[] = {
        {"all key", {"....", "....", "...."}, 0},
        {"all opaque", {"####", "####"}, 8},
        {"right column opaque", {"...#", "...#", "...#"}, 3},
        {"runs split by key pixels", {"#.##.#", "..##..", "#....#"}, 8},
        {"single pixel", {"...", ".#.", "..."}, 1},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = FromRows(c.rows);
        // Besides the area, every pixel is checked on its own: a region of the right size but in
        // the wrong place would still fail.
        const QRegion region = CSplashScreenEx::RegionFromBitmap(img, kKey);
        EXPECT_EQ(Area(region), c.area);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                EXPECT_EQ(region.contains(QPoint(x, y)), c.rows[y][x] == '#') << x << "," << y;
    }
}

TEST(Splash, RunsEndAtTheRightEdge) {
    const QRegion region = CSplashScreenEx::RegionFromBitmap(FromRows({"..##", ".###", "####"}), kKey);
    ASSERT_FALSE(region.isEmpty());
    // Each row of this picture ends with an opaque run, so every rectangle must reach column 3,
    // the last one. A run cut one short of the edge would fail here.
    for (const QRect& r : Rects(region)) EXPECT_EQ(r.right(), 3);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 4, 3));
    // A null image has no pixels, so its region is empty rather than an error.
    EXPECT_TRUE(CSplashScreenEx::RegionFromBitmap(QImage(), kKey).isEmpty());
}

TEST(Splash, OwnPictureIsShapedByItsMagentaKey) {
    const QImage img = CSplashScreenEx::SplashBitmap();
    ASSERT_FALSE(img.isNull());
    const QRegion region = CSplashScreenEx::RegionFromBitmap(img, kKey);
    int keyPixels = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) keyPixels += (img.pixel(x, y) | 0xFF000000u) == kKey;
    EXPECT_GT(keyPixels, 0);
    // Key pixels and region pixels must add up to the whole picture, with nothing counted twice
    // and nothing left out.
    EXPECT_EQ(Area(region) + keyPixels, img.width() * img.height());
    // The corners are cut away; the middle is the picture.
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(img.width() - 1, img.height() - 1)));
    EXPECT_TRUE(region.contains(QPoint(img.width() / 2, img.height() / 2)));
}

TEST(Splash, WindowTakesThePictureSizeAndClosesAfterItsTime) {
    // The QPointer turns null once the splash deletes itself, and that is the only sign the test
    // has that it closed.
    QPointer<CSplashScreenEx> splash = new CSplashScreenEx;
    ASSERT_TRUE(splash->CreateSplashWindow(nullptr));
    EXPECT_EQ(splash->Timeout(), 2000);
    ASSERT_TRUE(splash->LoadSplashBitmap());
    // The window takes the size of the picture, and its mask must be the same region that
    // RegionFromBitmap gives for that picture.
    EXPECT_EQ(splash->size(), splash->Bitmap().size());
    EXPECT_EQ(splash->mask(), CSplashScreenEx::RegionFromBitmap(splash->Bitmap(), kKey));
    // The timeout is cut from the 2000 ms default to 50 ms so the wait below ends quickly.
    splash->SetTimeout(50);
    splash->ShowSplash();
    EXPECT_TRUE(splash->isVisible());
    // Closed and deleted when the time is up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
}

TEST(Splash, StepsAsideForAModalDialog) {
    QPointer<CSplashScreenEx> splash = new CSplashScreenEx;
    splash->CreateSplashWindow(nullptr);
    splash->LoadSplashBitmap();
    splash->ShowSplash();
    ASSERT_TRUE(splash->isVisible());
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    // Passes if the splash was already deleted or is merely hidden once the modal dialog shows.
    EXPECT_FALSE(!splash.isNull() && splash->isVisible());
    // The timeout stays at its 2000 ms default here, so a 1000 ms wait can only pass if the
    // dialog, and not the timer, closed and deleted the splash.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 1000));
    dialog.close();
}
