/*
 * Shows a CadDrawing in a widget. The view is held as a world centre (m_centre) and a scale in
 * pixels per unit (m_scale), with world y pointing up. It supports zoom to extents, wheel zoom
 * about the cursor, middle-button panning and a two-click distance measure that snaps to drawing
 * points and reports through statusText. Measuring steps from Off to First to Second and back to
 * Off; Esc or a new drawing cancels it. PaintDrawing keeps only entities inside the visible world
 * rectangle and thins entities that share pixels using per-pixel stamp buffers. It then draws
 * lines, then a cached point symbol, then labels. While m_fitPending is set, the next paint with a
 * drawing fits it to the view first.
 */
#include "CCadCanvas.h"
#include "CadDrawing.h"
#include "NumberText.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Colours of the CAD colour index that the drawing uses; anything else shows white.
QColor IndexColour(int index) {
    // Index 1 to 6 map to fixed colours; 0, 7 and all others give white.
    switch (index) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    default: return QColor(255, 255, 255);
    }
}

const QColor kBackground(0, 0, 0);
const QColor kMeasureColour(255, 255, 0);

}  // namespace

CCadCanvas::CCadCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cadCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
}

void CCadCanvas::SetDrawing(const CadDrawing* drawing) {
    m_drawing = drawing;
    CancelMeasure();
    Refresh();
}

QPointF CCadCanvas::ToWidget(double x, double y) const {
    // Widget y grows downward, so world y is subtracted. For example, with centre (100,200), scale
    // 2 and a 400×300 widget, world (110,190) maps to (220,170).
    return QPointF(width() / 2.0 + (x - m_centre.x()) * m_scale, height() / 2.0 - (y - m_centre.y()) * m_scale);
}

QPointF CCadCanvas::ToWorld(const QPointF& p) const {
    // The exact inverse of ToWidget: (220,170) in that example maps back to (110,190).
    return QPointF(m_centre.x() + (p.x() - width() / 2.0) / m_scale,
                   m_centre.y() - (p.y() - height() / 2.0) / m_scale);
}

void CCadCanvas::ZoomAll() {
    // Clearing the flag keeps paintEvent from fitting again and overriding later zooms or pans.
    m_fitPending = false;
    const CadExtents ext = m_drawing ? m_drawing->Extents() : CadExtents{};
    if (ext.empty) {
        m_centre = QPointF(0, 0);
        m_scale = 1.0;
    } else {
        m_centre = QPointF((ext.minX + ext.maxX) / 2, (ext.minY + ext.maxY) / 2);
        // The 1e-3 floor keeps the division finite when all entities lie on one horizontal or
        // vertical line. For extents of 100 by 50 in a 400×300 widget, sx is 3.6 and sy is 5.4, so
        // the scale is 3.6.
        const double w = std::max(ext.maxX - ext.minX, 1e-3);
        const double h = std::max(ext.maxY - ext.minY, 1e-3);
        // A margin of a twentieth on each side; a single point shows at 10 pixels per metre.
        const double sx = width() * 0.9 / w, sy = height() * 0.9 / h;
        m_scale = (ext.maxX == ext.minX && ext.maxY == ext.minY) ? 10.0 : std::min(sx, sy);
    }
    update();
}

void CCadCanvas::ZoomAt(const QPointF& pos, double factor) {
    // Zero, negative, NaN and infinite factors are ignored.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    const QPointF before = ToWorld(pos);
    // The scale stays between 1e-6 and 1e6 pixels per unit, however many wheel steps arrive.
    m_scale = std::clamp(m_scale * factor, 1e-6, 1e6);
    // Keep the world point under the cursor where it was.
    const QPointF after = ToWorld(pos);
    m_centre += before - after;
    update();
}

void CCadCanvas::PanBy(const QPointF& pixels) {
    // Screen y points down and world y up, hence the sign flip. Dragging 10 px right at scale 2
    // moves the centre 5 units left, so the drawing follows the mouse.
    m_centre -= QPointF(pixels.x() / m_scale, -pixels.y() / m_scale);
    update();
}

