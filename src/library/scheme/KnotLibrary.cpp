#include "library/scheme/KnotLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include "drawing/qt/QPainterCanvas.h"
#include "files/qt/QtByteText.h"
#include "files/qt/FileBytes.h"
#include "files/CypherDocument.h"
#include "library/scheme/LibraryScheme.h"

namespace zindle {

namespace {

// The pictures are shown at most this wide or high.
constexpr int kLargestPicture = 960;

std::string newToken() {
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.toHex().toStdString();
}

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

KnotLibrary::KnotLibrary(QString folder) : folder_(std::move(folder)) {
    links_.base = std::string(kLibraryScheme) + ":/";
    links_.token = newToken();
}

void KnotLibrary::setFolder(const QString& folder) {
    LibraryFolder chosen(folder);
    if (chosen.root() == folder_.root()) return;
    folder_ = std::move(chosen);
    created_ = false;
}

KnotLibrary::Reply KnotLibrary::page(std::string html, int status) const {
    Reply reply;
    reply.status = status;
    reply.body = QByteArray::fromStdString(html);
    return reply;
}

KnotLibrary::Reply KnotLibrary::message(int status, std::string_view title, std::string_view text) const {
    return page(messagePage(links_, title, text), status);
}

KnotLibrary::Reply KnotLibrary::redirectTo(const std::string& address) const {
    Reply reply;
    reply.status = 303;
    reply.redirect = QUrl(QString::fromStdString(address));
    return reply;
}

KnotLibrary::Reply KnotLibrary::respond(const QUrl& url) {
    if (!created_) {
        QString ignored;  // a folder that cannot be made shows as an empty library
        created_ = folder_.create(ignored);
    }
    const QString path = url.path();
    const QUrlQuery query(url);
    const auto value = [&](const QString& key) { return utf8(query.queryItemValue(key, QUrl::FullyDecoded)); };

    if (path.isEmpty() || path == QLatin1String("/")) return redirectTo(links_.root());
    // A signature straight under the root, as builds configured with the
    // root itself as the library's address ask for it.
    static const QRegularExpression bare(QStringLiteral("^/[01]+$"));
    if (bare.match(path).hasMatch()) return redirectTo(links_.knot(utf8(path.mid(1))));
    if (path.startsWith(QLatin1String("/knot/"))) {
        folder_.refresh();
        const QString signature = path.mid(6);
        if (signature.isEmpty())
            return page(rootPage(folder_.index(), links_, utf8(QDir::toNativeSeparators(folder_.path())),
                                 value(QStringLiteral("q"))));
        const auto bytes = fromQString(signature);
        if (!bytes) return message(404, "No such signature", "A signature is made of the characters 0 and 1.");
        return page(knotPage(folder_.index(), links_, *bytes));
    }
    if (path == QLatin1String("/image")) return image(value(QStringLiteral("path")));

    const bool acts = path == QLatin1String("/open") || path == QLatin1String("/add");
    if (acts && value(QStringLiteral("token")) != links_.token)
        return message(403, "Refused", "This request did not come from a page of the library.");
    if (path == QLatin1String("/open")) return open(value(QStringLiteral("path")));
    if (path == QLatin1String("/add")) return add();
    return message(404, "Not found", "There is no such page in the library.");
}

KnotLibrary::Reply KnotLibrary::image(const std::string& path) {
    QString file = folder_.resolve(path);
    if (file.isEmpty()) {
        // A file added since the last page was made.
        folder_.refresh();
        file = folder_.resolve(path);
    }
    if (file.isEmpty()) return message(404, "Not found", "There is no such file in the library.");
    QString error;
    const auto bytes = readFileBytes(file, error);
    if (!bytes) return message(500, "Cannot read the file", utf8(error));
    const RebuiltCypher opened = rebuildCypher(*bytes, SparPositions{12, 0});
    QImage picture = diagramImage(opened.cells, opened.spar);
    if (picture.isNull()) {
        picture = QImage(kCellSize, kCellSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    if (picture.width() > kLargestPicture || picture.height() > kLargestPicture)
        picture = picture.scaled(kLargestPicture, kLargestPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Reply reply;
    reply.mimeType = "image/png";
    QBuffer buffer(&reply.body);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return reply;
}

KnotLibrary::Reply KnotLibrary::open(const std::string& path) {
    folder_.refresh();
    const QString file = folder_.resolve(path);
    if (file.isEmpty()) return message(403, "Refused", "There is no such cypher file in the library.");
    if (!openInEditor) return message(500, "Cannot open the file", "The editor is not available.");
    // Later, from the event loop: the editor may show a box, and the
    // browser's request should not wait on it.
    QTimer::singleShot(0, [hook = openInEditor, file] { hook(file); });
    return redirectTo(links_.knot(folder_.index().find(path)->canonical));
}

KnotLibrary::Reply KnotLibrary::add() {
    const auto bytes = currentCypherBytes ? currentCypherBytes() : std::nullopt;
    if (!bytes) return message(500, "Nothing to add", "There is no diagram in the editor to add.");
    QString error;
    const auto added = folder_.addCypher(*bytes, error);
    if (!added) return message(500, "Cannot add the knot", utf8(error));
    folder_.refresh();
    const LibraryEntry* entry = folder_.index().find(*added);
    return redirectTo(entry ? links_.knot(entry->canonical) : links_.root());
}

}  // namespace zindle
