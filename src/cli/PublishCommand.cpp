/*
 * Reads a title and two folder names, runs publishSite while an offscreen application is alive,
 * and reports the result. Problems go to standard error and the closing summary to standard
 * output.
 */
#include "cli/CommandLine.h"
#include "cli/PublishCommand.h"

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/qt/FileBytes.h"
#include "library/publish/SitePublisher.h"
#include "cli/OffscreenApplication.h"
#include "cli/TerminalText.h"

const char* const kPublishUsage = "       zindle-cli library publish [--title TEXT] DIR OUT\n";

namespace {

using zindle::kFailed;
using zindle::kUsage;
using zindle::printError;

int usage(const QString& problem) {
    printError(problem);
    std::fputs("usage: zindle-cli library publish [--title TEXT] DIR OUT\n", stderr);
    return kUsage;
}

}  // namespace

int publishCommand(int argc, char** argv) {
    // argv: zindle-cli library publish ...; names stay the file system's bytes.
    std::string title = "Zindle Library";
    std::vector<std::string> positional;
    for (int i = 3; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--title") {
            if (i + 1 >= argc) return usage(QStringLiteral("--title needs a text"));
            // Takes the next argument even if it starts with a dash; when the option is repeated,
            // the last title counts.
            title = argv[++i];
        } else if (arg.starts_with('-') && arg.size() > 1) {
            return usage(QStringLiteral("unknown option '%1'").arg(QString::fromUtf8(arg)));
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() != 2) return usage(QStringLiteral("publish needs a library folder and a site folder"));
    // Catches an empty text given to --title, since the default title is not empty.
    if (title.empty()) return usage(QStringLiteral("--title needs a text"));

    // The pictures are drawn as render draws them, without a display.
    const auto app = zindle::offscreenApplication(argv[0]);

    const std::filesystem::path dir = positional[0], out = positional[1];
    zindle::PublishResult result;
    QString error;
    // A false return ends the command with one error and no summary. Otherwise the result may
    // still list troubles, which are printed below.
    if (!zindle::publishSite(dir, out, title, result, error)) {
        printError(error);
        return kFailed;
    }
    // Unreadable entries are reported but leave the exit status alone; an entry in failures turns
    // it into kFailed.
    for (const QString& problem : result.unreadable) printError(problem);
    for (const QString& failure : result.failures) printError(failure);
    std::printf("%zu %s published to %s: %zu files written, %zu unchanged, %zu removed\n", result.knots,
                result.knots == 1 ? "cypher" : "cyphers", zindle::terminalText(zindle::displayPath(out).toUtf8().toStdString()).c_str(),
                result.written, result.unchanged, result.removed);
    return result.failures.empty() ? 0 : kFailed;
}
