#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>

#include "library/folder/LibraryFolder.h"
#include "library/index/LibraryPages.h"
#include "settings/LibraryChoice.h"

namespace zindle {

// The knot library Zindle serves itself from the user's cypher files:
// the pages of the library scheme, the pictures, and the two requests a
// page can make of the editor.
class KnotLibrary {
public:
    explicit KnotLibrary(QString folder = libraryDir());

    // Set by the program's wiring. The bytes Save would write for the
    // current diagram, or nothing when there is none to add.
    std::function<std::optional<std::string>()> currentCypherBytes;
    // Opens a cypher file in the editor; false when the editor did not
    // take it (the user kept unsaved changes). Called from the event loop
    // just after the page asked for it.
    std::function<bool(const QString& path)> openInEditor;

    struct Reply {
        int status = 200;  // 200, 303 (see `redirect`), 403, 404 or 500
        QByteArray mimeType = "text/html";
        QByteArray body;   // UTF-8 for pages
        QUrl redirect;
    };
    // The answer to a request for `url` of the library scheme:
    //   knot/            the whole library, ?q= filters it
    //   knot/SIGNATURE   the files of that canonical signature
    //   image?path=P     the picture of file P of the library
    //   open?path=P      asks the editor to open P, then shows its page
    //   add              saves the current diagram into the folder
    // open and add carry the pages' token; nothing outside the folder, and
    // no file the index does not hold, is ever read or opened.
    Reply respond(const QUrl& url);

    LibraryFolder& folder() { return folder_; }
    // Serves `folder` from the next request on (a choice made in
    // Preferences); nothing happens when it is the folder served now.
    void setFolder(const QString& folder);
    const PageLinks& links() const { return links_; }

private:
    Reply page(std::string html, int status = 200) const;
    Reply message(int status, std::string_view title, std::string_view text) const;
    Reply redirectTo(const std::string& address) const;
    Reply image(const std::string& path);
    Reply open(const std::string& path);
    Reply add();

    LibraryFolder folder_;
    PageLinks links_;
    bool created_ = false;
};

}  // namespace zindle