void CCadCanvas::StartMeasure() {
    m_measure = Measure::First;
    setCursor(Qt::CrossCursor);
    setFocus();
    emit statusText(QStringLiteral("Mesafe Ölç: birinci noktayı seçin (Esc iptal)"));
    update();
}

void CCadCanvas::CancelMeasure() {
    // When no measure is running, SetDrawing emits no status text.
    if (m_measure == Measure::Off) return;
    m_measure = Measure::Off;
    unsetCursor();
    emit statusText(QStringLiteral("Mesafe ölçümü iptal edildi"));
    update();
}

bool CCadCanvas::NearestPoint(const QPointF& pos, QPointF& world) const {
    if (!m_drawing) return false;
    // The pick box is made in world coordinates. The y offsets are flipped so that lo holds the
    // smaller world y and hi the larger.
    const QPointF lo = ToWorld(pos - QPointF(kPickBox, -kPickBox));
    const QPointF hi = ToWorld(pos + QPointF(kPickBox, -kPickBox));
    const QPointF at = ToWorld(pos);
    // Only Point entities inside the box count; the one nearest the cursor wins. If none is found,
    // world is left as it was and the result is false.
    double best = -1;
    for (const CadEntity& e : m_drawing->Entities()) {
        if (e.kind != CadEntityKind::Point) continue;
        if (e.x1 < lo.x() || e.x1 > hi.x() || e.y1 < lo.y() || e.y1 > hi.y()) continue;
        const double d = std::hypot(e.x1 - at.x(), e.y1 - at.y());
        if (best < 0 || d < best) {
            best = d;
            world = QPointF(e.x1, e.y1);
        }
    }
    return best >= 0;
}

void CCadCanvas::Pick(const QPointF& pos) {
    if (m_measure == Measure::Off) return;
    // The cursor's own world position is the fallback, because NearestPoint leaves it unchanged
    // when no point is in the box.
    QPointF world = ToWorld(pos);
    NearestPoint(pos, world);
    if (m_measure == Measure::First) {
        m_firstPick = world;
        m_measure = Measure::Second;
        emit statusText(QStringLiteral("Mesafe Ölç: ikinci noktayı seçin (Esc iptal)"));
    } else {
        // Picks at (0,0) and (3,4) report a distance of 5.000 m. The easting difference is
        // labelled ΔY and the northing difference ΔX.
        const double dx = world.x() - m_firstPick.x(), dy = world.y() - m_firstPick.y();
        m_measure = Measure::Off;
        unsetCursor();
        emit statusText(QString::fromStdString("Mesafe: " + FormatFixed(std::hypot(dx, dy), 3) + " m   (ΔY: " +
                                               FormatFixed(dx, 3) + "  ΔX: " + FormatFixed(dy, 3) + ")"));
    }
    update();
}

const QPixmap& CCadCanvas::PointSymbol(int size, const QColor& colour) {
    // The symbol is reused while the size matches. resizeEvent clears it, and so does a null
    // pixmap.
    if (!m_symbol.isNull() && m_symbolSize == size) return m_symbol;
    // Point mode 34: a circle with a cross through it.
    QPixmap pm(size + 1, size + 1);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1));
    const double r = size / 2.0;
    p.drawEllipse(QPointF(r + 0.5, r + 0.5), r - 0.5, r - 0.5);
    p.drawLine(QPointF(r + 0.5, 0), QPointF(r + 0.5, size));
    p.drawLine(QPointF(0, r + 0.5), QPointF(size, r + 0.5));
    m_symbol = pm;
    m_symbolSize = size;
    return m_symbol;
}

