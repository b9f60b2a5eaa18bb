#pragma once

#include <QWidget>

#include "drawing/PaintOrder.h"
#include "drawing/qt/TileSprites.h"

// What the drawing area needs from its owner: the state to draw, and
// somewhere to send mouse presses.
class DrawingAreaClient {
public:
    // The state to draw, the drawing area being width x height pixels.
    virtual zindle::PaintInput paintInput(int width, int height) const = 0;
    // A button pressed at pixel (x, y) of the area.
    virtual void pressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) = 0;

protected:
    ~DrawingAreaClient() = default;
};

// The drawing area. It keeps no picture of the diagram: every paint draws
// background, spar bands, grid and tiles from its client's current state,
// in the widget's logical pixels, so a high-density screen gets sharp
// lines. Presses go to the client.
class DrawingAreaWidget : public QWidget {
    Q_OBJECT
public:
    explicit DrawingAreaWidget(DrawingAreaClient& client, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintExposed(const QRect& exposed);

    DrawingAreaClient& client_;
    TileSprites sprites_;
};
