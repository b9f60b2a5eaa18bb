/*
 * Finds the folders that may hold the shipped knots and reads their cypher files into memory.
 * Candidate folders are tried in order, the one relative to the executable before the source
 * tree's, and the first to yield a readable knot supplies the whole list; folders are never
 * merged.
 */
#include "templates/qt/ShippedTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "files/CypherDocument.h"
#include "files/qt/BuildTree.h"
#include "files/qt/FileBytes.h"
#include "files/qt/QtByteText.h"

namespace zindle {

QStringList shippedTemplateFolders(const QString& executableDir) {
    const QDir bin(executableDir);
    QStringList folders{QDir::cleanPath(bin.filePath(QStringLiteral(ZINDLE_TEMPLATES_FROM_BIN)))};
    if (runsFromBuildTree(executableDir)) folders << QStringLiteral(ZINDLE_TEMPLATES_SOURCE);
    return folders;
}

QStringList shippedTemplateFolders() { return shippedTemplateFolders(QCoreApplication::applicationDirPath()); }

std::vector<ShippedTemplate> loadShippedTemplates(const QString& folder) {
    std::vector<ShippedTemplate> knots;
    const QDir dir(folder);
    // Sorted by file name, which fixes the order of the returned list.
    for (const QString& file : dir.entryList({QStringLiteral("*.cyp")}, QDir::Files, QDir::Name)) {
        ShippedTemplate knot;
        knot.path = dir.filePath(file);
        QString error;
        const auto bytes = readFileBytes(knot.path, error);
        // An unreadable file, or one with a bad header below, is skipped without a message, so the
        // others still load.
        if (!bytes) continue;
        const OpenedCypher opened = openCypher(*bytes, SparPositions{});
        if (!opened.headerOk) continue;
        knot.name = toQString(opened.lines.name());
        knot.references = toQString(opened.lines.references());
        knot.cells = opened.cells;
        knots.push_back(std::move(knot));
    }
    return knots;
}

std::vector<ShippedTemplate> loadShippedTemplates() {
    for (const QString& folder : shippedTemplateFolders()) {
        // A missing folder lists no files, so the search moves on.
        auto knots = loadShippedTemplates(folder);
        if (!knots.empty()) return knots;
    }
    return {};
}

}  // namespace zindle
