// What a desktop editor is expected to give: Open Recent, the standard file
// shortcuts, the current tool and cord in sight, and the keyboard focus at
// start-up; driven through the real main window.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "shell/MainWindowFixture.h"

using namespace shelltest;

namespace {

// A cypher whose name line is `name`, so that the fields show which file
// was opened.
QByteArray cypher(const QByteArray& name) {
    return "Zindle Version 4.x\r\n" + name + "\r\n\r\n\r\n cbc dbe\r\n\r\n\r\n12\r\n0\r\n";
}

// Answers every message box that opens while it lives with `answer` (or
// the box's default button) and records its text.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton) : answer_(answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->isHidden()) return;
            texts << box->text();
            QAbstractButton* button = answer_ != QMessageBox::NoButton ? box->button(answer_) : nullptr;
            (button ? button : box->defaultButton())->click();
        });
        timer_.start(5);
    }
    QStringList texts;

private:
    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

// The entries of File, Open Recent as the menu shows them, without the
// access-key marks.
QStringList recentEntries(const MainWindow& w) {
    QStringList entries;
    for (QAction* action : menu(w, "FileOpenRecent")->actions())
        if (!action->isSeparator() && action != command(w, "FileClearRecent")) entries << action->iconText();
    return entries;
}

void chooseRecent(const MainWindow& w, int entry) {
    QList<QAction*> actions = menu(w, "FileOpenRecent")->actions();
    actions[entry]->trigger();
}

QString shown(int number, const QString& path) {
    return QString::number(number) + QLatin1Char(' ') + QDir::toNativeSeparators(path);
}

// The palette images that show the frame: orange along the picture's edge,
// where every tile's picture is otherwise white.
QList<int> framedImages(const MainWindow& w) {
    QList<int> framed;
    for (int image = 1; image <= 18; ++image) {
        const QImage picture = paletteImage(w, image)->grab().toImage();
        if (colourAt(picture, 1, 1) == 0x008CFF && colourAt(picture, 46, 24) == 0x008CFF) framed << image;
    }
    return framed;
}

// The colour just left of "Draw Cord #n", where the swatch shows.
zindle::Colour besideCaption(const MainWindow& w, int cord) {
    const ClickLabel* caption = drawCordButton(w, cord);
    auto* panel = fieldPanel(w);
    return colourAt(panel->grab().toImage(), caption->x() - 8, caption->geometry().center().y());
}

