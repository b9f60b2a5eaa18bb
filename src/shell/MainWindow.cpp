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
#include "shell/ByteLineEdit.h"
#include "shell/ClickLabel.h"
#include "shell/PaletteImage.h"
#include "shell/UpDown.h"
#include "shell/NotationField.h"
#include "shell/AboutDialog.h"

using namespace zindle;

namespace {

constexpr int kClientWidth = 1064;
constexpr int kClientHeight = 721;
constexpr int kPaletteWidth = 137;
constexpr int kPanelHeight = 118;

QFont tahoma(int pixels, bool bold = false) {
    QFont font;
    // Without Tahoma the captions must still fit before their fields, and
    // DejaVu Sans is too wide for that.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

MainWindow::MainWindow(const QString& startupPath, QWidget* parent) : QMainWindow(parent), startupPath(startupPath) {
    setWindowTitle(QStringLiteral("Zindle 4.2"));
    setFont(tahoma(11));
    createControls();
    createActions();
    createMenus();
    setAcceptDrops(true);
    // The client area, below the menu bar, is the designed 1064 x 721.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    move(137, 0);
    setDefaults();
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
    palette->setAutoFillBackground(true);

    drawingArea = new DrawingAreaWidget(*this, client);
    drawingArea->setObjectName(QStringLiteral("PaintBox1"));

    fieldPanel = new QFrame(client);
    fieldPanel->setObjectName(QStringLiteral("Panel1"));
    fieldPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fieldPanel->setFixedHeight(kPanelHeight);

    // The panel takes the full width at the bottom, the palette the left of
    // what remains, and the drawing area the rest, so only it grows.
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(palette);
    row->addWidget(drawingArea, 1);
    column->addLayout(row, 1);
    column->addWidget(fieldPanel);

    for (int n = 1; n <= 18; ++n) {
        auto* image = new PaletteImage(paletteTool(n), palette);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        image->move((n - 1) % 2 == 0 ? 18 : 72, 20 + 54 * ((n - 1) / 2));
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
    connect(sparRowControl, &UpDown::clicked, this, &MainWindow::sparRowClicked);
    sparColumnControl = new UpDown(Qt::Horizontal, 0, kSparColumnMax, kSparColumnStart, palette);
    sparColumnControl->setObjectName(QStringLiteral("UpDown2"));
    sparColumnControl->setGeometry(85, 511, 34, 16);
    connect(sparColumnControl, &UpDown::clicked, this, &MainWindow::sparColumnClicked);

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
    findButton->setEnabled(false);
    cord1Label = label(new ClickLabel(QStringLiteral("Draw Cord #1"), fieldPanel), "Label7", 18, 43);
    cord1Field = new NotationField(fieldPanel);
    place(cord1Field, "Edit1", 92, 37, 954, 21);
    cord2Label = label(new ClickLabel(QStringLiteral("Draw Cord #2"), fieldPanel), "Label5", 18, 70);
    cord2Field = new NotationField(fieldPanel);
    place(cord2Field, "Edit5", 92, 64, 954, 21);
    cord3Label = label(new ClickLabel(QStringLiteral("Draw Cord #3"), fieldPanel), "Label6", 18, 97);
    cord3Field = new NotationField(fieldPanel);
    place(cord3Field, "Edit6", 92, 91, 954, 21);

    connect(oversIndexLabel, &ClickLabel::clicked, this, &MainWindow::computeSignatureOnly);
    connect(cord1Label, &ClickLabel::clicked, this, &MainWindow::drawCord1FromNotation);
    connect(cord2Label, &ClickLabel::clicked, this, &MainWindow::drawCord2FromNotation);
    connect(cord3Label, &ClickLabel::clicked, this, &MainWindow::drawCord3FromNotation);
    connect(cord1Field, &NotationField::clicked, this, &MainWindow::selectCord1);
    connect(cord2Field, &NotationField::clicked, this, &MainWindow::selectCord2);
    connect(cord3Field, &NotationField::clicked, this, &MainWindow::selectCord3);
    connect(signatureField, &NotationField::textChanged, this, &MainWindow::signatureChanged);
    connect(findButton, &QPushButton::clicked, this, &MainWindow::find);

    setTabOrder(cord1Field, nameField);
    setTabOrder(nameField, referencesField);
    setTabOrder(referencesField, oversIndexField);
    setTabOrder(oversIndexField, cord2Field);
    setTabOrder(cord2Field, cord3Field);
    setTabOrder(cord3Field, findButton);
    setTabOrder(findButton, signatureField);

    startupOpenTimer = new QTimer(this);
    startupOpenTimer->setObjectName(QStringLiteral("Timer1"));
    startupOpenTimer->setSingleShot(true);
    startupOpenTimer->setInterval(300);
    connect(startupOpenTimer, &QTimer::timeout, this, &MainWindow::openStartupFile);
}

void MainWindow::createActions() {
    auto action = [this](const QString& caption, const char* name, const char* category, QKeySequence shortcut,
                         void (MainWindow::*handler)()) {
        auto* command = new QAction(caption, this);
        command->setObjectName(QLatin1String(name));
        if (category) command->setProperty("category", QLatin1String(category));
        command->setShortcut(shortcut);
        if (handler) connect(command, &QAction::triggered, this, handler);
        return command;
    };
    newAction = action(QStringLiteral("New"), "FileNew1", "File", Qt::CTRL | Qt::Key_N, &MainWindow::newFile);
    openAction = action(QStringLiteral("&Open..."), "FileOpen1", "File", Qt::CTRL | Qt::Key_O,
                       &MainWindow::open);
    saveAction = action(QStringLiteral("Save"), "FileSave", "File", {}, &MainWindow::save);
    saveAsAction = action(QStringLiteral("Save &As..."), "FileSaveAs1", "File", {}, &MainWindow::saveAs);
    // Shown for its place in the menu only: there is no printing.
    printAction = action(QStringLiteral("&Print..."), "PrintDlg1", "Dialog", Qt::CTRL | Qt::Key_P, nullptr);
    printAction->setEnabled(false);
    exitAction = action(QStringLiteral("E&xit"), "FileExit1", "File", {}, nullptr);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    swapHandAction = action(QStringLiteral("Swap Hand"), "SwapHand", nullptr, Qt::CTRL | Qt::Key_W,
                      &MainWindow::swapHand);
    nudgeUpAction = action(QStringLiteral("Nudge Up"), "NudgeUp", nullptr, Qt::CTRL | Qt::Key_U, &MainWindow::nudgeUp);
    nudgeDownAction = action(QStringLiteral("Nudge Down"), "NudgeDown", nullptr, Qt::CTRL | Qt::Key_D,
                       &MainWindow::nudgeDown);
    nudgeLeftAction = action(QStringLiteral("Nudge Left"), "NudgeLeft", nullptr, Qt::CTRL | Qt::Key_L,
                       &MainWindow::nudgeLeft);
    nudgeRightAction = action(QStringLiteral("Nudge Right"), "NudgeRight", nullptr, Qt::CTRL | Qt::Key_R,
                        &MainWindow::nudgeRight);

    aboutAction = action(QStringLiteral("About..."), "About1", nullptr, {}, &MainWindow::showAbout);
    createViewActions();
}

void MainWindow::createMenus() {
    fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("File1"));
    fileMenu->addActions({newAction, openAction, saveAction, saveAsAction, printAction});
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);

    toolsMenu = menuBar()->addMenu(QStringLiteral("Tools"));
    toolsMenu->setObjectName(QStringLiteral("Tools1"));
    toolsMenu->addActions({swapHandAction, nudgeUpAction, nudgeDownAction, nudgeLeftAction, nudgeRightAction});

    createViewMenu();

    helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    helpMenu->setObjectName(QStringLiteral("Help1"));
    helpMenu->addAction(aboutAction);
}

void MainWindow::setDefaults() {
    diagram.startedWithFile = !startupPath.isEmpty();
    startupOpenTimer->start();
    diagram.currentCord = 0;
    diagram.cells.clear();
}

NotationField* MainWindow::cordNotationField(int cord) const {
    switch (cord) {
        case 0: return cord1Field;
        case 1: return cord2Field;
        case 2: return cord3Field;
        default: return nullptr;
    }
}

// ---- refresh ---------------------------------------------------------------

SparPositions MainWindow::spar() const { return {sparRowControl->position(), sparColumnControl->position()}; }

void MainWindow::setSparPositions(SparPositions spar) {
    sparRowControl->setPosition(spar.rowPosition);
    sparColumnControl->setPosition(spar.columnPosition);
}

void MainWindow::requestRepaint() { drawingArea->update(); }

void MainWindow::rebuildNotationsAndRepaint() {
    // Each field's text is built whole and set once; setting the text a
    // field already holds is no change.
    for (int cord = 0; cord < kCords; ++cord) cordNotationField(cord)->setBytes(writtenNotation(diagram.cells, cord));
    drawingArea->update();
}

void MainWindow::drawCord(int cord) { zindle::drawCord(diagram.cells, cord, cordNotationField(cord)->bytes()); }

void MainWindow::drawAllCords() {
    for (int cord = 0; cord < kCords; ++cord) drawCord(cord);
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::recomputeSignature() {
    diagram.signature = computeSignature(diagram.cells);
    signatureField->setBytes(diagram.signature);
    oversIndexField->setBytes(oversIndex(diagram.signature));
}

// What a paint draws. A platform paint only draws: the notation fields are
// rebuilt by the refreshes after edits, so a notation being typed survives
// an uncovering or a resize of the window.
PaintInput MainWindow::paintInput(int width, int height) const {
    const QWidget* client = centralWidget();
    return {diagram.cells, spar(), diagram.currentCord, width, height, client->width(), client->height()};
}

// ---- editing ---------------------------------------------------------------

void MainWindow::pressAt(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    int column = 0, row = 0;
    // Beyond the last column or row there is no cell, and nothing happens.
    if (!cellAt(x, y, column, row)) return;
    if (button == Qt::LeftButton) {
        diagram.currentRow = row;
        diagram.currentColumn = column;
        SparPositions positions = spar();
        placeTile(diagram.cells, positions, column, row, diagram.currentTool, diagram.currentCord);
        setSparPositions(positions);
        requestRepaint();
        rebuildNotationsAndRepaint();
        recomputeSignature();
    } else if (button == Qt::RightButton) {
        pickTile(diagram.cells, column, row, diagram.currentCord, diagram.currentTool);
    }
}

void MainWindow::selectTool(int image) { diagram.currentTool = paletteTool(image); }

void MainWindow::selectCord1() { diagram.currentCord = 0; }
void MainWindow::selectCord2() { diagram.currentCord = 1; }
void MainWindow::selectCord3() { diagram.currentCord = 2; }

void MainWindow::sparRowClicked() {
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::sparColumnClicked() {
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::drawCord1FromNotation() {
    drawCord(0);
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::drawCord2FromNotation() {
    drawCord(1);
    requestRepaint();
    rebuildNotationsAndRepaint();
}

void MainWindow::drawCord3FromNotation() {
    drawCord(2);
    requestRepaint();
    rebuildNotationsAndRepaint();
}

// Only the signature itself: a following "Find" looks up the current cells
// even though the fields still show the older signature.
void MainWindow::computeSignatureOnly() { diagram.signature = computeSignature(diagram.cells); }

void MainWindow::signatureChanged() { findButton->setEnabled(signatureField->bytes() != kWaitingMessage); }

void MainWindow::find() {
    if (showLibrary) showLibrary();
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    about.exec();
}
