#include "drawing/PaintOrder.h"

#include "diagram/Tiles.h"
#include "drawing/TileDrawings.h"

namespace zindle {

void clearBackground(Canvas& canvas, int clientWidth, int clientHeight) {
    canvas.setBrushColour(kWhite);
    canvas.fillRect(0, 0, clientWidth, clientHeight);
}

void drawSpar(Canvas& canvas, SparPositions spar, int width, int height) {
    // Each 4-pixel line is centred 2 pixels into its strip of the cell, so
    // the twelve together fill the band's row or column exactly.
    canvas.setPenWidth(4);
    for (int i = 0; i < 12; ++i) {
        int y = kCellSize * sparBandRow(spar.rowPosition) + 2 + 4 * i;
        canvas.setPenColour(kSparShades[i]);
        canvas.moveTo(0, y);
        canvas.lineTo(width, y);
    }
    canvas.setPenWidth(4);
    for (int i = 0; i < 12; ++i) {
        int x = kCellSize * sparBandColumn(spar.columnPosition) + 2 + 4 * i;
        canvas.setPenColour(kSparShades[i]);
        canvas.moveTo(x, 0);
        canvas.lineTo(x, height);
    }
}

void drawGrid(Canvas& canvas, int width, int height, int currentCord) {
    canvas.setPenColour(kGridColour);
    canvas.setPenWidth(1);
    for (int i = 0; i <= height / kCellSize; ++i) {
        canvas.moveTo(0, kCellSize * i);
        canvas.lineTo(width, kCellSize * i);
    }
    // No line at x = 0, though there is one at y = 0.
    for (int i = 1; i <= width / kCellSize; ++i) {
        canvas.moveTo(kCellSize * i, 0);
        canvas.lineTo(kCellSize * i, height);
    }
    canvas.setPenColour(currentCord >= 0 && currentCord < kCords ? kCordColours[currentCord] : kCordColours[0]);
    canvas.setPenWidth(2);
}

void drawCells(Canvas& canvas, const CellArray& cells, TileDetail detail) {
    for (int cord = 0; cord < kCords; ++cord)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                int code = cells.at(column, row, cord);
                if (code > 0) drawTile(canvas, cells, column, row, code, cord, detail);
            }
}

void paintDiagram(Canvas& canvas, const PaintInput& input) {
    clearBackground(canvas, input.clientWidth > 0 ? input.clientWidth : input.width,
              input.clientHeight > 0 ? input.clientHeight : input.height);
    drawSpar(canvas, input.spar, input.width, input.height);
    drawGrid(canvas, input.width, input.height, input.currentCord);
    drawCells(canvas, input.cells, input.detail);
}

}  // namespace zindle
