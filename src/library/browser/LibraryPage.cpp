#include "library/browser/LibraryPage.h"

#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

#include "library/scheme/LibraryScheme.h"

namespace zindle {

namespace {

// How long a click or key counts as the user's asking, as Chromium lets a
// page act on the user's behalf for a few seconds after an input; longer
// than Chromium's five, since a loaded machine was seen to take more than
// five seconds to hand a clicked download over. Each input still allows
// one download.
constexpr qint64 kInputLastsMs = 20000;

QUrl withoutFragment(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

}  // namespace

LibraryPage::LibraryPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // Once the user's page has loaded, a redirect is the page's own (a
    // meta refresh, a script), no longer the server's answer to the user.
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus &&
            userUrls_.contains(withoutFragment(info.url())))
            userLoading_ = false;
    });
}

bool LibraryPage::runsScript(const QUrl& url) {
    return url.scheme().compare(QLatin1String(kLibraryScheme), Qt::CaseInsensitive) != 0;
}

void LibraryPage::noteUserInput() { sinceInput_.start(); }

bool LibraryPage::recentInput() const { return sinceInput_.isValid() && sinceInput_.elapsed() < kInputLastsMs; }

bool LibraryPage::userStarted(const QUrl& url) {
    if (userUrls_.contains(withoutFragment(url))) {
        userUrls_.clear();
        userLoading_ = false;
        return true;
    }
    if (!recentInput()) return false;
    sinceInput_.invalidate();
    return true;
}

bool LibraryPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isMainFrame) {
        // Set before the new page commits, so that an online page's first
        // scripts run and a library page never finds script on. A library
        // page still shown meanwhile has a policy that forbids script anyway.
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, runsScript(url));

        // Only the window sends typed addresses; a page's script can follow
        // a link too, but not without a click or key just before.
        const bool byUser = type == NavigationTypeTyped ||
                            (recentInput() && (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted));
        if (byUser) {
            userUrls_ = {withoutFragment(url)};
            userLoading_ = true;
        } else if (type == NavigationTypeRedirect && userLoading_ &&
                   !userUrls_.contains(withoutFragment(history()->currentItem().url()))) {
            // The server's answer to the user's navigation, before any page
            // of it is shown: once one is, a redirect is that page's own
            // (a script run while it loads).
            userUrls_ << withoutFragment(url);
        } else {
            userUrls_.clear();
            userLoading_ = false;
        }
        // The input has led somewhere: it asks for nothing more.
        sinceInput_.invalidate();
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace zindle
