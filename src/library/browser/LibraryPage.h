#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QUrl>
#include <QWebEnginePage>

namespace zindle {

// The library window's page. Script runs on an online library's pages but
// never on those Zindle serves itself, whatever address led there. The page
// also follows which of its navigations the user started, so that only a
// download the user asked for is offered.
class LibraryPage : public QWebEnginePage {
    Q_OBJECT
public:
    LibraryPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Whether script may run on a page at `url`.
    static bool runsScript(const QUrl& url);

    // A click or a key the user gave the view; a page's script cannot make one.
    void noteUserInput();
    // Whether a download of `url` is the user's: the end of a navigation
    // the user started (a link clicked, an address sent from the window,
    // and the server's redirects of it), or, for a download that came with
    // no navigation (a link with the download attribute), one that follows
    // a click or key closely. Each such start is spent on one download.
    bool userStarted(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool recentInput() const;

    // The navigation the user started, with each redirect the server gave
    // it while it was loading; emptied by any other navigation of the page.
    QList<QUrl> userUrls_;
    bool userLoading_ = false;
    // Since the last click or key, until the page navigates.
    QElapsedTimer sinceInput_;
};

}  // namespace zindle
