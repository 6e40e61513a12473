// The CAD page and the map page in the main frame: drawing the selected jobs, the DXF command and its
// failures, the jobs that were closed leaving both pages; the canvas's pan, zoom about the cursor, zoom
// all, distance measuring and labels; and our map page loaded in Qt WebEngine, offline, with its features
// counted and no script error.
#include "CCadCanvas.h"
#include "CCadView.h"
#include "CGoogleMapView.h"
#include "CJobGridView.h"
#include "CMy3DTabViewContainer.h"
#include "CadDrawing.h"
#include "CommandIds.h"
#include "FrameTestSupport.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include "JobDrawer.h"
#include "MapDataFiles.h"
#include "SyntheticJobs.h"
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <gtest/gtest.h>
#ifdef VEMIRA_HAVE_WEBENGINE
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#endif

namespace {

namespace fs = std::filesystem;

CCadView* CadPage(frametest::FrameSession& s) {
    return qobject_cast<CCadView*>(s.frame->TabContainer()->GetPage(PAGE_CAD));
}
CGoogleMapView* MapPage(frametest::FrameSession& s) {
    return qobject_cast<CGoogleMapView*>(s.frame->TabContainer()->GetPage(PAGE_MAP));
}

std::vector<std::string> Labels(const CadDrawing& d) {
    std::vector<std::string> names;
    for (const CadEntity& e : d.Entities())
        if (e.kind == CadEntityKind::Text) names.push_back(d.TextOf(e));
    return names;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST(CadMapView, SelectedJobsAreDrawnSavedAsDxfAndLeaveWhenClosed) {
    gridtest::ScriptedDialogRunner& runner = gridtest::SharedRunner();
    runner.Clear();
    frametest::FrameSession s;
    ASSERT_TRUE(s.doc->OnOpenDocument(frametest::SampleJob("radio.rw5")));
    ASSERT_TRUE(s.doc->OnOpenDocument(frametest::SampleJob("network.rw5")));
    const int radio = s.doc->m_jobs[0]->m_nID, network = s.doc->m_jobs[1]->m_nID;
    CCadView* cad = CadPage(s);
    ASSERT_NE(cad, nullptr);
    EXPECT_EQ(s.frame->TabContainer()->tabText(PAGE_CAD), QStringLiteral("Grafik Çizim"));
    EXPECT_EQ(s.frame->TabContainer()->tabText(PAGE_MAP), QStringLiteral("Harita"));

    // Nothing drawn yet: the DXF command is disabled on the CAD page.
    s.router.SetActiveView(cad);
    EXPECT_FALSE(s.router.IsEnabled(Cmd::kExportDxf));

    CGridCtrl* grid = s.frame->JobView()->Grid();
    grid->SelectSingleRow(grid->FindRowById(radio));
    grid->AddRowToSelection(grid->FindRowById(network));
    s.router.SetActiveView(s.frame->JobView());
    ASSERT_TRUE(s.router.Execute(GridCmd::kShowJobsInCad));
    EXPECT_EQ(s.frame->TabContainer()->GetActivePageIndex(), PAGE_CAD);
    EXPECT_EQ(cad->DrawnJobs(), (std::vector<int>{radio, network}));
    CadDrawing expected;
    JobDrawer::Draw(*s.doc, {radio, network}, expected);
    EXPECT_EQ(cad->Drawing().Entities().size(), expected.Entities().size());
    EXPECT_TRUE(Contains(Labels(cad->Drawing()), "R1"));

    // The ribbon's DXF command on the CAD page: its dialog, then the file.
    s.router.SetActiveView(cad);
    ASSERT_TRUE(s.router.IsEnabled(Cmd::kExportDxf));
    const fs::path dxf = s.temp.path / "çizim.dxf";
    runner.savePaths.push_back(QString::fromStdString(dxf.string()));
    ASSERT_TRUE(s.router.Execute(Cmd::kExportDxf));
    EXPECT_TRUE(Contains(runner.seen, "save:Grafik Objeleri Dxf Olarak Kaydet"));
    ASSERT_TRUE(fs::is_regular_file(dxf));
    EXPECT_GT(fs::file_size(dxf), 1000u);
    EXPECT_TRUE(s.prompt.shown.empty());

    // A file that cannot be written is reported with its name; nothing is claimed.
    fs::create_directories(s.temp.path / "klasor.dxf" / "ic");
    runner.savePaths.push_back(QString::fromStdString((s.temp.path / "klasor.dxf").string()));
    ASSERT_TRUE(s.router.Execute(Cmd::kExportDxf));
    ASSERT_EQ(s.prompt.shown.size(), 1u);
    EXPECT_EQ(s.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_NE(s.prompt.shown[0].text.find("klasor.dxf\" dosyası yazılamadı"), std::string::npos);
    // Cancelling the dialog saves nothing and says nothing.
    ASSERT_TRUE(s.router.Execute(Cmd::kExportDxf));
    EXPECT_EQ(s.prompt.shown.size(), 1u);

    // The map of both jobs.
    s.doc->m_strMapFolder = (s.temp.path / "harita").string();
    s.router.SetActiveView(s.frame->JobView());
    ASSERT_TRUE(s.router.Execute(GridCmd::kShowJobsOnMap));
    EXPECT_EQ(s.frame->TabContainer()->GetActivePageIndex(), PAGE_MAP);
    EXPECT_EQ(MapPage(s)->CurrentPage().toStdString(), (s.temp.path / "harita" / "vemiramap.htm").string());
    EXPECT_EQ(s.doc->m_mapJobIds, (std::vector<int>{radio, network}));

    // Closing the radio job takes it off the drawing, the DXF and the map.
    ASSERT_TRUE(s.doc->CloseJob(radio));
    EXPECT_EQ(cad->DrawnJobs(), std::vector<int>{network});
    EXPECT_FALSE(Contains(Labels(cad->Drawing()), "R1"));
    EXPECT_EQ(s.doc->m_mapJobIds, std::vector<int>{network});
    std::ifstream in(s.temp.path / "harita" / "vemirajsondata.js", std::ios::binary);
    const std::string features((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(features.find("SABİT"), std::string::npos);

    // Closing everything empties both pages; the DXF stays possible (an empty drawing).
    ASSERT_TRUE(s.doc->CloseAllJobs());
    EXPECT_TRUE(cad->DrawnJobs().empty());
    EXPECT_TRUE(cad->Drawing().Entities().empty());
    EXPECT_TRUE(MapPage(s)->CurrentPage().isEmpty());
    runner.Clear();
}

TEST(CadMapView, CanvasPansZoomsAboutTheCursorAndMeasuresToTheMillimetre) {
    CadDrawing d;
    d.SetCurrentLayer(d.AddLayer("denemelayer", 3));
    d.SetPointStyle(34, -2.0);
    d.AddPoint(1000.0, 2000.0);
    d.AddText("A", 1000.0, 2000.0, 1.0);
    d.AddPoint(1003.0, 2004.0);
    d.AddText("B", 1003.0, 2004.0, 1.0);
    d.AddPoint(1100.0, 2100.0);
    CCadCanvas canvas;
    canvas.resize(400, 300);
    canvas.SetDrawing(&d);
    canvas.ZoomAll();
    // The whole drawing is in view.
    for (auto [x, y] : {std::pair{1000.0, 2000.0}, std::pair{1100.0, 2100.0}}) {
        const QPointF p = canvas.ToWidget(x, y);
        EXPECT_TRUE(p.x() >= 0 && p.x() <= 400 && p.y() >= 0 && p.y() <= 300) << x << " " << y;
    }

    // The wheel zooms about the cursor: the world point under it stays there.
    const QPointF cursor(120, 80);
    const QPointF before = canvas.ToWorld(cursor);
    const double scale = canvas.Scale();
    QWheelEvent wheel(cursor, canvas.mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &wheel);
    EXPECT_NEAR(canvas.Scale(), scale * 1.25, 1e-9);
    EXPECT_NEAR(canvas.ToWorld(cursor).x(), before.x(), 1e-6);
    EXPECT_NEAR(canvas.ToWorld(cursor).y(), before.y(), 1e-6);

    // The middle button drags the drawing with the mouse.
    const QPointF grabbed = canvas.ToWorld(QPointF(200, 150));
    QTest::mousePress(&canvas, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 150));
    QMouseEvent move(QEvent::MouseMove, QPointF(230, 140), canvas.mapToGlobal(QPointF(230, 140)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, Qt::MiddleButton, Qt::NoModifier, QPoint(230, 140));
    EXPECT_NEAR(canvas.ToWorld(QPointF(230, 140)).x(), grabbed.x(), 1e-6);
    EXPECT_NEAR(canvas.ToWorld(QPointF(230, 140)).y(), grabbed.y(), 1e-6);

    // Zoomed in on A and B: picks a few pixels off snap to the points; 3 m east and 4 m north give 5 m.
    canvas.ZoomAll();
    canvas.ZoomAt(canvas.ToWidget(1001.5, 2002.0), 20.0);
    canvas.PanBy(QPointF(200, 150) - canvas.ToWidget(1001.5, 2002.0));
    QSignalSpy status(&canvas, &CCadCanvas::statusText);
    canvas.StartMeasure();
    EXPECT_TRUE(canvas.IsMeasuring());
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, (canvas.ToWidget(1000.0, 2000.0) + QPointF(3, -2)).toPoint());
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, (canvas.ToWidget(1003.0, 2004.0) + QPointF(-2, 3)).toPoint());
    EXPECT_FALSE(canvas.IsMeasuring());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().at(0).toString().startsWith(QStringLiteral("Mesafe: 5.000 m"))) <<
        status.last().at(0).toString().toStdString();

    // Esc cancels a measuring in progress.
    canvas.StartMeasure();
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, canvas.ToWidget(1000.0, 2000.0).toPoint());
    QTest::keyClick(&canvas, Qt::Key_Escape);
    EXPECT_FALSE(canvas.IsMeasuring());
    EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("Mesafe ölçümü iptal edildi"));

