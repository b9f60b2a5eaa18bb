#include "templates/qt/TemplatePreview.h"

#include <QPainter>
#include <algorithm>

#include "diagram/UsedCells.h"
#include "drawing/PaintOrder.h"
#include "drawing/qt/QPainterCanvas.h"

namespace zindle {

TemplatePreview::TemplatePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("preview"));
    setMinimumSize(560, 320);
}

void TemplatePreview::setCells(const CellArray* cells) {
    cells_ = cells;
    update();
}

int TemplatePreview::zoom() const {
    const auto box = cells_ ? usedCells(*cells_) : std::nullopt;
    if (!box) return 100;
    const int columns = box->columns, rows = box->rows;
    const int fit = std::min(100 * width() / (kCellSize * columns), 100 * height() / (kCellSize * rows));
    return std::clamp(fit, 1, 100);
}

void TemplatePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const auto box = cells_ ? usedCells(*cells_) : std::nullopt;
    if (!box) return;
    const int percent = zoom();
    const qreal scale = percent / 100.0;
    painter.scale(scale, scale);
    painter.translate(-kCellSize * box->column, -kCellSize * box->row);
    const int width = kCellSize * (box->right() + 1), height = kCellSize * (box->bottom() + 1);
    {
        QPainterCanvas canvas(painter);
        clearBackground(canvas, width, height);
        // Below a quarter of the size the grid's lines would hide the cords.
        if (percent >= 25) drawGrid(canvas, width, height, 0);
    }
    const QRect cropped(kCellSize * box->column, kCellSize * box->row, kCellSize * box->columns,
                        kCellSize * box->rows);
    drawTiles(painter, *cells_, cropped, sprites_, percent);
}

}  // namespace zindle
