#pragma once

#include <QDockWidget>
#include <QWidget>
#include <memory>

#include "cylinder/CylinderKnot.h"

class QLabel;

namespace zindle {

// The chart itself: the knot rolled out from the cylinder, drawn by
// drawCylinderChart. A click on a crossing asks for it to be flipped.
class CylinderChartView : public QWidget {
    Q_OBJECT
public:
    explicit CylinderChartView(QWidget* parent = nullptr);

    const CylinderKnot& knot() const { return *knot_; }
    void setKnot(std::shared_ptr<const CylinderKnot> knot);
    // The traverse shown lit, the rest pale; -1 for none.
    int litTraverse() const { return litTraverse_; }
    void setLitTraverse(int traverse);
    // Where crossing `crossing` is drawn, in the widget's pixels.
    QPointF crossingPoint(int crossing) const;
    QSize sizeHint() const override;

signals:
    void crossingClicked(int crossing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<const CylinderKnot> knot_;
    int litTraverse_ = -1;
};

// View > Cylinder Chart: the chart of the document's cells when they are
// a Turk's head laid out as a closed braid, with its checks (the cords,
// a cord that never goes under, whether each alternates), or why they are
// not one.
//
// Object names: cylinderChart, cylinderChartView, cylinderChecks.
class CylinderChart : public QDockWidget {
    Q_OBJECT
public:
    explicit CylinderChart(QWidget* parent = nullptr);

    // The chart made again from the cells; call after every edit.
    void setCells(const CellArray& cells);
    const CylinderKnot& knot() const { return view_->knot(); }
    CylinderChartView* view() const { return view_; }

signals:
    // A crossing of the chart was clicked: flip the tile in this cell.
    void flipRequested(int column, int row);

private:
    CylinderChartView* view_;
    QLabel* checks_;
};

}  // namespace zindle