    // Labels only where they can be read.
    QImage image(400, 300, QImage::Format_RGB32);
    {
        QPainter p(&image);
        EXPECT_EQ(canvas.PaintDrawing(p, image.size()), 2);
    }
    canvas.ZoomAll();
    {
        QPainter p(&image);
        EXPECT_EQ(canvas.PaintDrawing(p, image.size()), 0);
    }

    // The right button asks for the menu.
    QSignalSpy menu(&canvas, &CCadCanvas::contextMenuAt);
    QTest::mouseClick(&canvas, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(menu.count(), 1);
}

TEST(CadMapView, MenuOfTheCadPage) {
    ScriptedPrompt prompt;
    CVemiraGNSSDoc::Options o;
    o.prompt = &prompt;
    CVemiraGNSSDoc doc(o);
    CCadView view(doc);
    QStringList texts;
    for (QAction* a : view.ContextMenu()->actions()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Tüm Çizim"), QStringLiteral("Mesafe Ölç")}));
    // An empty list of ids still counts as drawn and enables the DXF command.
    EXPECT_EQ(view.OnUpdateCmd(Cmd::kExportDxf), std::optional<bool>(false));
    view.DrawJobs({});
    EXPECT_EQ(view.OnUpdateCmd(Cmd::kExportDxf), std::optional<bool>(true));
}

#ifdef VEMIRA_HAVE_WEBENGINE
namespace {

class RecordingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList errors;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (level == ErrorMessageLevel) errors << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    }
};

QVariant RunScript(QWebEnginePage& page, const QString& script) {
    QVariant result;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    page.runJavaScript(script, [&](const QVariant& v) {
        result = v;
        loop.quit();
    });
    loop.exec();
    return result;
}

}  // namespace

