// The browser module: the library window's browser on QtWebEngine. The
// program loads it the first time the window is shown.

#include <QAction>
#include <QByteArray>
#include <QChildEvent>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unistd.h>

#include "library/window/LibraryBrowser.h"
#include "library/scheme/LibraryScheme.h"
#include "library/browser/LibraryPage.h"
#include "library/browser/LibrarySchemeHandler.h"

namespace zindle {
namespace {

// What the engine needs settled before its first profile starts it. The
// program has long made its QApplication by now; late registration is
// fine as long as no profile exists yet.
void prepareEngine() {
    static bool done = false;
    if (done) return;
    done = true;

    QWebEngineUrlScheme scheme(kLibraryScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local: pages from the network may not load or link to it.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);

    // Chromium refuses to start its sandbox as root.
    if (geteuid() == 0) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox")) {
            if (!flags.isEmpty()) flags += ' ';
            flags += "--no-sandbox";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    }
}

// The engine's own menu, less what a window with no tabs, no downloads of its own and
// no developer tools cannot do: those entries would do nothing.
void showContextMenu(QWebEngineView* view, const QPoint& at) {
    QMenu* menu = view->createStandardContextMenu();  // deletes itself once closed
    const QWebEnginePage::WebAction idle[] = {
        QWebEnginePage::SavePage,
        QWebEnginePage::ViewSource,
        QWebEnginePage::InspectElement,
        QWebEnginePage::OpenLinkInNewWindow,
        QWebEnginePage::OpenLinkInNewTab,
        QWebEnginePage::OpenLinkInNewBackgroundTab,
        QWebEnginePage::DownloadLinkToDisk,
        QWebEnginePage::DownloadImageToDisk,
        QWebEnginePage::DownloadMediaToDisk,
    };
    for (QWebEnginePage::WebAction action : idle) menu->removeAction(view->pageAction(action));
    // Separators left next to each other, or at an end, by the removals.
    QAction* previous = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() && (!previous || previous->isSeparator())) menu->removeAction(action);
        else previous = action;
    }
    if (previous && previous->isSeparator()) menu->removeAction(previous);
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(view->mapToGlobal(at));
}

// Tells the page of each click and key the user gives the view, whichever
// of the view's widgets the engine has it arrive at.
class InputWatcher final : public QObject {
public:
    InputWatcher(QWidget* view, LibraryPage* page) : QObject(view), page_(page) { watch(view); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            if (page_) page_->noteUserInput();
            break;
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) watch(child);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) watch(child);
    }

    QPointer<LibraryPage> page_;
};

class WebEngineBrowser final : public LibraryBrowser {
public:
    WebEngineBrowser(const Responder& responder, const AddressListener& addressChanged, QWidget* parent) {
        // A profile of the window's own, kept in memory only, serving the library.
        profile_ = new QWebEngineProfile;
        profile_->installUrlSchemeHandler(kLibraryScheme, new LibrarySchemeHandler(responder, profile_));
        view_ = new QWebEngineView(parent);
        page_ = new LibraryPage(profile_, view_);
        view_->setPage(page_);
        new InputWatcher(view_, page_);
        QObject::connect(view_, &QWebEngineView::urlChanged, view_,
                         [addressChanged](const QUrl& url) { addressChanged(url.toString()); });
        QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, view_,
                         [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
        QObject::connect(profile_, &QWebEngineProfile::downloadRequested, view_,
                         [this](QWebEngineDownloadRequest* download) { downloadRequested(download); });
        view_->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(view_, &QWidget::customContextMenuRequested, view_,
                         [view = view_.data()](const QPoint& at) { showContextMenu(view, at); });
    }

    ~WebEngineBrowser() override {
        // The page goes before its profile, and the profile with its
        // scheme handler before the library: a request still on its way
        // is handed over while the profile goes.
        delete view_.data();
        delete profile_;
    }

    QWidget* widget() override { return view_; }

    bool navigate(const QString& address, QString& error) override {
        const QUrl url(address);
        if (!url.isValid()) {
            error = url.errorString();
            return false;
        }
        if (url.scheme().isEmpty()) {
            error = QStringLiteral("the address has no scheme");
            return false;
        }
        view_->setUrl(url);
        return true;
    }

    void setListeners(const FailureListener& failed, const DownloadListener& downloaded) override {
        failed_ = failed;
        downloaded_ = downloaded;
    }

    void showHtml(const QString& html, const QUrl& url) override {
        if (view_) view_->setHtml(html, url);
    }

private:
    static bool online(const QUrl& url) {
        return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    }

    // Where the engine would show its own error page (nothing came, or a
    // failure status with no page of the server's), the program says why.
    void loadingChanged(const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || !info.isErrorPage() || !failed_) return;
        if (!online(info.url())) return;
        const int status = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? info.errorCode() : 0;
        failed_(info.url(), status, info.errorString());
    }

