/*
 * Builds the main window from a tile palette, a drawing area, a panel of text fields and the
 * menus, and turns their signals into changes of one diagram record. A palette click sets the
 * current tool, and a left press in the drawing area places it in the cell array; the window then
 * repaints, rewrites the notation fields from the cells and recomputes the signature. Notation
 * goes the other way when a Draw Cord label is clicked: the field's bytes are drawn into the
 * cells, and the fields are written back from them. The spar positions live in the two up-down
 * controls, not in the record.
 */
#include "shell/TForm5.h"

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
#include "drawing/DrawingArea.h"
#include "shell/ByteLineEdit.h"
#include "shell/Controls.h"
#include "shell/NotationField.h"
#include "shell/TfrmAbout.h"

using namespace zindle;

namespace {

constexpr int kClientWidth = 1064;
constexpr int kClientHeight = 721;
// The palette's width and the panel's height are fixed, so at the designed size the drawing area
// gets 1064 - 137 = 927 by 721 - 118 = 603 pixels.
constexpr int kPaletteWidth = 137;
constexpr int kPanelHeight = 118;

// Sizes are in pixels, not points, because the captions sit at fixed pixel positions and must not
// grow with the screen's font scaling.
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

TForm5::TForm5(const QString& paramstr1, QWidget* parent) : QMainWindow(parent), paramstr1(paramstr1) {
    setWindowTitle(QStringLiteral("Zindle 4.2"));
    setFont(tahoma(11));
    // The order matters: the menus take the actions made before them, the height below needs the
    // filled menu bar, and FormCreate starts the timer made in createcontrols.
    createcontrols();
    createactions();
    createmenus();
    setAcceptDrops(true);
    // The client area, below the menu bar, is the designed 1064 x 721.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    move(137, 0);
    FormCreate();
}

TForm5::~TForm5() = default;

void TForm5::createcontrols() {
    // Every widget made here gets a parent, which deletes it, so the members are plain pointers
    // and nothing is freed by hand.
    auto* client = new QWidget(this);
    setCentralWidget(client);

    // A framed panel in the group box's place: a style's group box frame
    // costs several milliseconds at the first paint, for no caption.
    ll = new QFrame(client);
    ll->setFrameStyle(QFrame::Box | QFrame::Sunken);
    ll->setObjectName(QStringLiteral("ll"));
    ll->setFixedWidth(kPaletteWidth);
    QPalette teal = ll->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    ll->setPalette(teal);
    // Without this a plain child frame would not paint its own window colour, and the teal would
    // not show.
    ll->setAutoFillBackground(true);

    PaintBox1 = new PaintBox(*this, client);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));

    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);

    // The panel takes the full width at the bottom, the palette the left of
    // what remains, and the drawing area the rest, so only it grows.
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(ll);
    row->addWidget(PaintBox1, 1);
    column->addLayout(row, 1);
    column->addWidget(Panel1);

    for (int n = 1; n <= 18; ++n) {
        auto* image = new PaletteImage(palettetool(n), ll);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        // Two columns of nine, 54 pixels apart, which leaves 6 between the 48-pixel tiles. Image 1
        // is at (18, 20), image 2 at (72, 20) and image 18 at (72, 452), so the tiles end at 500,
        // above the Spar row.
        image->move((n - 1) % 2 == 0 ? 18 : 72, 20 + 54 * ((n - 1) / 2));
        // n is captured by value because the loop variable is gone by the time a click arrives.
        // The object names and ImageClick count from 1, the array from 0.
        connect(image, &PaletteImage::clicked, this, [this, n] { ImageClick(n); });
        Image[n - 1] = image;
    }

    Label8 = new QLabel(QStringLiteral("Spar"), ll);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(tahoma(16, true));
    Label8->move(18, 508);
    Label8->adjustSize();

    UpDown1 = new UpDown(Qt::Vertical, 0, kSparRowMax, kSparRowStart, ll);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(62, 505, 16, 30);
    connect(UpDown1, &UpDown::clicked, this, &TForm5::UpDown1Click);
    UpDown2 = new UpDown(Qt::Horizontal, 0, kSparColumnMax, kSparColumnStart, ll);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    UpDown2->setGeometry(85, 511, 34, 16);
    connect(UpDown2, &UpDown::clicked, this, &TForm5::UpDown2Click);

    // Returns the widget with its own type, so a ClickLabel can be stored as one and its clicked
    // signal connected below.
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

    Label2 = label(new QLabel(QStringLiteral("Knot Name"), Panel1), "Label2", 9, 11);
    Edit2 = new ByteLineEdit(Panel1);
    place(Edit2, "Edit2", 67, 6, 238, 21);
    Label3 = label(new QLabel(QStringLiteral("References and AKA"), Panel1), "Label3", 311, 11);
    Edit3 = new ByteLineEdit(Panel1);
    place(Edit3, "Edit3", 416, 6, 211, 21);
    Label4 = label(new ClickLabel(QStringLiteral("Overs Index"), Panel1), "Label4", 635, 11);
    Edit4 = new ByteLineEdit(Panel1);
    place(Edit4, "Edit4", 699, 6, 55, 21);
    Edit7 = new NotationField(Panel1);
    // Read-only to the user, who can still select and copy; recomputesignature fills it.
    Edit7->setReadOnly(true);
    place(Edit7, "Edit7", 760, 6, 244, 21);
    Button1 = new QPushButton(QStringLiteral("Find"), Panel1);
    place(Button1, "Button1", 1007, 6, 41, 25);
    // Edit7Change takes over from here, at the first change of Edit7's text.
    Button1->setEnabled(false);
    Label7 = label(new ClickLabel(QStringLiteral("Draw Cord #1"), Panel1), "Label7", 18, 43);
    Edit1 = new NotationField(Panel1);
    place(Edit1, "Edit1", 92, 37, 954, 21);
    Label5 = label(new ClickLabel(QStringLiteral("Draw Cord #2"), Panel1), "Label5", 18, 70);
    Edit5 = new NotationField(Panel1);
    place(Edit5, "Edit5", 92, 64, 954, 21);
    Label6 = label(new ClickLabel(QStringLiteral("Draw Cord #3"), Panel1), "Label6", 18, 97);
    Edit6 = new NotationField(Panel1);
    place(Edit6, "Edit6", 92, 91, 954, 21);

    connect(Label4, &ClickLabel::clicked, this, &TForm5::Label4Click);
    connect(Label7, &ClickLabel::clicked, this, &TForm5::Label7Click);
    connect(Label5, &ClickLabel::clicked, this, &TForm5::Label5Click);
    connect(Label6, &ClickLabel::clicked, this, &TForm5::Label6Click);
    connect(Edit1, &NotationField::clicked, this, &TForm5::Edit1Click);
    connect(Edit5, &NotationField::clicked, this, &TForm5::Edit5Click);
    connect(Edit6, &NotationField::clicked, this, &TForm5::Edit6Click);
    connect(Edit7, &NotationField::textChanged, this, &TForm5::Edit7Change);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);

    // Each call puts its second widget right after its first, so the calls must run in chain
    // order. The first cord's field leads, although the name fields were made before it.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Button1);
    setTabOrder(Button1, Edit7);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once, about 300 ms after FormCreate starts it, and so only when the event loop is
    // running.
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TForm5::Timer1Timer);
}

