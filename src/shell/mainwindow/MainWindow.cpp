#include "shell/mainwindow/MainWindow.h"

#include <QAction>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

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
// Below the spar arrows, the palette's lowest controls.
constexpr int kPaletteContentHeight = 540;
// Narrower than this the fields' top row takes two rows.
constexpr int kOneRowWidth = 800;
constexpr int kTwoRowPanelHeight = kPanelHeight + 27;
// Every field still wide enough to read and click.
constexpr int kFieldPanelMinimumWidth = 400;
// Room for a frame and a title bar, which are not known before the window
// is first shown.
constexpr QMargins kFrameAllowance(4, 30, 4, 4);

// The field panel lays its fields out as designed from the designed width
// up, and narrower makes the name, references and signature fields
// narrower, then moves the overs index, signature and Find to a row of
// their own, so every field and Find stay in sight.
class FieldPanel : public QFrame {
public:
    using QFrame::QFrame;
    // Places the controls for a width; returns the height they take.
    std::function<int(int width)> layOut;

    QSize minimumSizeHint() const override { return {kFieldPanelMinimumWidth, height()}; }
    QSize sizeHint() const override { return {kClientWidth, height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        if (!layOut) return;
        const int needed = layOut(width());
        if (needed != height()) setFixedHeight(needed);
    }
};

QFont tahoma(int pixels, bool bold = false) {
    // Without Tahoma the captions must still fit before their fields, and
    // DejaVu Sans is too wide for that. Only the family that is installed
    // is named: a missing one sends fontconfig searching for fallbacks at
    // every font made from it.
    static const QStringList families =
        QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)
            ? QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")}
            : QStringList{QStringLiteral("DejaVu Sans Condensed")};
    QFont font;
    font.setFamilies(families);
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
    if (!restoreWindowPlace()) {
        // The client area, between the menu bar and tool strip above and
        // the status bar below, is the designed 1064 x 721, and the Knot
        // panel is beside it.
        const int panel = knotPanelWidth() + style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
        resize(kClientWidth + panel, kClientHeight + menuBar()->sizeHint().height() +
                                         toolStrip->sizeHint().height() + statusBar()->sizeHint().height());
        move(137, 0);
    }
    fitToScreen();
    document_.addObserver(this);
    startupOpenTimer->start();
    markCurrentTileAndCord();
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
    // costs several milliseconds at the first paint, for no caption. On a
    // screen shorter than the palette it scrolls.
    paletteScroll = new QScrollArea(client);
    paletteScroll->setObjectName(QStringLiteral("PaletteScroll"));
    paletteScroll->setFrameShape(QFrame::NoFrame);
    paletteScroll->setFixedWidth(kPaletteWidth);
    paletteScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paletteScroll->setWidgetResizable(true);
    // The pictures are clicked; Tab goes from field to field.
    paletteScroll->setFocusPolicy(Qt::NoFocus);
    palette = new QFrame;
    palette->setFrameStyle(QFrame::Box | QFrame::Sunken);
    palette->setObjectName(QStringLiteral("ll"));
    palette->setMinimumHeight(kPaletteContentHeight);
    QPalette teal = palette->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    palette->setPalette(teal);
    palette->setAutoFillBackground(true);
    paletteScroll->setWidget(palette);

    drawingArea = new DrawingAreaWidget(*this, client);
    drawingArea->setObjectName(QStringLiteral("PaintBox1"));
    // A press takes the focus from the fields, so that the Edit menu's keys
    // then act on the diagram; so does Tab, the area being a stop of its own.
    drawingArea->setFocusPolicy(Qt::StrongFocus);
    // Three cells by two, and two rows of the palette beside them.
    drawingArea->setMinimumSize(3 * kCellSize, 2 * kCellSize);
    paletteScroll->setMinimumHeight(2 * kCellSize);

    auto* fields = new FieldPanel(client);
    fieldPanel = fields;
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
    row->addWidget(paletteScroll);
    row->addWidget(drawingArea, 1);
    column->addLayout(row, 1);
    column->addWidget(fieldPanel);

