#include "library/TForm1.h"

#include <QEvent>
#include <QHideEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "cypher/Signature.h"
#include "edge/ByteString.h"
#include "library/KnotLibrary.h"
#include "library/LibraryScheme.h"
#include "library/LibrarySchemeHandler.h"

namespace {

constexpr int kClientWidth = 874;
constexpr int kClientHeight = 658;
constexpr int kPanelHeight = 34;

// Why the browser would not take `url`, or empty when it would.
QString refusal(const QUrl& url) {
    if (!url.isValid()) return url.errorString();
    if (url.scheme().isEmpty()) return QStringLiteral("the address has no scheme");
    return {};
}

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
    // The page goes before its profile, and the profile with its scheme
    // handler before the library: a request still on its way is handed
    // over while the profile goes.
    delete WebBrowser1;
    delete profile_;
}

void TForm1::createbrowser() {
    if (WebBrowser1) return;
    // A profile of the window's own, kept in memory only, serving the library.
    profile_ = new QWebEngineProfile(this);
    profile_->installUrlSchemeHandler(zindle::kLibraryScheme, new zindle::LibrarySchemeHandler(*library_, profile_));
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setPage(new QWebEnginePage(profile_, WebBrowser1));
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    delete layout->takeAt(0);  // the stretch
    layout->insertWidget(0, WebBrowser1, 1);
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
    const QUrl url(address);
    const QString why = refusal(url);
    if (why.isEmpty()) {
        lastrefused_.clear();
        WebBrowser1->setUrl(url);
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