void TForm5::createactions() {
    // Makes an action owned by the window. A null category sets no property, a null handler makes
    // no connection, and an empty key sequence means no shortcut.
    auto action = [this](const QString& caption, const char* name, const char* category, QKeySequence shortcut,
                         void (TForm5::*handler)()) {
        auto* command = new QAction(caption, this);
        command->setObjectName(QLatin1String(name));
        if (category) command->setProperty("category", QLatin1String(category));
        command->setShortcut(shortcut);
        if (handler) connect(command, &QAction::triggered, this, handler);
        return command;
    };
    FileNew1 = action(QStringLiteral("New"), "FileNew1", "File", Qt::CTRL | Qt::Key_N, &TForm5::FileNew1Execute);
    FileOpen1 = action(QStringLiteral("&Open..."), "FileOpen1", "File", Qt::CTRL | Qt::Key_O,
                       &TForm5::FileOpen1Execute);
    FileSave = action(QStringLiteral("Save"), "FileSave", "File", {}, &TForm5::FileSaveExecute);
    FileSaveAs1 = action(QStringLiteral("Save &As..."), "FileSaveAs1", "File", {}, &TForm5::FileSaveAs1Execute);
    // Shown for its place in the menu only: there is no printing.
    PrintDlg1 = action(QStringLiteral("&Print..."), "PrintDlg1", "Dialog", Qt::CTRL | Qt::Key_P, nullptr);
    PrintDlg1->setEnabled(false);
    FileExit1 = action(QStringLiteral("E&xit"), "FileExit1", "File", {}, nullptr);
    // Connected by hand, because close returns a bool and does not fit the handler type that the
    // helper takes.
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);

    SwapHand = action(QStringLiteral("Swap Hand"), "SwapHand", nullptr, Qt::CTRL | Qt::Key_W,
                      &TForm5::SwapHandExecute);
    NudgeUp = action(QStringLiteral("Nudge Up"), "NudgeUp", nullptr, Qt::CTRL | Qt::Key_U, &TForm5::NudgeUpExecute);
    NudgeDown = action(QStringLiteral("Nudge Down"), "NudgeDown", nullptr, Qt::CTRL | Qt::Key_D,
                       &TForm5::NudgeDownExecute);
    NudgeLeft = action(QStringLiteral("Nudge Left"), "NudgeLeft", nullptr, Qt::CTRL | Qt::Key_L,
                       &TForm5::NudgeLeftExecute);
    NudgeRight = action(QStringLiteral("Nudge Right"), "NudgeRight", nullptr, Qt::CTRL | Qt::Key_R,
                        &TForm5::NudgeRightExecute);

    About1 = action(QStringLiteral("About..."), "About1", nullptr, {}, &TForm5::About1Click);
}

