#include "library/window/LibraryWindow.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "cypher/Signature.h"
#include "files/CypherDocument.h"
#include "files/qt/FileBytes.h"
#include "files/qt/QtByteText.h"
#include "library/index/LibraryPages.h"
#include "library/index/SignaturePage.h"
#include "library/scheme/KnotLibrary.h"
#include "library/scheme/LibraryScheme.h"
#include "library/window/LibraryBrowser.h"
#include "settings/LibraryChoice.h"
#include "settings/Settings.h"

namespace {

constexpr int kClientWidth = 874;
constexpr int kClientHeight = 658;
constexpr int kPanelHeight = 34;

// Where the window was last shown (its frame's corner) and how large.
// Not saveGeometry(): restored before the first showing, when the frame
// is not yet known, it puts the window a title bar lower each time.

// Whether `address` runs script in the page shown rather than opening one.
// Browsers drop leading and trailing blanks and control characters, and
// tabs and line breaks anywhere, before they read the scheme.
bool isScriptAddress(const QString& address) {
    // Tabs and line breaks go first, wherever they stand, so " java\tscript:x" becomes "
    // javascript:x" here and loses its leading blank below.
    QString cleaned;
    for (QChar c : address)
        if (c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) cleaned += c;
    // The kept text is the half-open range from first to end; an address of blanks alone ends with
    // first == end and gives an empty string, which does not match.
    qsizetype first = 0, end = cleaned.size();
    while (first < end && cleaned[first].unicode() <= 0x20) ++first;
    while (end > first && cleaned[end - 1].unicode() <= 0x20) --end;
    // Either test is enough: the prefix of the cleaned text, or the scheme QUrl finds in the
    // address as given.
    return cleaned.mid(first, end - first).startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive) ||
           QUrl(address).scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0;
}

// The name a server offered for a file, less its .cyp, made fit to be a
// file name here; empty when it offered none.
QString offeredStem(QString offered) {
    if (offered.endsWith(QLatin1String(".cyp"), Qt::CaseInsensitive)) offered.chop(4);
    return offered.trimmed().isEmpty() ? QString() : zindle::knotFileStem(offered);
}

}  // namespace

LibraryWindow::LibraryWindow(std::function<std::string()> lastSignature, QWidget* parent)
    : QWidget(parent, Qt::Window),
      lastSignature_(std::move(lastSignature)),
      library_(std::make_unique<zindle::KnotLibrary>()) {
    setWindowTitle(QStringLiteral("Corvale"));
    const QRect place = zindle::UserSettings().value(zindle::setting::libraryWindowPlace).toRect();
    if (place.isValid()) {
        move(place.topLeft());
        resize(place.size());
    } else {
        resize(kClientWidth, kClientHeight);
    }
    // Hidden or shown, this window never keeps the program alive once the
    // main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);  // the browser's place until it exists

    addressPanel = new QWidget(this);
    addressPanel->setObjectName(QStringLiteral("Panel1"));
    addressPanel->setFixedHeight(kPanelHeight);
    layout->addWidget(addressPanel);

    addressField = new QLineEdit(addressPanel);
    addressField->setObjectName(QStringLiteral("Edit1"));
    addressField->setGeometry(48, 6, 729, 21);

    goButton = new QPushButton(QStringLiteral("Go"), addressPanel);
    goButton->setObjectName(QStringLiteral("Button1"));
    goButton->setGeometry(800, 6, 41, 25);
    goButton->setAutoDefault(false);
    goButton->setDefault(false);
    connect(goButton, &QPushButton::clicked, this, &LibraryWindow::go);
    connect(addressField, &QLineEdit::returnPressed, this, &LibraryWindow::go);
}

// Changing one limit without the other stops the build, so the browser cannot accept a download
// larger than the cypher reader's limit, nor refuse one within it.
static_assert(zindle::kLargestDownload == zindle::kLargestCypherFile);

void LibraryWindow::rememberPlace() { zindle::UserSettings().setValue(zindle::setting::libraryWindowPlace, QRect(pos(), size())); }

