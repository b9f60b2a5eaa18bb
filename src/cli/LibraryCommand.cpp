/*
 * Indexes a library folder afresh and lists its entries, as one JSON object or as tab-separated
 * lines. The folder is the argument if there is one, else what libraryDir() gives, and refresh()
 * runs before the index is read. Unreadable files go into the JSON object, but in the plain
 * listing they go to standard error, so standard output holds entries alone. Either way they leave
 * the exit status at 0.
 */
#include "cli/CommandLine.h"
#include "cli/LibraryCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/qt/FileBytes.h"
#include "files/qt/QtByteText.h"
#include "files/ByteText.h"
#include "library/folder/LibraryFolder.h"
#include "settings/LibraryChoice.h"
#include "cli/TerminalText.h"

namespace {

using namespace zindle;

// A field of a line, kept to its tabs and its line.
std::string field(std::string_view utf8) { return terminalText(utf8, Escapes::Fields); }
// Goes by way of UTF-8, so both overloads end in the same escaping.
std::string field(const QString& text) { return field(text.toUtf8().toStdString()); }

// Index entries hold paths relative to the folder; an absolute one would replace the folder in the
// join.
QString fullPath(const std::filesystem::path& folder, const std::string& relative) {
    return displayPath(folder / std::filesystem::path(relative));
}

}  // namespace

int libraryCommand(const std::vector<std::string>& args) {
    bool json = false;
    std::optional<std::filesystem::path> given;
    for (const std::string& arg : args) {
        // Other words with a leading dash are refused, and so is a second folder. A folder whose
        // name starts with a dash can be given as "./-name".
        if (arg == "--json") {
            json = true;
        } else if (arg.starts_with('-') || given) {
            printError(QStringLiteral("unexpected argument '%1'").arg(displayPath(arg)));
            std::fputs("usage: zindle-cli library [--json] [DIR]\n", stderr);
            return kUsage;
        } else {
            given = arg;
        }
    }
    const std::filesystem::path dir = given ? *given : fileSystemPath(libraryDir());
    std::error_code error;
    // With the error code passed in, a folder that can't be examined gives false instead of an
    // exception, and is reported like a missing one.
    if (!std::filesystem::is_directory(dir, error)) {
        printError(QStringLiteral("no library folder at %1").arg(displayPath(dir)));
        return kFailed;
    }

    LibraryFolder folder(dir);
    folder.refresh();
    // A reference into folder, so folder has to stay alive, and not be refreshed, while the
    // entries are being walked.
    const LibraryIndex& index = folder.index();

    if (json) {
        QJsonArray entries;
        for (const LibraryEntry& e : index.entries()) {
            QJsonObject object{
                {QStringLiteral("canonical_signature"), toQString(e.canonical)},
                {QStringLiteral("signature"), toQString(e.signature)},
                {QStringLiteral("overs_index"), toQString(e.oversIndex)},
                {QStringLiteral("name"), toQString(e.name)},
                {QStringLiteral("references"), toQString(e.references)},
                {QStringLiteral("path"), fullPath(dir, e.path)},
            };
            if (!e.warning.empty()) object.insert(QStringLiteral("warning"), QString::fromStdString(e.warning));
            // Knot names are the census's ASCII, never the file's bytes.
            QJsonArray knots;
            // An unnamed cord keeps its place as null, so the position tells the cord: 3_1,
            // nothing, 4_1 becomes ["3_1", null, "4_1"]. The knot_names list below keeps the same
            // positions.
            for (const std::string& k : e.knotNames) knots.append(k.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(k)));
            object.insert(QStringLiteral("knots"), knots);
            // Each cord's knot by all its names, null where none is named.
            QJsonArray names;
            for (std::size_t i = 0; i < e.knotNames.size(); ++i) {
                if (e.knotNames[i].empty()) {
                    names.append(QJsonValue());
                    continue;
                }
                // There may be fewer titles than names; a name beyond the last title gets an empty
                // one and so only its name and census keys.
                const KnotTitle title = i < e.knotTitles.size() ? e.knotTitles[i] : KnotTitle{};
                const auto text = [](const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
                QJsonObject knot{{QStringLiteral("name"), text(knotTitle(e.knotNames[i], title))},
                                 {QStringLiteral("census"), text(e.knotNames[i])}};
                if (!title.classical.empty()) knot.insert(QStringLiteral("classical"), text(title.classical));
                if (!title.commonName.empty()) knot.insert(QStringLiteral("common_name"), text(title.commonName));
                if (!title.chirality.empty()) knot.insert(QStringLiteral("chirality"), text(title.chirality));
                names.append(knot);
            }
            object.insert(QStringLiteral("knot_names"), names);
            QJsonArray mirrors;
            for (const LibraryEntry* m : index.mirrorImages(e)) mirrors.append(fullPath(dir, m->path));
            // Unlike knots, this key and same_knot are left out when their lists are empty.
            if (!mirrors.isEmpty()) object.insert(QStringLiteral("mirror_images"), mirrors);
            QJsonArray same;
            for (const LibraryEntry* m : index.sameKnotElsewhere(e)) same.append(fullPath(dir, m->path));
            if (!same.isEmpty()) object.insert(QStringLiteral("same_knot"), same);
            entries.append(object);
        }
        QJsonArray unreadable;
        for (const LibraryEntry& e : index.unreadable())
            unreadable.append(QJsonObject{{QStringLiteral("path"), fullPath(dir, e.path)},
                                          {QStringLiteral("error"), QString::fromStdString(e.error)}});
        std::filesystem::path absolute = std::filesystem::absolute(dir, error).lexically_normal();
        // Normalizing keeps a trailing slash, which leaves the file name empty: "/a/knots/"
        // becomes "/a/knots" by way of its parent. The root has no file name either and is left
        // alone.
        if (!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path())
            absolute = absolute.parent_path();
        const QJsonObject object{{QStringLiteral("folder"), displayPath(absolute)},
                                 {QStringLiteral("entries"), entries},
                                 {QStringLiteral("unreadable"), unreadable}};
        std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
        // Compact JSON has no newline at its end.
        std::fputc('\n', stdout);
        return 0;
    }

    // The stored bytes are turned into UTF-8 first, since field() escapes UTF-8 text. Escaping
    // each field by itself leaves the tabs between them as the only separators.
    for (const LibraryEntry& e : index.entries())
        std::printf("%s\t%s\t%s\t%s\n", field(bytesToUtf8(e.canonical)).c_str(),
                    field(bytesToUtf8(e.oversIndex)).c_str(), field(bytesToUtf8(e.name)).c_str(),
                    field(fullPath(dir, e.path)).c_str());
    for (const LibraryEntry& e : index.unreadable())
        printError(QStringLiteral("%1: %2").arg(fullPath(dir, e.path), QString::fromStdString(e.error)), Escapes::Fields);
    return 0;
}
