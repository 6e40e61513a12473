/*
 * Draws the program's icons in code. A fixed table maps each (strip, index) pair to a glyph kind,
 * and several pairs share one glyph. Each glyph is drawn with QPainter on a 32 x 32 design grid.
 * Pixmap scales that grid to the requested square size. Icon gathers pixmaps of the requested size
 * and of 16 and 32 pixels. A pair the table lacks maps to Glyph::None, which gives a null pixmap
 * and a null icon.
 */
#include "CIconFactory.h"
#include <QPainter>
#include <QPainterPath>
#include <map>
#include <utility>

namespace {

// One drawing per value. None means the table holds no entry for the pair, and nothing is drawn
// for it.
enum class Glyph {
    None, AppButton, Document, Match, Settings, Excel, Ncn, Html, Txt, Dxf, Kml, Loc, Road,
    Open, Save, Close, Exit, About, Apply, Cad, Map, AllPoints, Output, AllPairs, PairsBeyondLimits,
    UnmatchedPoints,
};

// The map is a function-local static, so it is built once, on the first call. For example,
// (kLarge, 5) gives Open, while (kLarge, 16) is not a key and gives None. Some glyphs answer to
// several keys: Match to four of them, and Exit to kLarge 7 and 15.
Glyph GlyphOf(int strip, int index) {
    static const std::map<std::pair<int, int>, Glyph> table = {
        {{ImageStrip::kAppButton, 0}, Glyph::AppButton},
        {{ImageStrip::kMainSmall, 1}, Glyph::Document},
        {{ImageStrip::kCategorySmall, 1}, Glyph::Match},
        {{ImageStrip::kPanelIcons, 3}, Glyph::Output},
        {{ImageStrip::kPanelIcons, 5}, Glyph::Match},
        {{ImageStrip::kOutputLarge, 3}, Glyph::Apply},
        {{ImageStrip::kLarge, 0}, Glyph::Match},
        {{ImageStrip::kLarge, 1}, Glyph::Settings},
        {{ImageStrip::kLarge, 2}, Glyph::Excel},
        {{ImageStrip::kLarge, 3}, Glyph::Ncn},
        {{ImageStrip::kLarge, 4}, Glyph::Html},
        {{ImageStrip::kLarge, 5}, Glyph::Open},
        {{ImageStrip::kLarge, 6}, Glyph::About},
        {{ImageStrip::kLarge, 7}, Glyph::Exit},
        {{ImageStrip::kLarge, 8}, Glyph::Save},
        {{ImageStrip::kLarge, 9}, Glyph::Close},
        {{ImageStrip::kLarge, 10}, Glyph::Txt},
        {{ImageStrip::kLarge, 11}, Glyph::Dxf},
        {{ImageStrip::kLarge, 12}, Glyph::Kml},
        {{ImageStrip::kLarge, 13}, Glyph::Loc},
        {{ImageStrip::kLarge, 14}, Glyph::Road},
        {{ImageStrip::kLarge, 15}, Glyph::Exit},
        {{ImageStrip::kTabs, 0}, Glyph::Document},
        {{ImageStrip::kTabs, 1}, Glyph::AllPairs},
        {{ImageStrip::kTabs, 2}, Glyph::Cad},
        {{ImageStrip::kTabs, 3}, Glyph::Map},
        {{ImageStrip::kTabs, 4}, Glyph::Match},
        {{ImageStrip::kTabs, 5}, Glyph::PairsBeyondLimits},
        {{ImageStrip::kTabs, 6}, Glyph::UnmatchedPoints},
        {{ImageStrip::kTabs, 7}, Glyph::AllPoints},
        {{ImageStrip::kTabs, 8}, Glyph::Output},
    };
    // The strip and index together form the key. The same index in another strip is a different
    // entry.
    auto it = table.find({strip, index});
    return it == table.end() ? Glyph::None : it->second;
}

// A sheet of paper with a folded corner, in a 32 x 32 design.
void DrawPage(QPainter& p) {
    // The outline runs from (21,2) diagonally to (27,8), cutting off the top-right corner where
    // the fold triangle goes.
    QPainterPath page;
    page.moveTo(7, 2);
    page.lineTo(21, 2);
    page.lineTo(27, 8);
    page.lineTo(27, 30);
    page.lineTo(7, 30);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(QColor(252, 252, 252));
    p.drawPath(page);
    // This path is left open. When drawn with a brush, its fill closes it, shading the triangle
    // (21,2), (21,8), (27,8) grey.
    QPainterPath fold;
    fold.moveTo(21, 2);
    fold.lineTo(21, 8);
    fold.lineTo(27, 8);
    p.setBrush(QColor(215, 215, 215));
    p.drawPath(fold);
}

// A page with a coloured band carrying a short label (the file types of the exports).
void DrawLabelledPage(QPainter& p, const QColor& band, const QString& label) {
    // The band spans x 3 to 29 while the page spans x 7 to 27, so the band overhangs both sides of
    // the sheet.
    DrawPage(p);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(3, 15, 26, 12), 2, 2);
    QFont f("DejaVu Sans");
    f.setBold(true);
    // Labels longer than three characters get 7-pixel text so they fit the 26-unit band. "HTML"
    // gets 7 pixels, and "XLS" (size 3) gets 9.
    f.setPixelSize(label.size() > 3 ? 7 : 9);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 15, 26, 12), Qt::AlignCenter, label);
}

