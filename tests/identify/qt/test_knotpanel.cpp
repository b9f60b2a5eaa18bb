// The Knot panel on the offscreen platform: cells in, the name shown, a
// crossing of the tying list clicked.

#include <QLabel>
#include <atomic>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "identify/BraidLayout.h"
#include "identify/qt/KnotIdentifier.h"
#include "identify/qt/KnotPanel.h"
#include "shell/DialogControls.h"

using namespace zindle;

namespace {

QTreeWidgetItem* findItem(QTreeWidgetItem* from, const std::function<bool(QTreeWidgetItem*)>& wanted) {
    if (wanted(from)) return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (auto* found = findItem(from->child(i), wanted)) return found;
    return nullptr;
}

QTreeWidgetItem* findItem(QTreeWidget* tree, const std::function<bool(QTreeWidgetItem*)>& wanted) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (auto* found = findItem(tree->topLevelItem(i), wanted)) return found;
    return nullptr;
}

}  // namespace

class TestKnotPanel : public QObject {
    Q_OBJECT
private slots:
    void showsTheNameAfterAnEdit() {
        KnotPanel panel;
        panel.show();
        auto* tree = shelltest::knotResults(panel);
        QVERIFY(tree);
        QSignalSpy shown(&panel, &KnotPanel::identificationShown);

        auto cells = std::make_unique<CellArray>();
        test::layBraid(*cells, 2, {1, 1, 1}, true);
        panel.setCells(*cells);
        QVERIFY(shown.wait(10000));
        QCOMPARE(tree->topLevelItemCount(), 1);
        QVERIFY(tree->topLevelItem(0)->text(1).contains(QStringLiteral("3a_1")));
        QVERIFY(tree->topLevelItem(0)->text(1).contains(QStringLiteral("trefoil")));
        QVERIFY(findItem(tree, [](QTreeWidgetItem* i) { return i->text(1) == QLatin1String("ends joined over the knot"); }));

        // Two edits in quick succession: only the newer one is shown.
        auto eight = std::make_unique<CellArray>();
        test::layBraid(*eight, 3, {1, -2, 1, -2}, false);
        shown.clear();
        panel.setCells(*cells);
        panel.setCells(*eight);
        QVERIFY(shown.wait(10000));
        QTest::qWait(200);
        QCOMPARE(shown.count(), 1);
        QVERIFY(tree->topLevelItem(0)->text(1).contains(QStringLiteral("figure-eight")));
    }

    void clickingACrossingGivesItsCell() {
        KnotPanel panel;
        panel.show();
        auto* tree = shelltest::knotResults(panel);
        QSignalSpy shown(&panel, &KnotPanel::identificationShown);
        QSignalSpy chosen(&panel, &KnotPanel::crossingChosen);
        auto cells = std::make_unique<CellArray>();
        test::layBraid(*cells, 2, {1, 1, 1}, true);
        panel.setCells(*cells);
        QVERIFY(shown.wait(10000));

        QTreeWidgetItem* crossing =
            findItem(tree, [](QTreeWidgetItem* i) { return i->text(0) == QLatin1String("over"); });
        QVERIFY(crossing);
        for (QTreeWidgetItem* p = crossing->parent(); p; p = p->parent()) p->setExpanded(true);
        tree->scrollToItem(crossing);
        const QRect rect = tree->visualItemRect(crossing);
        QVERIFY(rect.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(chosen.count(), 1);
        const int column = chosen[0][0].toInt(), row = chosen[0][1].toInt();
        int crossingCode = 0;
        for (int k = 0; k < kCords; ++k) crossingCode |= cells->at(column, row, k);
        QVERIFY(crossingCode == kHorizontalOver || crossingCode == kVerticalOver);
    }

    void namesCellsForTheTemplateDialog() {
        KnotIdentifier identifier;
        QString answer;
        int answers = 0;
        auto cells = std::make_unique<CellArray>();
        test::layBraid(*cells, 2, {1, 1, 1}, true);
        identifier.nameCells(*cells, [&](const QString& name) { answer = name, ++answers; });
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 10000);
        QCOMPARE(answer, QStringLiteral("3a_1 (3_1, trefoil), right-handed"));
    }

    // The census is read on the namer's first call: an empty editor must
    // not make it, and emptying the grid clears what a knot showed.
    void asksTheNamerOnlyAboutTiles() {
        std::atomic<int> asked = 0;
        KnotPanel panel([&asked](const CellArray&, const IdentifyOptions&) {
            ++asked;
            Identification one;
            one.cords.emplace_back();
            return one;
        });
        auto* tree = panel.findChild<QTreeWidget*>(QStringLiteral("knotResults"));
        auto* status = panel.findChild<QLabel*>(QStringLiteral("knotStatus"));
        QSignalSpy shown(&panel, &KnotPanel::identificationShown);
        auto empty = std::make_unique<CellArray>();
        panel.setCells(*empty);
        QVERIFY(shown.wait(10000));
        QCOMPARE(asked.load(), 0);
        QCOMPARE(status->text(), QStringLiteral("No cords yet."));

        auto cells = std::make_unique<CellArray>();
        test::layBraid(*cells, 2, {1, 1, 1}, true);
        panel.setCells(*cells);
        QVERIFY(shown.wait(10000));
        QCOMPARE(asked.load(), 1);
        QCOMPARE(tree->topLevelItemCount(), 1);
        panel.setCells(*empty);
        QVERIFY(shown.wait(10000));
        QCOMPARE(asked.load(), 1);
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(status->text(), QStringLiteral("No cords yet."));
    }

    // The link's line names the link the cords make, not their knots.
    void namesTheLink() {
        KnotPanel panel;
        QSignalSpy shown(&panel, &KnotPanel::identificationShown);
        auto cells = std::make_unique<CellArray>();
        test::layBraid(*cells, 2, {1, 1, 1, 1}, false);
        panel.setCells(*cells);
        QVERIFY(shown.wait(10000));
        auto* status = panel.findChild<QLabel*>(QStringLiteral("knotStatus"));
        QVERIFY(status);
        QVERIFY2(status->text().startsWith(QStringLiteral("Solomon's knot, 2-lead 4-bight Turk's head, T(2, 4)")),
                 qPrintable(status->text()));
        QVERIFY(status->text().contains(QStringLiteral("2 components")));
    }

    void showsABreak() {
        KnotPanel panel;
        auto* tree = shelltest::knotResults(panel);
        QSignalSpy shown(&panel, &KnotPanel::identificationShown);
        auto cells = std::make_unique<CellArray>();
        cells->at(1, 1, 0) = kRightEnd;
        panel.setCells(*cells);
        QVERIFY(shown.wait(10000));
        QVERIFY(findItem(tree, [](QTreeWidgetItem* i) { return i->text(1).startsWith(QLatin1String("breaks off at column 2, row 1")); }));
    }
};

QTEST_MAIN(TestKnotPanel)
#include "test_knotpanel.moc"