LibraryWindow::~LibraryWindow() {
    if (isVisible()) rememberPlace();
    // The browser (its page, then its profile with the scheme handler)
    // goes before the library: a request still on its way is handed over
    // while the profile goes.
    browser_.reset();
}

void LibraryWindow::createBrowser() {
    if (browserTried_) return;
    browserTried_ = true;
    QString error;
    zindle::KnotLibrary* library = library_.get();
    browser_ = zindle::createLibraryBrowser([library](const QUrl& url) { return library->respond(url); },
                                           [this](const QString& address) { showAddress(address); }, this, error);
    QWidget* place;
    if (browser_) {
        browser_->setListeners(
            [this](const QUrl& url, int status, const QString& reason) { showFailure(url, status, reason); },
            [this](const zindle::LibraryBrowser::Download& download) { offerDownload(download); });
        browserView = browser_->widget();
        browserView->setObjectName(QStringLiteral("WebBrowser1"));
        place = browserView;
    } else {
        browserMessage = new QLabel(QStringLiteral("The browser could not be started: %1.").arg(error), this);
        browserMessage->setObjectName(QStringLiteral("BrowserMessage"));
        browserMessage->setAlignment(Qt::AlignCenter);
        browserMessage->setWordWrap(true);
        browserMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
        browserMessage->setMargin(24);
        place = browserMessage;
    }
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    delete layout->takeAt(0);  // the stretch
    layout->insertWidget(0, place, 1);
}

void LibraryWindow::showCurrentKnot() {
    const std::string canonical = zindle::canonicalSignature(lastSignature_ ? lastSignature_() : std::string());
    // A published site keeps a long signature's page under a shorter name;
    // the library served here takes the signature itself.
    const QString base = zindle::chosenLibraryBase();
    const bool served = base.startsWith(QLatin1String(zindle::kLibraryScheme) + QLatin1Char(':'));
    const QString address = base + zindle::toQString(served ? canonical : zindle::signaturePageName(canonical));
    addressField->setText(address);
    navigate(addressField->text(), false);
}

void LibraryWindow::go() {
    // Sent: from here on the field follows the pages again.
    addressField->setModified(false);
    navigate(addressField->text(), true);
}

// Both conditions are needed to hold the page's address back: typed text that has lost the focus
// is replaced.
void LibraryWindow::showAddress(const QString& address) {
    // Not over an address the user is typing.
    if (addressField->hasFocus() && addressField->isModified()) return;
    addressField->setText(address);
}

// With repeatReport, as from Go, each refusal is reported; without it, an address equal to the
// last one refused fails silently.
void LibraryWindow::navigate(const QString& address, bool repeatReport) {
    createBrowser();
    if (!browser_) return;  // the window already says why there is no page
    QString why;
    // Script addresses are stopped before the browser sees them, and share the refusal path below.
    if (isScriptAddress(address)) {
        why = QStringLiteral("JavaScript addresses are not opened");
    } else if (browser_->navigate(address, why)) {
        lastRefused_.clear();
        return;
    }
    const bool report = repeatReport || address != lastRefused_;
    // Recorded before the message box opens: closing the box activates this window again, which
    // retries the same address, and without this record the report would come back each time.
    lastRefused_ = address;
    if (report)
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Cannot open the address \"%1\": %2.").arg(address, why));
}

void LibraryWindow::showFailure(const QUrl& url, int httpStatus, const QString& reason) {
    const std::string address = url.toString().toStdString();
    std::string title, text;
    if (httpStatus == 404) {
        title = "Not in this library";
        text = "The library has no page at " + address + ": it holds no knot with this signature.";
    } else {
        // A status of 503 reads "the server answered 503"; a status of 0 means no answer, so the
        // engine's reason is given instead.
        title = "Cannot show the library's page";
        text = address + " could not be shown: " +
               (httpStatus > 0 ? "the server answered " + std::to_string(httpStatus)
                               : reason.toStdString()) + ".";
    }
    using zindle::htmlEscape;
    // The address and reason come from outside, so they are escaped as they enter the page, whose
    // policy allows nothing but inline styles.
    const std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta http-equiv=\"Content-Security-Policy\" "
        "content=\"default-src 'none'; style-src 'unsafe-inline'\"><title>" + htmlEscape(title) +
        "</title><style>body{font-family:Tahoma,Verdana,sans-serif;font-size:14px;margin:16px 24px}</style></head>"
        "<body><h1>" + htmlEscape(title) + "</h1><p class=\"message\">" + htmlEscape(text) + "</p></body></html>\n";
    browser_->showHtml(QString::fromStdString(html), url);
}

