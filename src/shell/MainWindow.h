#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "diagram/Diagram.h"
#include "diagram/Editing.h"
#include "diagram/Transform.h"
#include "drawing/qt/DrawingAreaWidget.h"
#include "files/CypherFile.h"
#include "output/layout/Picture.h"
#include "shell/DiagramCommand.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QUndoStack;
class ByteLineEdit;
class ClickLabel;
class NotationField;
class PaletteImage;
class RecentFiles;
class UpDown;

// The main window: palette and spar controls on the left, the drawing area
// in the middle, the text fields below, the menus. It owns the diagram and
// wires every event to the core. One file a menu: File in
// MainWindow_File.cpp (Export Image and Print in MainWindow_Output.cpp),
// Edit and the history of the diagram's edits in MainWindow_Edit.cpp,
// Tools in MainWindow_Tools.cpp, View in MainWindow_View.cpp.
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
//   FileOpenRecent, FileClearRecent     recentFiles: its menu and "Clear Menu"
//   SwapHand NudgeUp NudgeDown NudgeLeft NudgeRight About1
//                                       the actions, named as their commands
//   EditMenu, EditUndo, EditRedo        editMenu, undoAction, redoAction
//   View1, ZoomIn, ZoomOut, ActualSize, FitDiagram
//                                       viewMenu and its actions
class MainWindow : public QMainWindow, private DrawingAreaClient, private DiagramHistoryClient {
    Q_OBJECT
public:
    // `startupFile` is command-line parameter 1, empty when there is none;
    // it is opened shortly after the window is made.
    explicit MainWindow(const QString& startupFile = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the library window needs of the editor.

    // "Find" shows the library window through this.
    std::function<void()> showLibrary;
    // The text of the last signature computation (or the waiting message),
    // which the library looks up.
    const std::string& signature() const { return diagram_.signature; }
    // What Save would write now.
    std::string currentCypherBytes() const;
    // Whether any cord's notation field holds a notation.
    bool hasDrawnCord() const;
    // Asks whether to save unsaved changes and saves when told to; false
    // when the user cancels or the save fails.
    bool maybeSave();
    // Opens the cypher file at `path` as Open does after its dialog,
    // without asking about unsaved changes; nothing happens when there is
    // no such file.
    void openFile(const QString& path);

    // Read-only state for tests and tools: what no control shows.
    const zindle::Diagram& diagram() const { return diagram_; }
    // The current cypher file, empty when there is none.
    const QString& fileName() const { return fileName_; }
    // The memory the undo history holds.
    std::size_t historyBytes() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The commands, each ending in the refresh that refresh() looks up.
    enum class Command {
        PlaceTile,         // left click in the drawing area
        PickTile,          // right click
        SelectTool,        // a palette image
        SelectCord,        // a click in a notation field
        MoveSpar,          // a spar arrow
        DrawCord,          // "Draw Cord #n"
        ComputeSignature,  // the "Overs Index" label
        SwapHand,
        Nudge,
        NewFile,
        OpenFile,
    };

    // One row of the cord fields: "Draw Cord #n" and the cord's notation.
    struct CordRow {
        ClickLabel* drawButton = nullptr;
        NotationField* notationField = nullptr;
    };

    zindle::PaintInput paintInput(int width, int height) const override;
    void pressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;

    void createControls();
    void createActions();
    void createMenus();
    // The Edit menu (MainWindow_Edit.cpp).
    void createEditActions();
    // Undo or redo one step of the history.
    void walkHistory(void (QUndoStack::*step)());
    void createEditMenu();
    void setDefaults();

    // Brings the fields and the drawing area up to date after `command`.
    void refresh(Command command);
    // The palette's frame and the bold "Draw Cord #n" follow the current
    // tool and cord.
    void markCurrentToolAndCord();

    // The positions of sparRowControl and sparColumnControl; out-of-range
    // values are taken as the nearest end.
    zindle::SparPositions spar() const;
    void setSparPositions(zindle::SparPositions spar);

    void drawCord(int cord);
    void drawAllCords();

    // Slots.
    void selectTool(int image);  // by palette image number, 1..18
    void selectCord(int cord);
    void moveSpar(const UpDown& moved);
    void drawCordFromNotation(int cord);
    void recomputeSignatureForFind();
    void updateFindButton();
    void findInLibrary();
    void showAbout();
    void swapHand();
    void nudge(zindle::Direction direction);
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
    void clearFields();
    void readCypherFile(const QString& path, bool startup);
    bool writeCypherFile(const QString& path);
    void markUnchanged();
    // Whether the user's work differs from what was last opened, saved or
    // made new: the cells, name, references, spar positions, or a notation
    // typed and not drawn. The overs index line and the signature follow
    // the diagram and never count alone.
    bool isModified() const;

    // The history (MainWindow_Edit.cpp). An edit runs between beginEdit
    // and endEdit, which records it when it changed anything.
    void beginEdit();
    void endEdit(const DiagramEdit& edit);
    // `notationsRebuilt`: the notation fields hold what the cells write.
    DiagramView currentView(bool notationsRebuilt);
    void restoreEdit(const DiagramEdit& edit, const zindle::CellChange& change, bool redo,
                     const DiagramView& view) override;
    // New, Open: the document is replaced.
    void startNewHistory();

    zindle::Diagram diagram_;
    // The notations last written from the cells. Every command that changes
    // the cells rebuilds them, so a field that differs holds a notation
    // typed and not drawn, found without writing the notations again.
    std::array<std::string, zindle::kCords> writtenNotations_;
    const QString startupFile_;
    QString fileName_;

    // Controls.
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
    std::array<CordRow, zindle::kCords> cordRows{};
    QTimer* startupOpenTimer = nullptr;

    // Commands and menus.
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* exportImageAction = nullptr;
    QAction* printAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* swapHandAction = nullptr;
    std::array<QAction*, 4> nudgeActions{};  // up, down, left, right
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
    zindle::PictureInput pictureInput(zindle::PictureOptions options) const;

    // View menu (MainWindow_View.cpp): the drawing area's zoom.
    void createViewActions();
    void createViewMenu();
    void updateZoomActions(int percent);
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* actualSizeAction = nullptr;
    QAction* fitDiagramAction = nullptr;
    QMenu* viewMenu = nullptr;

    // The user's work at the last open, save or new; at start-up, nothing.
    struct SavedWork {
        zindle::CellArray cells;
        std::string name;
        std::string references;
        zindle::SparPositions spar;
        std::array<std::string, zindle::kCords> notations;
    };
    SavedWork saved_;

    QUndoStack* history_ = nullptr;
    // The step and side the window shows, when it is one of the history's:
    // the after side of the last edit, or the side an undo or redo left.
    DiagramCommand* shownStep_ = nullptr;
    bool shownAfter_ = true;
    // The state when the edit under way began.
    zindle::CellArray cellsBeforeEdit_;
    DiagramView viewBeforeEdit_;
    // The signature texts last recorded, shared by the steps that show them.
    std::shared_ptr<const std::string> signatureText_;
    std::shared_ptr<const std::string> shownSignatureText_;
    QString lastOpenDir_;
};
