#pragma once

// Helpers for driving the real main window as a user does: its controls
// found by their object names, clicks in the drawing area, on the palette
// and in the fields, menu commands and the file dialog, and what the user
// sees in the fields.

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "cylinder/qt/CylinderChart.h"
#include "cypher/Notation.h"
#include "diagram/Editing.h"
#include "diagram/Tiles.h"
#include "drawing/qt/DrawingAreaWidget.h"
#include "shell/controls/ByteLineEdit.h"
#include "shell/controls/ClickLabel.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/controls/NotationField.h"
#include "shell/controls/PaletteImage.h"
#include "shell/controls/UpDown.h"

namespace shelltest {

// QStandardPaths' test mode, with this program's settings in `folder`:
// test mode keeps every test program's settings in one folder of the home,
// where a program run beside this one would clear them.
inline void testModeWithOwnSettings(const QString& folder) {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

// The child of `window` named `name`; a missing one ends the test run, as
// every later step would fail on it.
template <typename T>
T* control(const QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (!found) qFatal("no control named %s", qPrintable(name));
    return found;
}

// The window has one drawing area and one timer, found by their kind.
inline DrawingAreaWidget* drawingArea(const MainWindow& w) { return w.findChild<DrawingAreaWidget*>(); }
// The drawing area's own scroll bars.
inline QScrollBar* horizontalScrollBar(const QWidget& area) { return control<QScrollBar>(area, "HorizontalScrollBar"); }
inline QScrollBar* verticalScrollBar(const QWidget& area) { return control<QScrollBar>(area, "VerticalScrollBar"); }
inline PaletteImage* paletteImage(const MainWindow& w, int image) {
    return control<PaletteImage>(w, QStringLiteral("Image%1").arg(image));
}
inline UpDown* sparRowControl(const MainWindow& w) { return control<UpDown>(w, "UpDown1"); }
inline UpDown* sparColumnControl(const MainWindow& w) { return control<UpDown>(w, "UpDown2"); }
inline ByteLineEdit* nameField(const MainWindow& w) { return control<ByteLineEdit>(w, "Edit2"); }
inline ByteLineEdit* referencesField(const MainWindow& w) { return control<ByteLineEdit>(w, "Edit3"); }
inline ClickLabel* oversIndexLabel(const MainWindow& w) { return control<ClickLabel>(w, "Label4"); }
inline ByteLineEdit* oversIndexField(const MainWindow& w) { return control<ByteLineEdit>(w, "Edit4"); }
inline NotationField* signatureField(const MainWindow& w) { return control<NotationField>(w, "Edit7"); }
inline QPushButton* findButton(const MainWindow& w) { return control<QPushButton>(w, "Button1"); }
inline QTimer* startupOpenTimer(const MainWindow& w) { return w.findChild<QTimer*>(); }
// The notation field of cord 0, 1 or 2.
inline NotationField* cordField(const MainWindow& w, int cord) {
    static const char* const names[] = {"Edit1", "Edit5", "Edit6"};
    return control<NotationField>(w, names[cord]);
}
// "Draw Cord #n" of cord 0, 1 or 2.
inline ClickLabel* drawCordButton(const MainWindow& w, int cord) {
    static const char* const names[] = {"Label7", "Label5", "Label6"};
    return control<ClickLabel>(w, names[cord]);
}
// A menu command by its object name ("FileNew1", "NudgeUp", ...).
inline QAction* command(const MainWindow& w, const char* name) { return control<QAction>(w, name); }
inline QMenu* menu(const MainWindow& w, const char* name) { return control<QMenu>(w, name); }

// The menus and their actions.
inline QMenu* fileMenu(const MainWindow& w) { return menu(w, "File1"); }
inline QMenu* editMenu(const MainWindow& w) { return menu(w, "EditMenu"); }
inline QMenu* toolsMenu(const MainWindow& w) { return menu(w, "Tools1"); }
inline QMenu* viewMenu(const MainWindow& w) { return menu(w, "View1"); }
inline QMenu* helpMenu(const MainWindow& w) { return menu(w, "Help1"); }
inline QAction* newAction(const MainWindow& w) { return command(w, "FileNew1"); }
inline QAction* openAction(const MainWindow& w) { return command(w, "FileOpen1"); }
inline QAction* saveAction(const MainWindow& w) { return command(w, "FileSave"); }
inline QAction* saveAsAction(const MainWindow& w) { return command(w, "FileSaveAs1"); }
inline QAction* exportImageAction(const MainWindow& w) { return command(w, "ExportImage1"); }
inline QAction* printAction(const MainWindow& w) { return command(w, "PrintDlg1"); }
inline QAction* exitAction(const MainWindow& w) { return command(w, "FileExit1"); }
inline QAction* aboutAction(const MainWindow& w) { return command(w, "About1"); }
inline QAction* newFromTemplateAction(const MainWindow& w) { return command(w, "FileNewFromTemplate"); }
inline QAction* preferencesAction(const MainWindow& w) { return command(w, "EditPreferences"); }
inline QAction* knotPanelAction(const MainWindow& w) { return command(w, "ShowKnotPanel"); }
inline QAction* findInLibraryAction(const MainWindow& w) { return command(w, "FindInLibrary"); }
// The Knot panel (its tree of results is in DialogControls.h).
inline QDockWidget* knotPanel(const MainWindow& w) { return control<QDockWidget>(w, "Knot"); }
// The panel's first line: the knot's name, whole.
inline QLabel* knotNameLabel(const MainWindow& w) { return control<QLabel>(w, "knotName"); }
// View > Cylinder Chart: its dock, the chart drawn, the knot it shows and
// the checks' lines (or why there is no chart).
inline QAction* cylinderChartAction(const MainWindow& w) { return command(w, "ShowCylinderChart"); }
inline QDockWidget* cylinderChart(const MainWindow& w) { return control<QDockWidget>(w, "cylinderChart"); }
inline zindle::CylinderChartView* cylinderChartView(const MainWindow& w) {
    return control<zindle::CylinderChartView>(w, "cylinderChartView");
}
inline const zindle::CylinderKnot& cylinderChartKnot(const MainWindow& w) { return cylinderChartView(w)->knot(); }
inline QString cylinderChecks(const MainWindow& w) { return control<QLabel>(w, "cylinderChecks")->text(); }
// The chart as it shows on the screen.
inline QImage cylinderChartImage(const MainWindow& w) { return cylinderChartView(w)->grab().toImage(); }
// A click on crossing `crossing` (an index into the chart's crossings).
inline void clickChartCrossing(const MainWindow& w, int crossing) {
    zindle::CylinderChartView* view = cylinderChartView(w);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->crossingPoint(crossing).toPoint());
}
// Tools > Make Alternating.
inline QAction* makeAlternatingAction(const MainWindow& w) { return command(w, "MakeAlternating"); }
// Tie along in the Knot panel: its buttons and what it says of the pass.
inline QPushButton* nextPassButton(const MainWindow& w) { return control<QPushButton>(w, "nextPassButton"); }
inline QPushButton* previousPassButton(const MainWindow& w) { return control<QPushButton>(w, "previousPassButton"); }
inline QString tieAlongText(const MainWindow& w) { return control<QLabel>(w, "tieAlongText")->text(); }
// The panels and the captions without a helper of their own above.
inline QWidget* palettePanel(const MainWindow& w) { return control<QWidget>(w, "ll"); }
inline QWidget* fieldPanel(const MainWindow& w) { return control<QWidget>(w, "Panel1"); }
// The palette scrolls in this when the window is shorter than it.
inline QScrollArea* paletteScroll(const MainWindow& w) { return control<QScrollArea>(w, "PaletteScroll"); }
inline QLabel* sparLabel(const MainWindow& w) { return control<QLabel>(w, "Label8"); }
inline QLabel* nameLabel(const MainWindow& w) { return control<QLabel>(w, "Label2"); }
inline QLabel* referencesLabel(const MainWindow& w) { return control<QLabel>(w, "Label3"); }
// Help > Zindle Manual, its window once shown (null before) and the first
// heading the window shows.
inline QAction* manualAction(const MainWindow& w) { return command(w, "HelpManual"); }
inline QDialog* manualWindow(const MainWindow& w) { return w.findChild<QDialog*>(QStringLiteral("manualWindow")); }
inline QList<QDialog*> manualWindows(const MainWindow& w) { return w.findChildren<QDialog*>(QStringLiteral("manualWindow")); }
inline QTextBrowser* manualText(const QWidget& manual) { return control<QTextBrowser>(manual, "manualText"); }
inline QString manualFirstHeading(const QWidget& manual) {
    for (QTextBlock block = manualText(manual)->document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0) return block.text();
    return {};
}
// The About box's home page and its OK button.
inline QLabel* homePageLabel(const QWidget& about) { return about.findChild<QLabel*>(QStringLiteral("Label2")); }
inline QPushButton* aboutOkButton(const QWidget& about) { return about.findChild<QPushButton*>(QStringLiteral("OK")); }
// A text field by what it holds, for tables of cases: "cord 1", "cord 2",
// "cord 3", "name", "references", "overs index" or "signature".
inline QWidget* textField(const MainWindow& w, const QString& role) {
    if (role.startsWith(QLatin1String("cord "))) return cordField(w, role.mid(5).toInt() - 1);
    if (role == QLatin1String("name")) return nameField(w);
    if (role == QLatin1String("references")) return referencesField(w);
    if (role == QLatin1String("overs index")) return oversIndexField(w);
    if (role == QLatin1String("signature")) return signatureField(w);
    qFatal("no text field %s", qPrintable(role));
}
// The text fields in their designed order (the focus order's first row
// first): the three notations, name, references, overs index, signature.
inline std::array<QWidget*, 7> textFields(const MainWindow& w) {
    return {cordField(w, 0), cordField(w, 1), cordField(w, 2), nameField(w),
            referencesField(w), oversIndexField(w), signatureField(w)};
}

// Every caption, field and button of the field panel, as a user must be
// able to see and reach them.
inline std::vector<QWidget*> fieldPanelControls(const MainWindow& w) {
    std::vector<QWidget*> all{nameLabel(w),        nameField(w),      referencesLabel(w), referencesField(w),
                              oversIndexLabel(w),  oversIndexField(w), signatureField(w),  findButton(w)};
    for (int cord = 0; cord < zindle::kCords; ++cord) {
        all.push_back(drawCordButton(w, cord));
        all.push_back(cordField(w, cord));
    }
    return all;
}

// The spar positions as the two up-down controls hold them.
inline zindle::SparPositions spar(const MainWindow& w) {
    return {sparRowControl(w)->position(), sparColumnControl(w)->position()};
}
// Moves the two bands with their arrows to `positions` (each taken to the
// nearest end of its range), as a user would.
inline void setSpar(const MainWindow& w, zindle::SparPositions positions) {
    for (UpDown* control : {sparRowControl(w), sparColumnControl(w)}) {
        const int wanted = std::clamp(control == sparRowControl(w) ? positions.rowPosition : positions.columnPosition,
                                      control->minimum(), control->maximum());
        while (control->position() != wanted)
            QTest::mouseClick(control->position() < wanted ? control->nextButton() : control->previousButton(),
                              Qt::LeftButton);
    }
}

// Every text field and the state of "Find", as the user reads them.
struct Fields {
    std::string cord1, name, references, oversIndex, cord2, cord3, signature;
    bool find = false;
    friend bool operator==(const Fields&, const Fields&) = default;
};

inline Fields fields(const MainWindow& w) {
    return {cordField(w, 0)->bytes(),       nameField(w)->bytes(),   referencesField(w)->bytes(),
            oversIndexField(w)->bytes(),    cordField(w, 1)->bytes(), cordField(w, 2)->bytes(),
            signatureField(w)->bytes(),     findButton(w)->isEnabled()};
}

inline std::unique_ptr<MainWindow> openWindow() {
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("main window not active");
    return w;
}

// The drawing tools: the strip, each tool's action, the status bar's labels.
inline QToolBar* toolStrip(const MainWindow& w) { return control<QToolBar>(w, "ToolStrip"); }
// The drawing tools the tests choose, by their actions' object names.
enum class Tool { Place, DrawPath, Erase, FlipCrossing, Select };
inline QAction* toolAction(const MainWindow& w, Tool tool) {
    static const char* const names[] = {"PlaceTool", "DrawPathTool", "EraseTool", "FlipCrossingTool", "SelectTool"};
    return command(w, names[static_cast<int>(tool)]);
}
// The strip's swatch of cord 0, 1 or 2.
inline QAction* cordAction(const MainWindow& w, int cord) {
    static const char* const names[] = {"Cord1", "Cord2", "Cord3"};
    return command(w, names[cord]);
}
inline QStatusBar* statusBarOf(const MainWindow& w) { return control<QStatusBar>(w, "StatusBar"); }
inline QString pointerCellText(const MainWindow& w) { return control<QLabel>(w, "PointerCell")->text(); }
inline QString pointerTilesText(const MainWindow& w) { return control<QLabel>(w, "PointerTiles")->text(); }
inline QString zoomText(const MainWindow& w) { return control<QLabel>(w, "ZoomLabel")->text(); }

// The middle of cell (column, row) in the drawing area at 100 %.
inline QPoint cellCentre(int column, int row) { return {48 * column + 24, 48 * row + 24}; }

// A left-button drag through the middles of `cells` with real presses,
// moves and a release; Shift held on the moves with `modifiers`.
inline void dragThrough(MainWindow& w, std::initializer_list<std::array<int, 2>> cells,
                        Qt::KeyboardModifiers modifiers = {}) {
    QWidget* area = drawingArea(w);
    auto it = cells.begin();
    QTest::mousePress(area, Qt::LeftButton, modifiers, cellCentre((*it)[0], (*it)[1]));
    QPoint at = cellCentre((*it)[0], (*it)[1]);
    for (++it; it != cells.end(); ++it) {
        at = cellCentre((*it)[0], (*it)[1]);
        if (modifiers == Qt::NoModifier) {
            QTest::mouseMove(area, at);
        } else {
            // QTest's move carries no modifiers.
            QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(area, &move);
        }
    }
    QTest::mouseRelease(area, Qt::LeftButton, modifiers, at);
}

// The window's size for a drawing area of `area`: the palette and the Knot
// panel beside it, the field panel below, the menu bar, tool strip and
// status bar around, all as they are now.
inline QSize windowSizeFor(const MainWindow& w, QSize area) {
    const QWidget* shown = drawingArea(w);
    return w.size() - shown->size() + area;
}

// A press and release of `button` in cell (column, row) of the drawing area.
inline void clickCell(MainWindow& w, int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(drawingArea(w), button, {}, QPoint(48 * column + 20, 48 * row + 20));
}

// The palette image number that selects `tool`.

inline void chooseTool(MainWindow& w, int tool) { QTest::mouseClick(paletteImage(w, zindle::paletteImageFor(tool)), Qt::LeftButton); }

inline void chooseCord(MainWindow& w, int cord) { QTest::mouseClick(cordField(w, cord), Qt::LeftButton); }

// Cord `cord` current, then a left click with `tool` in (column, row).
inline void place(MainWindow& w, int tool, int column, int row, int cord = 0) {
    chooseCord(w, cord);
    chooseTool(w, tool);
    clickCell(w, column, row);
}

// Layer `cord` of `cells` as a notation, every code but 0 in it, even
// those below 1 that the written notation leaves out.
inline std::string notationOf(const zindle::CellArray& cells, int cord) {
    std::string notation;
    for (int row = 0; row <= zindle::kLastIndex; ++row)
        for (int column = 0; column <= zindle::kLastIndex; ++column)
            if (const int code = cells.at(column, row, cord)) zindle::appendNotationEntry(notation, column, row, code);
    return notation;
}

// The diagram becomes `cells`: each cord's notation put into its field and
// drawn with "Draw Cord #n".
inline void fillCells(MainWindow& w, const zindle::CellArray& cells) {
    for (int cord = 0; cord < zindle::kCords; ++cord) {
        cordField(w, cord)->setBytes(notationOf(cells, cord));
        QTest::mouseClick(drawCordButton(w, cord), Qt::LeftButton);
    }
}

// `path` put into an open file dialog, as a user types it.
inline void chooseFile(QFileDialog* dialog, const QString& path) {
    // selectFile() leaves the name field as it is while the field has the
    // focus, which it takes once the dialog is active.
    if (QWidget* focus = dialog->focusWidget()) focus->clearFocus();
    dialog->selectFile(path);
}

// Runs `run`, answering the file dialog it opens with `path` as a user
// types a name there and accepts; false when no file dialog opened.
inline bool answerFileDialog(const QString& path, const std::function<void()>& run) {
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (answered || !dialog || dialog->isHidden()) return;
        answered = true;
        chooseFile(dialog, path);
        // The dialog's own checks, as its Save button runs them.
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start(5);
    run();
    return answered;
}

// Runs `run`, which opens a file dialog, and cancels the dialog; the file
// it proposed, its folder and the name in its name field.
inline QString proposedFile(const std::function<void()>& run) {
    QString proposed;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (seen || !dialog || dialog->isHidden()) return;
        seen = true;
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    poll.start(5);
    run();
    return proposed;
}

// Runs `run`, answering every message box it opens with `answer` (or its
// default button); the texts of the boxes, in order.
inline QStringList answerBoxes(QMessageBox::StandardButton answer, const std::function<void()>& run) {
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->isHidden()) return;
        texts << box->text();
        QAbstractButton* button = box->button(answer);
        if (!button) button = box->defaultButton();
        if (button) button->click();
    });
    poll.start(5);
    run();
    return texts;
}

