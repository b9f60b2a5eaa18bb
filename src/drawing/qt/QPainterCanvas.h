#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include "diagram/CellArray.h"
#include "diagram/Editing.h"
#include "drawing/Canvas.h"

class QPainter;

namespace zindle {

// 0x00BBGGRR as a QColor.
QColor toQColor(Colour colour);

// The canvas over a QPainter, in the painter's logical coordinates, so a
// high-density device gets sharp lines rather than a scaled-up picture.
// Integer coordinates name pixels as GDI does: a 1-pixel line at y fills
// row y and stops short of its end pixel; a wider pen is centred on the
// pixel boundary for even widths and on the pixel centre for odd ones, so
// both cover whole pixel rows. Antialiased, for the arcs. The painter's
// state is restored when the canvas goes.
class QPainterCanvas final : public Canvas {
public:
    // DrawEach hands every line, arc and fill to the painter as it comes.
    // GatherRuns keeps a run of strokes with one pen, or of fills of one
    // colour, as one path drawn when the pen, the colour or the kind
    // changes and when the canvas goes: the same shapes in the same order
    // in far fewer paint operations, which a PDF or an SVG writes out one
    // by one.
    enum Gathering { DrawEach, GatherRuns };

    explicit QPainterCanvas(QPainter& painter, Gathering gathering = DrawEach);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    void setPenColour(Colour colour) override;
    void setPenWidth(int width) override;
    void setBrushColour(Colour colour) override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void fillRect(int left, int top, int right, int bottom) override;

private:
    void applyPen();
    QRectF onDevicePixels(const QRect& pixels) const;
    void strokeLine(const QLineF& line);
    void fill(const QRectF& rect, const QColor& colour);
    void drawGathered();

    QPainter& painter_;
    const Gathering gathering_;
    QPainterPath strokes_;
    QList<QRectF> fills_;
    QColor fillcolour_;
    QColor pencolour_{Qt::black};
    int penwidth_ = 1;
    QColor brushcolour_{Qt::white};
    QPoint current_;
};

// One tile on white, as the palette shows it: 48 x 48 logical pixels at
// `dpr` device pixels each, drawn in the colour of `cord` (black by
// default). Codes outside 1..18 give a white square.
QImage tileImage(int code, qreal dpr = 1.0, int cord = 2);
// The same as a pixmap; needs a QGuiApplication.
QPixmap tilePixmap(int code, qreal dpr = 1.0, int cord = 2);

// The whole diagram as the drawing area paints it (background, spar bands,
// grid, cells), cropped to the smallest block of whole cells that holds
// every drawn tile (codes 1..18). A null image when there is none.
QImage diagramImage(const CellArray& cells, SparPositions spar = {}, qreal dpr = 1.0);

}  // namespace zindle