void TForm5::createmenus() {
    File1 = menuBar()->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    File1->addActions({FileNew1, FileOpen1, FileSave, FileSaveAs1, PrintDlg1});
    File1->addSeparator();
    File1->addAction(FileExit1);

    Tools1 = menuBar()->addMenu(QStringLiteral("Tools"));
    Tools1->setObjectName(QStringLiteral("Tools1"));
    Tools1->addActions({SwapHand, NudgeUp, NudgeDown, NudgeLeft, NudgeRight});

    Help1 = menuBar()->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->addAction(About1);
}

void TForm5::FormCreate() {
    // Only notes whether a start-up parameter was given; no file is opened here. The cells start
    // empty, with cord 0 current.
    diagram.sentfile = !paramstr1.isEmpty();
    Timer1->start();
    diagram.currentcord = 0;
    diagram.cellarray.clear();
}

// Maps the cords 0, 1 and 2 to their fields, whose names do not run in step with them. DrawCord
// and drawarray use the result without a null test, so they need a cord in that range.
NotationField* TForm5::cordfield(int cord) const {
    switch (cord) {
        case 0: return Edit1;
        case 1: return Edit5;
        case 2: return Edit6;
        default: return nullptr;
    }
}

// ---- refresh ---------------------------------------------------------------

SparPositions TForm5::spar() const { return {UpDown1->position(), UpDown2->position()}; }

// The counterpart of spar(), which returns a copy: changed positions take effect only once they
// are written back here.
void TForm5::setspar(SparPositions spar) {
    UpDown1->setPosition(spar.updown1);
    UpDown2->setPosition(spar.updown2);
}

// update() only asks for a paint, which comes later from the event loop, so a second request from
// drawarray is merged with this one.
void TForm5::redraw() { PaintBox1->update(); }

void TForm5::drawarray() {
    // Each field's text is built whole and set once; setting the text a
    // field already holds is no change.
    for (int cord = 0; cord < kCords; ++cord) cordfield(cord)->setbytes(writtennotation(diagram.cellarray, cord));
    PaintBox1->update();
}

