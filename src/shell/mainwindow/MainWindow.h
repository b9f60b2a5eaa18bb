#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "diagram/Editing.h"
#include "diagram/Transform.h"
#include "document/DrawingTools.h"
#include "document/KnotDocument.h"
#include "drawing/qt/DrawingAreaWidget.h"
#include "output/layout/Picture.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolBar;
class ByteLineEdit;
class ClickLabel;
class NotationField;
class PaletteImage;
class PrintScaleDialog;
class RecentFiles;
class UpDown;
namespace zindle {
class CylinderChart;
class KnotPanel;
}

// The main window: palette and spar controls on the left, the drawing area
// in the middle, the text fields below, the menus. It shows its knot
// document and passes every input on to it; it holds none of the work.
// One file a menu, each making its actions and its menu: File in
// MainWindow_File.cpp (Export Image and Print in MainWindow_Output.cpp),
// Edit in MainWindow_Edit.cpp, View in MainWindow_View.cpp, Tools in
// MainWindow_Tools.cpp, Help in MainWindow_Help.cpp; the tool strip, the
// selection's commands and the status bar in MainWindow_Drawing.cpp.
// MainWindow_Tools.cpp, Help in MainWindow_Help.cpp; the Knot panel, New
// from Template and Preferences in MainWindow_Knot.cpp.
//
// Object names, for finding the controls:
//   ll              palette             Panel1     fieldPanel
//   PaintBox1       drawingArea         Timer1     startupOpenTimer
//   Image1..Image18 paletteImages[0..17]
//   Label8          sparLabel           UpDown1    sparRowControl
//                                       UpDown2    sparColumnControl
//   Label2          nameLabel           Edit2      nameField
//   Label3          referencesLabel     Edit3      referencesField
//   Label4          oversIndexLabel     Edit4      oversIndexField
//   Edit7           signatureField      Button1    findButton
//   Label7, Edit1   cordRows[0]: drawButton, notationField
//   Label5, Edit5   cordRows[1]
//   Label6, Edit6   cordRows[2]
//   File1, Tools1, Help1                fileMenu, toolsMenu, helpMenu
//   FileNew1 FileOpen1 FileSave FileSaveAs1 ExportImage1 PrintDlg1 FileExit1
//   FilePrintMandrel                    printMandrelAction
//   FileOpenRecent, FileClearRecent     recentFiles: its menu and "Clear Menu"
//   SwapHand NudgeUp NudgeDown NudgeLeft NudgeRight HelpManual About1
//                                       the actions, named for what they do
//   EditMenu, EditUndo, EditRedo        editMenu, undoAction, redoAction
//   View1, ZoomIn, ZoomOut, ActualSize, FitDiagram
//                                       viewMenu and its actions
//   ToolStrip       toolStrip           StatusBar   the status bar
//   PlaceTool DrawPathTool EraseTool FlipCrossingTool SelectTool
//                                       toolActions, named by zindle::drawingTools()
//   Cord1 Cord2 Cord3                   cordActions, the strip's swatches
//   EditCut EditCopy EditPaste EditDelete MirrorLeftRight MirrorTopBottom
//   RotateClockwise DropSelection      the selection's commands
//   PointerCell PointerTiles ZoomLabel  the status bar's labels
//   Knot, ShowKnotPanel                 knotPanel, its View menu toggle
//   PaletteScroll, FindInLibrary        paletteScroll, findAction
//   ZoomNote                            zoomNote
//   FileNewFromTemplate, EditPreferences
//                                       newFromTemplateAction, preferencesAction
//   cylinderChart, ShowCylinderChart    cylinderChart, its View menu toggle
//   MakeAlternating, PreviousPass, NextPass
//                                       makeAlternatingAction, passActions
class MainWindow : public QMainWindow, private DrawingAreaClient, private zindle::DocumentObserver {
    Q_OBJECT
public:
    // `startupFile` is command-line parameter 1, empty when there is none;
    // it is opened shortly after the window is made.
    explicit MainWindow(const QString& startupFile = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // "Find" shows the library window through this.
    std::function<void()> showLibrary;
    // Called after Preferences is closed with OK.
    std::function<void()> preferencesChanged;
    // The work the window shows.
    const zindle::KnotDocument& document() const { return document_; }
    // Asks whether to save unsaved changes and saves when told to; false
    // when the user cancels or the save fails.
    bool maybeSave();
    // Opens the cypher file at `path` as Open does after its dialog,
    // without asking about unsaved changes; nothing happens when there is
    // no such file.
    void openFile(const QString& path);
    // The current cypher file, empty when there is none.
    QString fileName() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // One row of the cord fields: "Draw Cord #n" and the cord's notation.
    struct CordRow {
        ClickLabel* drawButton = nullptr;
        NotationField* notationField = nullptr;
    };

    zindle::PaintInput paintInput(int width, int height) const override;
    void pressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    void moveAt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y) override;
    void releaseAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    void leftArea() override;
    QRect cellFrame() const override;

