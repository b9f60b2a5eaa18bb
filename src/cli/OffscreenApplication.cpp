#include "cli/OffscreenApplication.h"

#include "cli/TerminalText.h"

namespace zindle {

std::unique_ptr<QGuiApplication> offscreenApplication(char* programName) {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) printError(message);
    });
    // QGuiApplication keeps the count and the strings for its whole life.
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* arguments[] = {nullptr, platform, offscreen, nullptr};
    static int count = 3;
    arguments[0] = programName;
    return std::make_unique<QGuiApplication>(count, arguments);
}

}  // namespace zindle
