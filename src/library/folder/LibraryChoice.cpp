#include "library/folder/LibraryChoice.h"

#include <QSettings>
#include <QUrl>

namespace zindle {
namespace {

QSettings settings() { return QSettings(QStringLiteral("Zindle"), QStringLiteral("Zindle")); }

}  // namespace

LibraryChoice libraryChoice() {
    QSettings s = settings();
    s.beginGroup(QStringLiteral("library"));
    LibraryChoice choice;
    choice.published = s.value(QStringLiteral("published"), false).toBool();
    choice.folder = s.value(QStringLiteral("folder")).toString();
    choice.address = s.value(QStringLiteral("address")).toString();
    // A stored address that no longer passes is not followed.
    if (choice.published && !libraryAddressError(choice.address).isEmpty()) choice.published = false;
    return choice;
}

void setLibraryChoice(const LibraryChoice& choice) {
    QSettings s = settings();
    s.beginGroup(QStringLiteral("library"));
    s.setValue(QStringLiteral("published"), choice.published);
    s.setValue(QStringLiteral("folder"), choice.folder);
    s.setValue(QStringLiteral("address"), choice.address);
}

QString libraryAddressError(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("zindle-library")))
        return QStringLiteral("The library's address must start with http:, https: or zindle-library:.");
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.host().isEmpty())
        return QStringLiteral("The library's address must name a server, as in https://knots.example.org/.");
    if (!address.endsWith(QLatin1Char('/')))
        return QStringLiteral("The library's address must end with \"/\", as the knot's signature is added to it.");
    return {};
}

}  // namespace zindle
