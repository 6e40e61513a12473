// Our CAD canvas: shows a drawing (cad/CadDrawing) in grid metres, x to the right and y up. The middle
// button pans, the wheel zooms about the cursor, ZoomAll shows the whole drawing, and distance measuring
// takes two picked points (snapped to the nearest drawn point within the pick box) and reports the
// distance to the millimetre; Esc cancels it. Only what lies in the view is painted, and labels only where
// they are large enough to read, so the canvas stays smooth with a hundred thousand points.
#pragma once
#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <vector>

class CadDrawing;
struct CadEntity;

class CCadCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPickBox = 8;           // pixels around the cursor in which a point is picked
    static constexpr double kMinLabelPixels = 6; // labels smaller than this are not drawn

    explicit CCadCanvas(QWidget* parent = nullptr);

    // The drawing shown (not owned); nullptr shows nothing. Call Refresh after the drawing changed.
    void SetDrawing(const CadDrawing* drawing);
    void Refresh() { m_symbol = QPixmap(); update(); }

    // The whole drawing in the view.
    void ZoomAll();
    // ZoomAll at the next paint, when the canvas has its final size.
    void ZoomAllWhenShown() { m_fitPending = true; update(); }
    // Zooms by factor about a point of the widget.
    void ZoomAt(const QPointF& widgetPos, double factor);
    void PanBy(const QPointF& pixels);
    // Starts distance measuring: the next two picks give the distance.
    void StartMeasure();
    void CancelMeasure();
    bool IsMeasuring() const { return m_measure != Measure::Off; }
    // A pick at a widget position, as a left click gives it (used by the measuring).
    void Pick(const QPointF& widgetPos);

    // Pixels per metre and the world point at the middle of the view.
    double Scale() const { return m_scale; }
    QPointF Centre() const { return m_centre; }
    QPointF ToWidget(double x, double y) const;
    QPointF ToWorld(const QPointF& widgetPos) const;
    // The nearest point entity within the pick box, as world coordinates; false when there is none.
    bool NearestPoint(const QPointF& widgetPos, QPointF& world) const;

    // Paints the drawing at the current view into a painter of the given size (also used off screen).
    // Returns the number of labels drawn.
    int PaintDrawing(QPainter& painter, const QSize& size);
    int LastPaintLabels() const { return m_lastLabels; }

signals:
    // A text for the status bar (measuring prompts and the measured distance).
    void statusText(const QString& text);
    // The menu of a right click; the page shows it.
    void contextMenuAt(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Measure { Off, First, Second };
    const QPixmap& PointSymbol(int sizePx, const QColor& colour);

    const CadDrawing* m_drawing = nullptr;
    double m_scale = 1.0;
    QPointF m_centre;
    bool m_fitPending = true;
    bool m_panning = false;
    QPointF m_panLast;
    Measure m_measure = Measure::Off;
    QPointF m_firstPick;
    QPointF m_cursor;
    QPixmap m_symbol;
    int m_symbolSize = 0;
    int m_lastLabels = 0;
    std::vector<std::uint32_t> m_pointStamp, m_lineStamp;  // per pixel: the paint that drew there last
    std::uint32_t m_stampGen = 0;
    std::vector<QLineF> m_lines;                 // what one paint draws, kept to save allocations
    std::vector<QPointF> m_points;
    std::vector<const CadEntity*> m_texts;
};
