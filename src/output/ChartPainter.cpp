/*
 * Draws a finished chart layout with a QPainter, in layers whose order matters: glue strip and
 * seams, then strands, rims and pins, then the pass numbers on plates that cover the strands
 * beneath, and last the working ends. Positions are taken from the layout as given, while line
 * widths and label sizes are derived from its style. Shapes are drawn in chart units under the
 * caller's transform; text goes through paintChartText, which maps its own position to the device
 * and puts the painter back afterwards.
 */
#include "output/ChartPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "diagram/Tiles.h"
#include "drawing/qt/QPainterCanvas.h"

namespace zindle {
namespace {

const QColor kGlueFill(0xEE, 0xEE, 0xEE);
const QColor kGlueInk(0xA8, 0xA8, 0xA8);
const QColor kSeamInk(0x90, 0x90, 0x90);

QPointF point(ChartPoint p) { return {p.x, p.y}; }

// Flat caps end a strand piece exactly where the layout ends it. Qt's default square cap would add
// half the width at both ends, so the gaps at the undercrossings would close by a full strand
// width.
QPen pen(const QColor& colour, double width, Qt::PenCapStyle cap = Qt::FlatCap) {
    return QPen(colour, width, Qt::SolidLine, cap, Qt::MiterJoin);
}

// Alpha 60 of 255 leaves about a quarter of the colour's strength, so the other passes stay
// visible behind the lit one.
QColor dimmed(QColor colour) {
    colour.setAlpha(60);
    return colour;
}

}  // namespace

// The palette repeats once the cords outnumber it, so two cords can then share a colour.
QColor chartCordColour(int cord) { return toQColor(kCordColours[std::size_t(cord) % kCordColours.size()]); }

void paintChartText(QPainter& painter, QPointF at, const QString& text, double size, const QColor& colour,
                    TextPlace place, bool bold) {
    const QTransform transform = painter.transform();
    // The root of the determinant is the length scale of a uniform transform, whatever its
    // rotation. A size of 3 at scale 10 on a 96 dpi device is 30 dots, hence 30 * 72 / 96 = 22.5
    // points. The floor of 0.5 below keeps the size above zero, as Qt requires.
    const double scale = std::sqrt(std::abs(transform.determinant()));
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(std::max(0.5, size * scale * 72.0 / dpi));
    font.setBold(bold);
    const QPointF device = transform.map(at);
    painter.save();
    // The position is already in device coordinates, so the transform has to go or it would be
    // applied twice. Text therefore stays upright even under a rotated transform.
    painter.resetTransform();
    painter.setFont(font);
    painter.setPen(colour);
    if (place == TextPlace::Baseline) {
        painter.drawText(device, text);
    } else {
        // Centred on the digits' height rather than the line's, so that a
        // number sits in the middle of its mark.
        const QFontMetricsF metrics(font, painter.device());
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(device.x() - width / 2, device.y() + metrics.capHeight() / 2), text);
    }
    painter.restore();
}

