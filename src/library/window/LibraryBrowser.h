#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "library/scheme/KnotLibrary.h"

class QWidget;

namespace zindle {

// The library window's embedded browser. The browser engine lives in a
// module of its own, loaded the first time the window is shown, so that
// the program starts without loading it. Only virtual calls and inline
// code cross between the program and the module.
class LibraryBrowser {
public:
    // What the library scheme serves: the knot library's answer to a URL.
    using Responder = std::function<KnotLibrary::Reply(const QUrl& url)>;
    // Told the address of every page the browser shows, whether the window
    // asked for it or a link on a page led there.
    using AddressListener = std::function<void(const QString& address)>;
    // Told when a page of an online library could not be shown and the
    // engine would show its own error page: the page's address, its HTTP
    // status (0 when the server gave none) and the engine's reason.
    using FailureListener = std::function<void(const QUrl& url, int httpStatus, const QString& reason)>;
    // A cypher file the user downloaded from a page: where it came from,
    // the name the server offered, and either the file it is wholly in,
    // removed as soon as the listener returns, or, with no file, why it
    // was not taken.
    struct Download {
        QUrl url;
        QString offeredName;
        QString file;
        QString error;
    };
    using DownloadListener = std::function<void(const Download& download)>;

    virtual ~LibraryBrowser() = default;

    // The view, a child of the parent given at creation. Deleting the
    // browser deletes the view first, then the engine's profile with its
    // scheme handler; neither the responder nor the listener is called
    // after that.
    virtual QWidget* widget() = 0;

    // Starts loading `address`; the page is then the browser's affair.
    // False, with `error` saying why, when the browser cannot take it.
    virtual bool navigate(const QString& address, QString& error) = 0;

    // Only a download the user started, by a click or a key on the page or
    // by an address sent from the window, reaches the listener; any other,
    // and any download of anything but a cypher file (a name ending in .cyp,
    // in any case), is refused quietly. A cypher file larger than
    // kLargestDownload bytes reaches it with the error alone.
    virtual void setListeners(const FailureListener& failed, const DownloadListener& downloaded) = 0;
    // Shows `html` in place of the page at `url`, its address unchanged.
    virtual void showHtml(const QString& html, const QUrl& url) = 0;
};

// The largest download taken: the size of the largest file the one reader
// of cypher files reads.
inline constexpr qint64 kLargestDownload = qint64(16) << 20;

// The module's one entry point, found by this name.
inline constexpr char kLibraryBrowserEntry[] = "zindleCreateLibraryBrowser";
using LibraryBrowserEntry = LibraryBrowser* (*)(const LibraryBrowser::Responder& responder,
                                                const LibraryBrowser::AddressListener& addressChanged,
                                                QWidget* parent);

// Where the module is looked for, in order: the one file named by
// ZINDLE_BROWSER_MODULE when set; else beside the executable, then where
// it is installed, then, for a program run from the build tree only, in
// the build tree.
QStringList libraryBrowserPaths();
// The same for an executable in `executableDir`.
QStringList libraryBrowserPaths(const QString& executableDir);

// Loads the module and makes a browser in `parent`;
// null, with `error` saying why, when there is no usable module.
std::unique_ptr<LibraryBrowser> createLibraryBrowser(const LibraryBrowser::Responder& responder,
                                                     const LibraryBrowser::AddressListener& addressChanged,
                                                     QWidget* parent, QString& error);

}  // namespace zindle
