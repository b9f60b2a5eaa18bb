/*
 * Builds the main window and carries out its editing commands. An undoable edit takes one path:
 * beginEdit, the change itself, refresh with the command, then endEdit with the kind of edit.
 * Selecting a tool or a cord skips the first and last of these. refresh holds one table saying
 * which of the drawing area, the notation fields and the signature each command brings up to date.
 * The cells, the current tool and cord and the last signature live in diagram_, while the spar's
 * position lives in the two arrow controls.
 */
#include "shell/MainWindow.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/Tiles.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/QPainterCanvas.h"
#include "shell/AboutDialog.h"
#include "shell/ByteLineEdit.h"
#include "shell/ClickLabel.h"
#include "shell/PaletteImage.h"
#include "shell/NotationField.h"
#include "shell/RecentFiles.h"
#include "shell/UpDown.h"

using namespace zindle;

namespace {

// At this size the drawing area gets 1064 - 137 = 927 by 721 - 118 = 603 pixels.
constexpr int kClientWidth = 1064;
constexpr int kClientHeight = 721;
constexpr int kPaletteWidth = 137;
constexpr int kPanelHeight = 118;

QFont tahoma(int pixels, bool bold = false) {
    QFont font;
    // Without Tahoma the captions must still fit before their fields, and
    // DejaVu Sans is too wide for that.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    // A size in pixels, not points, keeps the text in step with the fixed pixel positions of the
    // controls, whatever the screen's font scaling.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

MainWindow::MainWindow(const QString& startupFile, QWidget* parent) : QMainWindow(parent), startupFile_(startupFile) {
    setWindowTitle(QStringLiteral("Zindle 4.2"));
    setFont(tahoma(11));
    // The order matters: createMenus lists the actions that createActions makes, and setDefaults
    // starts the timer and marks the pictures and labels that createControls makes.
    createControls();
    createActions();
    createMenus();
    setAcceptDrops(true);
    // The client area, below the menu bar, is the designed 1064 x 721.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    move(137, 0);
    setDefaults();
    // The first field in the focus order, not the first that takes focus.
    cordRows[0].notationField->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    // A framed panel in the group box's place: a style's group box frame
    // costs several milliseconds at the first paint, for no caption.
    palette = new QFrame(client);
    palette->setFrameStyle(QFrame::Box | QFrame::Sunken);
    palette->setObjectName(QStringLiteral("ll"));
    palette->setFixedWidth(kPaletteWidth);
    QPalette teal = palette->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    palette->setPalette(teal);
    // Without this the frame does not paint its own background, and the teal would not show.
    palette->setAutoFillBackground(true);

    drawingArea = new DrawingAreaWidget(*this, client);
    drawingArea->setObjectName(QStringLiteral("PaintBox1"));
    // A press takes the focus from the fields, so that the Edit menu's keys
    // then act on the diagram; Tab still passes the area by.
    drawingArea->setFocusPolicy(Qt::ClickFocus);

    fieldPanel = new QFrame(client);
    fieldPanel->setObjectName(QStringLiteral("Panel1"));
    fieldPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fieldPanel->setFixedHeight(kPanelHeight);

    // The panel takes the full width at the bottom, the palette the left of
    // what remains, and the drawing area the rest, so only it grows.
    auto* column = new QVBoxLayout(client);
    // A layout starts with the style's margins and spacing, which would take pixels from the
    // designed sizes.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(palette);
    row->addWidget(drawingArea, 1);
    column->addLayout(row, 1);
    column->addWidget(fieldPanel);

    // Pictures count from 1 and the array from 0. Odd numbers stand in the left column and even
    // ones in the right, with 54 pixels from one 48-pixel picture to the next, so 6 stay free
    // between them. Picture 5 lands at x = 18, y = 20 + 54 * 2 = 128.
    for (int n = 1; n <= 18; ++n) {
        auto* image = new PaletteImage(paletteTool(n), palette);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        image->move((n - 1) % 2 == 0 ? 18 : 72, 20 + 54 * ((n - 1) / 2));
        // The click hands over the picture's number, not its tool code; selectTool does the
        // conversion.
        connect(image, &PaletteImage::clicked, this, [this, n] { selectTool(n); });
        paletteImages[n - 1] = image;
    }

    sparLabel = new QLabel(QStringLiteral("Spar"), palette);
    sparLabel->setObjectName(QStringLiteral("Label8"));
    sparLabel->setFont(tahoma(16, true));
    sparLabel->move(18, 508);
    sparLabel->adjustSize();

    sparRowControl = new UpDown(Qt::Vertical, 0, kSparRowMax, kSparRowStart, palette);
    sparRowControl->setObjectName(QStringLiteral("UpDown1"));
    sparRowControl->setGeometry(62, 505, 16, 30);
    // The control itself is passed on, so that moveSpar can tell which of the two coordinates
    // changed.
    connect(sparRowControl, &UpDown::clicked, this, [this] { moveSpar(*sparRowControl); });
    sparColumnControl = new UpDown(Qt::Horizontal, 0, kSparColumnMax, kSparColumnStart, palette);
    sparColumnControl->setObjectName(QStringLiteral("UpDown2"));
    sparColumnControl->setGeometry(85, 511, 34, 16);
    connect(sparColumnControl, &UpDown::clicked, this, [this] { moveSpar(*sparColumnControl); });

    // The generic parameter returns the caller's own type, so a ClickLabel comes back as one and
    // its signal can be connected.
    auto label = [this](auto* widget, const char* name, int x, int y) {
        widget->setObjectName(QLatin1String(name));
        widget->move(x, y);
        widget->adjustSize();
        return widget;
    };
    auto place = [](QWidget* widget, const char* name, int x, int y, int w, int h) {
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(x, y, w, h);
    };

    nameLabel = label(new QLabel(QStringLiteral("Knot Name"), fieldPanel), "Label2", 9, 11);
    nameField = new ByteLineEdit(fieldPanel);
    place(nameField, "Edit2", 67, 6, 238, 21);
    referencesLabel = label(new QLabel(QStringLiteral("References and AKA"), fieldPanel), "Label3", 311, 11);
    referencesField = new ByteLineEdit(fieldPanel);
    place(referencesField, "Edit3", 416, 6, 211, 21);
    oversIndexLabel = label(new ClickLabel(QStringLiteral("Overs Index"), fieldPanel), "Label4", 635, 11);
    oversIndexField = new ByteLineEdit(fieldPanel);
    place(oversIndexField, "Edit4", 699, 6, 55, 21);
    signatureField = new NotationField(fieldPanel);
    signatureField->setReadOnly(true);
    place(signatureField, "Edit7", 760, 6, 244, 21);
    findButton = new QPushButton(QStringLiteral("Find"), fieldPanel);
    place(findButton, "Button1", 1007, 6, 41, 25);
    // Greyed until the signature field's text first changes; from then on updateFindButton
    // decides.
    findButton->setEnabled(false);

    // The designed names of the three rows, cord by cord.
    const struct {
        const char* drawButton;
        const char* notationField;
    } cordNames[kCords] = {{"Label7", "Edit1"}, {"Label5", "Edit5"}, {"Label6", "Edit6"}};
    for (int cord = 0; cord < kCords; ++cord) {
        // The rows start at 37, 64 and 91. The last field ends at 91 + 21 = 112, inside the
        // panel's height of 118.
        const int y = 37 + 27 * cord;
        CordRow& cordRow = cordRows[cord];
        cordRow.drawButton = label(new ClickLabel(QStringLiteral("Draw Cord #%1").arg(cord + 1), fieldPanel),
                                   cordNames[cord].drawButton, 18, y + 6);
        cordRow.drawButton->setSwatchColour(toQColor(kCordColours[cord]));
        cordRow.notationField = new NotationField(fieldPanel);
        place(cordRow.notationField, cordNames[cord].notationField, 92, y, 954, 21);
        // Both lambdas copy cord, since a reference to the loop variable would dangle by the time
        // of a click. The label draws the notation into the cells, while a click in the field only
        // makes its cord the current one.
        connect(cordRow.drawButton, &ClickLabel::clicked, this, [this, cord] { drawCordFromNotation(cord); });
        connect(cordRow.notationField, &NotationField::clicked, this, [this, cord] { selectCord(cord); });
    }

    connect(oversIndexLabel, &ClickLabel::clicked, this, &MainWindow::recomputeSignatureForFind);
    // The signature field is read-only, so it is text set by code, as in refresh, that reaches
    // updateFindButton.
    connect(signatureField, &NotationField::textChanged, this, &MainWindow::updateFindButton);
    connect(findButton, &QPushButton::clicked, this, &MainWindow::findInLibrary);

    // Each call puts its second widget right after its first, so the pairs have to run from the
    // front of the chain to its end. Tab goes from the first cord's notation through the name, the
    // references and the overs index before it comes to the other two cords.
    setTabOrder(cordRows[0].notationField, nameField);
    setTabOrder(nameField, referencesField);
    setTabOrder(referencesField, oversIndexField);
    setTabOrder(oversIndexField, cordRows[1].notationField);
    setTabOrder(cordRows[1].notationField, cordRows[2].notationField);
    setTabOrder(cordRows[2].notationField, findButton);
    setTabOrder(findButton, signatureField);

    startupOpenTimer = new QTimer(this);
    startupOpenTimer->setObjectName(QStringLiteral("Timer1"));
    // Fires once, 300 ms after setDefaults starts it. The event loop delivers the timeout, so
    // opening the file does not hold up the constructor.
    startupOpenTimer->setSingleShot(true);
    startupOpenTimer->setInterval(300);
    connect(startupOpenTimer, &QTimer::timeout, this, &MainWindow::openStartupFile);
}

void MainWindow::createActions() {
    auto action = [this](const QString& caption, const char* name, const char* category, QKeySequence shortcut,
                         auto handler) {
        // The window as parent owns the action and also lets isWindowShortcut find it among the
        // window's children.
        auto* command = new QAction(caption, this);
        command->setObjectName(QLatin1String(name));
        // A null category leaves the property unset, as for the tools and About.
        if (category) command->setProperty("category", QLatin1String(category));
        command->setShortcut(shortcut);
        connect(command, &QAction::triggered, this, handler);
        return command;
    };
    newAction = action(QStringLiteral("New"), "FileNew1", "File", Qt::CTRL | Qt::Key_N, &MainWindow::newFile);
    openAction = action(QStringLiteral("&Open..."), "FileOpen1", "File", Qt::CTRL | Qt::Key_O, &MainWindow::open);
    saveAction = action(QStringLiteral("Save"), "FileSave", "File", {}, &MainWindow::save);
    saveAsAction = action(QStringLiteral("Save &As..."), "FileSaveAs1", "File", {}, &MainWindow::saveAs);
    exportImageAction = action(QStringLiteral("&Export Image..."), "ExportImage1", "File", Qt::CTRL | Qt::Key_E,
                               &MainWindow::exportImage);
    printAction = action(QStringLiteral("&Print..."), "PrintDlg1", "Dialog", Qt::CTRL | Qt::Key_P, &MainWindow::print);
    // Exit goes through the window's close event, just like closing it from the title bar.
    exitAction = action(QStringLiteral("E&xit"), "FileExit1", "File", {}, &QWidget::close);
    // The platform's keys, or the common ones where it has none.
    auto standardKeys = [](QKeySequence::StandardKey key, QKeySequence fallback) {
        const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        return keys.isEmpty() ? QList<QKeySequence>{fallback} : keys;
    };
    // These three were created without a key. A platform may bind several keys to one command, and
    // setShortcuts takes the whole list where action takes a single key.
    saveAction->setShortcuts(standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    saveAsAction->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    exitAction->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    swapHandAction =
        action(QStringLiteral("Swap Hand"), "SwapHand", nullptr, Qt::CTRL | Qt::Key_W, &MainWindow::swapHand);
    // The loop below runs over nudgeActions and reads this table by the same index, so the table
    // needs a row for each of those actions, in the order the array is meant to have.
    const struct {
        const char* caption;
        const char* name;
        Qt::Key key;
        Direction direction;
    } nudges[] = {
        {"Nudge Up", "NudgeUp", Qt::Key_U, Direction::Up},
        {"Nudge Down", "NudgeDown", Qt::Key_D, Direction::Down},
        {"Nudge Left", "NudgeLeft", Qt::Key_L, Direction::Left},
        {"Nudge Right", "NudgeRight", Qt::Key_R, Direction::Right},
    };
    for (std::size_t i = 0; i < nudgeActions.size(); ++i) {
        // Copied out of the table, which is gone once this method returns, while the lambda lives
        // as long as its action.
        const Direction direction = nudges[i].direction;
        nudgeActions[i] = action(QLatin1String(nudges[i].caption), nudges[i].name, nullptr, Qt::CTRL | nudges[i].key,
                                 [this, direction] { nudge(direction); });
    }

    aboutAction = action(QStringLiteral("About..."), "About1", nullptr, {}, &MainWindow::showAbout);
    createEditActions();
    createViewActions();
}

void MainWindow::createMenus() {
    fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("File1"));
    recentFiles = new RecentFiles(this);
    connect(recentFiles, &RecentFiles::chosen, this, &MainWindow::openRecentFile);
    // Adding an action to a menu of the menu bar also makes its shortcut work; an action that sits
    // on no widget does not respond to its key.
    fileMenu->addActions({newAction, openAction});
    fileMenu->addMenu(recentFiles->menu());
    fileMenu->addActions({saveAction, saveAsAction, exportImageAction, printAction});
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);

    createEditMenu();

    toolsMenu = menuBar()->addMenu(QStringLiteral("Tools"));
    toolsMenu->setObjectName(QStringLiteral("Tools1"));
    toolsMenu->addAction(swapHandAction);
    for (QAction* nudgeAction : nudgeActions) toolsMenu->addAction(nudgeAction);

    createViewMenu();

    helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    helpMenu->setObjectName(QStringLiteral("Help1"));
    helpMenu->addAction(aboutAction);
}

void MainWindow::setDefaults() {
    diagram_.startedWithFile = !startupFile_.isEmpty();
    // The timer runs with or without a startup file; startedWithFile keeps which of the two it
    // was.
    startupOpenTimer->start();
    diagram_.currentCord = 0;
    diagram_.cells.clear();
    // Called directly and not through refresh, so no signature is computed and the fields stay as
    // they were created.
    markCurrentToolAndCord();
}

// Goes by the text of the notation fields and not by the cells, so a notation typed but not yet
// drawn counts too.
bool MainWindow::hasDrawnCord() const {
    for (const CordRow& cordRow : cordRows)
        if (!cordRow.notationField->bytes().empty()) return true;
    return false;
}

// ---- refresh ---------------------------------------------------------------

void MainWindow::refresh(Command command) {
    // What each command brings up to date once it has changed the diagram.
    // The drawing area is only asked to repaint: a paint the platform asks
    // for draws the cells as they are and rebuilds no field, so a notation
    // being typed survives an uncovering or a resize of the window until the
    // next command that rebuilds the notations.
    enum class SignatureStep { Keep, Compute, ComputeAndShow };
    struct Steps {
        bool repaint;    // the drawing area
        bool notations;  // the three notation fields, rebuilt from the cells
        SignatureStep signature;
    };
    // The switch has no default, which lets a compiler warn when a new command is missing from the
    // table. The return after it covers values outside the enumerators.
    const Steps steps = [command]() -> Steps {
        switch (command) {
            case Command::PlaceTile:
            case Command::SwapHand:
            case Command::OpenFile: return {true, true, SignatureStep::ComputeAndShow};
            // These leave the signature and the overs index as they were
            // until the next computation.
            case Command::MoveSpar:
            case Command::DrawCord:
            case Command::Nudge:
            case Command::NewFile: return {true, true, SignatureStep::Keep};
            // Only the signature itself: a following "Find" looks up the
            // current cells even though the fields still show the older one.
            case Command::ComputeSignature: return {false, false, SignatureStep::Compute};
            // These change no cell, so only the marks at the end of refresh are renewed.
            case Command::PickTile:
            case Command::SelectTool:
            case Command::SelectCord: return {false, false, SignatureStep::Keep};
        }
        return {false, false, SignatureStep::Keep};
    }();

    if (steps.notations) {
        // Each field's text is built whole and set once; setting the text a
        // field already holds is no change.
        for (int cord = 0; cord < kCords; ++cord) {
            // Rebuilding covers all the cords, so drawing one of them also replaces a notation
            // typed and not drawn in another field. The copy in writtenNotations_ gives later code
            // something to compare a field's text with.
            writtenNotations_[cord] = writtenNotation(diagram_.cells, cord);
            cordRows[cord].notationField->setBytes(writtenNotations_[cord]);
        }
    }
    if (steps.repaint) drawingArea->update();
    // Stored even when no field is to show it, and computed ahead of the block below, which reads
    // it.
    if (steps.signature != SignatureStep::Keep) diagram_.signature = computeSignature(diagram_.cells);
    if (steps.signature == SignatureStep::ComputeAndShow) {
        // A changed text raises textChanged, which brings the Find button up to date, so the table
        // needs no entry for it. The overs index is taken from the same signature, so the two
        // fields agree.
        signatureField->setBytes(diagram_.signature);
        oversIndexField->setBytes(oversIndex(diagram_.signature));
    }
    markCurrentToolAndCord();
}

// Going through every picture clears the old frame in the same pass that sets the new one.
void MainWindow::markCurrentToolAndCord() {
    // Tool 0, at start-up or picked from an empty cell, frames no picture.
    for (PaletteImage* image : paletteImages) image->setCurrent(image->code() == diagram_.currentTool);
    for (int cord = 0; cord < kCords; ++cord) cordRows[cord].drawButton->setMarked(cord == diagram_.currentCord);
}

SparPositions MainWindow::spar() const { return {sparRowControl->position(), sparColumnControl->position()}; }

void MainWindow::setSparPositions(SparPositions spar) {
    // Setting a position raises no clicked, so this does not come back as a moveSpar with an edit
    // of its own.
    sparRowControl->setPosition(spar.rowPosition);
    sparColumnControl->setPosition(spar.columnPosition);
}

void MainWindow::drawCord(int cord) {
    // The namespace is spelled out because the plain name would find this member function, which
    // hides the free one. Only the cells change here; the caller has to refresh.
    zindle::drawCord(diagram_.cells, cord, cordRows[cord].notationField->bytes());
}

void MainWindow::drawAllCords() {
    // Cords are drawn in rising order into the same cells, and the caller refreshes once after the
    // last.
    for (int cord = 0; cord < kCords; ++cord) drawCord(cord);
}

PaintInput MainWindow::paintInput(int width, int height) const {
    const QWidget* client = centralWidget();
    // Two sizes go along: the one the caller asks for, and that of the whole client area with the
    // palette and the field panel.
    return {diagram_.cells, spar(), diagram_.currentCord, width, height, client->width(), client->height()};
}

// ---- editing ---------------------------------------------------------------

void MainWindow::pressAt(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    int column = 0, row = 0;
    // Beyond the last column or row there is no cell, and nothing happens.
    if (!cellAt(x, y, column, row)) return;
    if (button == Qt::LeftButton) {
        // Has to come before the first change, because undo returns to the state held from before
        // the edit.
        beginEdit();
        diagram_.currentRow = row;
        diagram_.currentColumn = column;
        // placeTile works on a local copy of the spar's position, so the result must be written
        // back to the controls before the edit is closed.
        SparPositions positions = spar();
        placeTile(diagram_.cells, positions, column, row, diagram_.currentTool, diagram_.currentCord);
        setSparPositions(positions);
        refresh(Command::PlaceTile);
        // Comes after refresh, so that the fields already show the result when the edit is closed.
        endEdit({DiagramEdit::Kind::PlaceTile});
    } else if (button == Qt::RightButton) {
        // Picking makes no history step, so it has no beginEdit or endEdit. The cord comes before
        // the tool here, the other way round from placeTile.
        pickTile(diagram_.cells, column, row, diagram_.currentCord, diagram_.currentTool);
        refresh(Command::PickTile);
    }
}

void MainWindow::selectTool(int image) {
    // Turns a picture's number, 1 to 18, into the tool code that the picture was created with;
    // markCurrentToolAndCord matches on that code.
    diagram_.currentTool = paletteTool(image);
    refresh(Command::SelectTool);
}

void MainWindow::selectCord(int cord) {
    diagram_.currentCord = cord;
    refresh(Command::SelectCord);
}

void MainWindow::moveSpar(const UpDown& moved) {
    // What beginEdit reads from the moved control is already the new value, so that one coordinate
    // is put back afterwards; the other control has not moved. If the row went from 4 to 5, the
    // view before the edit would say 5 and is set to 4, which is where undo has to return.
    beginEdit();
    // The arrow has moved the control already.
    SparPositions& before = viewBeforeEdit_.spar;
    (&moved == sparRowControl ? before.rowPosition : before.columnPosition) = moved.previousPosition();
    refresh(Command::MoveSpar);
    endEdit({DiagramEdit::Kind::MoveSpar});
}

void MainWindow::drawCordFromNotation(int cord) {
    beginEdit();
    // Must read the field before refresh, which replaces the typed text with the notation written
    // from the cells.
    drawCord(cord);
    refresh(Command::DrawCord);
    endEdit({DiagramEdit::Kind::DrawCord, cord});
}

void MainWindow::recomputeSignatureForFind() { refresh(Command::ComputeSignature); }

// Greys the button only while the field reads exactly the waiting message.
void MainWindow::updateFindButton() { findButton->setEnabled(signatureField->bytes() != kWaitingMessage); }

void MainWindow::findInLibrary() {
    // Until showLibrary is set, a click on Find does nothing.
    if (showLibrary) showLibrary();
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    // exec returns when the dialog closes, so a local object lives long enough.
    about.exec();
}
