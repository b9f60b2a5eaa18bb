#pragma once

// What the window benchmarks share: a paint counter, a knot written to a
// cypher file for the window to open, a window shown with it, and the
// program's main.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <memory>
#include <string>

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

// The benchmarks on the offscreen platform unless another is chosen, with
// settings of their own: the files opened must not join the user's recent
// files.
inline int runWindowBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchgui
