#pragma once

#include <QPixmap>
#include <QWidget>

// One 48 x 48 palette picture, drawn by the tile drawing itself at the
// screen's pixel density, framed while its tile is the current tool.
class PaletteImage : public QWidget {
    Q_OBJECT
public:
    PaletteImage(int code, QWidget* parent = nullptr);

    int code() const { return code_; }
    QSize sizeHint() const override { return {48, 48}; }

    void setCurrent(bool current);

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
    bool current_ = false;
};