void paintChart(QPainter& painter, const ChartLayout& layout, const ChartPaintOptions& options) {
    if (layout.strands.empty()) return;
    const ChartStyle& style = layout.style;
    const double hairline = style.strandWidth / 4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    if (layout.glueWidth > 0) {
        const QRectF strip(layout.width, 0, layout.glueWidth, layout.height);
        painter.fillRect(strip, kGlueFill);
        painter.setPen(pen(kGlueInk, hairline));
        painter.drawLine(QPointF(layout.width, 0), QPointF(layout.width + layout.glueWidth, 0));
        painter.drawLine(QPointF(layout.width, layout.height),
                         QPointF(layout.width + layout.glueWidth, layout.height));
        // At a label height of 2.4 the strip has to be at least 7.2 wide to carry the word.
        if (options.glueLabel && layout.glueWidth >= 3 * style.passLabelHeight)
            paintChartText(painter, strip.center(), QStringLiteral("glue"), style.passLabelHeight, kGlueInk);
    }

    QPen seam = pen(kSeamInk, hairline);
    seam.setStyle(Qt::DashLine);
    painter.setPen(seam);
    painter.drawLine(point(layout.leftSeam.a), point(layout.leftSeam.b));
    painter.drawLine(point(layout.rightSeam.a), point(layout.rightSeam.b));

    for (const ChartStrandPiece& piece : layout.strands) {
        QColor colour = piece.glue ? kGlueInk : chartCordColour(piece.cord);
        // Glue pieces carry a traverse too, so they dim along with their pass.
        if (options.litTraverse >= 0 && piece.traverse != options.litTraverse) colour = dimmed(colour);
        painter.setPen(pen(colour, style.strandWidth));
        painter.drawLine(point(piece.line.a), point(piece.line.b));
    }

    // Each rim one line, exactly the spar's circumference long.
    painter.setPen(pen(Qt::black, hairline));
    painter.drawLine(point(layout.topRim.a), point(layout.topRim.b));
    painter.drawLine(point(layout.bottomRim.a), point(layout.bottomRim.b));

    for (const ChartPinMark& pin : layout.pins) {
        painter.setPen(pen(Qt::black, hairline));
        painter.drawLine(point(pin.at), point(pin.tickEnd));
        const bool first = pin.firstOfCord >= 0;
        if (first) {
            painter.setPen(pen(chartCordColour(pin.firstOfCord), hairline * 1.5));
            const double r = style.pinLabelHeight * 0.75;
            painter.drawEllipse(point(pin.label), r, r);
        }
        paintChartText(painter, point(pin.label), QString::fromStdString(pin.text), style.pinLabelHeight,
                       Qt::black, TextPlace::Centred, first);
    }

    const double box = style.passLabelHeight * 0.8;
    for (const ChartPassLabel& label : layout.passes) {
        QColor colour = chartCordColour(label.cord);
        QColor ground = Qt::white;
        if (options.litTraverse >= 0 && label.traverse != options.litTraverse) {
            colour = dimmed(colour);
            ground.setAlpha(120);
        }
        const QString text = QString::fromStdString(label.text);
        // The plate widens with the text: at a label height of 2.4, box is 1.92, giving a half
        // width of 1.34 for one character and 1.92 for two.
        const double halfWidth = box * (0.4 + 0.3 * text.size());
        QPainterPath plate;
        plate.addRoundedRect(QRectF(label.at.x - halfWidth, label.at.y - box / 1.4, 2 * halfWidth, 2 * box / 1.4),
                               box / 3, box / 3);
        painter.fillPath(plate, ground);
        painter.setPen(pen(colour, hairline));
        painter.drawPath(plate);
        paintChartText(painter, point(label.at), text, style.passLabelHeight, colour);
    }

    for (const ChartWorkingEnd& end : layout.workingEnds) {
        const QColor colour = chartCordColour(end.cord);
        const double r = style.strandWidth * 1.1;
        painter.setPen(pen(Qt::black, hairline));
        painter.setBrush(colour);
        painter.drawEllipse(point(end.at), r, r);
        painter.setBrush(Qt::NoBrush);
        // An arrowhead a little along the way the cord sets off.
        const QPointF heading(end.heading.x, end.heading.y);
        const QPointF normal(-end.heading.y, end.heading.x);
        // With a unit heading and a strand width of 1.0, the dot's radius is 1.1, the tip lies 4.4
        // from its centre, and the two barbs run 1.76 back and 1.23 out to either side.
        const QPointF tip = point(end.at) + heading * (r * 4);
        const double side = r * 1.6;
        painter.setPen(pen(colour, hairline * 2, Qt::RoundCap));
        painter.drawLine(tip, tip - heading * side + normal * side * 0.7);
        painter.drawLine(tip, tip - heading * side - normal * side * 0.7);
    }
    painter.restore();
}

}  // namespace zindle
