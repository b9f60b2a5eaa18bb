#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <string_view>

#include "shell/ProgramWindows.h"

namespace {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Zindle, a desktop editor for knot cyphers."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.cyp"), QStringLiteral("A cypher file to open."),
                                 QStringLiteral("[FILE.cyp]"));
}

// Help and the version need no display: they are answered before the
// window system is reached. --help-all lists the GUI's own options, which
// only a QApplication knows.
bool asksForHelpOrVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-h" || arg == "-?" || arg == "--help" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A save past the file-size limit (RLIMIT_FSIZE) would kill the editor
    // and lose the unsaved knot; ignored, the write fails and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("zindle"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZINDLE_VERSION));
    QCommandLineParser parser;
    describe(parser);
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication application(argc, argv);
        parser.process(application);  // prints, and exits
    }
    QApplication application(argc, argv);
    parser.process(application);
    ProgramWindows windows = createProgramWindows(parser.positionalArguments().value(0));
    windows.mainWindow->show();
    return QApplication::exec();
}
