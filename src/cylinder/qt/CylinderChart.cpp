/*
 * Shows a cylinder knot in a dock, with its checks or the reason for refusal underneath. Cells
 * enter through setCells, which builds the knot, writes the label and hands the knot to the view
 * for painting. A click travels the other way: the view turns a position into a crossing index,
 * and the dock turns that into a cell and emits flipRequested. Nothing here edits the cells, so
 * the chart changes when setCells is called again.
 */
#include "cylinder/qt/CylinderChart.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "cylinder/qt/CylinderChartPainter.h"

namespace zindle {

CylinderChartView::CylinderChartView(QWidget* parent)
    : QWidget(parent), knot_(std::make_shared<CylinderKnot>()) {
    setObjectName(QStringLiteral("cylinderChartView"));
    // Qt then skips erasing the background, so painting must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click takes the focus, so that Page Up and Page Down then step the pass.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(240, 160);
    // knot() dereferences the pointer, so it must not be null even before the first setCells; the
    // error text makes ok() false until then.
    auto none = std::make_shared<CylinderKnot>();
    none->error = "no cells yet";
    knot_ = std::move(none);
}

void CylinderChartView::setKnot(std::shared_ptr<const CylinderKnot> knot) {
    knot_ = std::move(knot);
    // The lit index is kept across edits while it still fits: 7 survives in a knot of 8 traverses
    // but is dropped for one of 6.
    if (litTraverse_ >= int(knot_->traverses.size())) litTraverse_ = -1;
    update();
}

void CylinderChartView::setLitTraverse(int traverse) {
    if (traverse == litTraverse_) return;
    litTraverse_ = traverse;
    update();
}

// Depends on the widget's current size, so a result goes stale on resize. An index out of range,
// -1 included, throws std::out_of_range.
QPointF CylinderChartView::crossingPoint(int crossing) const {
    return chartFrame(QRectF(rect())).at(knot_->crossings.at(crossing).at);
}

QSize CylinderChartView::sizeHint() const { return {420, 300}; }

void CylinderChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawCylinderChart(painter, QRectF(rect()), *knot_, litTraverse_);
}

void CylinderChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Uses the same rectangle as paintEvent, so hits are tested against the chart at its painted
    // size.
    const int crossing = chartCrossingAt(QRectF(rect()), *knot_, event->position());
    if (crossing >= 0) emit crossingClicked(crossing);
}

CylinderChart::CylinderChart(QWidget* parent) : QDockWidget(QStringLiteral("Cylinder Chart"), parent) {
    setObjectName(QStringLiteral("cylinderChart"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    view_ = new CylinderChartView(body);
    checks_ = new QLabel(body);
    checks_->setObjectName(QStringLiteral("cylinderChecks"));
    checks_->setWordWrap(true);
    layout->addWidget(view_, 1);
    layout->addWidget(checks_);
    setWidget(body);
    // The knot is looked up at click time, so the index refers to the one now shown. A crossing
    // without a cell emits nothing.
    connect(view_, &CylinderChartView::crossingClicked, this, [this](int crossing) {
        if (const std::optional<CellPosition> cell = cellOfCrossing(knot(), crossing))
            emit flipRequested(cell->column, cell->row);
    });
}

void CylinderChart::setCells(const CellArray& cells) {
    auto knot = std::make_shared<CylinderKnot>(cylinderFromCells(cells));
    QStringList lines;
    if (knot->ok()) {
        for (const std::string& line : checkLines(*knot, checkCylinder(*knot)))
            lines << QString::fromLatin1(line.c_str());
    } else {
        lines << QStringLiteral("Not a cylinder knot: ") + QString::fromLatin1(knot->error.c_str());
    }
    checks_->setText(lines.join(QLatin1Char('\n')));
    // Must come last, because the move empties `knot`, which the lines above still read. A refused
    // knot is passed on too, replacing the previous chart.
    view_->setKnot(std::move(knot));
}

}  // namespace zindle
