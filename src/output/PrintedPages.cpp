#include "output/PrintedPages.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <limits>
#include <vector>

#include "output/PdfMerge.h"
#include "parallel/ParallelFor.h"
#include "output/PictureRender.h"

namespace zindle {
namespace {

constexpr double kMarkMm = 4;    // length of an alignment mark
constexpr double kMarkGapMm = 1;  // between a mark and the picture
constexpr double kHairlineMm = 0.2;

// Page furniture is drawn in millimetres, except text, whose point size the
// device resolves at its own resolution.
class PageFurniture {
public:
    PageFurniture(QPainter& painter, double dotsPerMm) : painter_(painter), dotsPerMm_(dotsPerMm) {}

    void line(double x1, double y1, double x2, double y2, double widthMm = kHairlineMm) {
        painter_.setPen(QPen(Qt::black, widthMm * dotsPerMm_, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(QPointF(x1, y1) * dotsPerMm_, QPointF(x2, y2) * dotsPerMm_);
    }
    // Text whose baseline starts at (x, y), cut short with an ellipsis past
    // `widthMm` when that is given.
    void text(double x, double y, const QString& text, double points, double widthMm = 0) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        // Any spacing turns ligatures off, so "fi" is found and copied as two letters.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        const QString shown =
            widthMm > 0 ? painter_.fontMetrics().elidedText(text, Qt::ElideRight, int(widthMm * dotsPerMm_)) : text;
        painter_.drawText(QPointF(x, y) * dotsPerMm_, shown);
    }

private:
    QPainter& painter_;
    double dotsPerMm_;
};

void drawMarks(PageFurniture& furniture, const PageTiling& tiling, const PrintedPage& page) {
    const double top = tiling.contentY, bottom = tiling.contentY + tiling.contentHeight;
    const double left = tiling.contentX, right = tiling.contentX + tiling.contentWidth;
    for (double x : page.markXs) {
        furniture.line(x, top - kMarkGapMm - kMarkMm, x, top - kMarkGapMm);
        furniture.line(x, bottom + kMarkGapMm, x, bottom + kMarkGapMm + kMarkMm);
    }
    for (double y : page.markYs) {
        furniture.line(left - kMarkGapMm - kMarkMm, y, left - kMarkGapMm, y);
        furniture.line(right + kMarkGapMm, y, right + kMarkGapMm + kMarkMm, y);
    }
}

// A 100 mm rule with a tick every millimetre, longer every 5 and 10, so a
// ruler laid against it shows whether the printer kept the scale.
void drawRuler(PageFurniture& furniture, const PageTiling& tiling) {
    const double x0 = tiling.rulerX;
    const double base = tiling.footerY + kFooterMm - 3;
    furniture.line(x0, base, x0 + kRulerMm, base);
    for (int mm = 0; mm <= kRulerMm; ++mm) {
        const double tick = mm % 10 == 0 ? 3 : mm % 5 == 0 ? 2 : 1;
        furniture.line(x0 + mm, base, x0 + mm, base - tick);
    }
    furniture.text(x0, base + 2.5, QStringLiteral("100 mm: check the printer kept the scale"), 6);
}

}  // namespace

PageTiling tilingFor(const PictureInput& input, double cellMm, PaperSize paper) {
    if (!(cellMm >= kMinCellMm && cellMm <= kMaxCellMm)) {
        PageTiling refused;
        refused.error = "a cell must be from " + std::to_string(int(kMinCellMm)) + " to " +
                        std::to_string(int(kMaxCellMm)) + " mm";
        return refused;
    }
    return tilePages(pictureWidthMm(input.area, cellMm), pictureHeightMm(input.area, cellMm), paper);
}

namespace {

// Pages from `first` on, up to `count` of them; the device takes the first
// of them on its own first page.
bool paintPageRange(QPagedPaintDevice& device, const PictureInput& input, double cellMm, std::string_view knotName,
                    std::size_t first, std::size_t count, QString& error) {
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const PageTiling tiling = tilingFor(input, cellMm, {paper.width(), paper.height()});
    if (tiling.pages.empty()) {
        error = QString::fromUtf8(tiling.error);  // our own ASCII text
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("the printer could not be started");
        return false;
    }
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    // Where the device's own origin lies on the paper: nowhere but the
    // corner for a full-page device.
    const QPointF origin = layout.paintRect(QPageLayout::Millimeter).topLeft() - paper.topLeft();
    const double pixelMm = cellMm / kCellSize;
    const std::size_t end = std::min(tiling.pages.size(), first + std::min(count, tiling.pages.size()));
    for (std::size_t i = first; i < end; ++i) {
        const PrintedPage& page = tiling.pages[i];
        if (i > first && !device.newPage()) {
            error = QStringLiteral("the printer refused a new page");
            return false;
        }
        painter.resetTransform();
        painter.translate(-origin * dotsPerMm);
        painter.save();
        painter.scale(dotsPerMm, dotsPerMm);
        painter.setClipRect(QRectF(page.paperX, page.paperY, page.width, page.height));
        painter.translate(page.paperX, page.paperY);
        painter.scale(pixelMm, pixelMm);
        const double sourceX = input.area.x + page.sourceX / pixelMm;
        const double sourceY = input.area.y + page.sourceY / pixelMm;
        painter.translate(-sourceX, -sourceY);
        paintVector(painter, input,
                    PixelRect{int(sourceX), int(sourceY), int(page.width / pixelMm) + 2, int(page.height / pixelMm) + 2},
                    QPainterCanvas::GatherRuns);
        painter.restore();

        PageFurniture furniture(painter, dotsPerMm);
        drawMarks(furniture, tiling, page);
        furniture.text(tiling.contentX, tiling.footerY + kFooterMm - 3, QString::fromStdString(page.label), 9);
        // The knot's name on a line above, between the marks below the
        // picture and clear of the ruler.
        if (!knotName.empty()) {
            const double x = tiling.contentX + kPageOverlapMm + kMarkGapMm;
            const double end = page.ruler ? tiling.rulerX - 3 : tiling.contentX + tiling.contentWidth - kPageOverlapMm - kMarkGapMm;
            furniture.text(x, tiling.footerY + kFooterMm - 7, QString::fromUtf8(knotName.data(), qsizetype(knotName.size())), 9,
                           end - x);
        }
        if (page.ruler) drawRuler(furniture, tiling);
    }
    painter.end();
    return true;
}

QByteArray pdfOfPages(const PictureInput& input, double cellMm, PaperSize paper, std::string_view knotName,
                      std::size_t first, std::size_t count, QString& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    setUpPdfWriter(pdf, paper);
    if (!knotName.empty()) pdf.setTitle(QString::fromUtf8(knotName.data(), qsizetype(knotName.size())));
    if (!paintPageRange(pdf, input, cellMm, knotName, first, count, error)) return {};
    return bytes;
}

}  // namespace

bool paintPages(QPagedPaintDevice& device, const PictureInput& input, double cellMm, std::string_view knotName,
                QString& error) {
    return paintPageRange(device, input, cellMm, knotName, 0, std::numeric_limits<std::size_t>::max(), error);
}

QByteArray printedPdfBytes(const PictureInput& input, double cellMm, PaperSize paper, std::string_view knotName,
                           QString& error, std::size_t pagesAFile) {
    // The tiling as the writers will see it.
    const std::size_t pageCount = tilingFor(input, cellMm, pdfWriterPaper(paper)).pages.size();
    if (pagesAFile == 0) pagesAFile = kPagesAFile;
    if (pageCount <= pagesAFile) return pdfOfPages(input, cellMm, paper, knotName, 0, pageCount, error);

    // Qt deflates every page on the thread that paints it, at its default
    // level, which is most of the time a big PDF takes; so groups of pages
    // are painted into PDFs of their own on every core, then joined.
    const std::size_t groups = (pageCount + pagesAFile - 1) / pagesAFile;
    std::vector<QByteArray> parts(groups);
    std::vector<QString> errors(groups);
    parallelFor(groups, [&](std::size_t group) {
        parts[group] = pdfOfPages(input, cellMm, paper, knotName, group * pagesAFile, pagesAFile, errors[group]);
    });
    for (std::size_t group = 0; group < groups; ++group) {
        if (parts[group].isEmpty()) {
            error = errors[group];
            return {};
        }
    }
    return mergePdfs(parts, error);
}

void setUpPdfWriter(QPdfWriter& pdf, PaperSize paper) {
    pdf.setCreator(QStringLiteral("Zindle"));
    const bool wide = paper.width > paper.height;
    const QSizeF upright = wide ? QSizeF(paper.height, paper.width) : QSizeF(paper.width, paper.height);
    pdf.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                                  wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

PaperSize pdfWriterPaper(PaperSize paper) {
    QBuffer unused;
    QPdfWriter probe(&unused);
    setUpPdfWriter(probe, paper);
    const QRectF full = probe.pageLayout().fullRect(QPageLayout::Millimeter);
    return {full.width(), full.height()};
}

}  // namespace zindle
