#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string_view>

#include "output/layout/PageTiling.h"
#include "output/layout/Picture.h"

class QPagedPaintDevice;
class QPdfWriter;

namespace zindle {

// The picture's size in millimetres at `cellMm` a cell.
inline double pictureWidthMm(const PixelRect& area, double cellMm) { return area.width * cellMm / kCellSize; }
inline double pictureHeightMm(const PixelRect& area, double cellMm) { return area.height * cellMm / kCellSize; }

// The tiling of the picture at `cellMm` a cell over `paper`.
PageTiling tilingFor(const PictureInput& input, double cellMm, PaperSize paper);

// Prints the picture at exactly `cellMm` a cell over as many pages of the
// device's paper as it needs (a printer, the print preview, a PDF): each
// page labelled and marked at its overlaps, page 1 with a 100 mm ruler.
// `knotName` (UTF-8, empty for none) follows each page's label in the
// footer: the caller names the knot, since naming a large one takes time.
// The device must paint from the paper's corner (a printer in full-page
// mode, a PDF writer without margins). False, with `error` set, when the
// picture cannot be tiled or the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const PictureInput& input, double cellMm, std::string_view knotName,
                QString& error);

// The same pages as a PDF file's bytes, the knot's name its title too;
// empty, with `error` set, on failure.
// More than `pagesAFile` pages (0: kPagesAFile) are painted that many at a
// time into PDFs of their own on several threads and joined into one.
constexpr std::size_t kPagesAFile = 3;
QByteArray printedPdfBytes(const PictureInput& input, double cellMm, PaperSize paper, std::string_view knotName,
                           QString& error, std::size_t pagesAFile = 0);

// A PDF writer's pages set to `paper` as it lies, without margins, and the
// paper as such a writer sees it: its size rounded as Qt rounds it.
void setUpPdfWriter(QPdfWriter& pdf, PaperSize paper);
PaperSize pdfWriterPaper(PaperSize paper);

}  // namespace zindle