    static bool isCypherName(const QString& name) { return name.endsWith(QLatin1String(".cyp"), Qt::CaseInsensitive); }

    static QString tooLarge() {
        return QStringLiteral("it is larger than the %1 MiB a cypher file may have").arg(kLargestDownload >> 20);
    }

    // Only cypher files from an online library that the user asked for,
    // into a folder of the window's own; never opened here.
    void downloadRequested(QWebEngineDownloadRequest* download) {
        const QUrl url = download->url();
        const QString offered = download->suggestedFileName().isEmpty() ? url.fileName() : download->suggestedFileName();
        const bool cypher = isCypherName(url.path()) || isCypherName(download->suggestedFileName());
        // Asked whatever else refuses the download, so that the user's
        // asking is spent on this one.
        const bool asked = page_ && page_->userStarted(url);
        if (!asked || !downloaded_ || !online(url) || !cypher || !folder_.isValid()) {
            download->cancel();
            return;
        }
        if (download->totalBytes() > kLargestDownload) {
            download->cancel();
            downloaded_({url, offered, {}, tooLarge()});
            return;
        }
        download->setDownloadDirectory(folder_.path());
        download->setDownloadFileName(QStringLiteral("download-%1.cyp").arg(download->id()));
        // A server that gave no size, or the wrong one, is stopped at the limit.
        auto overLimit = std::make_shared<bool>(false);
        QObject::connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, download, [download, overLimit] {
            if (*overLimit || download->receivedBytes() <= kLargestDownload) return;
            *overLimit = true;
            download->cancel();
        });
        QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, view_,
                         [this, download, url, offered, overLimit] {
            if (!download->isFinished()) return;
            const QString file = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
            if (downloaded_) {
                if (*overLimit || download->receivedBytes() > kLargestDownload)
                    downloaded_({url, offered, {}, tooLarge()});
                else if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
                    downloaded_({url, offered, file, {}});
            }
            QFile::remove(file);
        });
        download->accept();
    }

    QWebEngineProfile* profile_ = nullptr;
    FailureListener failed_;
    DownloadListener downloaded_;
    QTemporaryDir folder_;  // the downloads on their way
    // Its parent window may delete it first.
    QPointer<QWebEngineView> view_;
    QPointer<LibraryPage> page_;
};

}  // namespace
}  // namespace zindle

extern "C" Q_DECL_EXPORT zindle::LibraryBrowser* zindleCreateLibraryBrowser(
    const zindle::LibraryBrowser::Responder& responder,
    const zindle::LibraryBrowser::AddressListener& addressChanged, QWidget* parent) {
    zindle::prepareEngine();
    return new zindle::WebEngineBrowser(responder, addressChanged, parent);
}

static_assert(std::is_same_v<decltype(&zindleCreateLibraryBrowser), zindle::LibraryBrowserEntry>);
static_assert(std::string_view(zindle::kLibraryBrowserEntry) == "zindleCreateLibraryBrowser");
