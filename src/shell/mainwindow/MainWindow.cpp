#include "shell/mainwindow/MainWindow.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QVBoxLayout>

#include "diagram/Tiles.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/QPainterCanvas.h"
#include "files/qt/QtByteText.h"
#include "shell/controls/ByteLineEdit.h"
#include "shell/controls/ClickLabel.h"
#include "shell/controls/PaletteImage.h"
#include "shell/controls/NotationField.h"
#include "shell/controls/RecentFiles.h"
#include "shell/controls/UpDown.h"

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

MainWindow::MainWindow(const QString& startupFile, QWidget* parent) : QMainWindow(parent), startupFile_(startupFile) {
    showFile();
    setFont(tahoma(11));
    createControls();
    createKnotPanel();
    createFileMenu();
    createEditMenu();
    createToolsMenu();
    createViewMenu();
    createHelpMenu();
    createDrawingTools();
    createCylinderChart();
    setAcceptDrops(true);
    // The client area, between the menu bar and tool strip above and the
    // status bar below, is the designed 1064 x 721.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height() + toolStrip->sizeHint().height() +
                             statusBar()->sizeHint().height());
    move(137, 0);
    document_.addObserver(this);
    startupOpenTimer->start();
    markCurrentToolAndCord();
    // The first field in the focus order, not the first that takes focus.
    cordRows[0].notationField->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() {
    document_.removeObserver(this);
    // The area calls back into this window (a leave, a move) while widgets
    // are torn down; it goes first, while everything it calls is whole.
    delete drawingArea;
}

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
    connect(sparRowControl, &UpDown::clicked, this, [this](bool next) { stepSpar(true, next); });
    sparColumnControl = new UpDown(Qt::Horizontal, 0, kSparColumnMax, kSparColumnStart, palette);
    sparColumnControl->setObjectName(QStringLiteral("UpDown2"));
    sparColumnControl->setGeometry(85, 511, 34, 16);
    connect(sparColumnControl, &UpDown::clicked, this, [this](bool next) { stepSpar(false, next); });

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

    // The designed names of the three rows, cord by cord.
    const struct {
        const char* drawButton;
        const char* notationField;
    } cordNames[kCords] = {{"Label7", "Edit1"}, {"Label5", "Edit5"}, {"Label6", "Edit6"}};
    for (int cord = 0; cord < kCords; ++cord) {
        const int y = 37 + 27 * cord;
        CordRow& cordRow = cordRows[cord];
        cordRow.drawButton = label(new ClickLabel(QStringLiteral("Draw Cord #%1").arg(cord + 1), fieldPanel),
                                   cordNames[cord].drawButton, 18, y + 6);
        cordRow.drawButton->setSwatchColour(toQColor(kCordColours[cord]));
        cordRow.notationField = new NotationField(fieldPanel);
        place(cordRow.notationField, cordNames[cord].notationField, 92, y, 954, 21);
        NotationField* field = cordRow.notationField;
        connect(cordRow.drawButton, &ClickLabel::clicked, this, [this, cord] { document_.drawCord(cord); });
        connect(field, &NotationField::clicked, this, [this, cord] { document_.selectCord(cord); });
        connect(field, &NotationField::textChanged, this,
                [this, cord, field] { document_.setNotation(cord, field->bytes()); });
    }

    // Typing is passed on to the document as it happens.
    connect(nameField, &QLineEdit::textChanged, this, [this] { document_.setName(nameField->bytes()); });
    connect(referencesField, &QLineEdit::textChanged, this,
            [this] { document_.setReferences(referencesField->bytes()); });
    connect(oversIndexField, &QLineEdit::textChanged, this,
            [this] { document_.setOversIndexLine(oversIndexField->bytes()); });
    connect(oversIndexLabel, &ClickLabel::clicked, this, [this] { document_.computeSignature(); });
    connect(findButton, &QPushButton::clicked, this, &MainWindow::findInLibrary);

    setTabOrder(cordRows[0].notationField, nameField);
    setTabOrder(nameField, referencesField);
    setTabOrder(referencesField, oversIndexField);
    setTabOrder(oversIndexField, cordRows[1].notationField);
    setTabOrder(cordRows[1].notationField, cordRows[2].notationField);
    setTabOrder(cordRows[2].notationField, findButton);
    setTabOrder(findButton, signatureField);

    startupOpenTimer = new QTimer(this);
    startupOpenTimer->setObjectName(QStringLiteral("Timer1"));
    startupOpenTimer->setSingleShot(true);
    startupOpenTimer->setInterval(300);
    connect(startupOpenTimer, &QTimer::timeout, this, &MainWindow::openStartupFile);
}

