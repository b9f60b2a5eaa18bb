#include "files/qt/BuildTree.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zindle {

bool runsFromBuildTree(const QString& executableDir) {
    const auto real = [](const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
    };
    const QString buildTree = real(QStringLiteral(ZINDLE_BUILD_TREE));
    const QString from = real(QDir(executableDir).absolutePath());
    return from == buildTree || from.startsWith(buildTree + QLatin1Char('/'));
}

QStringList modulePaths(const QString& executableDir, const QString& file, const QString& fromBin,
                        const QString& built) {
    const QDir bin(executableDir);
    QStringList paths{bin.filePath(file), QDir::cleanPath(bin.filePath(fromBin + QLatin1Char('/') + file))};
    if (runsFromBuildTree(executableDir)) paths << built;
    return paths;
}

void* loadModuleEntry(const QStringList& paths, const char* entry, const QString& kind, QString& error) {
    QStringList why;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) {
            why << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load()) {
            why << module.errorString();
            continue;
        }
        if (const QFunctionPointer found = module.resolve(entry)) return reinterpret_cast<void*>(found);
        why << QStringLiteral("%1: not a Zindle %2 module").arg(path, kind);
    }
    error = why.join(QStringLiteral("; "));
    return nullptr;
}

}  // namespace zindle
