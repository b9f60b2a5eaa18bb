#include "library/browser/LibraryPage.h"

#include <QWebEngineSettings>

#include "library/scheme/LibraryScheme.h"

namespace zindle {

LibraryPage::LibraryPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
}

bool LibraryPage::runsScript(const QUrl& url) {
    return url.scheme().compare(QLatin1String(kLibraryScheme), Qt::CaseInsensitive) != 0;
}

bool LibraryPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Set before the new page commits, so that an online page's first
    // scripts run and a library page never finds script on. A library page
    // still shown meanwhile has a policy that forbids script anyway.
    if (isMainFrame) settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, runsScript(url));
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace zindle
