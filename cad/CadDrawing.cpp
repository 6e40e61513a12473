/*
 * Fills the drawing in call order. Layers are appended with ids from a counter that Clear does not
 * reset, entities and texts are appended to their vectors, and every added coordinate widens the
 * extents. Entities take the current layer, falling back to a layer "0" that is found or made when
 * needed.
 */
#include "CadDrawing.h"
#include <algorithm>

// The first point sets both minimum and maximum, so the box does not include the zero defaults.
// Add(5, 7) then Add(2, 9) gives x 2..5 and y 7..9.
void CadExtents::Add(double x, double y) {
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

// m_nextLayerId and the point style are left as they are, so layer ids stay unique across clears.
void CadDrawing::Clear() {
    m_layers.clear();
    m_entities.clear();
    m_texts.clear();
    m_extents = CadExtents{};
    m_currentLayer = -1;
}

int CadDrawing::FindLayer(const std::string& name) const {
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].name == name) return static_cast<int>(i);
    return -1;
}

int CadDrawing::AddLayer(const std::string& name, int colour) {
    m_layers.push_back(CadLayer{m_nextLayerId++, name, colour});
    return static_cast<int>(m_layers.size()) - 1;
}

// Any current index outside Layers(), including -1 after Clear, is replaced by layer "0", which is
// made with colour 7 if absent, and it becomes the current layer.
int CadDrawing::EntityLayer() {
    if (m_currentLayer < 0 || m_currentLayer >= static_cast<int>(m_layers.size())) {
        m_currentLayer = FindLayer("0");
        if (m_currentLayer < 0) m_currentLayer = AddLayer("0", 7);
    }
    return m_currentLayer;
}

int CadDrawing::Push(const CadEntity& e) {
    m_entities.push_back(e);
    return static_cast<int>(m_entities.size()) - 1;
}

int CadDrawing::AddPoint(double x, double y) {
    CadEntity e;
    e.kind = CadEntityKind::Point;
    e.layer = EntityLayer();
    e.x1 = x;
    e.y1 = y;
    m_extents.Add(x, y);
    return Push(e);
}

int CadDrawing::AddText(const std::string& text, double x, double y, double height) {
    CadEntity e;
    e.kind = CadEntityKind::Text;
    e.layer = EntityLayer();
    e.x1 = x;
    e.y1 = y;
    e.height = height;
    // The index is the text count before push_back, so it names the string pushed on the next
    // line.
    e.text = static_cast<int>(m_texts.size());
    m_texts.push_back(text);
    m_extents.Add(x, y);
    return Push(e);
}

int CadDrawing::AddLine(double x1, double y1, double x2, double y2) {
    CadEntity e;
    e.kind = CadEntityKind::Line;
    e.layer = EntityLayer();
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    m_extents.Add(x1, y1);
    m_extents.Add(x2, y2);
    return Push(e);
}

void CadDrawing::Reserve(size_t entities, size_t texts) {
    m_entities.reserve(entities);
    m_texts.reserve(texts);
}
