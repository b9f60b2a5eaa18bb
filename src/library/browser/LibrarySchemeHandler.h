#pragma once

#include <QWebEngineUrlSchemeHandler>

#include "library/window/LibraryBrowser.h"

namespace zindle {

// Hands the browser's requests of the library scheme to the library.
class LibrarySchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    LibrarySchemeHandler(LibraryBrowser::Responder library, QObject* parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    LibraryBrowser::Responder library_;
};

}  // namespace zindle