void LibraryWindow::offerDownload(const zindle::LibraryBrowser::Download& download) {
    const QString name = download.offeredName.isEmpty() ? download.url.toString() : download.offeredName;
    if (!download.error.isEmpty()) {
        warnAbout(QStringLiteral("Cannot take %1: %2.").arg(name, download.error));
        return;
    }
    QString error;
    const auto bytes = zindle::readFileBytes(download.file, error);
    if (!bytes) {
        warnAbout(QStringLiteral("Cannot take %1: %2").arg(name, error));
        return;
    }
    const QString stem = offeredStem(download.offeredName);
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(),
                                QStringLiteral("What do you want to do with %1?").arg(name), QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("DownloadQuestion"));
    box->setTextFormat(Qt::PlainText);  // the name comes from the page
    box->setInformativeText(
        QStringLiteral("Opening it keeps a copy in %1.")
            .arg(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))));
    QPushButton* open = box->addButton(QStringLiteral("Open in the editor"), QMessageBox::AcceptRole);
    open->setObjectName(QStringLiteral("OpenDownload"));
    QPushButton* save = box->addButton(QStringLiteral("Save to my library"), QMessageBox::ActionRole);
    save->setObjectName(QStringLiteral("SaveDownload"));
    box->setDefaultButton(open);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal to the program: the page may go on while the user decides.
    connect(box, &QMessageBox::buttonClicked, this,
            [this, open, save, name, stem, bytes = *bytes](QAbstractButton* button) {
        QString why;
        // Named as the server offered it, else after the knot as the
        // library names the files it adds.
        const auto add = [&](zindle::LibraryFolder& folder) {
            return stem.isEmpty() ? folder.addCypher(bytes, why) : folder.addCypher(bytes, stem, why);
        };
        if (button == save) {
            // Only what the editor could open goes into the library.
            const zindle::CypherRead read = zindle::readCypher(bytes, zindle::SparPositions{12, 0});
            const std::string problem =
                !read.headerOk ? zindle::versionWarning(read.lines.header()) : read.sparError;
            if (!problem.empty()) {
                warnAbout(QStringLiteral("Cannot save %1 to my library: %2").arg(name, zindle::toQString(problem)));
                return;
            }
            if (!add(library_->folder())) {
                warnAbout(why);
                return;
            }
            library_->folder().refresh();
            return;
        }
        if (button != open) return;
        // A copy the user can find again, unless the editor did not take it.
        QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (downloads.isEmpty()) downloads = QDir::homePath();
        zindle::LibraryFolder folder(downloads);
        const auto kept = add(folder);
        if (!kept) {
            warnAbout(why);
            return;
        }
        const QString copy = QDir(downloads).filePath(QFile::decodeName(kept->c_str()));
        if (!library_->openInEditor || !library_->openInEditor(copy)) QFile::remove(copy);
    });
    box->open();
}

void LibraryWindow::warnAbout(const QString& text) {
    // Not modal: the browser engine may be the caller, and waits for no box.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("DownloadWarning"));
    box->setTextFormat(Qt::PlainText);  // names and lines from the page
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void LibraryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and do not count as a new showing.
    if (!event->spontaneous()) {
        createBrowser();
        showCurrentKnot();
    }
}

void LibraryWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) rememberPlace();
    lastRefused_.clear();
}

bool LibraryWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Coming back from another window picks up a signature that changed meanwhile. The base class
    // handles the event first, and its result is returned unchanged.
    if (event->type() == QEvent::WindowActivate) showCurrentKnot();
    return handled;
}
