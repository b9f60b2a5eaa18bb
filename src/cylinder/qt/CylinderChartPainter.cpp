#include "cylinder/qt/CylinderChartPainter.h"

#include <QFontMetricsF>
#include <QList>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

#include "diagram/Tiles.h"
#include "drawing/qt/QPainterCanvas.h"

namespace zindle {
namespace {

constexpr double kMarginX = 28;
constexpr double kMarginY = 40;
const QColor kSeamColour(0x80, 0x80, 0x80);
const QColor kRimColour(0x40, 0x40, 0x40);

QColor cordColour(const CylinderKnot& knot, int cord, bool pale) {
    QColor colour = toQColor(kCordColours[std::clamp(knot.cords[cord].layer, 0, kCords - 1)]);
    if (pale) {
        // Three parts white: still the cord's colour, but clearly not the pass tied.
        colour = QColor((colour.red() + 3 * 255) / 4, (colour.green() + 3 * 255) / 4, (colour.blue() + 3 * 255) / 4);
    }
    return colour;
}

// The strand's width: thick enough to see, thin enough that the gaps show.
double strandWidth(const ChartFrame& frame, const CylinderKnot& knot) {
    const double column = (frame.right - frame.left) / (2.0 * knot.bights);
    const double row = (frame.bottom - frame.top) / knot.leads;
    return std::clamp(std::min(column, row) * 0.16, 1.5, 6.0);
}

// The traverse's end points on the chart, `toX` unwrapped.
std::pair<QPointF, QPointF> traverseEnds(const ChartFrame& frame, const CylinderTraverse& t) {
    const double fromY = t.from.rim == Rim::Top ? 0 : 1;
    return {frame.at({t.fromX, fromY}), frame.at({t.toX, 1 - fromY})};
}

double wrapped(double x) { return x - std::floor(x); }

// A label on a white ground, so that it reads over the strands. Plain
// text at a point: laying it out in a rectangle costs several times more,
// and a large knot has a few hundred labels.
void drawLabel(QPainter& painter, QPointF centre, const QString& text, const QColor& colour) {
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text) + 4;
    const QRectF placed(centre.x() - width / 2, centre.y() - metrics.height() / 2, width, metrics.height());
    painter.fillRect(placed, QColor(255, 255, 255, 220));
    painter.setPen(colour);
    painter.drawText(QPointF(placed.left() + 2, placed.top() + metrics.ascent()), text);
}

}  // namespace

ChartFrame chartFrame(const QRectF& rect) {
    ChartFrame frame;
    frame.left = rect.left() + kMarginX;
    frame.right = std::max(frame.left + 1, rect.right() - kMarginX);
    frame.top = rect.top() + kMarginY;
    frame.bottom = std::max(frame.top + 1, rect.bottom() - kMarginY);
    return frame;
}

