// The CAD page "Grafik Çizim": our canvas over the drawing of the jobs chosen in the job grid, a right-click
// menu with "Tüm Çizim" and "Mesafe Ölç", and the ribbon's DXF command (enabled once jobs were drawn).
// The view keeps the ids of the jobs it shows; when some of them are closed it draws the rest again, so
// neither the canvas nor a DXF file ever shows a job that is gone.
#pragma once
#include "CCmdTarget.h"
#include "CadDrawing.h"
#include <QWidget>
#include <vector>

class CCadCanvas;
class CVemiraGNSSDoc;
class QMenu;

class CCadView : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int kZoomAll = 310;          // "Tüm Çizim"
    static constexpr int kMeasureDistance = 32785; // "Mesafe Ölç"

    explicit CCadView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    // Empties the drawing and draws the jobs with these ids; the whole drawing is then in view.
    void DrawJobs(const std::vector<int>& jobIds);
    // Draws again without the jobs that are no longer open; nothing when all are still there.
    void ForgetClosedJobs();
    // Writes the drawing as DXF; a failure is told to the user (file and reason) and gives false.
    bool SaveDxf(const QString& path);

    bool IsDrawn() const { return m_bDrawn; }
    const std::vector<int>& DrawnJobs() const { return m_jobIds; }
    const CadDrawing& Drawing() const { return m_drawing; }
    CCadCanvas* Canvas() const { return m_canvas; }
    QMenu* ContextMenu() const { return m_menu; }

    bool OnCmdMsg(int id) override;
    std::optional<bool> OnUpdateCmd(int id) const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnExportDxf();
    void ShowStatus(const QString& text);

    CVemiraGNSSDoc& m_doc;
    CadDrawing m_drawing;
    std::vector<int> m_jobIds;
    bool m_bDrawn = false;
    CCadCanvas* m_canvas = nullptr;
    QMenu* m_menu = nullptr;
};
