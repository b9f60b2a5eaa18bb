/*
 * Turns a knot and its spar sizes into a paper template to wrap round the spar, as printed pages,
 * PDF bytes or SVG bytes. planOn does the measuring in millimetres: cord length, chart, heading,
 * picture size, page tiling, then the flow of the instructions. paintPlan draws such a plan page
 * by page, while the SVG path paints the same picture once and flows the text again beneath it.
 * Planning and painting share the size constants and the heading's line spacing, so the two have
 * to change together. Failures are carried in the plan's error text.
 */
#include "output/MandrelPages.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "files/qt/QtByteText.h"
#include "output/ChartPainter.h"
#include "output/PrintedPages.h"

namespace zindle {
namespace {

constexpr double kMarkMm = 4;
constexpr double kMarkGapMm = 1;
// Gap, mark and 1 mm to spare make 6 mm, kept clear around the strip so that the crop marks stay
// inside the picture.
constexpr double kMarkRoomMm = kMarkGapMm + kMarkMm + 1;
constexpr double kHairlineMm = 0.2;
constexpr double kTitleMm = 5;
constexpr double kSizesMm = 3.2;
constexpr double kHeadingMm = 4;
constexpr double kBodyMm = 3;
constexpr double kBodyLineMm = 4.3;
constexpr double kHeadingLineMm = 7;
constexpr double kIndentMm = 6;
// The heading never widens the picture past what one page holds.
constexpr double kWidestHeadingMm = 180;
constexpr double kSvgDotsPerMm = 10;

// The mandrel's chart, in millimetres: thick enough to follow with a
// pin, gaps wide enough to see on paper.
ChartStyle mandrelStyle() {
    ChartStyle style;
    style.strandWidth = 1.0;
    style.gap = 1.4;
    style.glueWidth = kMandrelGlueMm;
    style.pinTick = 1.5;
    style.pinLabelHeight = 3;
    style.passLabelHeight = 2.4;
    return style;
}

QFont textFont(double sizeMm, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Millimetres to points, 72 to the inch: 3 mm becomes about 8.5 points. paintChartText arrives
    // at the same size when its painter is scaled to millimetres, so measured and painted widths
    // agree.
    font.setPointSizeF(sizeMm * 72 / 25.4);
    font.setBold(bold);
    return font;
}

// Text measured as a PDF writer lays it out (1200 dots an inch), so the
// lines broken here fit when printed.
class TextMeasure {
public:
    TextMeasure(double sizeMm, bool bold) : metrics_(textFont(sizeMm, bold), &device()) {}
    double widthMm(const QString& text) const { return metrics_.horizontalAdvance(text) * kMmPerDot; }

private:
    static constexpr double kMmPerDot = 25.4 / 1200;
    // A one-dot image that is never drawn on; it only lends its resolution to the font metrics.
    // 47244 dots a metre is 1200 an inch, matching kMmPerDot, and the two have to change together.
    // The image is static, so every measure shares it.
    static const QImage& device() {
        static const QImage image = [] {
            QImage made(1, 1, QImage::Format_Mono);
            made.setDotsPerMeterX(47244);
            made.setDotsPerMeterY(47244);
            return made;
        }();
        return image;
    }
    QFontMetricsF metrics_;
};

double textWidthMm(const QString& text, double sizeMm, bool bold = false) {
    return TextMeasure(sizeMm, bold).widthMm(text);
}

// `text` broken at spaces into lines of at most `width`, the lines after
// the first `indent` narrower. Words are measured one by one: the spaces
// between them take no kerning.
QStringList wrapped(const QString& text, const TextMeasure& measure, double width, double indent) {
    QStringList lines;
    QString line;
    double lineWidth = 0;
    const double space = measure.widthMm(QStringLiteral(" "));
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const double wordWidth = measure.widthMm(word);
        // The finished lines decide the room: with a width of 100 and an indent of 6, the first
        // line may take 100 and the later ones 94.
        const double room = lines.isEmpty() ? width : width - indent;
        // A word wider than the room is not broken; it gets a line of its own and sticks out. The
        // check for an empty line keeps a blank line from being put out before such a word.
        if (!line.isEmpty() && lineWidth + space + wordWidth > room) {
            lines << line;
            line = word;
            lineWidth = wordWidth;
        } else {
            lineWidth += (line.isEmpty() ? 0 : space) + wordWidth;
            line = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        }
    }
    // The last line is still pending when the words run out. Text that is empty or only spaces
    // gives no lines at all.
    if (!line.isEmpty()) lines << line;
    return lines;
}

struct Paragraph {
    QString text;
    bool heading = false;
};

// The paragraphs set line by line from `top` on page `page`, at `x`, each
// page holding lines down to `bottom`; the next pages start at `nextTop`.
std::vector<MandrelTextLine> flow(const std::vector<Paragraph>& paragraphs, int page, double x, double width,
                                  double top, double bottom, double nextTop) {
    std::vector<MandrelTextLine> lines;
    const TextMeasure heading(kHeadingMm, true), body(kBodyMm, false);
    double y = top;
    for (const Paragraph& paragraph : paragraphs) {
        const double size = paragraph.heading ? kHeadingMm : kBodyMm;
        const double step = paragraph.heading ? kHeadingLineMm : kBodyLineMm;
        const QStringList broken = wrapped(paragraph.text, paragraph.heading ? heading : body, width, kIndentMm);
        for (qsizetype i = 0; i < broken.size(); ++i) {
            // The second condition keeps a line that is too tall even for a fresh page from
            // turning pages for ever: at the top of a page it is set regardless. Page numbers
            // never decrease along the result, which lets the page count be read from the last
            // line and paintPlan walk the lines once.
            if (y + step > bottom && y > nextTop) {
                ++page;
                y = nextTop;
            }
            y += step;
            // y is now the lower edge of the line's slot, and the baseline sits above it by half
            // the spare height. A body line from y = 10 ends at 14.3 and has its baseline at
            // 13.65.
            lines.push_back({page, y - (step - size) / 2, x + (i > 0 ? kIndentMm : 0), broken[i], paragraph.heading});
        }
    }
    return lines;
}

QString millimetres(double mm) {
    // Whole millimetres as such, the rest to a tenth.
    if (std::abs(mm - std::round(mm)) < 0.05) return QString::number(std::llround(mm));
    return QString::number(mm, 'f', 1);
}

QString metres(double mm) { return mm >= 1000 ? QString::number(mm / 1000, 'f', 2) + QStringLiteral(" m") : millimetres(mm) + QStringLiteral(" mm"); }

// Reads the plan's checks and tying steps, so planOn has to fill both before it calls this.
std::vector<Paragraph> instructions(const MandrelInput& input, const MandrelPlan& plan) {
    std::vector<Paragraph> paragraphs;
    paragraphs.push_back({toQString(input.name) + QStringLiteral(": tying, pin to pin"), true});
    for (const std::string& line : plan.checks) paragraphs.push_back({QString::fromStdString(line)});
    const bool several = input.knot.cords.size() > 1;
    paragraphs.push_back(
        {several ? QStringLiteral("Each cord starts at its ringed pin, its working end at the dot, setting off the way "
                                  "the arrow points; the passes are numbered from there.")
                 : QStringLiteral("Start at the ringed pin, the working end at the dot, setting off the way the arrow "
                                  "points; the passes are numbered from there.")});
    for (const CylinderPassTying& pass : plan.tying) paragraphs.push_back({QString::fromStdString(pass.text)});
    return paragraphs;
}

// Every line of the heading, the crop marks round the strip to cut out,
// and the chart, in the picture's millimetres.
void paintPicture(QPainter& painter, const MandrelPlan& plan) {
    painter.save();
    for (std::size_t i = 0; i < plan.heading.size(); ++i) {
        const double size = i == 0 ? kTitleMm : kSizesMm;
        // The baselines fall at 7, 13.3 and 18.8 mm; the extra 0.8 sets the title a little apart
        // from the lines below it. planOn repeats this sum for headingBottom, so a change here has
        // to be made there too, or the heading runs into the crop marks.
        const double baseline = 2 + kTitleMm + double(i) * (kSizesMm + 2.3) + (i > 0 ? 0.8 : 0);
        paintChartText(painter, {kMarkRoomMm, baseline}, plan.heading[i], size, Qt::black, TextPlace::Baseline, i == 0);
    }
    const ChartLayout& chart = plan.chart;
    // The strip to cut out runs from the left seam to the far edge of the glue, so chart.left,
    // which may lie further out, is not used here.
    const double left = plan.chartX, right = plan.chartX + chart.width + chart.glueWidth;
    const double top = plan.chartY + chart.top, bottom = plan.chartY + chart.bottom;
    painter.setPen(QPen(Qt::black, kHairlineMm, Qt::SolidLine, Qt::FlatCap));
    for (double x : {left, right})
        for (double y : {top, bottom}) {
            // Comparing doubles for equality is sound here because x and y are copies of the very
            // values they are compared with. The marks run from 1 to 5 mm outside each corner,
            // leaving no ink on the strip once it is cut.
            const double outX = x == left ? -1 : 1, outY = y == top ? -1 : 1;
            painter.drawLine(QPointF(x + outX * kMarkGapMm, y), QPointF(x + outX * (kMarkGapMm + kMarkMm), y));
            painter.drawLine(QPointF(x, y + outY * kMarkGapMm), QPointF(x, y + outY * (kMarkGapMm + kMarkMm)));
        }
    painter.translate(plan.chartX, plan.chartY);
    paintChart(painter, chart);
    painter.restore();
}

void line(QPainter& painter, double x1, double y1, double x2, double y2) {
    painter.setPen(QPen(Qt::black, kHairlineMm, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// A 100 mm rule with a tick every millimetre, longer every 5 and 10, its
// baseline at `base`: laid against a ruler, it shows whether the printer
// kept the scale, and with it the rims' length.
void paintRuler(QPainter& painter, double x0, double base) {
    line(painter, x0, base, x0 + kRulerMm, base);
    for (int mm = 0; mm <= kRulerMm; ++mm) {
        // Multiples of 10 are tested first, since they are multiples of 5 as well. The ticks rise
        // from the baseline, leaving the space under it for the caption.
        const double tick = mm % 10 == 0 ? 3 : mm % 5 == 0 ? 2 : 1;
        line(painter, x0 + mm, base, x0 + mm, base - tick);
    }
    paintChartText(painter, {x0, base + 2.5}, QStringLiteral("100 mm: check the printer kept the scale"), 2.1,
                   Qt::black, TextPlace::Baseline);
}

// The overlap marks between neighbouring pages, as the printed pages have them.
void paintOverlapMarks(QPainter& painter, const PageTiling& tiling, const PrintedPage& page) {
    // These marks lie 1 to 5 mm outside the content area and are in paper coordinates, so they
    // have to be painted without the picture's offset and clip.
    const double top = tiling.contentY, bottom = tiling.contentY + tiling.contentHeight;
    const double left = tiling.contentX, right = tiling.contentX + tiling.contentWidth;
    for (double x : page.markXs) {
        line(painter, x, top - kMarkGapMm - kMarkMm, x, top - kMarkGapMm);
        line(painter, x, bottom + kMarkGapMm, x, bottom + kMarkGapMm + kMarkMm);
    }
    for (double y : page.markYs) {
        line(painter, left - kMarkGapMm - kMarkMm, y, left - kMarkGapMm, y);
        line(painter, right + kMarkGapMm, y, right + kMarkGapMm + kMarkMm, y);
    }
}

// The plan on paper as it lies.
MandrelPlan planOn(const MandrelInput& input, PaperSize paper) {
    // Steps that fail return the plan as filled so far, with the error set. mandrelSvgBytes relies
    // on this order: the chart, the checks, the tying and the picture's size are complete before
    // the tiling can fail.
    MandrelPlan plan;
    if (!input.knot.ok()) {
        plan.error = input.knot.error;
        return plan;
    }
    plan.length = cordLength(input.knot.leads, input.knot.bights, input.sizes);
    if (!plan.length.ok()) {
        plan.error = plan.length.error;
        return plan;
    }
    plan.paper = paper;
    plan.chart = chartLayout(input.knot, plan.length.circumferenceMm, plan.length.heightMm, mandrelStyle());
    plan.tying = cylinderTying(input.knot);
    plan.checks = checkLines(input.knot, checkCylinder(input.knot));

    const SparSizes& sizes = input.sizes;
    const int cords = int(input.knot.cords.size());
    plan.heading.push_back(toQString(input.name));
    // Each arg() call fills the lowest-numbered marker left, so the calls have to follow the order
    // of the numbers.
    plan.heading.push_back(QStringLiteral("%1 leads \u00D7 %2 bights, %3, %4 crossings; spar %5 mm, cord %6 mm, "
                                          "height %7 mm")
                               .arg(input.knot.leads)
                               .arg(input.knot.bights)
                               .arg(cords == 1 ? QStringLiteral("1 cord") : QStringLiteral("%1 cords").arg(cords))
                               .arg(input.knot.crossings.size())
                               .arg(millimetres(sizes.sparMm), millimetres(sizes.cordMm),
                                    millimetres(plan.length.heightMm)));
    // The percent sign after %4 prints as it stands, because arg() takes only one followed by a
    // digit as a marker. An allowance of 0.05 reads "5 %".
    plan.heading.push_back(QStringLiteral("Cord %1: the path %2 (%3) and %4 % for the ends. Rims %5 mm, "
                                          "\u03C0 \u00D7 the spar.")
                               .arg(metres(plan.length.lengthMm), metres(plan.length.pathMm),
                                    sizes.plies == 1 ? QStringLiteral("1 ply")
                                                     : QStringLiteral("%1 plies").arg(sizes.plies),
                                    QString::number(sizes.allowance * 100, 'g', 4),
                                    QString::number(plan.length.circumferenceMm, 'f', 1)));
    double headingWidth = 0;
    for (std::size_t i = 0; i < plan.heading.size(); ++i)
        headingWidth = std::max(headingWidth, textWidthMm(plan.heading[i], i == 0 ? kTitleMm : kSizesMm, i == 0));

    const ChartLayout& chart = plan.chart;
    // Two millimetres below the third heading line's baseline: 20.8 mm. The factor 2 stands for
    // the two lines under the title and has to follow the number of heading lines.
    const double headingBottom = 2 + kTitleMm + 2 * (kSizesMm + 2.3) + 0.8 + 2;
    // Whatever sticks out left of the seam still starts at least 1 mm inside the picture: with
    // chart.left at -8 the chart moves to 9, where the mark room alone would ask for 6.
    plan.chartX = std::max(kMarkRoomMm, 1 - chart.left);
    // Subtracting chart.top puts the chart's topmost edge, not its origin, 26.8 mm down, just
    // clear of the upper crop marks.
    plan.chartY = headingBottom + kMarkRoomMm - chart.top;
    plan.pictureWidth = std::max(plan.chartX + chart.width + chart.glueWidth + kMarkRoomMm,
                                 std::min(kWidestHeadingMm, kMarkRoomMm + headingWidth + 2));
    plan.pictureHeight = plan.chartY + chart.bottom + kMarkRoomMm;
    plan.tiling = tilePages(plan.pictureWidth, plan.pictureHeight, paper);
    if (plan.tiling.pages.empty()) {
        plan.error = plan.tiling.error;
        return plan;
    }

    // The instructions go under a chart that fits one page, else on pages of their own.
    const PageTiling& tiling = plan.tiling;
    const double bottom = tiling.contentY + tiling.contentHeight;
    // With a single page the text starts 4 mm under the picture, and flow moves on to page 1 if no
    // line fits there. Otherwise it starts at the top of the first page after the tiles.
    const bool below = tiling.pages.size() == 1;
    const int first = below ? 0 : int(tiling.pages.size());
    const double top = below ? tiling.contentY + plan.pictureHeight + 4 : tiling.contentY;
    plan.text = flow(instructions(input, plan), first, tiling.contentX, tiling.contentWidth, top, bottom,
                     tiling.contentY);
    // The last line has the highest page number, counted from 0, so one is added. The larger count
    // wins because the text may end on the chart's own page.
    plan.pages = std::max(int(tiling.pages.size()), plan.text.empty() ? 0 : plan.text.back().page + 1);
    if (plan.pages > kMaxPages) {
        plan.error = "the mandrel would take " + std::to_string(plan.pages) + " pages, more than " +
                     std::to_string(kMaxPages);
        return plan;
    }
    return plan;
}

bool paintPlan(QPagedPaintDevice& device, const MandrelPlan& plan, int firstPage, QString& error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("the printer could not be started");
        return false;
    }
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    // The painter's origin is the corner of the printable area, while the plan counts from the
    // corner of the paper. This is the distance between the two, in millimetres.
    const QPointF origin = layout.paintRect(QPageLayout::Millimeter).topLeft() - paper.topLeft();
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const PageTiling& tiling = plan.tiling;
    const bool tiled = tiling.pages.size() > 1;
    std::size_t nextLine = 0;
    for (int index = firstPage; index < plan.pages; ++index) {
        if (index > firstPage && !device.newPage()) {
            error = QStringLiteral("the printer refused a new page");
            return false;
        }
        // The transform is rebuilt on every page so that shifts do not add up. The translation
        // comes before the scale and is therefore given in dots: a 4 mm margin at 1200 dpi moves
        // the origin back by about 189 dots.
        painter.resetTransform();
        painter.translate(-origin * dotsPerMm);
        painter.scale(dotsPerMm, dotsPerMm);
        QString label = QStringLiteral("page %1 of %2").arg(index + 1).arg(plan.pages);
        if (index < int(tiling.pages.size())) {
            const PrintedPage& page = tiling.pages[std::size_t(index)];
            painter.save();
            // The clip is set in paper coordinates, before the picture is shifted, and cuts the
            // picture down to this page's part. If the part starts at 180 in the picture and
            // belongs at 10 on paper, the picture moves by -170.
            painter.setClipRect(QRectF(page.paperX, page.paperY, page.width, page.height));
            painter.translate(page.paperX - page.sourceX, page.paperY - page.sourceY);
            paintPicture(painter, plan);
            painter.restore();
            paintOverlapMarks(painter, tiling, page);
            if (page.ruler) paintRuler(painter, tiling.rulerX, tiling.footerY + kFooterMm - 3);
            if (tiled)
                label += QStringLiteral(": the chart's row %1, column %2 of %3 \u00D7 %4")
                             .arg(page.row + 1)
                             .arg(page.column + 1)
                             .arg(tiling.rows)
                             .arg(tiling.columns);
        }
        paintChartText(painter, {tiling.contentX, tiling.footerY + kFooterMm - 3}, label, 3.2, Qt::black,
                       TextPlace::Baseline);
        // nextLine carries over from page to page, so the text is gone through once. Lines
        // belonging to pages before firstPage are stepped over without being painted.
        for (; nextLine < plan.text.size() && plan.text[nextLine].page <= index; ++nextLine) {
            const MandrelTextLine& text = plan.text[nextLine];
            if (text.page == index)
                paintChartText(painter, {text.x, text.y}, text.text, text.heading ? kHeadingMm : kBodyMm, Qt::black,
                               TextPlace::Baseline, text.heading);
        }
    }
    painter.end();
    return true;
}

}  // namespace

// Tries the paper both ways up, whichever way it was given, and takes landscape only if it saves
// pages or if upright fails. Four pages upright against three across gives landscape; two against
// two stays upright. When both fail, the upright plan's error is returned.
MandrelPlan planMandrel(const MandrelInput& input, PaperSize paper) {
    const PaperSize upright{std::min(paper.width, paper.height), std::max(paper.width, paper.height)};
    MandrelPlan tall = planOn(input, pdfWriterPaper(upright));
    // A bad knot or cord length does not depend on the paper, so a second attempt would fail in
    // the same way.
    if (!input.knot.ok() || !tall.length.ok()) return tall;
    MandrelPlan wide = planOn(input, pdfWriterPaper(landscape(upright)));
    if (!tall.ok()) return wide.ok() ? wide : tall;
    return wide.ok() && wide.pages < tall.pages ? wide : tall;
}

// Keeps to the page size and orientation the device already has, instead of choosing the better
// one as planMandrel does.
bool paintMandrelPages(QPagedPaintDevice& device, const MandrelInput& input, QString& error) {
    const QRectF paper = device.pageLayout().fullRect(QPageLayout::Millimeter);
    const MandrelPlan plan = planOn(input, {paper.width(), paper.height()});
    if (!plan.ok()) {
        error = QString::fromStdString(plan.error);
        return false;
    }
    return paintPlan(device, plan, 0, error);
}

QByteArray mandrelPdfBytes(const MandrelInput& input, PaperSize paper, QString& error) {
    const MandrelPlan plan = planMandrel(input, paper);
    if (!plan.ok()) {
        error = QString::fromStdString(plan.error);
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // The page is set up from plan.paper rather than the paper passed in, since planMandrel
        // may have turned it. It has to happen before paintPlan starts painting and reads the page
        // layout.
        setUpPdfWriter(pdf, plan.paper);
        pdf.setTitle(toQString(input.name));
        if (!paintPlan(pdf, plan, 0, error)) return {};
    }
    return bytes;
}

QByteArray mandrelSvgBytes(const MandrelInput& input, QString& error) {
    // Laid out as on A4, for the picture's parts; the instructions run
    // under it at the picture's width.
    const MandrelPlan plan = planOn(input, kA4);
    // Only the pages' tiling may fail and still leave a picture.
    if (!input.knot.ok() || !plan.length.ok()) {
        error = QString::fromStdString(plan.error);
        return {};
    }
    // At least 172 mm wide, so a narrow chart still leaves room for the ruler and for readable
    // lines of instructions.
    const double width = std::max(plan.pictureWidth, kRulerMm + 2 * kMarkRoomMm + 60);
    const double rulerBase = plan.pictureHeight + 6;
    const std::vector<MandrelTextLine> text =
        flow(instructions(input, plan), 0, kMarkRoomMm, width - 2 * kMarkRoomMm, rulerBase + 6,
             std::numeric_limits<double>::infinity(), 0);
    const double height = (text.empty() ? rulerBase + 6 : text.back().y) + kMarkRoomMm;

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // 10 dots a millimetre is 254 dpi. The size and the view box below are in these same dots, so
    // 172 mm becomes 1720 units and the drawing keeps its true size; paintChartText also reads
    // this resolution to size its fonts.
    svg.setResolution(int(std::lround(kSvgDotsPerMm * 25.4)));
    const QSize size(int(std::ceil(width * kSvgDotsPerMm)), int(std::ceil(height * kSvgDotsPerMm)));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(toQString(input.name));
    svg.setDescription(QStringLiteral("A mandrel to wrap round a spar of %1 mm").arg(millimetres(input.sizes.sparMm)));
    QPainter painter;
    if (!painter.begin(&svg)) {
        error = QStringLiteral("the SVG could not be started");
        return {};
    }
    painter.scale(kSvgDotsPerMm, kSvgDotsPerMm);
    paintPicture(painter, plan);
    paintRuler(painter, kMarkRoomMm, rulerBase);
    for (const MandrelTextLine& line : text)
        paintChartText(painter, {line.x, line.y}, line.text, line.heading ? kHeadingMm : kBodyMm, Qt::black,
                       TextPlace::Baseline, line.heading);
    // Ending the painter completes the SVG in the buffer, so it has to come before the bytes are
    // returned.
    painter.end();
    return bytes;
}

}  // namespace zindle
