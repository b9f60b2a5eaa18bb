#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "diagram/Diagram.h"
#include "diagram/Editing.h"
#include "files/CypherFile.h"
#include "drawing/qt/DrawingAreaWidget.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class ByteLineEdit;
class ClickLabel;
class NotationField;
class PaletteImage;
class UpDown;

// The main window: palette and spar controls on the left, the drawing area
// in the middle, the text fields below, the menus. It owns the diagram and
// wires every event to the core; the File menu's handlers are in
// TForm5_File.cpp, the Tools menu's in TForm5_Tools.cpp.
class MainWindow : public QMainWindow, private DrawingAreaClient {
    Q_OBJECT
public:
    // `startupPath` is command-line parameter 1, empty when there is none.
    explicit MainWindow(const QString& startupPath = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    zindle::Diagram diagram;
    const QString startupPath;
    QString filename;  // the current cypher file, empty when none

    // "Find" shows the library window through this.
    std::function<void()> showLibrary;

    // The refresh steps. Rendering is a repaint request, so requestRepaint only
    // asks for one; rebuildNotationsAndRepaint also rebuilds the three notation fields from
    // the cells before it returns.
    void requestRepaint();
    void rebuildNotationsAndRepaint();
    // Every cord's layer from its notation field, then requestRepaint and rebuildNotationsAndRepaint.
    void drawAllCords();
    // computeSignature into the diagram, then signatureField and oversIndexField from it.
    void recomputeSignature();

    // The positions of sparRowControl and sparColumnControl; out-of-range values are taken
    // as the nearest end.
    zindle::SparPositions spar() const;
    void setSparPositions(zindle::SparPositions spar);

    // Handlers.
    void setDefaults();
    void selectTool(int image);  // Image1Click .. Image18Click, by image number
    void selectCord1();
    void selectCord2();
    void selectCord3();
    void sparRowClicked();
    void sparColumnClicked();
    void drawCord1FromNotation();
    void drawCord2FromNotation();
    void drawCord3FromNotation();
    void computeSignatureOnly();
    void signatureChanged();
    void find();
    void showAbout();
    void swapHand();
    void nudgeUp();
    void nudgeDown();
    void nudgeLeft();
    void nudgeRight();

    // File menu (TForm5_File.cpp).
    void newFile();
    void open();  // shows the open dialog
    void openFile(const QString& path);
    void save();
    void saveAs();  // shows the save dialog
    void saveAsFile(const QString& path);
    void openStartupFile();
    std::string currentCypherBytes() const;
    bool maybeSave();

    // Controls.
    QFrame* palette = nullptr;  // the palette's group box
    DrawingAreaWidget* drawingArea = nullptr;
    QFrame* fieldPanel = nullptr;
    std::array<PaletteImage*, 18> paletteImages{};  // paletteImages[0] is Image1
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
    ClickLabel* cord1Label = nullptr;
    NotationField* cord1Field = nullptr;
    ClickLabel* cord2Label = nullptr;
    NotationField* cord2Field = nullptr;
    ClickLabel* cord3Label = nullptr;
    NotationField* cord3Field = nullptr;
    QTimer* startupOpenTimer = nullptr;

    // Commands and menus.
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* printAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* swapHandAction = nullptr;
    QAction* nudgeUpAction = nullptr;
    QAction* nudgeDownAction = nullptr;
    QAction* nudgeLeftAction = nullptr;
    QAction* nudgeRightAction = nullptr;
    QAction* aboutAction = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* toolsMenu = nullptr;
    QMenu* helpMenu = nullptr;

    // The notation field of cord 0, 1 or 2.
    NotationField* cordNotationField(int cord) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    zindle::PaintInput paintInput(int width, int height) const override;
    void pressAt(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

    void createControls();
    void createActions();
    void createMenus();
    void drawCord(int cord);

    // File menu helpers (TForm5_File.cpp).
    void warn(const QString& text);
    void reportError(const QString& text);
    void readCypherFile(const QString& path, bool startup);
    bool writeCypherFile(const QString& path);
    void markUnchanged();

    // View menu (MainWindow_View.cpp): the drawing area's zoom.
    void createViewActions();
    void createViewMenu();
    void updateZoomActions(int percent);
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* actualSizeAction = nullptr;
    QAction* fitDiagramAction = nullptr;
    QMenu* viewMenu = nullptr;

    // What Save would have written at the last open, save or new; the
    // start-up state is an empty record.
    std::string savedbytes_ = zindle::writeCypher({});
    QString lastOpenDir_;
};
