// The web-map page "Harita": a browser (Qt WebEngine) showing our copy of the map page "vemiramap.htm" from
// the user's data folder. The document writes the page's data files and then has the view load the page
// afresh; an empty path empties the page, so older data never shows as current. Without Qt WebEngine the
// page says that the map is not available.
#pragma once
#include <QString>
#include <QWidget>

class QLabel;
#ifdef VEMIRA_HAVE_WEBENGINE
class QWebEngineView;
#endif

class CGoogleMapView : public QWidget {
    Q_OBJECT
public:
    explicit CGoogleMapView(QWidget* parent = nullptr);

    // Loads the page at this path (file); empty: shows an empty page.
    void ShowMapPage(const QString& pagePath);
    // The page shown; empty when the page is empty.
    QString CurrentPage() const { return m_page; }
#ifdef VEMIRA_HAVE_WEBENGINE
    QWebEngineView* Browser() const { return m_browser; }
#endif

private:
    QString m_page;
#ifdef VEMIRA_HAVE_WEBENGINE
    QWebEngineView* m_browser = nullptr;
#else
    QLabel* m_label = nullptr;
#endif
};