// Returns the number of labels drawn and also keeps it in m_lastLabels; both are 0 for a missing
// or empty drawing.
int CCadCanvas::PaintDrawing(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), kBackground);
    m_lastLabels = 0;
    if (!m_drawing || m_drawing->Entities().empty()) return 0;
    const double w = size.width(), h = size.height();
    const double cx = m_centre.x(), cy = m_centre.y(), s = m_scale;
    // This is the visible world rectangle, used to skip entities that lie wholly outside it.
    const double minX = cx - w / 2 / s, maxX = cx + w / 2 / s;
    const double minY = cy - h / 2 / s, maxY = cy + h / 2 / s;
    auto sx = [&](double x) { return w / 2 + (x - cx) * s; };
    auto sy = [&](double y) { return h / 2 - (y - cy) * s; };

    const std::vector<CadLayer>& layers = m_drawing->Layers();
    const QColor colour = layers.empty() ? QColor(Qt::white) : IndexColour(layers.front().colour);
    // Point size: negative a percentage of the view's height, positive in drawing units.
    const double pd = m_drawing->PointSize();
    // For example, -5 in a 400 px high view gives 20 px, and 0.5 at scale 20 gives 10 px. A size
    // of 0 gives 5 px, and the result is kept between 3 and 64.
    int symbolPx = pd < 0 ? static_cast<int>(std::lround(h * -pd / 100.0))
                          : pd > 0 ? static_cast<int>(std::lround(pd * s)) : 5;
    symbolPx = std::clamp(symbolPx, 3, 64);
    const QPixmap& symbol = PointSymbol(symbolPx, colour);
    const double half = symbolPx / 2.0;
    const double labelPx = s;  // a text of height 1 m
    // Labels are drawn only when a 1 m text would be at least kMinLabelPixels high. Each text's
    // own height is checked as well.
    const bool labels = labelPx * 1.0 >= kMinLabelPixels;

    // Many entities fall on the same pixels when the view is wide: a point symbol is drawn once per
    // pixel, and of the lines from one start pixel one per end pixel (stamps mark what is drawn).
    const int iw = size.width(), ih = size.height();
    const size_t cells = static_cast<size_t>(std::max(iw, 1)) * static_cast<size_t>(std::max(ih, 1));
    // The buffers are reallocated only when the pixel area changes. Generation counters spare a
    // clear on each paint: a cell counts as drawn only when its stamp equals the current
    // generation.
    if (m_pointStamp.size() != cells) {
        m_pointStamp.assign(cells, 0);
        m_lineStamp.assign(cells, 0);
    }
    auto cell = [&](double px, double py) -> long {
        const long x = std::lround(px), y = std::lround(py);
        // A point off the widget gives -1. Such entities skip thinning and are always drawn.
        return (x < 0 || y < 0 || x >= iw || y >= ih) ? -1 : y * iw + x;
    };
    const std::uint32_t pointGen = ++m_stampGen;
    // A new line generation starts whenever a line's start cell differs from the previous line's.
    // So only consecutive lines that share a start pixel are thinned against each other.
    long lastStart = -2;
    std::uint32_t lineGen = 0;

    std::vector<QLineF>& lines = m_lines;
    std::vector<QPointF>& points = m_points;
    std::vector<const CadEntity*>& texts = m_texts;
    lines.clear();
    points.clear();
    texts.clear();
    for (const CadEntity& e : m_drawing->Entities()) {
        switch (e.kind) {
        case CadEntityKind::Line: {
            // The line is dropped when its bounding box misses the visible rectangle.
            if (std::max(e.x1, e.x2) < minX || std::min(e.x1, e.x2) > maxX || std::max(e.y1, e.y2) < minY ||
                std::min(e.y1, e.y2) > maxY)
                continue;
            const QLineF l(sx(e.x1), sy(e.y1), sx(e.x2), sy(e.y2));
            const long start = cell(l.x1(), l.y1()), end = cell(l.x2(), l.y2());
            if (start >= 0 && end >= 0) {
                if (start == end) continue;  // within one pixel: the point symbols cover it
                if (start != lastStart) {
                    lastStart = start;
                    lineGen = ++m_stampGen;
                }
                if (m_lineStamp[static_cast<size_t>(end)] == lineGen) continue;
                m_lineStamp[static_cast<size_t>(end)] = lineGen;
            }
            lines.push_back(l);
            break;
        }
        case CadEntityKind::Point: {
            if (e.x1 < minX || e.x1 > maxX || e.y1 < minY || e.y1 > maxY) continue;
            const QPointF p(sx(e.x1), sy(e.y1));
            const long at = cell(p.x(), p.y());
            if (at >= 0) {
                if (m_pointStamp[static_cast<size_t>(at)] == pointGen) continue;
                m_pointStamp[static_cast<size_t>(at)] = pointGen;
            }
            points.push_back(p);
            break;
        }
        case CadEntityKind::Text:
            // A label is kept when its anchor is no further right than the view. Its anchor y may
            // lie up to one text height above the top edge.
            if (!labels || e.height * s < kMinLabelPixels || e.x1 > maxX || e.y1 < minY || e.y1 > maxY + e.height)
                continue;
            if (e.x1 < minX - 40 * e.height) continue;  // a label that starts far left of the view
            texts.push_back(&e);
            break;
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen width of 0 draws one-pixel lines at any scale. Lines come first so that point symbols
    // and labels are drawn over them.
    painter.setPen(QPen(colour.darker(130), 0));
    if (!lines.empty()) painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    for (const QPointF& p : points) painter.drawPixmap(QPointF(p.x() - half, p.y() - half), symbol);
    if (!texts.empty()) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(colour);
        QFont font = painter.font();
        double current = -1;
        for (const CadEntity* e : texts) {
            const double px = e->height * s;
            // The font is rebuilt only when the pixel height differs from the previous label's.
            if (px != current) {
                font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
                painter.setFont(font);
                current = px;
            }
            painter.drawText(QPointF(sx(e->x1), sy(e->y1)), QString::fromStdString(m_drawing->TextOf(*e)));
        }
    }
    m_lastLabels = static_cast<int>(texts.size());
    return m_lastLabels;
}