// The cords whose caption is bold with its colour beside it; a caption
// with only one of the two marks counts as -1.
QList<int> markedCords(const MainWindow& w) {
    const zindle::Colour face = colourAt(fieldPanel(w)->grab().toImage(), 10, 31);
    QList<int> marked;
    for (int cord = 0; cord < zindle::kCords; ++cord) {
        const bool bold = drawCordButton(w, cord)->font().bold();
        const zindle::Colour beside = besideCaption(w, cord);
        if (bold && beside == zindle::kCordColours[cord])
            marked << cord;
        else if (bold || beside != face)
            marked << -1;
    }
    return marked;
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settings_;
    // A fresh one for each test: a file dialog asks before it replaces.
    std::unique_ptr<QTemporaryDir> dir_;

    QString path(const QString& name) const { return dir_->filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(bytes);
        return file.fileName();
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase() {
        shelltest::testModeWithOwnSettings(settings_.path());
    }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        MainWindow w;
        command(w, "FileClearRecent")->trigger();
    }

    // ---- Open Recent -------------------------------------------------------

    void recentFilesFollowOpensAndSaves() {
        const QString a = write("a.cyp", cypher("A"));
        const QString b = write("knots & more.cyp", cypher("B"));
        auto w = openWindow();
        QCOMPARE(recentEntries(*w), QStringList());
        QVERIFY(!command(*w, "FileClearRecent")->isEnabled());

        QVERIFY(answerFileDialog(a, [&] { openAction(*w)->trigger(); }));
        w->openFile(b);
        QVERIFY(saveAsFile(*w, path("c.cyp")));
        // An ampersand in a name is shown, not taken as an access key.
        QCOMPARE(recentEntries(*w), (QStringList{shown(1, path("c.cyp")), shown(2, b), shown(3, a)}));
        QVERIFY(command(*w, "FileClearRecent")->isEnabled());

        // Opening again and saving bring a file to the top, once.
        w->openFile(a);
        QCOMPARE(recentEntries(*w), (QStringList{shown(1, a), shown(2, path("c.cyp")), shown(3, b)}));
        w->openFile(b);
        saveAction(*w)->trigger();
        QCOMPARE(recentEntries(*w), (QStringList{shown(1, b), shown(2, a), shown(3, path("c.cyp"))}));

        // A file that cannot be read, and a save that fails, add nothing.
        QVERIFY(QDir(dir_->path()).mkdir("folder.cyp"));
        {
            BoxAnswerer boxes;
            w->openFile(path("folder.cyp"));
            QCOMPARE(boxes.texts.size(), 1);
            // Started with a file that is not there: Save would create it,
            // but its folder is missing too.
            MainWindow unsaved(path("gone/new.cyp"));
            QTRY_COMPARE(unsaved.fileName(), path("gone/new.cyp"));
            saveAction(unsaved)->trigger();
            QCOMPARE(boxes.texts.size(), 2);
        }
        QCOMPARE(recentEntries(*w).size(), 3);

        // The list outlasts the window, as it outlasts the program.
        auto later = openWindow();
        QCOMPARE(recentEntries(*later), recentEntries(*w));
        command(*later, "FileClearRecent")->trigger();
        QCOMPARE(recentEntries(*later), QStringList());
        QVERIFY(!command(*later, "FileClearRecent")->isEnabled());
    }

    void recentFilesKeepTheNewestTen() {
        MainWindow w;
        for (int n = 1; n <= 12; ++n) w.openFile(write(QStringLiteral("%1.cyp").arg(n), cypher("")));
        QStringList want;
        for (int n = 12; n >= 3; --n) want << shown(13 - n, path(QStringLiteral("%1.cyp").arg(n)));
        QCOMPARE(recentEntries(w), want);
        // The tenth is reached by 0, the others by their own digit.
        QCOMPARE(menu(w, "FileOpenRecent")->actions()[9]->text().left(4), QStringLiteral("1&0 "));
        QCOMPARE(menu(w, "FileOpenRecent")->actions()[0]->text().left(3), QStringLiteral("&1 "));
    }

    void choosingARecentFileOpensItAsOpenDoes() {
        const QString a = write("a.cyp", cypher("A"));
        const QString b = write("b.cyp", cypher("B"));
        auto w = openWindow();
        w->openFile(a);
        w->openFile(b);
        chooseRecent(*w, 1);
        QCOMPARE(w->fileName(), a);
        QCOMPARE(nameField(*w)->text(), QStringLiteral("A"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Zindle 4.2     a.cyp"));
        QCOMPARE(recentEntries(*w), (QStringList{shown(1, a), shown(2, b)}));

        // Unsaved changes: the question first; Cancel keeps the work.
        nameField(*w)->setText(QStringLiteral("changed"));
        {
            BoxAnswerer boxes(QMessageBox::Cancel);
            chooseRecent(*w, 1);
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("The knot has changed. Save the changes?")});
        }
        QCOMPARE(nameField(*w)->text(), QStringLiteral("changed"));
        QCOMPARE(w->fileName(), a);
        {
            BoxAnswerer boxes(QMessageBox::Discard);
            chooseRecent(*w, 1);
            QCOMPARE(boxes.texts.size(), 1);
        }
        QCOMPARE(nameField(*w)->text(), QStringLiteral("B"));
        QCOMPARE(read("a.cyp"), cypher("A"));
    }

    void aRecentFileThatHasGoneIsTakenOff() {
        const QString a = write("a.cyp", cypher("A"));
        const QString b = write("b.cyp", cypher("B"));
        auto w = openWindow();
        w->openFile(a);
        w->openFile(b);
        nameField(*w)->setText(QStringLiteral("changed"));
        QVERIFY(QFile::remove(a));
        {
            // Only the message: no question about changes for a file that
            // cannot be opened.
            BoxAnswerer boxes(QMessageBox::Cancel);
            chooseRecent(*w, 1);
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].contains(QDir::toNativeSeparators(a)), qPrintable(boxes.texts[0]));
        }
        QCOMPARE(recentEntries(*w), QStringList{shown(1, b)});
        QCOMPARE(w->fileName(), b);
        QCOMPARE(nameField(*w)->text(), QStringLiteral("changed"));
    }

    // ---- shortcuts ---------------------------------------------------------

    // Save, Save As and Exit from the keyboard, wherever the focus is.
    void fileShortcutsReachTheirCommands_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("command");
        for (const char* focus : {"cord 1", "name", "drawing area"})
            for (const char* command : {"Save", "Save As", "Exit"})
                QTest::addRow("%s in %s", command, focus) << focus << command;
    }

    void fileShortcutsReachTheirCommands() {
        QFETCH(QString, focus);
        QFETCH(QString, command);
        auto w = openWindow();
        QVERIFY(saveAsFile(*w, path("knot.cyp")));
        nameField(*w)->setText(QStringLiteral("Turk's head"));
        // The closed dialog leaves no window active here.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QWidget* target = focus == QLatin1String("drawing area") ? drawingArea(*w) : textField(*w, focus);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        const QByteArray saved = read("knot.cyp");

        if (command == QLatin1String("Save")) {
            QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(read("knot.cyp").contains("Turk's head"));
        } else if (command == QLatin1String("Save As")) {
            const auto saveAs = [&] { QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); };
            QVERIFY(answerFileDialog(path("other.cyp"), saveAs));
            QVERIFY(read("other.cyp").contains("Turk's head"));
            QCOMPARE(read("knot.cyp"), saved);
            QCOMPARE(w->fileName(), path("other.cyp"));
        } else {
            BoxAnswerer boxes(QMessageBox::Discard);
            QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
            QCOMPARE(boxes.texts.size(), 1);  // the question about the change
            QVERIFY(!w->isVisible());
        }
        // The field took none of the keys as text.
        QCOMPARE(nameField(*w)->text(), QStringLiteral("Turk's head"));
    }

    // A modal box takes the keys; the window's commands wait until it closes.
    void fileShortcutsWaitWhileADialogIsOpen() {
        auto w = openWindow();
        QVERIFY(saveAsFile(*w, path("knot.cyp")));
        nameField(*w)->setText(QStringLiteral("changed"));
        const QByteArray saved = read("knot.cyp");
        bool sent = false;
        int leaks = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // What a shortcut let through would open.
            if (qobject_cast<QFileDialog*>(modal) || qobject_cast<QMessageBox*>(modal)) {
                ++leaks;
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            if (!modal || modal == w.get() || sent || !modal->isVisible()) return;
            sent = true;
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
            QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
            QTimer::singleShot(50, modal, &QWidget::close);
        });
        poll.start(5);
        aboutAction(*w)->trigger();
        QVERIFY(sent);
        QCOMPARE(leaks, 0);
        QCOMPARE(read("knot.cyp"), saved);
        QVERIFY(w->isVisible());
    }

    // ---- the current tool and cord ----------------------------------------

    void paletteAndCaptionsShowTheCurrentToolAndCord() {
        auto w = openWindow();
        // At start-up no tool, cord 1.
        QCOMPARE(framedImages(*w), QList<int>());
        QCOMPARE(markedCords(*w), QList<int>{0});

        // Palette clicks, the ends included, whose images are out of order.
        for (int image : {7, 3, 4, 18}) {
            QTest::mouseClick(paletteImage(*w, image), Qt::LeftButton);
            QCOMPARE(framedImages(*w), QList<int>{image});
        }

        // A pick takes the tool and cord from the cell.
        place(*w, zindle::kVertical, 3, 3, 1);
        place(*w, zindle::kRightEnd, 5, 5, 2);
        chooseCord(*w, 0);
        chooseTool(*w, zindle::kHorizontal);
        QCOMPARE(markedCords(*w), QList<int>{0});
        clickCell(*w, 3, 3, Qt::RightButton);
        QCOMPARE(framedImages(*w), QList<int>{6});
        QCOMPARE(markedCords(*w), QList<int>{1});
        clickCell(*w, 5, 5, Qt::RightButton);
        QCOMPARE(framedImages(*w), QList<int>{4});
        QCOMPARE(markedCords(*w), QList<int>{2});
        // An empty cell: tool 0, no frame, and the cord stays.
        clickCell(*w, 8, 8, Qt::RightButton);
        QCOMPARE(w->document().currentTile(), 0);
        QCOMPARE(framedImages(*w), QList<int>());
        QCOMPARE(markedCords(*w), QList<int>{2});

        // A click in a notation field chooses its cord; Tab into one does not.
        chooseCord(*w, 1);
        QCOMPARE(markedCords(*w), QList<int>{1});
        signatureField(*w)->setFocus();
        QTest::keyClick(signatureField(*w), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cordField(*w, 0));
        QTest::keyClick(cordField(*w, 0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cordField(*w, 1));
        QCOMPARE(markedCords(*w), QList<int>{1});
        chooseCord(*w, 2);
        QCOMPARE(markedCords(*w), QList<int>{2});
    }

    void boldCaptionsKeepTheirPlaceBeforeTheFields() {
        auto w = openWindow();
        for (int cord = 0; cord < zindle::kCords; ++cord) {
            chooseCord(*w, cord);
            const ClickLabel* caption = drawCordButton(*w, cord);
            QCOMPARE(caption->pos(), QPoint(18, 43 + 27 * cord));
            QVERIFY(caption->width() >= QFontMetrics(caption->font()).horizontalAdvance(caption->text()));
            QVERIFY2(caption->geometry().right() < cordField(*w, cord)->x(), qPrintable(caption->text()));
            QCOMPARE(cordField(*w, cord)->geometry(), QRect(92, 37 + 27 * cord, 954, 21));
        }
    }

    void paletteTooltipsNameTheTiles_data() {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("1") << 1 << "Left end (a)";
        QTest::newRow("3") << 3 << "Bottom end (d)";
        QTest::newRow("4") << 4 << "Right end (c)";
        QTest::newRow("7") << 7 << "Horizontal over crossing (g)";
        QTest::newRow("10") << 10 << "Left bottom bend (j)";
        QTest::newRow("18") << 18 << "Vertical dashes (r)";
    }

    void paletteTooltipsNameTheTiles() {
        QFETCH(int, image);
        QFETCH(QString, tooltip);
        MainWindow w;
        QCOMPARE(paletteImage(w, image)->toolTip(), tooltip);
    }

    void clickedCaptionsShowThePointingHand() {
        MainWindow w;
        for (QWidget* caption : {static_cast<QWidget*>(drawCordButton(w, 0)), static_cast<QWidget*>(drawCordButton(w, 1)),
                                 static_cast<QWidget*>(drawCordButton(w, 2)), static_cast<QWidget*>(oversIndexLabel(w))})
            QCOMPARE(caption->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(nameLabel(w)->cursor().shape(), Qt::ArrowCursor);
    }

    // ---- start-up ----------------------------------------------------------

    void startUpFocusIsInCordOnesField() {
        auto w = openWindow();
        QTRY_COMPARE(QApplication::focusWidget(), cordField(*w, 0));
        typeText(QApplication::focusWidget(), QStringLiteral(" fdf"));
        QCOMPARE(cordField(*w, 0)->bytes(), std::string(" fdf"));
        QCOMPARE(signatureField(*w)->bytes(), std::string());
    }
};

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