void drawCylinderChart(QPainter& painter, const QRectF& rect, const CylinderKnot& knot, int litTraverse) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, Qt::white);
    if (!knot.ok()) {
        painter.setPen(Qt::black);
        painter.drawText(rect.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Not a cylinder knot: ") + QString::fromLatin1(knot.error.c_str()));
        painter.restore();
        return;
    }
    const ChartFrame frame = chartFrame(rect);
    const QRectF chart(QPointF(frame.left, frame.top), QPointF(frame.right, frame.bottom));
    const double width = strandWidth(frame, knot);
    const bool lit = litTraverse >= 0 && litTraverse < int(knot.traverses.size());
    const auto pale = [&](int traverse) { return lit && traverse != litTraverse; };

    // The seam at both sides, where the rolled-out cylinder joins itself.
    QPen seam(kSeamColour, 1.5, Qt::DashLine);
    painter.setPen(seam);
    for (double x : {frame.left, frame.right}) {
        painter.drawLine(QPointF(x, frame.top - 12), QPointF(x, frame.bottom + 12));
        drawLabel(painter, QPointF(x, frame.bottom + 28), QStringLiteral("seam"), kSeamColour);
    }

    // The strands, each drawn wherever it lies between the seams (a
    // traverse of many leads goes round more than once), gathered by pen:
    // a few calls draw them all.
    painter.save();
    painter.setClipRect(chart);
    const double span = frame.right - frame.left;
    std::map<QRgb, QList<QLineF>> strands;
    for (std::size_t t = 0; t < knot.traverses.size(); ++t) {
        const CylinderTraverse& traverse = knot.traverses[t];
        const auto [a, b] = traverseEnds(frame, traverse);
        QList<QLineF>& lines = strands[cordColour(knot, traverse.cord, pale(int(t))).rgb()];
        const double low = std::min(traverse.fromX, traverse.toX), high = std::max(traverse.fromX, traverse.toX);
        for (int shift = -int(std::ceil(high)); shift <= int(std::ceil(-low)) + 1; ++shift) {
            if (high + shift <= 0 || low + shift >= 1) continue;
            lines.append(QLineF(a + QPointF(shift * span, 0), b + QPointF(shift * span, 0)));
        }
    }
    const auto drawGathered = [&](const std::map<QRgb, QList<QLineF>>& gathered, double penWidth) {
        for (const auto& [colour, lines] : gathered) {
            painter.setPen(QPen(QColor::fromRgb(colour), penWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLines(lines);
        }
    };
    drawGathered(strands, width);
    // The over strand again at each crossing, over a white margin, which
    // cuts the gap in the strand going under. The margins are a row
    // apart, so all of them go first.
    const double rowHeight = (frame.bottom - frame.top) / knot.leads;
    QList<QLineF> margins;
    std::map<QRgb, QList<QLineF>> overs;
    for (const CylinderCrossing& crossing : knot.crossings) {
        const CylinderTraverse& over = knot.traverses[crossing.over];
        const auto [a, b] = traverseEnds(frame, over);
        const QPointF along = b - a;
        const double length = std::hypot(along.x(), along.y());
        // Half the gap: three strand widths, within a third of a row.
        const double half = std::min(3.0 * width, rowHeight / 3.0 * length / std::abs(along.y()));
        const QPointF step = along * (half / length);
        const QPointF centre = frame.at(crossing.at);
        QList<QLineF>& lines = overs[cordColour(knot, over.cord, pale(crossing.over)).rgb()];
        for (int shift : {-1, 0, 1}) {
            // Only a crossing by the seam shows on its other side too.
            const QPointF moved = centre + QPointF(shift * span, 0);
            if (moved.x() + 4 * half < frame.left || moved.x() - 4 * half > frame.right) continue;
            margins.append(QLineF(moved - step, moved + step));
            lines.append(QLineF(moved - step * 1.01, moved + step * 1.01));
        }
    }
    painter.setPen(QPen(Qt::white, width * 4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(margins);
    drawGathered(overs, width);
    painter.restore();

    // The rims, and on them the pins numbered from the seam.
    painter.setPen(QPen(kRimColour, 2));
    painter.drawLine(QPointF(frame.left, frame.top), QPointF(frame.right, frame.top));
    painter.drawLine(QPointF(frame.left, frame.bottom), QPointF(frame.right, frame.bottom));
    const double pinRadius = std::clamp(width, 2.5, 5.0);
    for (Rim rim : {Rim::Top, Rim::Bottom})
        for (int n = 1; n <= knot.bights; ++n) {
            const CylinderPin pin{rim, n};
            const double x = wrapped(knot.pinX(pin));
            const double y = rim == Rim::Top ? 0 : 1;
            // A pin on the seam shows at both its sides.
            const int copies = x < 1e-9 ? 2 : 1;
            for (int copy = 0; copy < copies; ++copy) {
                const QPointF centre = frame.at({x + copy, y});
                painter.setPen(Qt::NoPen);
                painter.setBrush(kRimColour);
                painter.drawEllipse(centre, pinRadius, pinRadius);
                drawLabel(painter, centre + QPointF(0, rim == Rim::Top ? -14 : 14), QString::number(n), Qt::black);
            }
        }

    // Each pass's number just after it leaves its pin.
    for (std::size_t t = 0; t < knot.traverses.size(); ++t) {
        const CylinderTraverse& traverse = knot.traverses[t];
        const double along = 0.5 / knot.leads;
        const double x = wrapped(traverse.fromX + (traverse.toX - traverse.fromX) * along);
        const double y = traverse.from.rim == Rim::Top ? along : 1 - along;
        drawLabel(painter, frame.at({x, y}), QString::number(traverse.pass), cordColour(knot, traverse.cord, pale(int(t))));
    }

    // Where each cord starts: its first pin ringed, its working end a dot.
    for (std::size_t k = 0; k < knot.cords.size(); ++k) {
        const CylinderCord& cord = knot.cords[k];
        const QColor colour = cordColour(knot, int(k), false);
        const QPointF pin = frame.at({wrapped(knot.pinX(cord.firstPin)), cord.firstPin.rim == Rim::Top ? 0.0 : 1.0});
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(pin, pinRadius + width + 5, pinRadius + width + 5);
        const QPointF end = frame.at(cord.workingEnd);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(colour);
        painter.drawEllipse(end, width + 2, width + 2);
        const bool top = cord.workingEnd.y < 0.5;
        const QString name = cord.hasEnds ? QStringLiteral("working end") : QStringLiteral("start");
        drawLabel(painter, end + QPointF(0, top ? -30 : 30), knot.cords.size() > 1 ? name + QStringLiteral(" %1").arg(k + 1) : name,
                  colour);
    }
    painter.restore();
}

int chartCrossingAt(const QRectF& rect, const CylinderKnot& knot, QPointF point) {
    if (!knot.ok() || knot.crossings.empty()) return -1;
    const ChartFrame frame = chartFrame(rect);
    const double column = (frame.right - frame.left) / (2.0 * knot.bights);
    const double row = (frame.bottom - frame.top) / knot.leads;
    const double reach = std::max(6.0, 0.45 * std::min(column, row));
    int nearest = -1;
    double best = reach;
    for (std::size_t i = 0; i < knot.crossings.size(); ++i) {
        const QPointF at = frame.at(knot.crossings[i].at);
        const double d = std::hypot(at.x() - point.x(), at.y() - point.y());
        if (d <= best) {
            best = d;
            nearest = int(i);
        }
    }
    return nearest;
}

}  // namespace zindle
