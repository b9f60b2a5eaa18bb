#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "diagram/Diagram.h"
#include "diagram/Editing.h"
#include "files/CypherFile.h"
#include "shell/PaintBox.h"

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
class TForm5 : public QMainWindow, private PaintBoxClient {
    Q_OBJECT
public:
    // `paramstr1` is command-line parameter 1, empty when there is none.
    explicit TForm5(const QString& paramstr1 = {}, QWidget* parent = nullptr);
    ~TForm5() override;

    zindle::Diagram diagram;
    const QString paramstr1;
    QString filename;  // the current cypher file, empty when none

    // "Find" shows the library window through this.
    std::function<void()> showlibrary;

    // The refresh steps. Rendering is a repaint request, so redraw only
    // asks for one; drawarray also rebuilds the three notation fields from
    // the cells before it returns.
    void redraw();
    void drawarray();
    // Every cord's layer from its notation field, then redraw and drawarray.
    void drawcypher();
    // computesignature into the diagram, then Edit7 and Edit4 from it.
    void recomputesignature();

    // The positions of UpDown1 and UpDown2; out-of-range values are taken
    // as the nearest end.
    zindle::SparPositions spar() const;
    void setspar(zindle::SparPositions spar);

    // Handlers.
    void FormCreate();
    void ImageClick(int image);  // Image1Click .. Image18Click, by image number
    void Edit1Click();
    void Edit5Click();
    void Edit6Click();
    void UpDown1Click();
    void UpDown2Click();
    void Label7Click();
    void Label5Click();
    void Label6Click();
    void Label4Click();
    void Edit7Change();
    void Button1Click();
    void About1Click();
    void SwapHandExecute();
    void NudgeUpExecute();
    void NudgeDownExecute();
    void NudgeLeftExecute();
    void NudgeRightExecute();

    // File menu (TForm5_File.cpp).
    void FileNew1Execute();
    void FileOpen1Execute();  // shows the open dialog
    void FileOpen1Accept(const QString& path);
    void FileSaveExecute();
    void FileSaveAs1Execute();  // shows the save dialog
    void FileSaveAs1Accept(const QString& path);
    void Timer1Timer();
    std::string currentcypherbytes() const;
    bool maybesave();

    // Controls.
    QFrame* ll = nullptr;  // the palette's group box
    PaintBox* PaintBox1 = nullptr;
    QFrame* Panel1 = nullptr;
    std::array<PaletteImage*, 18> Image{};  // Image[0] is Image1
    QLabel* Label8 = nullptr;
    UpDown* UpDown1 = nullptr;
    UpDown* UpDown2 = nullptr;
    QLabel* Label2 = nullptr;
    ByteLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    ByteLineEdit* Edit3 = nullptr;
    ClickLabel* Label4 = nullptr;
    ByteLineEdit* Edit4 = nullptr;
    NotationField* Edit7 = nullptr;
    QPushButton* Button1 = nullptr;
    ClickLabel* Label7 = nullptr;
    NotationField* Edit1 = nullptr;
    ClickLabel* Label5 = nullptr;
    NotationField* Edit5 = nullptr;
    ClickLabel* Label6 = nullptr;
    NotationField* Edit6 = nullptr;
    QTimer* Timer1 = nullptr;

    // Commands and menus.
    QAction* FileNew1 = nullptr;
    QAction* FileOpen1 = nullptr;
    QAction* FileSave = nullptr;
    QAction* FileSaveAs1 = nullptr;
    QAction* PrintDlg1 = nullptr;
    QAction* FileExit1 = nullptr;
    QAction* SwapHand = nullptr;
    QAction* NudgeUp = nullptr;
    QAction* NudgeDown = nullptr;
    QAction* NudgeLeft = nullptr;
    QAction* NudgeRight = nullptr;
    QAction* About1 = nullptr;
    QMenu* File1 = nullptr;
    QMenu* Tools1 = nullptr;
    QMenu* Help1 = nullptr;

    // The notation field of cord 0, 1 or 2.
    NotationField* cordfield(int cord) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    zindle::PaintInput paintinput(int width, int height) const override;
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

    void createcontrols();
    void createactions();
    void createmenus();
    void DrawCord(int cord);

    // File menu helpers (TForm5_File.cpp).
    void warn(const QString& text);
    void reporterror(const QString& text);
    void readcypherfile(const QString& path, bool startup);
    bool writecypherfile(const QString& path);
    void markunchanged();

    // What Save would have written at the last open, save or new; the
    // start-up state is an empty record.
    std::string savedbytes_ = zindle::writecypher({});
    QString lastopendir_;
};
