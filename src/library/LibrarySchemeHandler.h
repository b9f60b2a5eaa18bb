#pragma once

#include <QWebEngineUrlSchemeHandler>

namespace zindle {

class KnotLibrary;

// Hands the browser's requests of the library scheme to the library.
class LibrarySchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    LibrarySchemeHandler(KnotLibrary& library, QObject* parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    KnotLibrary& library_;
};

}  // namespace zindle