// A filled disc of radius r in design units. The outline is a darker shade of the fill
// (QColor::darker with factor 140).
void DrawPoint(QPainter& p, QPointF c, const QColor& colour, double r) {
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
}

// Two points of two sessions joined as one matched pair.
void DrawPair(QPainter& p, QPointF first, QPointF second, double r) {
    // The line is drawn first so both discs cover its ends. The first point is green and the
    // second red, the same colours the Match glyph uses.
    p.setPen(QPen(QColor(110, 110, 110), 1.4));
    p.drawLine(first, second);
    DrawPoint(p, first, QColor(40, 160, 60), r);
    DrawPoint(p, second, QColor(210, 50, 40), r);
}

// Expects the painter already scaled to the 32-unit grid. Each case sets the pen and brush it
// needs. Pen and brush set earlier in the same case carry on to later shapes, as in Close, where
// the grey page pen is replaced only for the cross.
void DrawGlyph(QPainter& p, Glyph g) {
    switch (g) {
    case Glyph::None: break;
    case Glyph::AppButton: {
        // The gradient is centred up and to the left at (12,10) with radius 20. It runs from the
        // light blue there to the dark blue at the rim, which gives a highlight near the top left.
        QRadialGradient grad(QPointF(12, 10), 20);
        grad.setColorAt(0, QColor(120, 170, 235));
        grad.setColorAt(1, QColor(30, 80, 160));
        p.setPen(QPen(QColor(20, 50, 110), 1));
        p.setBrush(grad);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        QFont f("DejaVu Sans");
        f.setBold(true);
        f.setPixelSize(17);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 30, 30), Qt::AlignCenter, "V");
        break;
    }
    case Glyph::Document:
        DrawLabelledPage(p, QColor(40, 110, 190), "RW5");
        break;
    case Glyph::Match:
        // A dashed link between a green and a red point, then an unfilled ring of radius 13 around
        // the centre. NoBrush keeps the ring from painting over the points.
        p.setPen(QPen(QColor(120, 120, 120), 1.6, Qt::DashLine));
        p.drawLine(QPointF(8, 22), QPointF(24, 10));
        DrawPoint(p, QPointF(8, 22), QColor(40, 160, 60), 5);
        DrawPoint(p, QPointF(24, 10), QColor(210, 50, 40), 5);
        p.setPen(QPen(QColor(40, 40, 40), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        break;
    case Glyph::Settings: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 110, 125));
        // save, translate and restore confine the rotation to the teeth. Eight turns of 45 degrees
        // make a full circle. Each tooth spans y -14 to -6 from the centre, so its inner end hides
        // under the body of radius 10 drawn after restore.
        p.save();
        p.translate(16, 16);
        for (int i = 0; i < 8; ++i) {
            p.drawRoundedRect(QRectF(-2.5, -14, 5, 8), 1, 1);
            p.rotate(45);
        }
        p.restore();
        p.drawEllipse(QPointF(16, 16), 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 4, 4);
        break;
    }
    case Glyph::Excel: DrawLabelledPage(p, QColor(30, 120, 60), "XLS"); break;
    case Glyph::Ncn: DrawLabelledPage(p, QColor(40, 90, 170), "NCN"); break;
    case Glyph::Html: DrawLabelledPage(p, QColor(220, 110, 30), "HTML"); break;
    case Glyph::Txt: DrawLabelledPage(p, QColor(110, 110, 110), "TXT"); break;
    case Glyph::Dxf: DrawLabelledPage(p, QColor(170, 50, 50), "DXF"); break;
    case Glyph::Kml: DrawLabelledPage(p, QColor(20, 140, 140), "KML"); break;
    case Glyph::Loc: DrawLabelledPage(p, QColor(120, 60, 160), "LOC"); break;
    case Glyph::Road: {
        QPainterPath road;
        road.moveTo(4, 30);
        road.cubicTo(10, 18, 22, 20, 26, 2);
        // Without NoBrush, the curve's enclosed area would be filled. The same path is stroked
        // twice: first as a 9-unit grey road, then as a thin dashed yellow centre line. FlatCap
        // keeps both strokes from running past the path's ends.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(80, 80, 80), 9, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(road);
        p.setPen(QPen(QColor(250, 220, 60), 1.5, Qt::DashLine, Qt::FlatCap));
        p.drawPath(road);
        break;
    }
    case Glyph::Open: {
        p.setPen(QPen(QColor(150, 110, 20), 1.2));
        p.setBrush(QColor(240, 200, 80));
        // The folder's tab and back are drawn first. The slanted, lighter front polygon is drawn
        // over them last.
        p.drawRoundedRect(QRectF(3, 7, 12, 6), 1.5, 1.5);
        p.drawRect(QRectF(3, 10, 25, 18));
        QPolygonF front;
        front << QPointF(7, 15) << QPointF(31, 15) << QPointF(27, 28) << QPointF(3, 28);
        p.setBrush(QColor(252, 222, 120));
        p.drawPolygon(front);
        break;
    }
    case Glyph::Save:
        p.setPen(QPen(QColor(20, 50, 110), 1.2));
        p.setBrush(QColor(50, 100, 180));
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
        // Over the blue body come the grey shutter at the top, the white label at the bottom and a
        // blue slot inside the shutter.
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(8, 3, 16, 9));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 17, 18, 12));
        p.setBrush(QColor(50, 100, 180));
        p.drawRect(QRectF(18, 5, 4, 5));
        break;
    case Glyph::Close:
        DrawPage(p);
        p.setPen(QPen(QColor(200, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 13), QPointF(23, 25));
        p.drawLine(QPointF(23, 13), QPointF(11, 25));
        break;
    case Glyph::Exit: {
        p.setPen(QPen(QColor(90, 60, 30), 1.2));
        p.setBrush(QColor(170, 120, 70));
        // A door with a small knob, then a red arrow of three strokes leaving to the right, all
        // meeting at (29,16).
        p.drawRect(QRectF(4, 3, 14, 26));
        p.setBrush(QColor(240, 200, 80));
        p.drawEllipse(QPointF(15, 17), 1.3, 1.3);
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(17, 16), QPointF(29, 16));
        p.drawLine(QPointF(24, 11), QPointF(29, 16));
        p.drawLine(QPointF(24, 21), QPointF(29, 16));
        break;
    }
    case Glyph::About: {
        p.setPen(QPen(QColor(20, 70, 150), 1.2));
        p.setBrush(QColor(60, 120, 210));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        QFont f("DejaVu Serif");
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, "i");
        break;
    }
    case Glyph::Apply:
        p.setPen(QPen(QColor(30, 140, 50), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // A three-point polyline forming a tick. Round caps and joins soften its 5-unit stroke.
        p.drawPolyline(QPolygonF() << QPointF(5, 17) << QPointF(13, 25) << QPointF(27, 7));
        break;
    case Glyph::Cad:
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(2, 4, 28, 24));
        p.setPen(QPen(QColor(40, 110, 190), 1.6));
        // The same four corner points carry discs: the first green, the others red.
        p.drawPolyline(QPolygonF() << QPointF(6, 23) << QPointF(13, 11) << QPointF(21, 18) << QPointF(26, 8));
        DrawPoint(p, QPointF(6, 23), QColor(40, 160, 60), 2.2);
        DrawPoint(p, QPointF(13, 11), QColor(210, 50, 40), 2.2);
        DrawPoint(p, QPointF(21, 18), QColor(210, 50, 40), 2.2);
        DrawPoint(p, QPointF(26, 8), QColor(210, 50, 40), 2.2);
        break;
    case Glyph::Map: {
        p.setPen(QPen(QColor(60, 110, 60), 1));
        p.setBrush(QColor(200, 230, 190));
        p.drawRect(QRectF(2, 8, 28, 22));
        // The pin's outline starts at its tip (16,28) and curves up the left side to (8,11). arcTo
        // on the 16 x 16 rect, centred at (16,11), sweeps -180 degrees from 180 over the top to
        // (24,11). The last curve returns to the tip. The white dot sits at the arc's centre.
        QPainterPath pin;
        pin.moveTo(16, 28);
        pin.cubicTo(8, 17, 8, 14, 8, 11);
        pin.arcTo(QRectF(8, 3, 16, 16), 180, -180);
        pin.cubicTo(24, 14, 24, 17, 16, 28);
        p.setPen(QPen(QColor(150, 20, 20), 1));
        p.setBrush(QColor(220, 50, 40));
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 11), 3, 3);
        break;
    }
    case Glyph::AllPoints:
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 4, 26, 24));
        p.setBrush(QColor(200, 215, 235));
        p.drawRect(QRectF(3, 4, 26, 6));
        // The loop draws at y 16 and 22 only, since 28 fails the test. This divides the body below
        // the 4-to-10 header into three rows, whose centres 13, 19 and 25 carry the red points.
        for (int y = 16; y < 28; y += 6) p.drawLine(QPointF(3, y), QPointF(29, y));
        p.drawLine(QPointF(12, 4), QPointF(12, 28));
        DrawPoint(p, QPointF(7.5, 13), QColor(210, 50, 40), 1.8);
        DrawPoint(p, QPointF(7.5, 19), QColor(210, 50, 40), 1.8);
        DrawPoint(p, QPointF(7.5, 25), QColor(210, 50, 40), 1.8);
        break;
    case Glyph::AllPairs:
        DrawPair(p, QPointF(6, 9), QPointF(26, 9), 4);
        DrawPair(p, QPointF(6, 23), QPointF(26, 23), 4);
        break;
    case Glyph::PairsBeyondLimits: {
        DrawPair(p, QPointF(5, 8), QPointF(22, 8), 4);
        QPolygonF sign;
        // A warning triangle below and beside the pair. The exclamation mark's stroke and dot are
        // drawn inside it afterwards.
        sign << QPointF(21, 14) << QPointF(31, 30) << QPointF(11, 30);
        p.setPen(QPen(QColor(170, 20, 20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(250, 210, 40));
        p.drawPolygon(sign);
        p.setPen(QPen(QColor(40, 40, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21, 19.5), QPointF(21, 24.5));
        p.drawPoint(QPointF(21, 27.5));
        break;
    }
    case Glyph::UnmatchedPoints:
        // A red point beside an empty dashed circle of the same radius, where a partner would
        // stand.
        DrawPoint(p, QPointF(10, 16), QColor(210, 50, 40), 5);
        p.setPen(QPen(QColor(120, 120, 120), 1.4, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(24, 16), 5, 5);
        break;
    case Glyph::Output:
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 3, 20, 24));
        // The lines fall at y 9, 14, 19 and 24, giving four text lines. The arrow's shaft then
        // starts inside the page at x 16 and crosses its right edge at 22.
        for (int y = 9; y < 26; y += 5) p.drawLine(QPointF(5, y), QPointF(19, y));
        p.setPen(QPen(QColor(30, 120, 200), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(16, 22), QPointF(29, 22));
        p.drawPolyline(QPolygonF() << QPointF(24, 17) << QPointF(29, 22) << QPointF(24, 27));
        break;
    }
}

}  // namespace

