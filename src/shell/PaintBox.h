#pragma once

#include <QWidget>

#include "drawing/DrawingArea.h"
#include "shell/TileSprites.h"

// What the drawing area needs from its owner: the state to draw, and
// somewhere to send mouse presses.
class PaintBoxClient {
public:
    // The state to draw, the drawing area being width x height pixels.
    virtual zindle::PaintInput paintinput(int width, int height) const = 0;
    // A button pressed at pixel (x, y) of the area.
    virtual void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) = 0;

protected:
    ~PaintBoxClient() = default;
};

// The drawing area. It keeps no picture of the diagram: every paint draws
// background, spar bands, grid and tiles from its client's current state,
// in the widget's logical pixels, so a high-density screen gets sharp
// lines. Presses go to the client.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(PaintBoxClient& client, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PaintBox1Paint(const QRect& exposed);

    PaintBoxClient& client_;
    TileSprites sprites_;
};
