#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "diagram/CellArray.h"
#include "identify/naming/KnotNamer.h"

namespace zindle {

// Identifies snapshots of the cells on a worker thread of its own. A newer
// request stops the one at work and replaces any still waiting, so only
// the newest diagram's result is ever delivered.
class KnotIdentifier : public QObject {
    Q_OBJECT
public:
    // What the worker runs on each snapshot; it gives up once the options'
    // cancel flag is set.
    using Namer = std::function<Identification(const CellArray& cells, const IdentifyOptions& options)>;

    // Names against the shared census index, read by the worker on its
    // first request.
    static Namer censusNamer();
    explicit KnotIdentifier(QObject* parent = nullptr);
    explicit KnotIdentifier(Namer namer, QObject* parent = nullptr);
    ~KnotIdentifier() override;

    void setOptions(const IdentifyOptions& options);

    // Identifies the cells and calls `answer` on this object's thread with
    // the knot's name in a line ("3a_1 (3_1, trefoil), right-handed"),
    // unless newer cells come first. It fits the template dialog's namer.
    void nameCells(const zindle::CellArray& cells, std::function<void(const QString& name)> answer);

    // That line for a result: the first cord's name, or why it has none;
    // of a link of several cords, the link's line.
    static QString knotLine(const Identification& result);

public slots:
    // Copies the cells (a fraction of a millisecond) and returns at once.
    void identifyCells(const zindle::CellArray& cells);

signals:
    void identified(std::shared_ptr<const zindle::Identification> result);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<CellArray> pending_;
    IdentifyOptions options_;
    unsigned long long requested_ = 0;  // the newest request's number
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    Namer namer_;
    // Started by the first request, so that a window holding an
    // identifier costs no thread until there is something to name.
    std::thread worker_;
    std::function<void(const QString&)> answer_;
};

}  // namespace zindle