// True exactly when the table maps the pair to a glyph.
bool CIconFactory::HasImage(int strip, int index) { return GlyphOf(strip, index) != Glyph::None; }

QPixmap CIconFactory::Pixmap(int strip, int index, int size) {
    const Glyph g = GlyphOf(strip, index);
    // An unknown pair, or a zero or negative size, returns a default-constructed, null pixmap.
    if (g == Glyph::None || size <= 0) return {};
    QPixmap pm(size, size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 32-unit grid onto the pixmap. For a size of 20 the factor is 0.625, so design point
    // 16 lands at pixel 10.
    p.scale(size / 32.0, size / 32.0);
    DrawGlyph(p, g);
    return pm;
}

QIcon CIconFactory::Icon(int strip, int index, int size) {
    // An unknown pair returns an empty icon rather than one holding null pixmaps.
    if (!HasImage(strip, index)) return {};
    QIcon icon;
    icon.addPixmap(Pixmap(strip, index, size));
    // Besides the requested size, 16 and 32 pixel versions are added unless they equal it. Size 20
    // yields 20, 16 and 32, while size 32 yields 32 and 16.
    if (size != 16) icon.addPixmap(Pixmap(strip, index, 16));
    if (size != 32) icon.addPixmap(Pixmap(strip, index, 32));
    return icon;
}
