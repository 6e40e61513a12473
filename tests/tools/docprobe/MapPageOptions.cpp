// docprobe option that shows the web map as the user sees it: it writes the page and its data files for the
// jobs, loads the page in Qt WebEngine (offscreen, 1200 x 800, without tiles so that nothing goes to the
// network), waits until the page has drawn and prints
//   MAP features N points N references N lines N drawn-lines N ms T
//   VIEW all-inside yes|no
// features counts the data file's features; points (rovers), references and lines count what the map holds,
// drawn-lines what the last drawing painted; T is the time from the load to the drawing, in milliseconds.
// VIEW says whether every placed feature of the data lies inside the map's view. Script errors of the page
// are printed as MAP-ERROR lines. A page that does not load, or reports a script error before it has drawn,
// ends at once with "MAP failed"; one that has not drawn after 120 s ends the same way. FOLDER may be
// relative to the working folder. --map-show loads a page file as it stands, without writing anything, and
// reports it the same way. Without Qt WebEngine both options print "MAP unavailable".
#include "NumberText.h"
#include "ProbeOptions.h"
#include <cstdio>
#include <filesystem>
#include <sstream>

#ifdef VEMIRA_HAVE_WEBENGINE
#include "../../support/MapPageSession.h"
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#endif

namespace {

bool MapJobIds(const std::string& text, std::vector<int>& ids) {
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int id = 0;
        if (!ParseInt(part, id)) {
            std::fprintf(stderr, "docprobe: --map-page wants comma-separated job ids, got \"%s\"\n", text.c_str());
            return false;
        }
        ids.push_back(id);
    }
    return true;
}

#ifdef VEMIRA_HAVE_WEBENGINE
// The application the page needs, made once, on the offscreen platform unless another is asked for. The
// probe's context owns it and closes it before the probe ends: Qt WebEngine cannot be shut down once the
// program has begun to exit.
void EnsureApplication(ProbeContext& ctx) {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "docprobe";
    static char* argv[] = {name, nullptr};
    ctx.application = std::make_shared<QApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
}

const char* const kAllInside =
    "(function () {"
    "  var b = vemiraMap.getBounds(), all = true;"
    "  data.features.forEach(function (f) {"
    "    var g = f.geometry;"
    "    if (!g) return;"
    "    (g.type === 'Point' ? [g.coordinates] : g.coordinates).forEach(function (c) {"
    "      if (!b.contains([c[1], c[0]])) all = false;"
    "    });"
    "  });"
    "  return all;"
    "})()";

void ShowPage(ProbeContext& ctx, const std::string& pagePath) {
    EnsureApplication(ctx);
    mappage::Session session;
    const double ms = session.Load(QString::fromStdString(pagePath), QStringLiteral("notiles"),
                                   QStringLiteral("window.vemiraReady === true"), 120000,
                                   QStringLiteral("(window.vemiraErrors || []).length > 0"));
    for (const QString& e : session.Errors()) std::printf("MAP-ERROR %s\n", ProbeQuote(e.toStdString()).c_str());
    if (ms < 0) {
        std::printf("MAP failed \"the page did not draw\"\n");
        return;
    }
    const QString counts = session.Run(QStringLiteral(
        "[window.vemiraFeatureCount, vemiraCounts.points, vemiraCounts.references, vemiraCounts.lines,"
        " vemiraDrawn.lines].join(' ')")).toString();
    const QStringList n = counts.split(' ');
    if (n.size() != 5) {
        std::printf("MAP failed \"the page gave no counts\"\n");
        return;
    }
    std::printf("MAP features %s points %s references %s lines %s drawn-lines %s ms %.0f\n", qPrintable(n[0]),
                qPrintable(n[1]), qPrintable(n[2]), qPrintable(n[3]), qPrintable(n[4]), ms);
    std::printf("VIEW all-inside %s\n", session.Run(QString::fromLatin1(kAllInside)).toBool() ? "yes" : "no");
}
#endif

void ShowPageOrSayUnavailable([[maybe_unused]] ProbeContext& ctx, [[maybe_unused]] const std::string& pagePath) {
#ifdef VEMIRA_HAVE_WEBENGINE
    ShowPage(ctx, pagePath);
#else
    std::printf("MAP unavailable\n");
#endif
    std::fflush(stdout);
}

ProbeOptionRegistration mapPageOption({"--map-page", 2, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::vector<int> ids;
        if (!MapJobIds(args[1], ids)) return false;
        // The page is loaded by its address, which only an absolute path gives.
        std::error_code ec;
        const std::string folder = std::filesystem::absolute(args[0], ec).string();
        ctx.Doc().m_strMapFolder = ec ? args[0] : folder;
        if (!ctx.Doc().WriteMapDataFiles(ids)) {
            std::printf("MAP failed \"the data files were not written\"\n");
            return true;
        }
        ShowPageOrSayUnavailable(ctx, (std::filesystem::path(ctx.Doc().m_strMapFolder) / "vemiramap.htm").string());
        return true;
    },
    "--map-page FOLDER JOBIDS   write the map for the jobs into FOLDER, load it in Qt WebEngine and report what it drew"});

ProbeOptionRegistration mapShowOption({"--map-show", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        ShowPageOrSayUnavailable(ctx, args[0]);
        return true;
    },
    "--map-show PAGE   load the page file PAGE as the map page in Qt WebEngine and report what it drew"});

}  // namespace