// The zindle:: prefix is needed, because inside the class the plain name means this method.
void TForm5::DrawCord(int cord) { zindle::DrawCord(diagram.cellarray, cord, cordfield(cord)->bytes()); }

void TForm5::drawcypher() {
    // All the cords must be drawn before drawarray runs, since it rewrites every notation field
    // from the cells and would replace text not yet read.
    for (int cord = 0; cord < kCords; ++cord) DrawCord(cord);
    redraw();
    drawarray();
}

// The record, the signature field and the overs index are set from one result, so they agree. A
// changed Edit7 also runs Edit7Change, which sets the Find button.
void TForm5::recomputesignature() {
    diagram.signature = computesignature(diagram.cellarray);
    Edit7->setbytes(diagram.signature);
    Edit4->setbytes(oversindex(diagram.signature));
}

// What a paint draws. A platform paint only draws: the notation fields are
// rebuilt by the refreshes after edits, so a notation being typed survives
// an uncovering or a resize of the window.
PaintInput TForm5::paintinput(int width, int height) const {
    // Two sizes go along: that of the drawing area, and that of the whole client area with palette
    // and panel.
    const QWidget* client = centralWidget();
    return {diagram.cellarray, spar(), diagram.currentcord, width, height, client->width(), client->height()};
}

// ---- editing ---------------------------------------------------------------

void TForm5::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    int column = 0, row = 0;
    // Beyond the last column or row there is no cell, and nothing happens.
    if (!cellat(x, y, column, row)) return;
    if (button == Qt::LeftButton) {
        diagram.currentrow = row;
        diagram.currentcol = column;
        // placetile works on a copy of the spar positions, which setspar puts back before the
        // repaint, so the bands are drawn where the tile left them.
        SparPositions positions = spar();
        placetile(diagram.cellarray, positions, column, row, diagram.currenttool, diagram.currentcord);
        setspar(positions);
        redraw();
        drawarray();
        recomputesignature();
    } else if (button == Qt::RightButton) {
        // The right button is for picking, not placing, so nothing is redrawn and the signature
        // stays.
        picktile(diagram.cellarray, column, row, diagram.currentcord, diagram.currenttool);
    }
}

// Uses the same palettetool lookup that gave the image its picture, so the tool is the tile shown.
// Images count from 1 to 18.
void TForm5::ImageClick(int image) { diagram.currenttool = palettetool(image); }

// Clicking in a notation field makes its cord the current one, which the next tile placed will
// use.
void TForm5::Edit1Click() { diagram.currentcord = 0; }
void TForm5::Edit5Click() { diagram.currentcord = 1; }
void TForm5::Edit6Click() { diagram.currentcord = 2; }

// The controls already hold the new positions, which the next paint reads through paintinput. The
// cells are untouched, so there is no new signature to work out.
void TForm5::UpDown1Click() {
    redraw();
    drawarray();
}

void TForm5::UpDown2Click() {
    redraw();
    drawarray();
}

void TForm5::Label7Click() {
    // Must come before drawarray, which writes the field again from the cells: the typed notation
    // is read first and then shown as the cells give it.
    DrawCord(0);
    redraw();
    drawarray();
}

void TForm5::Label5Click() {
    DrawCord(1);
    redraw();
    drawarray();
}

void TForm5::Label6Click() {
    DrawCord(2);
    redraw();
    drawarray();
}

// Only the signature itself: a following "Find" looks up the current cells
// even though the fields still show the older signature.
void TForm5::Label4Click() { diagram.signature = computesignature(diagram.cellarray); }

// Find is available for any text except the waiting message. This runs only when the text really
// changes.
void TForm5::Edit7Change() { Button1->setEnabled(Edit7->bytes() != kWaitingMessage); }

void TForm5::Button1Click() {
    // With no function set, the button does nothing.
    if (showlibrary) showlibrary();
}

void TForm5::About1Click() {
    // exec blocks until the dialog closes, so it can live on the stack.
    TfrmAbout about(this);
    about.exec();
}
