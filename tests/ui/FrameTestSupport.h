// Shared set-up of the main frame and application tests: a document over the sample jobs in a working
// folder of its own, a scripted prompt and scripted file dialogs, and the main frame without its splash.
#pragma once
#include "TempFolder.h"
#include "CCommandRouter.h"
#include "CGridCtrl.h"
#include "CMainFrame.h"
#include "CVemiraGNSSDoc.h"
#include "FileDialogs.h"
#include "MainFrameViews.h"
#include "ScriptedDoubles.h"
#include "CUsefulSplitterWnd.h"
#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace frametest {

namespace fs = std::filesystem;

inline std::string SampleJob(const std::string& name) { return std::string(VEMIRA_SOURCE_RES) + "/samples/" + name; }
inline std::string AntennaTable() { return std::string(VEMIRA_SOURCE_RES) + "/AntenTip.txt"; }

using TempFolder = testsupport::TempFolder;

// Drags a bar of the splitter's row sideways with the mouse, as the user does.
inline void DragBar(CUsefulSplitterWnd& splitter, int bar, int dx) {
    QSplitterHandle* handle = splitter.findChildren<QSplitter*>().back()->handle(bar);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), handle->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(dx, 1), handle->mapToGlobal(QPointF(dx, 1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(dx, 1), handle->mapToGlobal(QPointF(dx, 1)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}

// How far a grid's columns from the left edge through the given one reach past what its pane shows; 0 when
// they are shown whole.
inline int CutOff(const CGridCtrl& grid, int column) {
    const int right = grid.columnViewportPosition(column) + grid.columnWidth(column);
    return std::max(0, right - grid.viewport()->width());
}

// The main frame over a fresh document.
class FrameSession {
public:
    FrameSession() : temp("frame") {
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = AntennaTable();
        o.workRoot = (temp.path / "work").string();
        fs::create_directories(o.workRoot);
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        doc->SetDatumChooser(&chooser);
        CMainFrame::Options fo;
        fo.showSplash = false;
        frame = std::make_unique<CMainFrame>(*doc, router, prompt, dialogs, fo);
        doc->SetViews(&frame->Views());
    }
    ~FrameSession() {
        doc->SetViews(nullptr);
        frame.reset();
        doc.reset();
    }

    TempFolder temp;
    ScriptedPrompt prompt;
    ScriptedDatumChooser chooser;
    CScriptedFileDialogs dialogs;
    CCommandRouter router;
    std::unique_ptr<CVemiraGNSSDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace frametest