    for (int n = 1; n <= 18; ++n) {
        auto* image = new PaletteImage(paletteTile(n), palette);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        image->move((n - 1) % 2 == 0 ? 18 : 72, 20 + 54 * ((n - 1) / 2));
        connect(image, &PaletteImage::clicked, this, [this, n] { selectTile(n); });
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
    findAction = new QAction(QStringLiteral("Find in Library"), this);
    findAction->setObjectName(QStringLiteral("FindInLibrary"));
    findAction->setShortcut(Qt::CTRL | Qt::Key_F);
    findAction->setEnabled(false);
    connect(findAction, &QAction::triggered, this, &MainWindow::findInLibrary);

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

    // As the screen reads at every width: the drawing area, the fields left
    // to right and top to bottom, then Find.
    QWidget* const tabOrder[] = {drawingArea,    nameField,          referencesField,
                                 oversIndexField, signatureField,    cordRows[0].notationField,
                                 cordRows[1].notationField, cordRows[2].notationField, findButton};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    fields->layOut = [this](int width) { return layOutFields(width); };

    startupOpenTimer = new QTimer(this);
    startupOpenTimer->setObjectName(QStringLiteral("Timer1"));
    startupOpenTimer->setSingleShot(true);
    startupOpenTimer->setInterval(300);
    connect(startupOpenTimer, &QTimer::timeout, this, &MainWindow::openStartupFile);
}

int MainWindow::layOutFields(int width) {
    struct Row {
        int x;
        int y;
    };
    const auto field = [](QWidget* widget, int x, int y, int w, int h = 21) { widget->setGeometry(x, y, w, h); };
    const auto caption = [](QWidget* label, int x, int fieldY) { label->move(x, fieldY + 5); };
    // The designed gaps: name 67..305, references 416..627, overs index
    // 699..754, signature 760..1004, Find 1007..1048, 16 to the edge; the
    // three wide fields take 693 of the width, the rest 371.
    constexpr int kWideFields = 238 + 211 + 244;
    constexpr int kFixed = kClientWidth - kWideFields;
    int cordsTop = 37;
    int height = kPanelHeight;
    if (width >= kOneRowWidth) {
        const int room = std::min(width, kClientWidth) - kFixed;
        const int nameWidth = 238 * room / kWideFields;
        const int referencesWidth = 211 * room / kWideFields;
        const int signatureWidth = room - nameWidth - referencesWidth;
        caption(nameLabel, 9, 6);
        field(nameField, 67, 6, nameWidth);
        const int referencesLabelX = 67 + nameWidth + 6;
        caption(referencesLabel, referencesLabelX, 6);
        field(referencesField, referencesLabelX + 105, 6, referencesWidth);
        const int oversLabelX = referencesLabelX + 105 + referencesWidth + 8;
        caption(oversIndexLabel, oversLabelX, 6);
        field(oversIndexField, oversLabelX + 64, 6, 55);
        field(signatureField, oversLabelX + 64 + 55 + 6, 6, signatureWidth);
        field(findButton, signatureField->geometry().right() + 1 + 3, 6, 41, 25);
    } else {
        // Name and references above; overs index, signature and Find below.
        const int room = width - 67 - 6 - 105 - 18;
        const int nameWidth = 238 * room / (238 + 211);
        caption(nameLabel, 9, 6);
        field(nameField, 67, 6, nameWidth);
        const int referencesLabelX = 67 + nameWidth + 6;
        caption(referencesLabel, referencesLabelX, 6);
        field(referencesField, referencesLabelX + 105, 6, room - nameWidth);
        caption(oversIndexLabel, 9, 33);
        field(oversIndexField, 73, 33, 55);
        field(signatureField, 134, 33, width - 134 - 3 - 41 - 16);
        field(findButton, width - 16 - 41, 33, 41, 25);
        cordsTop += 27;
        height = kTwoRowPanelHeight;
    }
    const int cordWidth = std::min(width, kClientWidth) - 92 - 18;
    for (int cord = 0; cord < kCords; ++cord) {
        const int y = cordsTop + 27 * cord;
        caption(cordRows[cord].drawButton, 18, y + 1);
        field(cordRows[cord].notationField, 92, y, cordWidth);
    }
    return height;
}

void MainWindow::fitToScreen() {
    const QScreen* shown = screen();
    if (!shown) return;
    // Before the first show the frame is a guess.
    const QRect frame = frameGeometry();
    const QMargins margins = frame.size() == size() ? kFrameAllowance
                                                    : QMargins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                                                               frame.right() - geometry().right(),
                                                               frame.bottom() - geometry().bottom());
    const QRect room = shown->availableGeometry().marginsRemoved(margins);
    // Only the drawing area gives up room; the rest is held by the minimum.
    const QSize fitted = size().boundedTo(room.size()).expandedTo(minimumSizeHint());
    if (fitted != size()) resize(fitted);
    QPoint at = pos();
    at.setX(std::clamp(at.x(), room.left() - margins.left(), std::max(room.left(), room.right() - fitted.width() + 1) - margins.left()));
    at.setY(std::clamp(at.y(), room.top() - margins.top(), std::max(room.top(), room.bottom() - fitted.height() + 1) - margins.top()));
    if (at != pos()) move(at);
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
    if (parts & (kCellsPart | kSparPart)) drawingArea->update();
    // A knot that replaced the work is shown from its top-left corner.
    if (change.edit == Edit::NewWork || change.edit == Edit::OpenFile) drawingArea->scrollToTopLeft();
    if (parts & kSignaturePart) {
        signatureField->setBytes(document_.shownSignature());
        findButton->setEnabled(document_.findable());
        findAction->setEnabled(document_.findable());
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
    markCurrentTileAndCord();
    // The cells' part above asked for the repaint already.
    showDrawingTools(false);
    if ((parts & kCellsPart) && pointerCell_)
        pointerTilesLabel->setText(toQString(tileNames(document_.cells(), pointerCell_->column, pointerCell_->row)));
}

void MainWindow::markCurrentTileAndCord() {
    // Tool 0, at start-up or picked from an empty cell, frames no picture.
    for (PaletteImage* image : paletteImages) image->setCurrent(image->code() == document_.currentTile());
    for (int cord = 0; cord < kCords; ++cord) cordRows[cord].drawButton->setMarked(cord == document_.currentCord());
    if (cordActions[document_.currentCord()]) cordActions[document_.currentCord()]->setChecked(true);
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

void MainWindow::selectTile(int image) { document_.selectTile(paletteTile(image)); }

void MainWindow::stepSpar(bool rowControl, bool next) {
    SparPositions spar = document_.spar();
    (rowControl ? spar.rowPosition : spar.columnPosition) += next ? 1 : -1;
    document_.moveSpar(spar);
}

void MainWindow::findInLibrary() {
    if (showLibrary) showLibrary();
}
