// Our map page loaded in Qt WebEngine as the program loads it (a view of its own, shown, here on the
// offscreen platform), for the probe, the tests and the bench: load a page and time it until a script
// expression holds, run scripts and read their results, and keep the script errors the page reports.
//
//   mappage::Session s;                                   // needs a QApplication
//   const double ms = s.Load(pagePath, "notiles", "window.vemiraReady === true", 60000);   // -1: failed
//   s.Run("window.vemiraDrawn.lines").toInt();
#pragma once
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>

namespace mappage {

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

// Lets the event loop run for the given time.
inline void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Session {
public:
    explicit Session(QSize size = QSize(1200, 800)) {
        m_page = new RecordingPage(&m_view);
        m_view.setPage(m_page);
        m_view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        m_view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        m_view.resize(size);
        m_view.show();
        // The program's view shows an empty page before the first map; so does this one, which also starts
        // the page's renderer before anything is timed.
        m_view.setHtml(QStringLiteral("<!DOCTYPE html><html><body></body></html>"));
        for (int i = 0; i < 600 && Run(QStringLiteral("document.readyState")).toString() != "complete"; ++i) Wait(50);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Loads the page (its path absolute or relative to the working folder; a query given as text, e.g.
    // "notiles") and returns the milliseconds from the load until ready (a script expression) holds in the
    // new page. -1 at once when the page did not load or when failed (a script expression, none when empty)
    // holds before ready does; -1 also when ready did not hold within timeoutMs.
    double Load(const QString& pagePath, const QString& query, const QString& ready, int timeoutMs,
                const QString& failed = QString()) {
        const QString token = QStringLiteral("oturum%1").arg(++m_loads);
        QUrl url = QUrl::fromLocalFile(QFileInfo(pagePath).absoluteFilePath());
        url.setQuery(query.isEmpty() ? token : query + "&" + token);
        const QString state = QStringLiteral("location.search.indexOf('%1') < 0 ? 0 : (%2) ? 1 : (%3) ? -1 : 0")
                                  .arg(token, ready, failed.isEmpty() ? QStringLiteral("false") : failed);
        bool notLoaded = false;
        const QMetaObject::Connection finished = QObject::connect(
            &m_view, &QWebEngineView::loadFinished, [&notLoaded](bool ok) { notLoaded = notLoaded || !ok; });
        QElapsedTimer timer;
        timer.start();
        m_view.load(url);
        double ms = -1;
        while (!notLoaded && timer.elapsed() < timeoutMs) {
            const int now = Run(state, static_cast<int>(timeoutMs - timer.elapsed()) + 1).toInt();
            if (now == 1) ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            if (now != 0) break;
            Wait(5);
        }
        QObject::disconnect(finished);
        return ms;
    }

    // The script's result; an invalid value when it gave none within timeoutMs.
    QVariant Run(const QString& script, int timeoutMs = 30000) {
        struct State {
            QVariant value;
            bool done = false;
            QEventLoop* loop = nullptr;
        };
        auto state = std::make_shared<State>();
        QEventLoop loop;
        state->loop = &loop;
        m_page->runJavaScript(script, [state](const QVariant& v) {
            state->value = v;
            state->done = true;
            if (state->loop) state->loop->quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (!state->done) loop.exec();
        state->loop = nullptr;
        return state->value;
    }

    QWebEngineView& View() { return m_view; }
    QStringList& Errors() { return m_page->errors; }

private:
    QWebEngineView m_view;
    RecordingPage* m_page = nullptr;  // a child of the view, which deletes it
    int m_loads = 0;
};

}  // namespace mappage
