#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <memory>

#include "diagram/CellArray.h"
#include "diagram/Tiles.h"

class QPainter;

// The pictures of the tiles, each drawn once by its own tile drawing, at
// the zoom they are shown at, onto a transparent square a little larger
// than the cell (strokes reach past it), then copied for every cell that
// shows it. A copy lands on whole device pixels and composes the same
// strokes in the same order, so the drawing area looks as if every tile
// were drawn in place, at a fraction of the cost: a full grid holds 30,603
// tiles.
class TileSprites {
public:
    // How far a tile's strokes reach past its cell: the horizontal
    // straight's 14-pixel backing, 7 pixels, and a pixel of antialiasing.
    static constexpr int kMargin = 8;

    // False for a pixel density and zoom (per cent) at which copies would
    // not land on whole device pixels; then tiles must be drawn in place.
    static bool usable(qreal dpr, int percent = 100);

    // A tile's picture and where its top-left corner goes, relative to the
    // cell's, in logical pixels of the zoomed view.
    struct Sprite {
        QImage image;
        QPoint offset;
    };

    // Tile `code` (1..18) of cord `cord`, its under-strand (crossings only)
    // in the colour of cord `under`, drawn by its tile drawing at the zoom:
    // device pixels at `dpr`, cut to what the drawing covers.
    const Sprite& sprite(int code, int cord, int under, qreal dpr, int percent = 100);

private:
    static int slot(int code, int cord, int under) { return ((code - 1) * zindle::kCords + cord) * zindle::kCords + under; }

    qreal dpr_ = 0;
    int percent_ = 0;
    // Cells where a crossing's search finds the cord it is asked for; made
    // with the first sprite, since an empty grid draws none.
    std::unique_ptr<zindle::CellArray> neighbours_;
    std::array<Sprite, zindle::kTileCount * zindle::kCords * zindle::kCords> sprites_;
};

// Every tile with a code of 1..18 whose picture can reach `exposed`, in
// the paint order: cord by cord, row by row, each row left to right.
// `painter` draws in diagram pixels: its world transform is at most a
// shift and the zoom `percent`, and `exposed` is in diagram pixels.
// Copied from `sprites` where density, zoom and shift allow, else drawn in
// place.
void drawTiles(QPainter& painter, const zindle::CellArray& cells, const QRect& exposed, TileSprites& sprites,
               int percent = 100);
