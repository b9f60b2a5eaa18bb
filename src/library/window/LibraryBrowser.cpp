#include "library/window/LibraryBrowser.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include "files/qt/BuildTree.h"
#include "settings/Settings.h"

// QtGui's, declared in a private header of its own.
QOpenGLContext* qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace zindle {

QStringList libraryBrowserPaths(const QString& executableDir) {
    const QString set = environmentValue(setting::browserModule);
    if (!set.isEmpty()) return {set};
    return modulePaths(executableDir, QStringLiteral(ZINDLE_BROWSER_FILE), QStringLiteral(ZINDLE_BROWSER_FROM_BIN),
                       QStringLiteral(ZINDLE_BROWSER_BUILD));
}

QStringList libraryBrowserPaths() { return libraryBrowserPaths(QCoreApplication::applicationDirPath()); }

namespace {

// The engine draws in OpenGL contexts shared with one global context, and
// looks for it as soon as its library loads. QApplication would make that
// context at start-up had Qt::AA_ShareOpenGLContexts been set before it,
// costing every start-up tens of milliseconds and megabytes on X11, for a
// browser most sessions never show; so it is made here, just before the
// module is loaded (setting the attribute this late only earns a warning:
// the global context is what the engine and Qt's OpenGL back end use).
// Where the context cannot be made it is kept all the same, as QApplication
// keeps it, and the engine draws without OpenGL.
void shareOpenGlContexts() {
    if (qt_gl_global_share_context()) return;
    auto* context = new QOpenGLContext(qApp);
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

// The module's entry point, from the first path that holds a usable one
// (the engine cannot be unloaded once it has started). Loading it again
// costs next to nothing once it is loaded.
LibraryBrowserEntry loadEntry(QString& error) {
    return reinterpret_cast<LibraryBrowserEntry>(
        loadModuleEntry(libraryBrowserPaths(), kLibraryBrowserEntry, QStringLiteral("browser"), error));
}

}  // namespace

std::unique_ptr<LibraryBrowser> createLibraryBrowser(const LibraryBrowser::Responder& responder,
                                                     const LibraryBrowser::AddressListener& addressChanged,
                                                     QWidget* parent, QString& error) {
    shareOpenGlContexts();
    const LibraryBrowserEntry entry = loadEntry(error);
    if (!entry) return nullptr;
    std::unique_ptr<LibraryBrowser> browser(entry(responder, addressChanged, parent));
    if (!browser) error = QStringLiteral("the browser module made no browser");
    return browser;
}

}  // namespace zindle
