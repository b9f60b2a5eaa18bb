#pragma once

// Object names, kept so that the controls can still be found by them:
//   Panel1          addressPanel    the strip below the browser
//   Edit1           addressField    the address
//   Button1         goButton        "Go"
//   WebBrowser1     browserView     the browser, made at the first showing
//   BrowserMessage  browserMessage  why there is no browser, in its place
//   DownloadQuestion                what to do with a cypher file downloaded,
//                                   its buttons OpenDownload, SaveDownload

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zindle {
class KnotLibrary;
class LibraryBrowser;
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

    // The root address; the page of a knot is this followed by its
    // canonical signature: ZINDLE_LIBRARY_BASE when set, else `setting`
    // when it is not empty, else the build default.
    static QString libraryBase(const QString& setting = {});
    // libraryBase of the library chosen in Preferences.
    static QString chosenLibraryBase();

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
    void offerDownload(const QUrl& url, const QString& file);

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
