// The CAD page and the map page in the main frame: drawing the selected jobs, the DXF command and its
// failures, the jobs that were closed leaving both pages; the canvas's pan, zoom about the cursor, zoom
// all, distance measuring and labels; and our map page loaded in Qt WebEngine, offline: its features
// counted with no script error, mouse clicks answered, what it says without tiles, and its legend.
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
#include "MapPageSession.h"
#include <limits>
#include <map>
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

    // Nothing drawn yet: the DXF command is disabled on the CAD page, the view of the page shown.
    s.frame->TabContainer()->SetActivePageIndex(PAGE_CAD);
    EXPECT_EQ(s.router.ActiveView(), cad);
    EXPECT_FALSE(s.router.IsEnabled(Cmd::kExportDxf));

    CGridCtrl* grid = s.frame->JobView()->Grid();
    grid->SelectSingleRow(grid->FindRowById(radio));
    grid->AddRowToSelection(grid->FindRowById(network));
    s.frame->TabContainer()->SetActivePageIndex(PAGE_JOBS);
    s.router.SetActiveView(s.frame->JobView());
    ASSERT_TRUE(s.router.Execute(GridCmd::kShowJobsInCad));
    EXPECT_EQ(s.frame->TabContainer()->GetActivePageIndex(), PAGE_CAD);
    EXPECT_EQ(s.router.ActiveView(), cad);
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
    s.frame->TabContainer()->SetActivePageIndex(PAGE_JOBS);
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
    EXPECT_EQ(features.find("\\\r\n[2,"), std::string::npos) << "a reference point's row is left";
    EXPECT_NE(features.find("\\\r\n[0,"), std::string::npos) << "the network job's rovers are gone";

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

// The page's canvas pixel under a position, as [r, g, b, a]: of the 3 x 3 pixels there the centre one when
// it is opaque, else the most opaque (a thin line's antialiased pixels carry its colour at partial alpha).
const char* const kPixelAt =
    "window.vemiraPixel = function (lat, lon) {"
    "  var m = vemiraMap, c = document.querySelector('.leaflet-overlay-pane canvas');"
    "  var p = m.latLngToContainerPoint([lat, lon]), mr = m.getContainer().getBoundingClientRect(),"
    "      cr = c.getBoundingClientRect(), sx = c.width / cr.width, sy = c.height / cr.height;"
    "  var x = Math.round((p.x + mr.left - cr.left) * sx), y = Math.round((p.y + mr.top - cr.top) * sy);"
    "  var d = c.getContext('2d').getImageData(x - 1, y - 1, 3, 3).data, best = [d[16], d[17], d[18], d[19]];"
    "  for (var i = 0; i < 9; i++) if (best[3] < 255 && d[4 * i + 3] > best[3]) best = [d[4*i], d[4*i+1], d[4*i+2], d[4*i+3]];"
    "  return best.join(',');"
    "};";

// Each row of the legend as "r,g,b|text", the swatch's colour (a dot's fill, a line's colour) and the row's text.
const char* const kLegendRows =
    "Array.prototype.map.call(document.querySelectorAll('#lejant .satir'), function (row) {"
    "  var dot = row.querySelector('.nokta'), line = row.querySelector('.hat'), colour = '';"
    "  if (dot) colour = getComputedStyle(dot).backgroundColor;"
    "  else if (line) colour = getComputedStyle(line).borderTopColor;"
    "  return colour.replace(/[^0-9,]/g, '') + '|' + row.textContent.trim();"
    "}).join('\\n')";

QString PagePath(const frametest::TempFolder& folder) {
    return QString::fromStdString((folder.path / "harita" / "vemiramap.htm").string());
}

