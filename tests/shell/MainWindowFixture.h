#pragma once

// Helpers for driving the real main window: clicks in the drawing area, on
// the palette and in the fields, and what the user sees in the fields.

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "diagram/Tiles.h"
#include "shell/ByteLineEdit.h"
#include "shell/ClickLabel.h"
#include "shell/PaletteImage.h"
#include "shell/UpDown.h"
#include "shell/NotationField.h"
#include "shell/MainWindow.h"

namespace gui {

// Every text field and the state of "Find", as the user reads them.
struct Fields {
    std::string edit1, edit2, edit3, edit4, edit5, edit6, edit7;
    bool find = false;
    friend bool operator==(const Fields&, const Fields&) = default;
};

inline Fields fields(const MainWindow& w) {
    return {w.cord1Field->bytes(), w.nameField->bytes(), w.referencesField->bytes(), w.oversIndexField->bytes(),
            w.cord2Field->bytes(), w.cord3Field->bytes(), w.signatureField->bytes(), w.findButton->isEnabled()};
}

inline std::unique_ptr<MainWindow> openwindow() {
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("main window not active");
    return w;
}

// A press and release of `button` in cell (column, row) of the drawing area.
inline void clickcell(MainWindow& w, int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w.drawingArea, button, {}, QPoint(48 * column + 20, 48 * row + 20));
}

// The palette image number that selects `tool`.
inline int imagefor(int tool) { return tool == zindle::kRightEnd ? 4 : tool == zindle::kBottomEnd ? 3 : tool; }

inline void choosetool(MainWindow& w, int tool) { QTest::mouseClick(w.paletteImages[imagefor(tool) - 1], Qt::LeftButton); }

inline void choosecord(MainWindow& w, int cord) { QTest::mouseClick(w.cordNotationField(cord), Qt::LeftButton); }

// Cord `cord` current, then a left click with `tool` in (column, row).
inline void place(MainWindow& w, int tool, int column, int row, int cord = 0) {
    choosecord(w, cord);
    choosetool(w, tool);
    clickcell(w, column, row);
}

// Key presses that type `text`, a character at a time, as a keyboard
// layout for any script would send them.
inline void typetext(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// The drawing area as it shows in a grab of the whole window.
inline QImage drawingarea(MainWindow& w) {
    const QRect area(w.drawingArea->mapTo(&w, QPoint(0, 0)), w.drawingArea->size());
    return w.grab(area).toImage();
}

// 0x00BBGGRR of a pixel.
inline zindle::Colour colourat(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return static_cast<zindle::Colour>(qRed(p)) | static_cast<zindle::Colour>(qGreen(p)) << 8 |
           static_cast<zindle::Colour>(qBlue(p)) << 16;
}

}  // namespace gui
