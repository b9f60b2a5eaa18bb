#include "library/TForm1.h"

#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "cypher/Signature.h"
#include "edge/ByteString.h"
#include "library/KnotLibrary.h"
#include "library/LibraryBrowser.h"

namespace {

constexpr int kClientWidth = 874;
constexpr int kClientHeight = 658;
constexpr int kPanelHeight = 34;

}  // namespace

TForm1::TForm1(std::function<std::string()> lastsignature, QWidget* parent)
    : QWidget(parent, Qt::Window),
      lastsignature_(std::move(lastsignature)),
      library_(std::make_unique<zindle::KnotLibrary>()) {
    setWindowTitle(QStringLiteral("Corvale"));
    resize(kClientWidth, kClientHeight);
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

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kPanelHeight);
    layout->addWidget(Panel1);

    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(48, 6, 729, 21);

    Button1 = new QPushButton(QStringLiteral("Go"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(800, 6, 41, 25);
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

QString TForm1::librarybase() {
    const QString set = qEnvironmentVariable("ZINDLE_LIBRARY_BASE");
    return set.isEmpty() ? QStringLiteral(ZINDLE_LIBRARY_BASE) : set;
}

TForm1::~TForm1() {
    // The browser (its page, then its profile with the scheme handler)
    // goes before the library: a request still on its way is handed over
    // while the profile goes.
    browser_.reset();
}

void TForm1::createbrowser() {
    if (browsertried_) return;
    browsertried_ = true;
    QString error;
    zindle::KnotLibrary* library = library_.get();
    browser_ = zindle::createlibrarybrowser([library](const QUrl& url) { return library->respond(url); }, this,
                                           error);
    QWidget* place;
    if (browser_) {
        WebBrowser1 = browser_->widget();
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        place = WebBrowser1;
    } else {
        BrowserMessage = new QLabel(QStringLiteral("The browser could not be started: %1.").arg(error), this);
        BrowserMessage->setObjectName(QStringLiteral("BrowserMessage"));
        BrowserMessage->setAlignment(Qt::AlignCenter);
        BrowserMessage->setWordWrap(true);
        BrowserMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
        BrowserMessage->setMargin(24);
        place = BrowserMessage;
    }
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    delete layout->takeAt(0);  // the stretch
    layout->insertWidget(0, place, 1);
}

void TForm1::FormShow() {
    const std::string canonical = zindle::CompSig(lastsignature_ ? lastsignature_() : std::string());
    const QString address = librarybase() + zindle::toqstring(canonical);
    Edit1->setText(address);
    navigate(Edit1->text(), false);
}

void TForm1::Button1Click() {
    navigate(Edit1->text(), true);
}

void TForm1::navigate(const QString& address, bool repeatreport) {
    createbrowser();
    if (!browser_) return;  // the window already says why there is no page
    QString why;
    if (browser_->navigate(address, why)) {
        lastrefused_.clear();
        return;
    }
    const bool report = repeatreport || address != lastrefused_;
    lastrefused_ = address;
    if (report)
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Cannot open the address \"%1\": %2.").arg(address, why));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        createbrowser();
        FormShow();
    }
}

void TForm1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    lastrefused_.clear();
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) FormShow();
    return handled;
}
