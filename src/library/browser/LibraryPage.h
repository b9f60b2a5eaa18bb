#pragma once

#include <QWebEnginePage>

namespace zindle {

// The library window's page. Script runs on an online library's pages but
// never on those Zindle serves itself, whatever address led there.
class LibraryPage : public QWebEnginePage {
    Q_OBJECT
public:
    LibraryPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Whether script may run on a page at `url`.
    static bool runsScript(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

}  // namespace zindle
