#include "identify/qt/NamingLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "files/qt/BuildTree.h"

namespace zindle {

QStringList namingModulePaths(const QString& executableDir) {
    const QDir bin(executableDir);
    const QString file = QStringLiteral(ZINDLE_NAMING_FILE);
    QStringList paths{
        bin.filePath(file),
        QDir::cleanPath(bin.filePath(QStringLiteral(ZINDLE_NAMING_FROM_BIN "/") + file)),
    };
    if (runsFromBuildTree(executableDir)) paths << QStringLiteral(ZINDLE_NAMING_BUILD);
    return paths;
}

const NamingCalls* loadNamingModule(const QStringList& paths, QString& error) {
    QStringList why;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) {
            why << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        QLibrary module(path);
        // Regina's statics are torn down with the program, never before.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load()) {
            why << module.errorString();
            continue;
        }
        const auto entry = reinterpret_cast<NamingEntry>(module.resolve(kNamingEntry));
        if (const NamingCalls* calls = entry ? entry() : nullptr) return calls;
        why << QStringLiteral("%1: not a Zindle naming module").arg(path);
    }
    error = why.join(QStringLiteral("; "));
    return nullptr;
}

const NamingCalls* namingCalls(std::string* error) {
    struct Loaded {
        const NamingCalls* calls = nullptr;
        std::string error;
    };
    // Once, whichever thread names first.
    static const Loaded loaded = [] {
        Loaded result;
        QString why;
        result.calls = loadNamingModule(namingModulePaths(QCoreApplication::applicationDirPath()), why);
        if (!result.calls) result.error = "the naming module could not be loaded (" + why.toStdString() + ")";
        return result;
    }();
    if (error) *error = loaded.error;
    return loaded.calls;
}

std::string namedLinkLine(const Identification& id) {
    const NamingCalls* calls = namingCalls();
    return calls ? calls->linkLine(id) : std::string();
}

Identification unnamedIdentification(const CellArray& cells, const IdentifyOptions& options, const std::string& why) {
    Identification result;
    result.trace = traceLink(cells);
    result.tying = tyingOf(result.trace, options.cellMm, options.allowance);
    for (const CordTrace& t : result.trace.cords) {
        CordIdentity& id = result.cords.emplace_back();
        id.cord = t.cord;
        id.kind = t.kind;
        id.breakAt = t.breakAt;
        id.note = why;
    }
    // The whole cords and how they link, which need no naming.
    std::vector<int> whole;
    for (const CordTrace& t : result.trace.cords)
        if (t.kind != PathKind::BreaksOff) whole.push_back(t.cord);
    result.link.components = int(whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        for (std::size_t j = i + 1; j < whole.size(); ++j)
            result.link.linkingNumbers.push_back({whole[i], whole[j], linkingNumber(result.trace, whole[i], whole[j])});
    return result;
}

}  // namespace zindle
