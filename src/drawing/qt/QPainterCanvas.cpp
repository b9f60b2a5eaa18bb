#include "drawing/qt/QPainterCanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "diagram/Tiles.h"
#include "diagram/UsedCells.h"
#include "drawing/PaintOrder.h"
#include "drawing/TileDrawings.h"

namespace zindle {
namespace {

// Odd widths are centred on the pixel's middle so that they fill whole
// pixels, as GDI's do; even widths straddle the pixel boundary.
qreal centring(int width) { return width % 2 != 0 ? 0.5 : 0.0; }

// The parametric angle (as QPainterPath takes it) of the point where the
// ray from the centre through (x, y) meets the ellipse; degrees,
// counter-clockwise on screen.
qreal rayAngle(const QRectF& box, qreal x, qreal y) {
    qreal dx = x - box.center().x();
    qreal dy = box.center().y() - y;
    // Scaling by the other radius keeps a flat box from dividing by zero.
    return qRadiansToDegrees(std::atan2(dy * box.width(), dx * box.height()));
}

}  // namespace

QColor toQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QPainterCanvas::QPainterCanvas(QPainter& painter, Gathering gathering) : painter_(painter), gathering_(gathering) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setBrush(Qt::NoBrush);
    applyPen();
}

QPainterCanvas::~QPainterCanvas() {
    drawGathered();
    painter_.restore();
}

void QPainterCanvas::setPenColour(Colour colour) {
    const QColor changed = toQColor(colour);
    if (changed == pencolour_) return;
    drawGathered();
    pencolour_ = changed;
    applyPen();
}

void QPainterCanvas::setPenWidth(int width) {
    // GDI draws a width of 0 as 1 pixel.
    const int changed = std::max(width, 1);
    if (changed == penwidth_) return;
    drawGathered();
    penwidth_ = changed;
    applyPen();
}

void QPainterCanvas::strokeLine(const QLineF& line) {
    if (gathering_ == DrawEach) {
        painter_.drawLine(line);
        return;
    }
    if (!fills_.isEmpty()) drawGathered();
    strokes_.moveTo(line.p1());
    strokes_.lineTo(line.p2());
}

void QPainterCanvas::fill(const QRectF& rect, const QColor& colour) {
    if (gathering_ == DrawEach) {
        painter_.fillRect(rect, colour);
        return;
    }
    if (!strokes_.isEmpty() || (!fills_.isEmpty() && colour != fillcolour_)) drawGathered();
    fillcolour_ = colour;
    fills_.append(rect);
}

void QPainterCanvas::drawGathered() {
    if (!strokes_.isEmpty()) {
        painter_.drawPath(strokes_);
        strokes_.clear();
    }
    if (!fills_.isEmpty()) {
        // Rectangles without a pen fill their union, and a PDF writes each
        // as one "re".
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(fillcolour_);
        painter_.drawRects(fills_);
        painter_.setBrush(Qt::NoBrush);
        applyPen();
        fills_.clear();
    }
}

void QPainterCanvas::setBrushColour(Colour colour) { brushcolour_ = toQColor(colour); }

void QPainterCanvas::applyPen() {
    QPen pen(pencolour_, penwidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (penwidth_ == 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    painter_.setPen(pen);
}

void QPainterCanvas::moveTo(int x, int y) { current_ = QPoint(x, y); }

void QPainterCanvas::lineTo(int x, int y) {
    QPoint from = current_;
    QPoint to(x, y);
    current_ = to;
    if (from == to) return;
    if (penwidth_ == 1) {
        if (from.x() == to.x() || from.y() == to.y()) {
            // The run of pixels from the start up to, not including, the end.
            QRect run(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                      QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
            if (from.x() == to.x()) {
                run.setWidth(1);
                run.setHeight(run.height() - 1);
                if (to.y() < from.y()) run.translate(0, 1);
            } else {
                run.setHeight(1);
                run.setWidth(run.width() - 1);
                if (to.x() < from.x()) run.translate(1, 0);
            }
            fill(onDevicePixels(run), pencolour_);
            return;
        }
        // Through the pixel centres, from the start pixel's near edge to the
        // end pixel's near edge along the major axis.
        QPointF d = QPointF(to - from);
        qreal major = std::max(std::abs(d.x()), std::abs(d.y()));
        QPointF back = d / major * 0.5;
        QPointF middle(0.5, 0.5);
        strokeLine(QLineF(QPointF(from) + middle - back, QPointF(to) + middle - back));
        return;
    }
    QPointF shift(centring(penwidth_), centring(penwidth_));
    strokeLine(QLineF(QPointF(from) + shift, QPointF(to) + shift));
}

// At a fractional device pixel ratio a logical pixel is not a whole number
// of device pixels; rounding its edges to the device grid keeps 1-pixel
// lines and fills sharp there too.
QRectF QPainterCanvas::onDevicePixels(const QRect& pixels) const {
    QTransform device = painter_.deviceTransform();
    QRectF logical(pixels);
    if (device.type() > QTransform::TxScale) return logical;
    QRectF mapped = device.mapRect(logical);
    qreal left = std::round(mapped.left());
    qreal top = std::round(mapped.top());
    qreal right = std::max(std::round(mapped.right()), left + 1);
    qreal bottom = std::max(std::round(mapped.bottom()), top + 1);
    return device.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
}

void QPainterCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    qreal shift = centring(penwidth_);
    QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().translated(shift, shift);
    if (x3 == x4 && y3 == y4) {
        if (gathering_ == DrawEach) {
            painter_.drawEllipse(box);
            return;
        }
        if (!fills_.isEmpty()) drawGathered();
        strokes_.addEllipse(box);
        return;
    }
    qreal start = rayAngle(box, x3 + shift, y3 + shift);
    qreal end = rayAngle(box, x4 + shift, y4 + shift);
    qreal sweep = std::fmod(end - start + 720.0, 360.0);
    // Two points on one ray: GDI goes all the way round.
    if (sweep == 0) sweep = 360.0;
    if (gathering_ == DrawEach) {
        QPainterPath path;
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        painter_.drawPath(path);
        return;
    }
    if (!fills_.isEmpty()) drawGathered();
    strokes_.arcMoveTo(box, start);
    strokes_.arcTo(box, start, sweep);
}

void QPainterCanvas::fillRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    fill(onDevicePixels(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))), brushcolour_);
}

QImage tileImage(int code, qreal dpr, int cord) {
    static const CellArray empty{};
    int side = qCeil(kCellSize * dpr);
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    canvas.setPenWidth(2);
    drawTile(canvas, empty, 0, 0, code, cord);
    return image;
}

QPixmap tilePixmap(int code, qreal dpr, int cord) { return QPixmap::fromImage(tileImage(code, dpr, cord)); }

QImage diagramImage(const CellArray& cells, SparPositions spar, qreal dpr) {
    const std::optional<CellRect> used = usedCells(cells);
    if (!used) return {};
    const int left = used->column, top = used->row, right = used->right(), bottom = used->bottom();

    int columns = right - left + 1;
    int rows = bottom - top + 1;
    QImage image(qCeil(kCellSize * columns * dpr), qCeil(kCellSize * rows * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Paint the area as if it reached just to the crop's far edges, seen
    // through a window onto the crop.
    painter.translate(-kCellSize * left, -kCellSize * top);
    int width = kCellSize * (right + 1);
    int height = kCellSize * (bottom + 1);
    QPainterCanvas canvas(painter);
    paintDiagram(canvas, PaintInput{cells, spar, 0, width, height, width, height});
    return image;
}

}  // namespace zindle