// File, Save As... with `path` typed into its dialog.
inline bool saveAsFile(MainWindow& w, const QString& path) {
    return answerFileDialog(path, [&] { command(w, "FileSaveAs1")->trigger(); });
}

// Key presses that type `text`, a character at a time, as a keyboard
// layout for any script would send them.
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// The drawing area as it shows in a grab of the whole window.
inline QImage drawingAreaImage(MainWindow& w) {
    const QWidget* area = drawingArea(w);
    return w.grab(QRect(area->mapTo(&w, QPoint(0, 0)), area->size())).toImage();
}

// How two pictures differ over their top-left `shown` device pixels: the
// largest difference of a colour channel, and how many pixels differ.
struct ImageDifference {
    int worst = 0;
    int differing = 0;
};
inline ImageDifference imageDifference(const QImage& got, const QImage& want, QSize shown) {
    ImageDifference difference;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            difference.worst = std::max(difference.worst, d);
            difference.differing += d > 0;
        }
    return difference;
}

// 0x00BBGGRR of a pixel.
inline zindle::Colour colourAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return static_cast<zindle::Colour>(qRed(p)) | static_cast<zindle::Colour>(qGreen(p)) << 8 |
           static_cast<zindle::Colour>(qBlue(p)) << 16;
}

// Runs `step` on the modal dialog named `name` once it is up, while
// whatever opened it waits in its exec(); false when none came up. A
// dialog the step left open (a check in it failed) is cancelled.
inline bool whileModal(const QString& name, const std::function<void(QDialog*)>& step,
                       const std::function<void()>& run) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (seen || !dialog || dialog->isHidden() || dialog->objectName() != name) return;
        seen = true;
        poll.stop();
        step(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start(5);
    run();
    return seen;
}

