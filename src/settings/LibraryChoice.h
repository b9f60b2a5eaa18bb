#pragma once

#include <QString>

namespace zindle {

// Where Find looks, as Preferences keeps it: the user's own library folder
// (the program serves it under the library scheme), or a published library
// at an address. ZINDLE_LIBRARY_DIR and ZINDLE_LIBRARY_BASE override it.
struct LibraryChoice {
    bool published = false;
    QString folder;   // empty for the default folder
    QString address;  // the published library's root, ending in "/"
};

LibraryChoice libraryChoice();
void setLibraryChoice(const LibraryChoice& choice);

// Why `address` cannot be a published library's root, or empty when it
// can: an http:, https: or zindle-library: address ending in "/".
QString libraryAddressError(const QString& address);

// The library folder: ZINDLE_LIBRARY_DIR when set, else the folder chosen
// in Preferences, else "Zindle Library" in the user's documents folder.
QString libraryDir();

// The root address; the page of a knot is this followed by its canonical
// signature: ZINDLE_LIBRARY_BASE when set, else `address` when it is not
// empty, else the build default.
QString libraryBase(const QString& address = {});
// libraryBase of the library chosen in Preferences.
QString chosenLibraryBase();

}  // namespace zindle
