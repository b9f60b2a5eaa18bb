// The Knot panel's worker with a stub namer: many requests in quick
// succession, and only the newest one's own result ever shown.

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <string>
#include <thread>

#include "identify/qt/KnotIdentifier.h"

using namespace zindle;

namespace {

constexpr const char* kGaveUp = "gave up";

// Answers with the request number held in a cell, or gives up when
// cancelled; it works for a few microseconds, as long as the gaps between
// requests, so that the worker is often just done when the next one comes.
Identification stubNamer(const CellArray& cells, const IdentifyOptions& options) {
    const int request = cells.at(0, 0, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(request % 7 * 5);
    Identification result;
    CordIdentity& cord = result.cords.emplace_back();
    do {
        if (options.cancel && *options.cancel) {
            cord.note = kGaveUp;
            return result;
        }
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    cord.note = std::to_string(request);
    return result;
}

}  // namespace

class TestKnotIdentifier : public QObject {
    Q_OBJECT
private slots:
    void onlyTheNewestRequestIsAnsweredAndNeverCancelled() {
        KnotIdentifier identifier(stubNamer);
        QSignalSpy spy(&identifier, &KnotIdentifier::identified);
        std::vector<std::string> shown;
        connect(&identifier, &KnotIdentifier::identified, this,
                [&](std::shared_ptr<const Identification> result) { shown.push_back(result->cords.front().note); });
        auto cells = std::make_unique<CellArray>();
        constexpr int kRounds = 2000, kBurst = 5;
        int request = 0;
        for (int round = 0; round < kRounds; ++round) {
            // Results come in only while events are handled, so none can be
            // missed between the burst and the wait.
            for (int i = 0; i < kBurst; ++i) {
                cells->at(0, 0, 0) = ++request;
                identifier.identifyCells(*cells);
                const auto gap = std::chrono::steady_clock::now() + std::chrono::microseconds((round + i) % 5 * 5);
                while (std::chrono::steady_clock::now() < gap) std::this_thread::yield();
            }
            const std::string newest = std::to_string(request);
            while (shown.empty() || (shown.back() != newest && shown.back() != kGaveUp)) QVERIFY(spy.wait(5000));
            for (const std::string& note : shown) QCOMPARE(QByteArray::fromStdString(note), QByteArray::fromStdString(newest));
            shown.clear();
        }
        QTest::qWait(20);
        QVERIFY(shown.empty());
    }
};

QTEST_GUILESS_MAIN(TestKnotIdentifier)
#include "test_knotidentifier.moc"
