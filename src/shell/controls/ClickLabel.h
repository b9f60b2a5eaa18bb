#pragma once

#include <QColor>
#include <QLabel>

// A label with a click event: a left press and release over it. It shows
// the pointing hand, as a link does, since it is clicked. A marked label is
// bold, in the same place and width, with a small swatch of its colour
// just left of it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

    void setSwatchColour(const QColor& colour) { swatchColour_ = colour; }
    void setMarked(bool marked);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSwatch();

    bool pressed_ = false;
    bool marked_ = false;
    QColor swatchColour_;
    // A sibling, so that the label itself keeps its place and size.
    QWidget* swatch_ = nullptr;
};