    void createControls();
    // Places the field panel's controls for its width; the height they take.
    int layOutFields(int width);
    // Never larger than the screen's free area, and on it: the drawing
    // area gives up the room.
    void fitToScreen();
    // Each menu's actions and the menu itself, one file a menu.
    void createFileMenu();
    void createEditMenu();
    void createViewMenu();
    void createToolsMenu();
    void createHelpMenu();

    // Shows again the parts of the document that `change` changed.
    void documentChanged(const zindle::DocumentChange& change) override;
    // The palette's frame and the bold "Draw Cord #n" follow the current
    // tool and cord.
    void markCurrentTileAndCord();
    void updateHistoryActions();
    // A spar arrow: the document moves the band one step.
    void stepSpar(bool rowControl, bool next);

    // Slots.
    void selectTile(int image);  // by palette image number, 1..18
    void findInLibrary();
    void showManual();
    void showAbout();
    // File menu (MainWindow_File.cpp).
    void newFile();
    void open();    // shows the open dialog
    void save();
    void saveAs();  // shows the save dialog
    void openStartupFile();
    void openRecentFile(const QString& path);

    // File menu helpers (MainWindow_File.cpp).
    void saveAsFile(const QString& path);
    void warn(const QString& text);
    void reportError(const QString& text);
    void readCypherFile(const QString& path, bool startup);
    bool writeCypherFile(const QString& path);
    // The title names the document's file once the work was read from it
    // or written to it, and ends in one space when the work was just made
    // new. A start-up file not there yet, or one whose spar line failed, is
    // named at its first Save.
    void showFile(bool madeNew = false);

    zindle::KnotDocument document_;
    const QString startupFile_;

    // Controls.
    QScrollArea* paletteScroll = nullptr;
    QFrame* palette = nullptr;  // holds the palette images and spar controls
    DrawingAreaWidget* drawingArea = nullptr;
    QFrame* fieldPanel = nullptr;
    std::array<PaletteImage*, 18> paletteImages{};  // paletteImages[0] is image 1
    QLabel* sparLabel = nullptr;
    UpDown* sparRowControl = nullptr;
    UpDown* sparColumnControl = nullptr;
    QLabel* nameLabel = nullptr;
    ByteLineEdit* nameField = nullptr;
    QLabel* referencesLabel = nullptr;
    ByteLineEdit* referencesField = nullptr;
    ClickLabel* oversIndexLabel = nullptr;
    ByteLineEdit* oversIndexField = nullptr;
    NotationField* signatureField = nullptr;
    QPushButton* findButton = nullptr;
    QAction* findAction = nullptr;  // "Find in Library", enabled with the button
    std::array<CordRow, zindle::kCords> cordRows{};
    QTimer* startupOpenTimer = nullptr;

    // Actions and menus.
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* exportImageAction = nullptr;
    QAction* printAction = nullptr;
    QAction* printMandrelAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* swapHandAction = nullptr;
    std::array<QAction*, 4> nudgeActions{};  // up, down, left, right
    QAction* manualAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* toolsMenu = nullptr;
    QMenu* helpMenu = nullptr;
    RecentFiles* recentFiles = nullptr;

