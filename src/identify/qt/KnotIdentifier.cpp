#include "identify/qt/KnotIdentifier.h"

#include <QMetaObject>
#include <QStringList>

#include "identify/qt/NamingLoader.h"

namespace zindle {

KnotIdentifier::Namer KnotIdentifier::censusNamer() {
    return [](const CellArray& cells, const IdentifyOptions& options) {
        std::string error;
        if (const NamingCalls* calls = namingCalls(&error)) return calls->identify(cells, options);
        return unnamedIdentification(cells, options, "not named: " + error);
    };
}

KnotIdentifier::KnotIdentifier(QObject* parent) : KnotIdentifier(censusNamer(), parent) {}

KnotIdentifier::KnotIdentifier(Namer namer, QObject* parent)
    : QObject(parent), namer_(std::move(namer)) {
    qRegisterMetaType<std::shared_ptr<const zindle::Identification>>();
}

KnotIdentifier::~KnotIdentifier() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        cancel_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void KnotIdentifier::setOptions(const IdentifyOptions& options) {
    std::lock_guard lock(mutex_);
    options_ = options;
}

void KnotIdentifier::nameCells(const CellArray& cells, std::function<void(const QString&)> answer) {
    if (!answer_)
        connect(this, &KnotIdentifier::identified, this, [this](std::shared_ptr<const Identification> result) {
            if (answer_) answer_(knotLine(*result));
        });
    answer_ = std::move(answer);
    identifyCells(cells);
}

QString KnotIdentifier::knotLine(const Identification& result) {
    if (result.cords.empty()) return QStringLiteral("no cords");
    const CordIdentity& c = result.cords.front();
    auto text = [](const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
    // A link of several cords is named as the link, never by one cord's knot.
    if (result.link.components > 1) return text(namedLinkLine(result));
    if (c.breakAt) return QStringLiteral("breaks off: ") + text(c.breakAt->reason);
    QString line;
    if (c.knot) {
        line = text(*c.knot);
        QStringList also;
        if (!c.classical.empty() && c.classical != *c.knot) also << text(c.classical);
        if (!c.commonName.empty()) also << text(c.commonName);
        if (!also.isEmpty()) line += QStringLiteral(" (") + also.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else if (!c.candidates.empty()) {
        QStringList names;
        for (const std::string& n : c.candidates) names << text(n);
        line = QStringLiteral("one of ") + names.join(QStringLiteral(", "));
    } else {
        return c.note.empty() ? QStringLiteral("not named") : text(c.note);
    }
    if (!c.chirality.empty() && c.chirality != "amphichiral" && c.knot != "0_1") line += QStringLiteral(", ") + text(c.chirality);
    return line;
}

void KnotIdentifier::identifyCells(const CellArray& cells) {
    auto copy = std::make_unique<CellArray>(cells);
    {
        // Under the lock with the request itself: set after it, the flag
        // could reach a worker that has already taken this request.
        std::lock_guard lock(mutex_);
        pending_ = std::move(copy);
        ++requested_;
        cancel_ = true;
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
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
        auto result = std::make_shared<const Identification>(namer_(*cells, options));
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