TEST(CadMapView, MapPageDrawsEveryFeatureOfflineWithoutScriptErrors) {
    ScriptedPrompt prompt;
    CVemiraGNSSDoc::Options o;
    o.prompt = &prompt;
    CVemiraGNSSDoc doc(o);
    CJobHeader* radio = synthetic::AddJob(doc, LINK_RADIO, 39.9, 32.8);
    CGPSBaseNokta* r = synthetic::AddBase(doc, radio, "Şantiye \"1\"", 482261, 4419128, 39.90, 32.79);
    for (int i = 0; i < 200; ++i)
        synthetic::AddRover(doc, r, i == 0 ? "a\\b</script><script>x" : "N" + std::to_string(i), 482261 + i,
                            4419128 + i, 39.90 + i * 1e-5, 32.79 + i * 1e-5);
    CJobHeader* network = synthetic::AddJob(doc, LINK_NETWORK, 39.95, 32.85);
    CGPSBaseNokta* cors = synthetic::AddBase(doc, network, "$CORS$", 0, 0, 40, 32, true);
    synthetic::AddRover(doc, cors, "AĞ-1", 483000, 4420000, 39.95, 32.85);
    frametest::TempFolder folder("map");
    doc.m_strMapFolder = (folder.path / "harita").string();
    ASSERT_TRUE(doc.WriteMapDataFiles({radio->m_nID, network->m_nID}));
    const int expected = BuildMapData(doc.FindJobsByIds({radio->m_nID, network->m_nID})).featureCount;
    ASSERT_EQ(expected, 1 + 200 * 2 + 1);

    RecordingPage page;
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    QUrl url = QUrl::fromLocalFile(QString::fromStdString((folder.path / "harita" / "vemiramap.htm").string()));
    url.setQuery(QStringLiteral("notiles"));  // no tile requests: the test never needs the network
    page.load(url);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(30000));
    EXPECT_TRUE(loaded.first().at(0).toBool());
    EXPECT_EQ(RunScript(page, QStringLiteral("window.vemiraFeatureCount")).toInt(), expected);
    EXPECT_EQ(RunScript(page, QStringLiteral("window.vemiraCounts.references + ',' + window.vemiraCounts.points + "
                                             "',' + window.vemiraCounts.lines")).toString(),
              QStringLiteral("1,201,200"));
    EXPECT_EQ(RunScript(page, QStringLiteral("window.vemiraErrors.length")).toInt(), 0);
    EXPECT_EQ(RunScript(page, QStringLiteral("data.features[1].properties.name")).toString(),
              QStringLiteral("a\\b</script><script>x"));
    // A click on a rover opens its name and grid coordinates.
    EXPECT_EQ(RunScript(page, QStringLiteral(
                                  "var l = vemiraMap._layers, m = null;"
                                  "for (var k in l) if (l[k].feature && l[k].feature.properties.name === 'N1') m = l[k];"
                                  "m.fire('click', { latlng: m.getLatLng() }, true);"
                                  "document.querySelector('.leaflet-popup-content').textContent"))
                  .toString(),
              QStringLiteral("N1Sağa: 482262.000Yukarı: 4419129.000"));
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join('\n').toStdString();
}
#endif