// ---- showing the document ----------------------------------------------------

void MainWindow::documentChanged(const DocumentChange& change) {
    const DocumentParts parts = change.parts;
    // Each field's text is set whole and once; setting the text a field
    // already holds is no change. The drawing area is only asked to
    // repaint: a paint draws the cells as they are and rebuilds no field.
    // Typing comes back here from its own field, which holds it already.
    // What is shown of the document is never handed back to it as typing.
    const auto show = [](auto* field, const std::string& bytes) {
        const QSignalBlocker quiet(field);
        field->setBytes(bytes);
    };
    if (parts & kNotationsPart)
        for (int cord = 0; cord < kCords; ++cord) show(cordRows[cord].notationField, document_.notation(cord));
    if (parts & kCellsPart) tools_.documentReplaced();
    if (parts & (kCellsPart | kSparPart)) drawingArea->update();
    // A knot that replaced the work is shown from its top-left corner.
    if (change.edit == Edit::NewWork || change.edit == Edit::OpenFile) drawingArea->scrollToTopLeft();
    if (parts & kSignaturePart) {
        signatureField->setBytes(document_.shownSignature());
        findButton->setEnabled(document_.findable());
    }
    if (parts & (kSignaturePart | kTextsPart)) show(oversIndexField, document_.oversIndexLine());
    if (parts & kTextsPart) {
        show(nameField, document_.name());
        show(referencesField, document_.references());
    }
    if (parts & kSparPart) {
        sparRowControl->setPosition(document_.spar().rowPosition);
        sparColumnControl->setPosition(document_.spar().columnPosition);
    }
    if (parts & kHistoryPart) updateHistoryActions();
    if (parts & kCellsPart) updateKnotPanel();
    if (parts & kCellsPart) updateCylinderChart();
    markCurrentToolAndCord();
    // The cells' part above asked for the repaint already.
    showDrawingTools(false);
    if ((parts & kCellsPart) && pointerCell_)
        pointerTilesLabel->setText(toQString(tileNames(document_.cells(), pointerCell_->column, pointerCell_->row)));
}

void MainWindow::markCurrentToolAndCord() {
    // Tool 0, at start-up or picked from an empty cell, frames no picture.
    for (PaletteImage* image : paletteImages) image->setCurrent(image->code() == document_.currentTool());
    for (int cord = 0; cord < kCords; ++cord) cordRows[cord].drawButton->setMarked(cord == document_.currentCord());
}

PaintInput MainWindow::paintInput(int width, int height) const {
    const QWidget* client = centralWidget();
    return {tools_.shownCells(), document_.spar(), document_.currentCord(), width, height, client->width(), client->height()};
}

// ---- editing ---------------------------------------------------------------

void MainWindow::pressAt(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    int column = 0, row = 0;
    // Beyond the last column or row there is no cell, and nothing happens.
    if (!cellAt(x, y, column, row)) return;
    // The current tool's click (Place's is the palette's), or its drag begun.
    if (button == Qt::LeftButton)
        tools_.press({column, row});
    else if (button == Qt::RightButton && !tools_.dragging())
        document_.pickTile(column, row);
    showDrawingTools();
}

void MainWindow::selectTool(int image) { document_.selectTool(paletteTool(image)); }

void MainWindow::stepSpar(bool rowControl, bool next) {
    SparPositions spar = document_.spar();
    (rowControl ? spar.rowPosition : spar.columnPosition) += next ? 1 : -1;
    document_.moveSpar(spar);
}

void MainWindow::findInLibrary() {
    if (showLibrary) showLibrary();
}