// A job of one reference point R, rovers N1..N3 (N2 in a match) and their lines, and a rover without a
// position the map can place, written as the map's files.
struct SmallMap {
    ScriptedPrompt prompt;
    std::unique_ptr<CVemiraGNSSDoc> doc;
    frametest::TempFolder folder{"map"};
    SmallMap() {
        CVemiraGNSSDoc::Options o;
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        CJobHeader* job = synthetic::AddJob(*doc, LINK_RADIO, 39.90, 32.79);
        CGPSBaseNokta* r = synthetic::AddBase(*doc, job, "R", 482000, 4419000, 39.9000, 32.7900);
        synthetic::AddRover(*doc, r, "N1", 482170, 4419000, 39.9000, 32.7920);
        synthetic::AddRover(*doc, r, "N2", 482000, 4419110, 39.9010, 32.7900)->m_bMatched = true;
        synthetic::AddRover(*doc, r, "N3", 482170, 4419110, 39.9010, 32.7920);
        synthetic::AddRover(*doc, r, "KONUMSUZ", 482100, 4419100, std::numeric_limits<double>::quiet_NaN(), 32.79);
        doc->m_strMapFolder = (folder.path / "harita").string();
        EXPECT_TRUE(doc->WriteMapDataFiles({job->m_nID}));
    }
};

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

    mappage::Session page;
    // No tile requests: the test never needs the network.
    ASSERT_GE(page.Load(PagePath(folder), "notiles", "window.vemiraReady === true", 60000), 0);
    EXPECT_EQ(page.Run(QStringLiteral("window.vemiraFeatureCount")).toInt(), expected);
    EXPECT_EQ(page.Run(QStringLiteral("window.vemiraCounts.references + ',' + window.vemiraCounts.points + "
                                      "',' + window.vemiraCounts.lines")).toString(),
              QStringLiteral("1,201,200"));
    EXPECT_EQ(page.Run(QStringLiteral("window.vemiraErrors.length")).toInt(), 0);
    EXPECT_EQ(page.Run(QStringLiteral("data.features[1].properties.name")).toString(),
              QStringLiteral("a\\b</script><script>x"));
    // A click on a rover opens its name and grid coordinates.
    EXPECT_EQ(page.Run(QStringLiteral(
                           "vemiraMap.setView([39.90001, 32.79001], 19, { animate: false });"
                           "vemiraMap.fire('click', { latlng: L.latLng(39.90001, 32.79001) });"
                           "document.querySelector('.leaflet-popup-content').textContent"))
                  .toString(),
              QStringLiteral("N1Sağa: 482262.000Yukarı: 4419129.000"));
    EXPECT_TRUE(page.Errors().isEmpty()) << page.Errors().join('\n').toStdString();
}

// Mouse clicks on the page, as the user makes them: on a point its name and grid coordinates, on a line its
// two ends and length, on empty ground nothing.
TEST(CadMapView, MapPageAnswersClicksWithNameAndCoordinates) {
    SmallMap map;
    mappage::Session page;
    ASSERT_GE(page.Load(PagePath(map.folder), "notiles", "window.vemiraReady === true", 60000), 0);
    struct Case {
        const char* what;
        double lat, lon;
        int dx, dy;         // pixels off the position
        const char* popup;  // text of the popup; empty: none opens
    };
    const Case cases[] = {
        {"a rover, 3 px off its centre", 39.9000, 32.7920, 3, 0, "N1Sağa: 482170.000Yukarı: 4419000.000"},
        {"a rover in a match", 39.9010, 32.7900, 0, -2, "N2Sağa: 482000.000Yukarı: 4419110.000"},
        {"the reference point", 39.9000, 32.7900, 0, 0, "(SABİT):RSağa: 482000.000Yukarı: 4419000.000"},
        {"the middle of the line R to N1", 39.9000, 32.7910, 0, 1, "R → N1Mesafe: 170.000 m"},
        {"empty ground", 39.9005, 32.7905, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // The popup before goes, and its element leaves the page once faded out.
        page.Run(QStringLiteral("vemiraMap.closePopup()"));
        for (int i = 0; i < 100 && page.Run(QStringLiteral("document.querySelectorAll('.leaflet-popup').length")).toInt();
             ++i)
            mappage::Wait(20);
        const QStringList at = page.Run(QStringLiteral("var p = vemiraMap.latLngToContainerPoint([%1, %2]);"
                                                       "p.x + ',' + p.y").arg(c.lat, 0, 'f', 7).arg(c.lon, 0, 'f', 7))
                                   .toString().split(',');
        ASSERT_EQ(at.size(), 2) << c.what;
        const QPoint where(qRound(at[0].toDouble()) + c.dx, qRound(at[1].toDouble()) + c.dy);
        QWidget* target = page.View().focusProxy() ? page.View().focusProxy() : &page.View();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, where);
        QString popup;
        for (int i = 0; i < 100; ++i) {
            popup = page.Run(QStringLiteral("var e = document.querySelector('.leaflet-popup-content');"
                                            "e ? e.textContent : ''")).toString();
            if (!popup.isEmpty() || !*c.popup && i >= 10) break;
            mappage::Wait(20);
        }
        EXPECT_EQ(popup.toStdString(), c.popup) << c.what;
    }
    EXPECT_TRUE(page.Errors().isEmpty()) << page.Errors().join('\n').toStdString();
}

