/*
 * Loads, stores and checks the user's choice of library, and derives from it the folder and base
 * address to use. Reading is where an address is checked: libraryChoice turns `published` off for
 * one that libraryAddressError refuses, while setLibraryChoice writes whatever it is given.
 * libraryDir and chosenLibraryBase start from a fresh read, so a stored change shows at their next
 * call.
 */
#include "settings/LibraryChoice.h"

#include <QDir>
#include <QUrl>

#include "settings/Settings.h"

namespace zindle {

LibraryChoice libraryChoice() {
    const UserSettings settings;
    LibraryChoice choice;
    choice.published = settings.value(setting::libraryPublished);
    choice.folder = settings.kept(setting::libraryFolder);
    choice.address = settings.kept(setting::libraryAddress);
    // A stored address that no longer passes is not followed.
    if (choice.published && !libraryAddressError(choice.address).isEmpty()) choice.published = false;
    return choice;
}

void setLibraryChoice(const LibraryChoice& choice) {
    UserSettings settings;
    settings.setValue(setting::libraryPublished, choice.published);
    settings.setValue(setting::libraryFolder, choice.folder);
    settings.setValue(setting::libraryAddress, choice.address);
}

// Empty means the address passes; otherwise the first failed check gives the message. An empty
// address already fails the first, having no scheme. Only http and https need a host, but all
// three schemes need the closing slash.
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

QString libraryDir() { return QDir::cleanPath(overridden(setting::libraryFolder, libraryChoice().folder)); }

QString libraryBase(const QString& address) { return overridden(setting::libraryAddress, address); }

QString chosenLibraryBase() {
    const LibraryChoice choice = libraryChoice();
    // An unpublished choice hands on an empty address, even when one is stored.
    return libraryBase(choice.published ? choice.address : QString());
}

}  // namespace zindle
