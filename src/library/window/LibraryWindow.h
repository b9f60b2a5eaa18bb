#pragma once

// Object names, kept so that the controls can still be found by them:
//   Panel1          addressPanel    the strip below the browser
//   Edit1           addressField    the address
//   Button1         goButton        "Go"
//   WebBrowser1     browserView     the browser, made at the first showing
//   BrowserMessage  browserMessage  why there is no browser, in its place
//   DownloadQuestion                what to do with a cypher file downloaded,
//                                   its buttons OpenDownload, SaveDownload
//   DownloadWarning                 why a download was not taken or kept

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "library/window/LibraryBrowser.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zindle {
class KnotLibrary;
}

// The library window: an embedded browser above an address field and
// "Go" (or Enter in the field). Every showing and every activation rebuilds
// the address from the last computed signature and navigates there; the
// field then follows the page shown, links followed included.
class LibraryWindow : public QWidget {
    Q_OBJECT
public:
    // `lastSignature` gives the signature of the last computation (or the
    // waiting message), as bytes.
    explicit LibraryWindow(std::function<std::string()> lastSignature, QWidget* parent = nullptr);
    ~LibraryWindow() override;

    // The knot library the browser reaches under the library scheme; the
    // program's wiring sets its two hooks (adding the current diagram,
    // opening a file in the editor).
    zindle::KnotLibrary& library() { return *library_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Kept for the next start: the window opens where it was closed.
    void rememberPlace();

private:
    void showCurrentKnot();
    void go();
    // The address of the page the browser went to.
    void showAddress(const QString& address);
    void createBrowser();
    // Navigate; an address the browser cannot take is reported, except a
    // repeat of the one just refused when the window comes back from the
    // report itself (that would report it for ever).
    void navigate(const QString& address, bool repeatReport);
    // An online page the engine could not show, told in our own words.
    void showFailure(const QUrl& url, int httpStatus, const QString& reason);
    // A cypher file a page offered: opened in the editor or saved into the
    // library folder, as the user chooses.
    void offerDownload(const zindle::LibraryBrowser::Download& download);
    // A box that says what went wrong, shown without waiting for it.
    void warnAbout(const QString& text);

    QWidget* addressPanel = nullptr;
    QLineEdit* addressField = nullptr;
    QPushButton* goButton = nullptr;
    // Made the first time the window is shown, so that the program's
    // start-up does not load the browser engine. Null when the browser
    // module could not be loaded: `browserMessage` then says why.
    QWidget* browserView = nullptr;
    QLabel* browserMessage = nullptr;

    std::function<std::string()> lastSignature_;
    std::unique_ptr<zindle::KnotLibrary> library_;
    // Declared after the library, so it goes first.
    std::unique_ptr<zindle::LibraryBrowser> browser_;
    bool browserTried_ = false;
    QString lastRefused_;
};