// Without tiles the page says so in Turkish and credits no one; with tiles shown it credits OpenStreetMap.
TEST(CadMapView, MapPageSaysWhenItHasNoBaseMapAndCreditsOnlyTilesItShows) {
    SmallMap map;
    const QString tile = QUrl::fromLocalFile(QString::fromStdString(std::string(VEMIRA_TEST_FIXTURES) + "/map/tile.png"))
                             .toString(QUrl::FullyEncoded);
    const QString missing = QUrl::fromLocalFile(QString::fromStdString((map.folder.path / "yok").string()))
                                .toString(QUrl::FullyEncoded) + "/%7Bz%7D/%7Bx%7D/%7By%7D.png";
    struct Case {
        QString query;
        const char* notice;       // the notice shown; empty: none
        bool credited;            // the OpenStreetMap credit shown
    };
    const Case cases[] = {
        {"tiles=" + missing, "Altlık harita yüklenemedi; noktalar ve hatlar altlıksız gösteriliyor.", false},
        {"tiles=" + tile, "", true},
        {"notiles", "Altlık harita kapalı; noktalar ve hatlar altlıksız gösteriliyor.", false},
    };
    mappage::Session page;
    for (const Case& c : cases) {
        ASSERT_GE(page.Load(PagePath(map.folder), c.query,
                            c.credited ? "window.vemiraTiles === 'gösteriliyor'"
                                       : "window.vemiraTiles === 'yüklenemedi' || window.vemiraTiles === 'kapalı'",
                            60000), 0) << c.query.toStdString();
        const QString notice = page.Run(QStringLiteral(
            "var n = document.getElementById('altlik'); n && !n.hidden && n.offsetHeight > 0 ? n.textContent : ''"))
                                   .toString();
        EXPECT_EQ(notice.toStdString(), c.notice) << c.query.toStdString();
        const QString credit = page.Run(QStringLiteral(
            "var a = document.querySelector('.leaflet-control-attribution'); a ? a.textContent : ''")).toString();
        EXPECT_EQ(credit.contains(QStringLiteral("OpenStreetMap")), c.credited) << credit.toStdString();
    }
}

// The colour painted at each kind of feature is the colour of the legend row that names that kind.
TEST(CadMapView, MapPageLegendNamesEveryColourItPaints) {
    SmallMap map;
    mappage::Session page;
    ASSERT_GE(page.Load(PagePath(map.folder), "notiles", "window.vemiraReady === true", 60000), 0);
    page.Run(QString::fromLatin1(kPixelAt));
    std::map<std::string, std::string> legend;  // row text up to its colon -> swatch colour
    for (const QString& row : page.Run(QString::fromLatin1(kLegendRows)).toString().split('\n')) {
        const QString text = row.section('|', 1);
        legend[text.section(':', 0, 0).toStdString()] = row.section('|', 0, 0).toStdString();
    }
    struct Case {
        const char* label;   // the legend's name of the kind
        double lat, lon;     // where a feature of that kind is painted
        int tolerance;       // per channel: a thin line's antialiased pixel is off by a little
    };
    const Case cases[] = {
        {"Sabit nokta", 39.9000, 32.7900, 0},
        {"Nokta", 39.9000, 32.7920, 0},
        {"Eşleşen nokta", 39.9010, 32.7900, 0},
        {"Sabit–nokta hattı", 39.9000, 32.7910, 6},
    };
    // The rover without a position and its line are not drawn, and the legend says so.
    EXPECT_EQ(legend["Konumu hesaplanamadığı için gösterilemeyen"], "") << "a row without a colour";
    EXPECT_EQ(page.Run(QStringLiteral("document.getElementById('lejant').textContent")).toString(),
              QStringLiteral("Sabit nokta: 1Nokta: 2Eşleşen nokta: 1 Sabit–nokta hattı: 3"
                             "Konumu hesaplanamadığı için gösterilemeyen: 2"));
    for (const Case& c : cases) {
        ASSERT_TRUE(legend.count(c.label)) << c.label << " is not in the legend";
        const QStringList swatch = QString::fromStdString(legend[c.label]).split(',');
        const QStringList painted = page.Run(QStringLiteral("vemiraMap.setView([%1, %2], 18, { animate: false });"
                                                            "vemiraPixel(%1, %2)").arg(c.lat, 0, 'f', 7).arg(c.lon, 0, 'f', 7))
                                        .toString().split(',');
        ASSERT_EQ(painted.size(), 4) << c.label;
        ASSERT_GE(swatch.size(), 3) << c.label;
        EXPECT_GT(painted[3].toInt(), 64) << c.label << ": nothing painted there";
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(painted[k].toInt(), swatch[k].toInt(), c.tolerance) << c.label << " channel " << k;
    }
    EXPECT_TRUE(page.Errors().isEmpty()) << page.Errors().join('\n').toStdString();
}
#endif
