#include "files/qt/BuildTree.h"

#include <QDir>
#include <QFileInfo>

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

}  // namespace zindle
