// The "New from Template" dialog driven as a user drives it.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>
#include <functional>

#include "shell/DialogControls.h"
#include "identify/qt/KnotIdentifier.h"
#include "templates/TemplateFamilies.h"
#include "templates/qt/TemplateDialog.h"

using namespace shelltest;
using namespace zindle;

class TemplateDialogTest : public QObject {
    Q_OBJECT

private:
    // A namer that answers only when told, as one working off the GUI
    // thread would.
    struct SlowNamer {
        std::vector<std::function<void(const QString&)>> answers;
        KnotNamer namer() {
            return [this](const CellArray&, std::function<void(const QString&)> answer) {
                answers.push_back(std::move(answer));
            };
        }
    };

    static void typeInto(QSpinBox* box, int value) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Tab);
    }

    static int bluePixels(QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.blue() > 200 && c.red() < 100 && c.green() < 100;  // cord 1's blue
            }
        return n;
    }

private slots:
    void turksHeadThreeByFourIsShownAndCreated() {
        SlowNamer names;
        TemplateDialog dialog(names.namer(), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        templateFamilyBox(dialog)->setCurrentIndex(0);
        typeInto(templateLeadsBox(dialog), 3);
        typeInto(templateBightsBox(dialog), 5);
        typeInto(templateBightsBox(dialog), 4);
        QCOMPARE(templateSizeLabel(dialog)->text(), QStringLiteral("23 \u00D7 8 cells"));
        QVERIFY(templateLimitLabel(dialog)->text().contains(QStringLiteral("bights 2 to 23 for 3 leads")));
        QVERIFY(bluePixels(templatePreview(dialog)) > 100);

        // "…" until the namer answers; an answer for an earlier picture is dropped.
        QCOMPARE(templateKnotNameLabel(dialog)->text(), QStringLiteral("\u2026"));
        QVERIFY(names.answers.size() >= 2);
        names.answers.front()("10_123");
        QCOMPARE(templateKnotNameLabel(dialog)->text(), QStringLiteral("\u2026"));
        names.answers.back()("8_18");
        QCOMPARE(templateKnotNameLabel(dialog)->text(), QStringLiteral("8_18"));

        QTest::mouseClick(templateCreateButton(dialog), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const GeneratedKnot expected = turksHead(3, 4);
        QVERIFY(dialog.choice().cells == expected.cells);
        QCOMPARE(dialog.choice().name, expected.name);
    }

    void tooManyCordsIsRefusedAndCreateDisabled() {
        TemplateDialog dialog({}, {});
        dialog.show();
        typeInto(templateLeadsBox(dialog), 4);
        typeInto(templateBightsBox(dialog), 8);
        QVERIFY(!templateCreateButton(dialog)->isEnabled());
        QVERIFY(templateErrorLabel(dialog)->text().contains(QStringLiteral("at most 3")));
        typeInto(templateBightsBox(dialog), 7);
        QVERIFY(templateCreateButton(dialog)->isEnabled());
        // Bights stop at the largest that fits.
        typeInto(templateLeadsBox(dialog), 33);
        QCOMPARE(templateBightsBox(dialog)->maximum(), maxBights(33));
    }

    void closedLoopAndTheOtherFamilies() {
        TemplateDialog dialog({}, {});
        dialog.show();
        templateFamilyBox(dialog)->setCurrentIndex(1);
        typeInto(templateCrossingsBox(dialog), 5);
        auto* closed = templateClosedLoopBox(dialog);
        QTest::mouseClick(closed, Qt::LeftButton, {}, QPoint(8, closed->height() / 2));  // on its box
        QVERIFY(closed->isChecked());
        QVERIFY(dialog.choice().cells == torusKnot(5, true).cells);
        templateFamilyBox(dialog)->setCurrentIndex(2);
        typeInto(templateHalfTwistsBox(dialog), 4);
        QVERIFY(dialog.choice().cells == twistKnot(4, true).cells);
    }

    // Every row of the table is a family with a page of its parameters,
    // labelled, ranged and set as the row says, drawing as its generator.
    void everyFamilyOfTheTable() {
        TemplateDialog dialog({}, {});
        dialog.show();
        auto* family = templateFamilyBox(dialog);
        const auto& families = templateFamilies();
        QCOMPARE(family->count(), int(families.size()) + 1);
        QCOMPARE(family->itemText(family->count() - 1), QStringLiteral("The knots everyone knows"));
        for (std::size_t i = 0; i < families.size(); ++i) {
            const TemplateFamily& row = families[i];
            family->setCurrentIndex(int(i));
            QCOMPARE(family->currentText(), QString::fromLatin1(row.title));
            auto* form = qobject_cast<QFormLayout*>(dialog.findChild<QStackedWidget*>()->currentWidget()->layout());
            QVERIFY(form);
            QCOMPARE(form->rowCount(), int(row.parameters.size()));
            for (int r = 0; r < form->rowCount(); ++r) {
                const TemplateParameter& p = row.parameters[r];
                auto* label = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)->widget());
                QCOMPARE(label->text(), QString::fromLatin1(p.label));
                QWidget* box = form->itemAt(r, QFormLayout::FieldRole)->widget();
                if (p.isChoice()) {
                    auto* choice = qobject_cast<QComboBox*>(box);
                    QVERIFY(choice);
                    QCOMPARE(choice->count(), int(p.choices.size()));
                    QCOMPARE(choice->itemText(p.defaultValue), QString::fromLatin1(p.choices[p.defaultValue].shown));
                    QCOMPARE(choice->currentIndex(), p.defaultValue);
                    continue;
                }
                auto* number = qobject_cast<QSpinBox*>(box);
                QVERIFY(number);
                QCOMPARE(number->minimum(), p.minimum);
                QCOMPARE(number->maximum(), p.maximumFor(row.defaults()));
                QCOMPARE(number->value(), p.defaultValue);
            }
            QCOMPARE(templateLimitLabel(dialog)->text(), QString::fromLatin1(shownLimits(row, row.defaults())));
            QVERIFY(dialog.choice().cells == row.draw(row.defaults(), false).cells);
        }
    }

    // Named as the program names them: a link by the link's name, never
    // by one of its cords, each an unknot.
    void linksAreNamedAsLinks() {
        KnotIdentifier identifier;
        TemplateDialog dialog(
            [&identifier](const CellArray& cells, std::function<void(const QString&)> answer) {
                identifier.nameCells(cells, std::move(answer));
            },
            {});
        dialog.show();
        QLabel* name = templateKnotNameLabel(dialog);
        auto named = [name] { return name->text() != QStringLiteral("\u2026") && !name->text().isEmpty(); };
        templateFamilyBox(dialog)->setCurrentIndex(1);
        typeInto(templateCrossingsBox(dialog), 4);
        QTRY_VERIFY_WITH_TIMEOUT(named(), 20000);
        QVERIFY2(name->text().startsWith(QStringLiteral("Solomon's knot")), qPrintable(name->text()));
        QVERIFY(!name->text().contains(QStringLiteral("0_1")));

        templateFamilyBox(dialog)->setCurrentIndex(0);
        typeInto(templateLeadsBox(dialog), 3);
        typeInto(templateBightsBox(dialog), 3);
        auto* closed = templateClosedLoopBox(dialog);
        QTest::mouseClick(closed, Qt::LeftButton, {}, QPoint(8, closed->height() / 2));
        QVERIFY(closed->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(named(), 20000);
        QVERIFY2(name->text().startsWith(QStringLiteral("Borromean rings")), qPrintable(name->text()));
        QVERIFY(name->text().contains(QStringLiteral("no two are linked")));
        QVERIFY(!name->text().contains(QStringLiteral("0_1")));
    }

    void shippedKnotGivesItsNameAndReferences() {
        ShippedTemplate reef;
        reef.name = QStringLiteral("Reef knot");
        reef.references = QStringLiteral("ABOK #1204");
        reef.cells = torusKnot(3).cells;
        TemplateDialog dialog({}, {reef});
        dialog.show();
        templateFamilyBox(dialog)->setCurrentIndex(3);
        QCOMPARE(templateShippedKnots(dialog)->count(), 1);
        QVERIFY(!templateClosedLoopBox(dialog)->isEnabled());
        QTest::mouseClick(templateCreateButton(dialog), Qt::LeftButton);
        QCOMPARE(dialog.choice().name, std::string("Reef knot"));
        QCOMPARE(dialog.choice().references, std::string("ABOK #1204"));
        QVERIFY(dialog.choice().cells == reef.cells);
    }
};

QTEST_MAIN(TemplateDialogTest)
#include "test_templatedialog.moc"
