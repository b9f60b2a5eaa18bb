#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

class QToolButton;

// A label with a click event: a left press and release over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// One 48 x 48 palette picture, drawn by the tile drawing itself at the
// screen's pixel density.
class PaletteImage : public QWidget {
    Q_OBJECT
public:
    PaletteImage(int code, QWidget* parent = nullptr);

    int code() const { return code_; }
    QSize sizeHint() const override { return {48, 48}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int code_;
    QPixmap picture_;
    bool pressed_ = false;
};

// An up-down control without a number: two arrow buttons that step a
// position within [minimum, maximum], never wrapping. Every press of an
// arrow raises clicked, even at an end of the range.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(Qt::Orientation orientation, int minimum, int maximum, int position, QWidget* parent = nullptr);

    int position() const { return position_; }
    // A value outside the range is taken as the nearest end.
    void setPosition(int position);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The arrow that raises the position (up, or right) and the one that
    // lowers it.
    QToolButton* nextbutton() const { return next_; }
    QToolButton* previousbutton() const { return previous_; }

signals:
    // `next` is true for the arrow that raises the position.
    void clicked(bool next);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(bool next);

    Qt::Orientation orientation_;
    int minimum_;
    int maximum_;
    int position_;
    QToolButton* next_;
    QToolButton* previous_;
};