    // Export Image and Print (MainWindow_Output.cpp).
    void exportImage();
    void print();
    // Prints or previews as the scale dialog chose; true after a preview
    // closed without printing, when the dialog is shown again.
    bool printOrPreview(const PrintScaleDialog& scale);
    // The knot printed to wrap round a spar, or saved as a PDF.
    void printMandrel();
    zindle::PictureInput pictureInput(zindle::PictureOptions options) const;
    // The knot's name for the printed pages' footers (UTF-8).
    std::string footerKnotName() const;

    // View menu (MainWindow_View.cpp): the drawing area's zoom.
    void updateZoomActions(int percent);
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* actualSizeAction = nullptr;
    QAction* fitDiagramAction = nullptr;
    QMenu* viewMenu = nullptr;
    QLabel* zoomNote = nullptr;  // shown while the zoom hides over and under

    QString lastOpenDir_;

    // The drawing tools (MainWindow_Drawing.cpp): the tool strip and its
    // actions, the selection's commands, the status bar.
    void createDrawingTools();
    // The strip's groups of actions, left to right.
    void createToolStrip();
    // The three cords' swatches; keys 1, 2 and 3 in the drawing area.
    void createCordActions();
    QAction* drawingAreaAction(const QString& caption, const char* name, QList<QKeySequence> keys);
    void chooseDrawingTool(const zindle::DrawingTool& tool);
    // The tools' state shown: the commands' states, the message and, with
    // `repaint`, the picture and the frame.
    void showDrawingTools(bool repaint = true);
    void showPointerCell(int x, int y);
    void copySelection();
    void cutSelection();
    void pasteCells();
    zindle::DrawingTools tools_{document_};
    QToolBar* toolStrip = nullptr;
    QActionGroup* toolGroup = nullptr;
    struct ToolAction {
        const zindle::DrawingTool* tool;
        QAction* action;
    };
    std::vector<ToolAction> toolActions;  // one a drawing tool
    QActionGroup* cordGroup = nullptr;
    std::array<QAction*, zindle::kCords> cordActions{};  // checked: the current cord
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* deleteAction = nullptr;
    std::array<QAction*, 3> transformActions{};  // in the order of zindle::BlockTransform
    QAction* dropSelectionAction = nullptr;
    QLabel* pointerCellLabel = nullptr;
    QLabel* pointerTilesLabel = nullptr;
    QLabel* zoomLabel = nullptr;
    std::optional<zindle::CellPosition> pointerCell_;
    // The Knot panel, New from Template and Preferences (MainWindow_Knot.cpp).
    void createKnotPanel();
    // The panel is given the cells while it is shown, and once more when
    // it is shown again after edits made while it was hidden.
    void updateKnotPanel();
    // The cord lengths follow the print dialog's cell and the allowance.
    void updateLengthSettings();
    void newFromTemplate();
    void showPreferences();
    void saveWindowState();
    // The window's size and the panel's place as they were last closed;
    // false on a first start.
    bool restoreWindowPlace();
    // What the panel adds to the window's width on a first start.
    int knotPanelWidth() const;
    zindle::KnotPanel* knotPanel = nullptr;
    QAction* knotPanelAction = nullptr;
    QAction* newFromTemplateAction = nullptr;
    QAction* preferencesAction = nullptr;
    bool knotPanelStale_ = false;

    // The cylinder chart, tying along and Make Alternating
    // (MainWindow_Chart.cpp; Make Alternating's action is the Tools menu's).
    void createCylinderChart();
    // As the Knot panel: the chart is given the cells while it is shown.
    void updateCylinderChart();
    // The crossing tile in the cell flipped, one step.
    void flipCrossingAt(int column, int row);
    void makeAlternating();
    // The pass the Knot panel steps to, lit in the drawing area and the chart.
    void showCurrentPass();
    zindle::CylinderChart* cylinderChart = nullptr;
    QAction* cylinderChartAction = nullptr;
    QAction* makeAlternatingAction = nullptr;
    std::array<QAction*, 2> passActions{};  // previous, next
    bool cylinderChartStale_ = false;
};
