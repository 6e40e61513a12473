// The program's own images, drawn with QPainter: ribbon buttons, the application button, panel icons and
// tab icons. Images are addressed as the resources were, by strip id and index (for example the large
// ribbon images of strip 353); an index a strip does not hold gives a null icon.
#pragma once
#include <QIcon>
#include <QPixmap>

namespace ImageStrip {
constexpr int kPanelIcons = 310;       // 16 x 16 panel icons
constexpr int kMainSmall = 312;        // application menu, small
constexpr int kCategorySmall = 315;    // categories, small
constexpr int kOutputLarge = 316;      // output category, large
constexpr int kTabs = 318;             // tab icons, 32 pixels
constexpr int kLarge = 353;            // categories and application menu, large
constexpr int kAppButton = 344;        // the application button
}  // namespace ImageStrip

class CIconFactory {
public:
    // The picture of one image of a strip at the given size (pixels); null when the strip has no such image.
    static QPixmap Pixmap(int strip, int index, int size);
    static QIcon Icon(int strip, int index, int size);
    // Whether the strip holds an image at that index.
    static bool HasImage(int strip, int index);
};
