#pragma once

#include <QWidget>

class QToolButton;

// An up-down control without a number: two arrow buttons over a position
// within [minimum, maximum]. Every press of an arrow raises clicked, even
// at an end of the range; the owner works out the step and sets the
// position it leads to.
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
    QToolButton* nextButton() const { return next_; }
    QToolButton* previousButton() const { return previous_; }

signals:
    // `next` is true for the arrow that raises the position.
    void clicked(bool next);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Orientation orientation_;
    int minimum_;
    int maximum_;
    int position_;
    QToolButton* next_;
    QToolButton* previous_;
};
