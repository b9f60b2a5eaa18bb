// View > Cylinder Chart, tying along pass by pass and Tools > Make
// Alternating in the main window, through the fixture's helpers.

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>
#include <cmath>

#include "MainWindowFixture.h"
#include "cylinder/qt/CylinderChartPainter.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"
#include "settings/Settings.h"
#include "templates/Templates.h"

using namespace shelltest;
using zindle::CylinderKnot;
using zindle::TurksHeadPattern;

Q_DECLARE_METATYPE(TurksHeadPattern)

namespace {

// A window with the chart shown and the template's cells drawn.
std::unique_ptr<MainWindow> windowWith(const zindle::GeneratedKnot& knot) {
    auto w = openWindow();
    w->resize(1400, 900);
    // The chart alone on the right, as large as the window lets it be.
    if (!knotPanel(*w)->isHidden()) knotPanelAction(*w)->trigger();
    cylinderChartAction(*w)->trigger();
    // Wide enough that two strands meeting at a crossing stay apart.
    w->resizeDocks({cylinderChart(*w)}, {600}, Qt::Horizontal);
    QCoreApplication::processEvents();
    fillCells(*w, knot.cells);
    return w;
}

bool near(QColor got, QColor want, int slack = 40) {
    return std::abs(got.red() - want.red()) <= slack && std::abs(got.green() - want.green()) <= slack &&
           std::abs(got.blue() - want.blue()) <= slack;
}

// Where a traverse passes height y, on the chart's first turn round.
zindle::CylinderPoint onTraverse(const zindle::CylinderTraverse& t, double y) {
    const double along = t.from.rim == zindle::Rim::Top ? y : 1 - y;
    const double x = t.fromX + (t.toX - t.fromX) * along;
    return {x - std::floor(x), y};
}

QColor pixel(const QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }

// The cords' colours as the drawing area shows them: blue, red, black.
QColor cordColour(int layer) {
    const QColor colours[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0)};
    return colours[layer];
}

}  // namespace

class CylinderChartTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        zindle::UserSettings settings;
        settings.clear();
        settings.sync();
    }

    void theChartShowsTheTurksHead_data() {
        QTest::addColumn<int>("leads");
        QTest::addColumn<int>("bights");
        QTest::addColumn<TurksHeadPattern>("pattern");
        QTest::addColumn<int>("cords");
        QTest::addColumn<QString>("alternation");
        QTest::newRow("3 leads 4 bights") << 3 << 4 << TurksHeadPattern::Over1Under1 << 1
                                          << "the cord alternates over and under";
        QTest::newRow("5 leads 4 bights") << 5 << 4 << TurksHeadPattern::Over1Under1 << 1
                                          << "the cord alternates over and under";
        QTest::newRow("5 leads 3 bights O2U2") << 5 << 3 << TurksHeadPattern::Over2Under2 << 1
                                               << "cord 1 does not alternate";
        QTest::newRow("4 leads 6 bights") << 4 << 6 << TurksHeadPattern::Over1Under1 << 2
                                          << "every cord alternates over and under";
    }

    // The model shown (pins, crossings, cords) and the picture: the seam
    // at both sides, a pin on each rim, every traverse in its cord's
    // colour and a gap in the strand going under.
    void theChartShowsTheTurksHead() {
        QFETCH(int, leads);
        QFETCH(int, bights);
        QFETCH(TurksHeadPattern, pattern);
        QFETCH(int, cords);
        QFETCH(QString, alternation);
        auto w = windowWith(zindle::turksHead(leads, bights, pattern));
        const CylinderKnot& knot = cylinderChartKnot(*w);
        QVERIFY2(knot.ok(), knot.error.c_str());
        QCOMPARE(knot.leads, leads);
        QCOMPARE(knot.bights, bights);
        QCOMPARE(int(knot.cords.size()), cords);
        QCOMPARE(int(knot.crossings.size()), bights * (leads - 1));
        QCOMPARE(int(knot.traverses.size()), 2 * bights);
        const QString checks = cylinderChecks(*w);
        QVERIFY2(checks.contains(QStringLiteral("%1 leads, %2 bights: %3 cord").arg(leads).arg(bights).arg(cords)),
                 qPrintable(checks));
        QVERIFY2(checks.contains(alternation), qPrintable(checks));
        QVERIFY2(!checks.contains(QStringLiteral("never goes under")), qPrintable(checks));

        const QImage image = cylinderChartImage(*w);
        if (qEnvironmentVariableIsSet("CHART_PNG")) image.save(QString::fromLatin1(QTest::currentDataTag()) + ".png");
        const zindle::ChartFrame frame = zindle::chartFrame(QRectF(cylinderChartView(*w)->rect()));
        // The seam: dashed grey down both sides between the rims.
        for (double x : {frame.left, frame.right}) {
            int grey = 0;
            for (double y = frame.top; y < frame.bottom; y += 1) {
                bool seen = false;
                for (double dx : {-1.0, 0.0, 1.0}) {
                    const QColor c = pixel(image, {x + dx, y});
                    seen |= c.red() == c.green() && c.green() == c.blue() && c.red() < 0xc0;
                }
                grey += seen;
            }
            QVERIFY2(grey > (frame.bottom - frame.top) / 4, qPrintable(QStringLiteral("seam at %1: %2").arg(x).arg(grey)));
        }
        // Every pin drawn on its rim, but where a working end lies over it.
        for (zindle::Rim rim : {zindle::Rim::Top, zindle::Rim::Bottom})
            for (int n = 1; n <= bights; ++n) {
                const double x = knot.pinX({rim, n});
                QColor want(0x40, 0x40, 0x40);
                for (const zindle::CylinderCord& cord : knot.cords)
                    if (cord.along == 0 && cord.firstPin == zindle::CylinderPin{rim, n}) want = cordColour(cord.layer);
                const QPointF at = frame.at({x - std::floor(x), rim == zindle::Rim::Top ? 0.0 : 1.0});
                QVERIFY2(near(pixel(image, at), want), qPrintable(QStringLiteral("pin %1").arg(n)));
            }
        // Each traverse in its cord's colour halfway between two rows of
        // crossings (a label may lie over one of them); every cord's colour
        // is there.
        QSet<QRgb> colours;
        for (const zindle::CylinderTraverse& t : knot.traverses) {
            const QColor want = cordColour(knot.cords[t.cord].layer);
            int seen = 0;
            for (int row = 1; row + 1 < leads; ++row)
                seen += near(pixel(image, frame.at(onTraverse(t, (row + 0.5) / leads))), want, 60);
            QVERIFY2(seen > 0, qPrintable(QStringLiteral("cord %1 pass %2").arg(t.cord + 1).arg(t.pass)));
            colours.insert(want.rgb());
        }
        QCOMPARE(int(colours.size()), cords);
        // At a crossing the over strand runs on and the under strand has a
        // gap: within a third of a row of it, every pixel along the over
        // strand is its cord's, some along the under strand are white.
        for (const zindle::CylinderCrossing& crossing : knot.crossings) {
            const zindle::CylinderTraverse& over = knot.traverses[crossing.over];
            const zindle::CylinderTraverse& under = knot.traverses[crossing.under];
            int white = 0;
            for (double dy = -1.0 / (3 * leads); dy <= 1.0 / (3 * leads); dy += 0.5 / (frame.bottom - frame.top)) {
                const double y = crossing.at.y + dy;
                const QPointF onOver = frame.at(onTraverse(over, y));
                // Clear of the seam and of the working ends' marks.
                bool clear = onOver.x() > frame.left + 2 && onOver.x() < frame.right - 2;
                for (const zindle::CylinderCord& cord : knot.cords) {
                    const QPointF end = frame.at(cord.workingEnd);
                    clear &= std::hypot(end.x() - onOver.x(), end.y() - onOver.y()) > 45;
                }
                if (clear)
                    QVERIFY(near(pixel(image, onOver), cordColour(knot.cords[over.cord].layer), 90));
                white += near(pixel(image, frame.at(onTraverse(under, y))), Qt::white, 10);
            }
            QVERIFY(white > 0);
        }
    }

    // A cypher that is no closed braid: the chart says why.
    // Shown when the window closed, the chart is shown beside the panel
    // again at the next start; hidden, it stays hidden.
    void theChartsPlaceComesBackWithTheWindow() {
        {
            auto w = openWindow();
            cylinderChartAction(*w)->trigger();
            QCoreApplication::processEvents();
            QVERIFY(cylinderChart(*w)->isVisible());
            QVERIFY(w->close());
        }
        {
            auto again = openWindow();
            QCoreApplication::processEvents();
            QVERIFY(cylinderChart(*again)->isVisible());
            cylinderChartAction(*again)->trigger();
            QVERIFY(again->close());
        }
        auto third = openWindow();
        QCoreApplication::processEvents();
        QVERIFY(!cylinderChart(*third)->isVisible());
    }

    void aDiagramThatIsNoBraidIsRefusedWithTheReason() {
        auto w = windowWith(zindle::twistKnot(2));
        QVERIFY(!cylinderChartKnot(*w).ok());
        QVERIFY2(cylinderChecks(*w).startsWith(QStringLiteral("Not a cylinder knot: ")), qPrintable(cylinderChecks(*w)));
        QCOMPARE(cylinderChecks(*w).mid(21), QString::fromLatin1(cylinderChartKnot(*w).error.c_str()));
        // New: nothing to chart, and still a reason.
        answerBoxes(QMessageBox::Discard, [&] { newAction(*w)->trigger(); });
        QVERIFY(!cylinderChartKnot(*w).ok());
        QVERIFY(cylinderChecks(*w).startsWith(QStringLiteral("Not a cylinder knot: ")));
    }

    // A click on a crossing flips it in the cypher as one step; Undo takes
    // it back. A flip made in the drawing shows in the chart.
    void aCrossingClickedInTheChartFlipsInTheCypher() {
        const zindle::GeneratedKnot template3x4 = zindle::turksHead(3, 4);
        auto w = windowWith(template3x4);
        const Fields before = fields(*w);
        const std::size_t steps = w->document().historySteps();
        const int crossing = 3;
        const zindle::CylinderCrossing was = cylinderChartKnot(*w).crossings[crossing];
        clickChartCrossing(*w, crossing);
        QCOMPARE(w->document().historySteps(), steps + 1);
        QCOMPARE(QString::fromStdString(w->document().undoCaption()), QStringLiteral("Flip Crossing"));
        QVERIFY(fields(*w).cord1 != before.cord1);
        auto flipped = std::make_unique<zindle::CellArray>(template3x4.cells);
        QVERIFY(zindle::flipCrossing(*flipped, was.cell->column, was.cell->row));
        QVERIFY(w->document().cells() == *flipped);
        const zindle::CylinderCrossing now = cylinderChartKnot(*w).crossings[crossing];
        QCOMPARE(now.over, was.under);
        QCOMPARE(now.under, was.over);
        QVERIFY(cylinderChecks(*w).contains(QStringLiteral("does not alternate")));

        command(*w, "EditUndo")->trigger();
        QVERIFY(fields(*w) == before);
        QVERIFY(w->document().cells() == template3x4.cells);
        QCOMPARE(cylinderChartKnot(*w).crossings[crossing].over, was.over);

        // The drawing's own Flip crossing tool shows in the chart too.
        toolAction(*w, shelltest::Tool::FlipCrossing)->trigger();
        clickCell(*w, was.cell->column, was.cell->row);
        QCOMPARE(cylinderChartKnot(*w).crossings[crossing].over, was.under);
    }

    // Make Alternating gives a flipped template back in one step, and a
    // second run changes nothing.
    void makeAlternatingGivesTheTemplateBack_data() {
        QTest::addColumn<int>("leads");
        QTest::addColumn<int>("bights");
        QTest::newRow("3 leads 4 bights") << 3 << 4;
        QTest::newRow("4 leads 6 bights") << 4 << 6;
    }
    void makeAlternatingGivesTheTemplateBack() {
        QFETCH(int, leads);
        QFETCH(int, bights);
        const zindle::GeneratedKnot knot = zindle::turksHead(leads, bights);
        auto w = windowWith(knot);
        QVERIFY(toolsMenu(*w)->actions().contains(makeAlternatingAction(*w)));
        for (int crossing : {0, 2, 5}) clickChartCrossing(*w, crossing);
        const auto flipped = std::make_unique<zindle::CellArray>(w->document().cells());
        QVERIFY(*flipped != knot.cells);
        const std::size_t steps = w->document().historySteps();

        makeAlternatingAction(*w)->trigger();
        QVERIFY(w->document().cells() == knot.cells);
        QCOMPARE(w->document().historySteps(), steps + 1);
        QCOMPARE(QString::fromStdString(w->document().undoCaption()), QStringLiteral("Make Alternating"));
        QVERIFY(cylinderChecks(*w).contains(QStringLiteral("alternates over and under")));
        makeAlternatingAction(*w)->trigger();
        QCOMPARE(w->document().historySteps(), steps + 1);

        command(*w, "EditUndo")->trigger();
        QVERIFY(w->document().cells() == *flipped);
    }

    // Next and Previous, and Page Down and Page Up in the drawing area and
    // the chart, step the pass lit in both; none lit, the drawing is as
    // it always was.
    void tyingAlongStepsTheLitPass() {
        auto w = windowWith(zindle::turksHead(3, 4));
        knotPanelAction(*w)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(nextPassButton(*w)->isEnabled(), 20000);
        // Compared with the focus away from the drawing area, which frames itself.
        nextPassButton(*w)->setFocus();
        const QImage plain = drawingAreaImage(*w);
        QVERIFY(!previousPassButton(*w)->isEnabled());
        QVERIFY(drawingArea(*w)->litCells().empty());
        QCOMPARE(cylinderChartView(*w)->litTraverse(), -1);

        QTest::mouseClick(nextPassButton(*w), Qt::LeftButton);
        QVERIFY2(tieAlongText(*w).startsWith(QStringLiteral("Pass 1: from pin ")), qPrintable(tieAlongText(*w)));
        QVERIFY2(tieAlongText(*w).contains(QStringLiteral("Next crossing: ")), qPrintable(tieAlongText(*w)));
        const int first = cylinderChartView(*w)->litTraverse();
        QCOMPARE(cylinderChartKnot(*w).traverses[first].pass, 1);
        const std::vector<zindle::CellPosition> firstCells = drawingArea(*w)->litCells();
        QVERIFY(!firstCells.empty());
        QVERIFY(drawingAreaImage(*w) != plain);

        // The pass's first crossing is the one the panel names.
        const zindle::CylinderKnot& knot = cylinderChartKnot(*w);
        const zindle::CylinderCrossing& met = knot.crossings[knot.traverses[first].crossings.front()];
        const bool over = met.over == first;
        const int other = over ? met.under : met.over;
        QVERIFY2(tieAlongText(*w).contains(QStringLiteral("Next crossing: %1, meeting pass %2")
                                               .arg(over ? "over" : "under")
                                               .arg(knot.traverses[other].pass)),
                 qPrintable(tieAlongText(*w)));

        drawingArea(*w)->setFocus();
        QTest::keyClick(drawingArea(*w), Qt::Key_PageDown);
        QCOMPARE(knot.traverses[cylinderChartView(*w)->litTraverse()].pass, 2);
        QVERIFY(drawingArea(*w)->litCells() != firstCells);
        QVERIFY(tieAlongText(*w).startsWith(QStringLiteral("Pass 2: ")));
        cylinderChartView(*w)->setFocus();
        QTest::keyClick(cylinderChartView(*w), Qt::Key_PageUp);
        QCOMPARE(cylinderChartView(*w)->litTraverse(), first);
        QVERIFY(drawingArea(*w)->litCells() == firstCells);

        // Through to the last pass, and back before the first: nothing lit.
        for (int i = 1; i < 8; ++i) QTest::mouseClick(nextPassButton(*w), Qt::LeftButton);
        QVERIFY(!nextPassButton(*w)->isEnabled());
        QCOMPARE(knot.traverses[cylinderChartView(*w)->litTraverse()].pass, 8);
        for (int i = 0; i < 8; ++i) QTest::mouseClick(previousPassButton(*w), Qt::LeftButton);
        QCOMPARE(cylinderChartView(*w)->litTraverse(), -1);
        QVERIFY(drawingArea(*w)->litCells().empty());
        nextPassButton(*w)->setFocus();
        QVERIFY(drawingAreaImage(*w) == plain);
    }

    // The spar's and cord's sizes set in Preferences give a cylinder
    // knot's length; another knot keeps the cells' estimate, and says so.
    void theLengthComesFromTheSparForACylinderKnot() {
        auto w = windowWith(zindle::turksHead(3, 4));
        // A cord not thinner than the spar is refused, the dialog kept open.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            ran = true;
            auto* spar = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("sparMmBox"));
            auto* cord = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("cordMmBox"));
            QCOMPARE(spar->value(), 30.0);
            spar->setValue(40);
            cord->setValue(40);
            dialog->accept();
            QVERIFY(dialog->isVisible());
            auto* error = dialog->findChild<QLabel*>(QStringLiteral("sizesError"));
            QVERIFY2(error->isVisibleTo(dialog) && error->text().contains(QStringLiteral("thinner than the spar")),
                     qPrintable(error->text()));
            cord->setValue(5);
            dialog->findChild<QSpinBox*>(QStringLiteral("pliesBox"))->setValue(1);
            dialog->accept();
            QVERIFY(!dialog->isVisible());
        });
        preferencesAction(*w)->trigger();
        QVERIFY(ran);
        const zindle::UserSettings settings;
        QCOMPARE(settings.value(zindle::setting::sparMm), 40.0);
        QCOMPARE(settings.value(zindle::setting::cordMm), 5.0);
        knotPanelAction(*w)->trigger();
        auto tyingLine = [&] {
            QTreeWidgetItem* cord = knotResults(*w)->topLevelItem(0);
            if (!cord) return QString();
            for (int i = 0; i < cord->childCount(); ++i)
                if (cord->child(i)->text(0) == QLatin1String("Tying")) return cord->child(i)->text(1);
            return QString();
        };
        // 8 traverses of sqrt(2) x 3 pi 45 / 8 mm each, and 10 %: 659.8 mm.
        QTRY_VERIFY_WITH_TIMEOUT(tyingLine().startsWith(QStringLiteral("660 mm round a 40 mm spar")), 20000);
        fillCells(*w, zindle::twistKnot(2).cells);
        QTRY_VERIFY_WITH_TIMEOUT(tyingLine().endsWith(QStringLiteral("from the cells (not a cylinder knot)")), 20000);
    }
};

QTEST_MAIN(CylinderChartTest)
#include "test_cylinderchart.moc"
