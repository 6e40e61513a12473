#include "CGoogleMapView.h"
#include <QDateTime>
#include <QLabel>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#ifdef VEMIRA_HAVE_WEBENGINE
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace {
const char* const kEmptyPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
    "<body style=\"background:#e8e8e0;font-family:sans-serif;color:#555\"></body></html>";
}

CGoogleMapView::CGoogleMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mapPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#ifdef VEMIRA_HAVE_WEBENGINE
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("mapBrowser"));
    // The local page reads Leaflet and its data files beside it and the tiles from the web.
    m_browser->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    m_browser->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    layout->addWidget(m_browser);
#else
    m_label = new QLabel(QStringLiteral("Harita bu kurulumda gösterilemiyor (Qt WebEngine yok)."), this);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
#endif
}

void CGoogleMapView::ShowMapPage(const QString& pagePath) {
    m_page = pagePath;
#ifdef VEMIRA_HAVE_WEBENGINE
    if (pagePath.isEmpty()) {
        m_browser->setHtml(QString::fromUtf8(kEmptyPage));
        return;
    }
    QUrl url = QUrl::fromLocalFile(pagePath);
    // A query of its own each time, so the page and its data files are read afresh.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("t"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    url.setQuery(query);
    m_browser->load(url);
#endif
}
