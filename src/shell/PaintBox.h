#pragma once

#include <QWidget>

namespace zindle {
class Canvas;
}

// What the drawing area needs from its owner: a picture of the current
// state, and somewhere to send mouse presses.
class PaintBoxClient {
public:
    // Draws the whole diagram on `canvas`, the area being width x height.
    virtual void PaintBox1Paint(zindle::Canvas& canvas, int width, int height) = 0;
    // A button pressed at pixel (x, y) of the area.
    virtual void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) = 0;

protected:
    ~PaintBoxClient() = default;
};

// The drawing area: stores no picture, draws everything from its client at
// every paint, in the widget's logical pixels (so a high-density screen
// gets sharp lines), and forwards presses.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(PaintBoxClient& client, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PaintBoxClient& client_;
};
