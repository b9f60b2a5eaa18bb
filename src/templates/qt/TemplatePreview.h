#pragma once

#include <QWidget>

#include "diagram/CellArray.h"
#include "drawing/qt/TileSprites.h"

namespace zindle {

// Cells drawn as the drawing area draws them (background, grid, tiles from
// their sprites), cropped to the cells in use and zoomed down to fit; the
// grid is left out below 25 %.
class TemplatePreview : public QWidget {
public:
    explicit TemplatePreview(QWidget* parent = nullptr);

    // Shown until the next call; the cells must outlive the showing.
    void setCells(const CellArray* cells);
    // The zoom the picture is shown at, per cent: the largest whole one up
    // to 100 that fits.
    int zoom() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const CellArray* cells_ = nullptr;
    TileSprites sprites_;
};

}  // namespace zindle
