/*
 * Finds the naming module and keeps the outcome of the first namingCalls() for the whole process.
 * Code that names knots goes through the calls it returns, and unnamedIdentification() gives a
 * result without them.
 */
#include "identify/qt/NamingLoader.h"

#include <QCoreApplication>

#include "files/qt/BuildTree.h"

namespace zindle {

QStringList namingModulePaths(const QString& executableDir) {
    return modulePaths(executableDir, QStringLiteral(ZINDLE_NAMING_FILE), QStringLiteral(ZINDLE_NAMING_FROM_BIN),
                       QStringLiteral(ZINDLE_NAMING_BUILD));
}

// Regina's statics are torn down with the program, never before.
const NamingCalls* loadNamingModule(const QStringList& paths, QString& error) {
    const auto entry = reinterpret_cast<NamingEntry>(loadModuleEntry(paths, kNamingEntry, QStringLiteral("naming"), error));
    const NamingCalls* calls = entry ? entry() : nullptr;
    // A module that loads but returns null needs its own message; with no entry, the text from
    // loadModuleEntry stands.
    if (entry && !calls) error = QStringLiteral("the naming module gave no calls");
    return calls;
}

const NamingCalls* namingCalls(std::string* error) {
    struct Loaded {
        const NamingCalls* calls = nullptr;
        std::string error;
    };
    // Once, whichever thread names first.
    static const Loaded loaded = [] {
        // A failure is kept like a success, so a module put in place later is not found until the
        // program restarts.
        Loaded result;
        QString why;
        result.calls = loadNamingModule(namingModulePaths(QCoreApplication::applicationDirPath()), why);
        if (!result.calls) result.error = "the naming module could not be loaded (" + why.toStdString() + ")";
        return result;
    }();
    // Written on success too, when it clears the caller's string.
    if (error) *error = loaded.error;
    return loaded.calls;
}

std::string namedLinkLine(const Identification& id) {
    const NamingCalls* calls = namingCalls();
    return calls ? calls->linkLine(id) : std::string();
}

Identification unnamedIdentification(const CellArray& cells, const IdentifyOptions& options, const std::string& why) {
    // Tracing is called directly, not through the module's calls, so it works without them.
    Identification result = tracedCells(cells, options);
    for (CordIdentity& id : result.cords) id.note = why;
    return result;
}

}  // namespace zindle