void CCadCanvas::paintEvent(QPaintEvent*) {
    // ZoomAll reads width() and height(), so a pending fit runs here, at the size being painted.
    if (m_fitPending && m_drawing) ZoomAll();
    QPainter painter(this);
    PaintDrawing(painter, size());
    // The dashed line from the first pick to the cursor shows only between the two picks. The pick
    // box shows whenever measuring is on.
    if (m_measure == Measure::Second) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(kMeasureColour, 1, Qt::DashLine));
        painter.drawLine(ToWidget(m_firstPick.x(), m_firstPick.y()), m_cursor);
    }
    if (m_measure != Measure::Off) {
        painter.setPen(QPen(kMeasureColour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(m_cursor - QPointF(kPickBox, kPickBox), QSizeF(2 * kPickBox, 2 * kPickBox)));
    }
}

void CCadCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The symbol is dropped because a percentage point size depends on the view's height.
    m_symbol = QPixmap();
}

void CCadCanvas::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120, so a notch forward zooms by 1.25 and a notch back by 0.8, about the
    // cursor.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomAt(event->position(), std::pow(1.25, steps));
    event->accept();
}

void CCadCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    m_cursor = event->position();
    // Middle drags pan, left clicks feed the measure, and right clicks ask for a context menu at
    // the global position.
    if (event->button() == Qt::MiddleButton) {
        m_panning = true;
        m_panLast = event->position();
        setCursor(Qt::ClosedHandCursor);
    } else if (event->button() == Qt::LeftButton) {
        Pick(event->position());
    } else if (event->button() == Qt::RightButton) {
        emit contextMenuAt(event->globalPosition().toPoint());
    }
    event->accept();
}

void CCadCanvas::mouseMoveEvent(QMouseEvent* event) {
    m_cursor = event->position();
    if (m_panning) {
        PanBy(event->position() - m_panLast);
        m_panLast = event->position();
    } else if (m_measure != Measure::Off) {
        update();
    }
}

void CCadCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && m_panning) {
        m_panning = false;
        // After a pan, the cross cursor comes back if a measure is still running.
        if (m_measure != Measure::Off) setCursor(Qt::CrossCursor);
        else unsetCursor();
    }
}

void CCadCanvas::keyPressEvent(QKeyEvent* event) {
    // Esc is used only while measuring; otherwise it goes to QWidget as usual.
    if (event->key() == Qt::Key_Escape && m_measure != Measure::Off) {
        CancelMeasure();
        return;
    }
    QWidget::keyPressEvent(event);
}
