#include "identify/qt/KnotIdentifier.h"

#include <QMetaObject>

namespace zindle {

KnotIdentifier::KnotIdentifier(QObject* parent) : QObject(parent), worker_([this] { run(); }) {
    qRegisterMetaType<std::shared_ptr<const zindle::Identification>>();
}

KnotIdentifier::~KnotIdentifier() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cancel_ = true;
    wake_.notify_all();
    worker_.join();
}

void KnotIdentifier::setOptions(const IdentifyOptions& options) {
    std::lock_guard lock(mutex_);
    options_ = options;
}

void KnotIdentifier::identifyCells(const CellArray& cells) {
    auto copy = std::make_unique<CellArray>(cells);
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(copy);
        ++requested_;
    }
    cancel_ = true;
    wake_.notify_all();
}

void KnotIdentifier::run() {
    for (;;) {
        std::unique_ptr<CellArray> cells;
        IdentifyOptions options;
        unsigned long long number = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pending_; });
            if (stopping_) return;
            cells = std::move(pending_);
            options = options_;
            number = requested_;
            cancel_ = false;
        }
        options.cancel = &cancel_;
        auto result = std::make_shared<const Identification>(identify(*cells, sharedCensus(), options));
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || number != requested_) continue;  // a newer diagram is waiting
        }
        QMetaObject::invokeMethod(
            this, [this, result, number] {
                // Checked again on the GUI thread: a request may have come in between.
                std::unique_lock lock(mutex_);
                if (number != requested_) return;
                lock.unlock();
                emit identified(result);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace zindle
