// Draws chosen jobs of the document into a drawing: the drawing is emptied, the layer "denemelayer"
// (green) is found or made and made current, points are shown as a circle with a cross at 2 % of the
// view's height, and each job is drawn in the order of the ids (an id without a job draws nothing).
// One point is a point entity carrying the point's id, then a text of its name at the point itself
// (height 1 m). A radio job (or one whose link is not determined) draws each reference point, then each
// rover followed by the line from its reference point; a network job draws its rovers only, each once.
// Deleted rovers are never drawn.
#pragma once
#include <vector>

class CadDrawing;
class CVemiraGNSSDoc;

class JobDrawer {
public:
    static constexpr const char* kLayerName = "denemelayer";
    static constexpr int kLayerColour = 3;
    static constexpr int kPointMode = 34;
    static constexpr double kPointSize = -2.0;
    static constexpr double kTextHeight = 1.0;

    // Returns the ids of the jobs that were found and drawn, in drawing order (each once).
    static std::vector<int> Draw(const CVemiraGNSSDoc& doc, const std::vector<int>& jobIds, CadDrawing& drawing);
};
