// The drawing of the CAD page: layers and, in the order they were added, points, texts and lines on them,
// each with an integer of user data. Coordinates are grid metres (x easting, y northing); z is always 0.
// The canvas (ui/) shows it and the DXF writer writes it. No Qt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class CadEntityKind : std::uint8_t { Point, Text, Line };

struct CadLayer {
    int id = 0;             // never reused within a drawing
    std::string name;       // UTF-8
    int colour = 7;         // colour number of the CAD colour index (3 green, 7 white)
};

struct CadEntity {
    CadEntityKind kind = CadEntityKind::Point;
    int layer = 0;          // index into Layers()
    double x1 = 0, y1 = 0;  // the point, the text's insertion point, the line's start
    double x2 = 0, y2 = 0;  // the line's end
    double height = 0;      // text height (m)
    int text = -1;          // index into Texts() for a text
    int userData = 0;       // a point's point id
};

struct CadExtents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    void Add(double x, double y);
};

class CadDrawing {
public:
    // Removes every entity and every layer; the point style stays.
    void Clear();

    // The layer with that name (exact match), or -1.
    int FindLayer(const std::string& name) const;
    // A new layer; returns its index.
    int AddLayer(const std::string& name, int colour);
    // The layer new entities go to; an index of Layers(). With no current layer entities go to a layer
    // "0" made on first use.
    void SetCurrentLayer(int layer) { m_currentLayer = layer; }
    int CurrentLayer() const { return m_currentLayer; }

    // Each returns the new entity's index.
    int AddPoint(double x, double y);
    int AddText(const std::string& text, double x, double y, double height);
    int AddLine(double x1, double y1, double x2, double y2);
    void PutUserData(int entity, int value) { m_entities[static_cast<size_t>(entity)].userData = value; }

    // How points look: a point mode of the DXF header ($PDMODE: 34 a circle with a cross) and a size
    // ($PDSIZE: negative a percentage of the view's height).
    void SetPointStyle(int mode, double size) {
        m_pointMode = mode;
        m_pointSize = size;
    }
    int PointMode() const { return m_pointMode; }
    double PointSize() const { return m_pointSize; }

    const std::vector<CadLayer>& Layers() const { return m_layers; }
    const std::vector<CadEntity>& Entities() const { return m_entities; }
    const std::vector<std::string>& Texts() const { return m_texts; }
    const std::string& TextOf(const CadEntity& e) const { return m_texts[static_cast<size_t>(e.text)]; }
    // The box around every point, text insertion point and line end.
    const CadExtents& Extents() const { return m_extents; }

    void Reserve(size_t entities, size_t texts);

private:
    int EntityLayer();
    int Push(const CadEntity& e);

    std::vector<CadLayer> m_layers;
    std::vector<CadEntity> m_entities;
    std::vector<std::string> m_texts;
    CadExtents m_extents;
    int m_currentLayer = -1;
    int m_nextLayerId = 1;
    int m_pointMode = 0;
    double m_pointSize = 0;
};