// File > Print Mandrel and its dialog's fields.
inline QAction* printMandrelAction(const MainWindow& w) { return command(w, "FilePrintMandrel"); }
struct MandrelFields {
    QRadioButton* cypherButton;     // the knot from the cypher's cells
    QRadioButton* turksHeadButton;  // or from the three fields after it
    QLabel* cypherNote;             // why the cypher can or cannot be used
    QSpinBox* leads;
    QSpinBox* bights;
    QComboBox* pattern;
    QDoubleSpinBox* sparMm;
    QDoubleSpinBox* cordMm;
    QSpinBox* plies;
    QLineEdit* heightMm;            // blank for square crossings
    QSpinBox* allowancePercent;
    QComboBox* paper;               // A4, Letter
    QLabel* circumference, *length, *pages, *problem;
    QPushButton* print;
    QPushButton* savePdf;
};
inline MandrelFields mandrelFields(const QWidget& dialog) {
    return {control<QRadioButton>(dialog, "cypherButton"),  control<QRadioButton>(dialog, "turksHeadButton"),
            control<QLabel>(dialog, "cypherNote"),          control<QSpinBox>(dialog, "leadsBox"),
            control<QSpinBox>(dialog, "bightsBox"),         control<QComboBox>(dialog, "patternBox"),
            control<QDoubleSpinBox>(dialog, "sparBox"),     control<QDoubleSpinBox>(dialog, "cordBox"),
            control<QSpinBox>(dialog, "pliesBox"),          control<QLineEdit>(dialog, "heightField"),
            control<QSpinBox>(dialog, "allowanceBox"),      control<QComboBox>(dialog, "pageBox"),
            control<QLabel>(dialog, "circumferenceLabel"),  control<QLabel>(dialog, "lengthLabel"),
            control<QLabel>(dialog, "pagesLabel"),          control<QLabel>(dialog, "problemLabel"),
            control<QPushButton>(dialog, "printButton"),    control<QPushButton>(dialog, "savePdfButton")};
}
// Print Mandrel with `step` run on its dialog; false when it did not open.
inline bool withMandrelDialog(MainWindow& w, const std::function<void(QDialog*, const MandrelFields&)>& step) {
    return whileModal(QStringLiteral("MandrelDialog"),
                      [&](QDialog* dialog) { step(dialog, mandrelFields(*dialog)); },
                      [&] { printMandrelAction(w)->trigger(); });
}

}  // namespace shelltest
