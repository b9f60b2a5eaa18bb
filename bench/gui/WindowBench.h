#pragma once

// What the window benchmarks share: a paint counter, a knot written to a
// cypher file for the window to open, a window shown with it, windows kept
// from one run of a benchmark to the next, and the program's main.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchGoals.h"

#include "cypher/Notation.h"
#include "diagram/CellArray.h"
#include "files/CypherFile.h"
#include "shell/mainwindow/MainWindow.h"

namespace benchgui {

// Counts a widget's paints, to be sure each timed refresh painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The cypher file of `cells` in `folder`, as Save would write it.
inline QString writeKnot(const QTemporaryDir& folder, const zindle::CellArray& cells) {
    zindle::CypherRecord record;
    for (int cord = 0; cord < zindle::kCords; ++cord) record.cords[cord] = zindle::writtenNotation(cells, cord);
    QFile file(folder.filePath(QStringLiteral("knot.cyp")));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(file.fileName()));
    const std::string bytes = zindle::writeCypher(record);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
}

// `window` shown with the knot that `fill` lays, opened from its cypher file
// in `folder` as a user opens it.
inline void showKnot(MainWindow& window, const QTemporaryDir& folder, void (*fill)(zindle::CellArray&)) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
    auto cells = std::make_unique<zindle::CellArray>();
    fill(*cells);
    window.openFile(writeKnot(folder, *cells));
    QCoreApplication::processEvents();
}

// The fixtures of the benchmark running now, kept while it runs: Google
// Benchmark calls a benchmark again for every repetition (and every round
// of finding its iteration count), and making and showing a main window
// costs more than a hundred timed clicks. Asking for another benchmark's
// fixture lets the earlier ones go, so only one benchmark's windows are
// open at a time.
inline std::map<std::string, std::shared_ptr<void>>& keptFixtures() {
    static std::map<std::string, std::shared_ptr<void>> fixtures;
    return fixtures;
}
template <typename T, typename... Args>
T& kept(const std::string& key, Args&&... args) {
    auto& fixtures = keptFixtures();
    for (auto it = fixtures.begin(); it != fixtures.end();) it = it->first == key ? std::next(it) : fixtures.erase(it);
    std::shared_ptr<void>& slot = fixtures[key];
    if (!slot) slot = std::make_shared<T>(std::forward<Args>(args)...);
    return *static_cast<T*>(slot.get());
}

// The offscreen platform says this for every window shown.
inline QtMessageHandler& nextMessageHandler() {
    static QtMessageHandler next = nullptr;
    return next;
}
inline void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    nextMessageHandler()(type, context, message);
}

// The benchmarks on the offscreen platform unless another is chosen, with
// settings of their own: the files opened must not join the user's recent
// files. The goals are said at the end.
inline int runWindowBenchmarks(int argc, char** argv, std::vector<benchgoals::Goal> goals = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    nextMessageHandler() = qInstallMessageHandler(quietMessages);
    QApplication application(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const int status = benchgoals::runBenchmarks(argc, argv, std::move(goals));
    keptFixtures().clear();
    return status;
}

}  // namespace benchgui
