#include "output/layout/SvgPicture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "diagram/Tiles.h"
#include "drawing/TileDrawings.h"
#include "output/layout/WindowCanvas.h"

namespace zindle {

namespace {

// Whole pixels, or half pixels for odd widths, as they mostly are; arcs'
// ends to a hundredth of a pixel.
void appendNumber(std::string& out, double value) {
    long long hundredths = std::llround(value * 100);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    out += std::to_string(hundredths / 100);
    if (const int part = int(hundredths % 100)) {
        out += '.';
        out += char('0' + part / 10);
        if (part % 10) out += char('0' + part % 10);
    }
}

void appendColour(std::string& out, Colour colour) {
    static constexpr char kHex[] = "0123456789abcdef";
    const unsigned rgb[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    out += '#';
    const bool doubled = std::all_of(std::begin(rgb), std::end(rgb), [](unsigned c) { return c >> 4 == (c & 15); });
    for (unsigned c : rgb) {
        out += kHex[c >> 4];
        if (!doubled) out += kHex[c & 15];
    }
}

// As the QPainter canvas places them: odd widths on the pixel's middle.
double centring(int width) { return width % 2 != 0 ? 0.5 : 0.0; }

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The canvas as SVG paths, in the QPainter canvas's geometry, so the two
// give the same pixels: a 1-pixel line along an axis fills its run of
// pixels, a wider pen is centred and rounded. Runs of one pen, or of fills
// of one colour, are one <path>. Points are written less `origin`, so that
// a tile is drawn at its cell's corner.
class SvgCanvas final : public Canvas {
public:
    SvgCanvas(std::string& out, int originX = 0, int originY = 0) : out_(out), originX_(originX), originY_(originY) {}
    ~SvgCanvas() override { flush(); }

    void setPenColour(Colour colour) override { pen_ = colour; }
    void setPenWidth(int width) override { width_ = std::max(width, 1); }
    void setBrushColour(Colour colour) override { brush_ = colour; }

    void moveTo(int x, int y) override { x_ = x, y_ = y; }

    void lineTo(int x, int y) override {
        const int fromX = std::exchange(x_, x), fromY = std::exchange(y_, y);
        if (fromX == x && fromY == y) return;
        if (width_ == 1) {
            if (fromX == x) {
                // The run from the start up to, not including, the end.
                const int top = y < fromY ? y + 1 : fromY;
                fillPixels(fromX, top, 1, std::abs(y - fromY), pen_);
            } else if (fromY == y) {
                const int left = x < fromX ? x + 1 : fromX;
                fillPixels(left, fromY, std::abs(x - fromX), 1, pen_);
            } else {
                // Through the pixel centres, from the start pixel's near edge
                // to the end pixel's, along the major axis.
                const double dx = x - fromX, dy = y - fromY;
                const double major = std::max(std::abs(dx), std::abs(dy));
                const double backX = dx / major * 0.5, backY = dy / major * 0.5;
                stroke({fromX + 0.5 - backX, fromY + 0.5 - backY}, {x + 0.5 - backX, y + 0.5 - backY});
            }
            return;
        }
        const double shift = centring(width_);
        stroke({fromX + shift, fromY + shift}, {x + shift, y + shift});
    }

    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        const double shift = centring(width_);
        const double cx = (x1 + x2) / 2.0 + shift, cy = (y1 + y2) / 2.0 + shift;
        const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
        // Angles on the ellipse's parameter, counter-clockwise on screen.
        const auto rayAngle = [&](double x, double y) { return std::atan2((cy - y) * rx, (x - cx) * ry); };
        const auto at = [&](double angle) { return Point{cx + rx * std::cos(angle), cy - ry * std::sin(angle)}; };
        const bool whole = x3 == x4 && y3 == y4;
        const double start = whole ? std::numbers::pi : rayAngle(x3 + shift, y3 + shift);
        double sweep = whole ? 2 * std::numbers::pi
                             : std::fmod(rayAngle(x4 + shift, y4 + shift) - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
        // Two points on one ray: all the way round.
        if (sweep == 0) sweep = 2 * std::numbers::pi;
        beginStroke();
        moveTo(at(start));
        // SVG takes no arc of a whole turn: two halves.
        const int halves = sweep > 1.999 * std::numbers::pi ? 2 : 1;
        for (int k = 1; k <= halves; ++k) {
            const double angle = start + sweep * k / halves;
            d_ += 'A';
            appendNumber(d_, rx);
            d_ += ' ';
            appendNumber(d_, ry);
            d_ += halves == 1 && sweep > std::numbers::pi ? " 0 1 0 " : " 0 0 0 ";
            point(at(angle));
            last_ = at(angle);
        }
    }

    void fillRect(int left, int top, int right, int bottom) override {
        if (right > left && bottom > top) fillPixels(left, top, right - left, bottom - top, brush_);
    }

    // Writes out the run being gathered.
    void flush() {
        if (d_.empty()) return;
        out_ += "<path ";
        if (run_.fill) {
            out_ += "fill=\"";
            appendColour(out_, run_.colour);
        } else {
            out_ += "stroke=\"";
            appendColour(out_, run_.colour);
            out_ += "\" stroke-width=\"" + std::to_string(run_.width);
            // A 1-pixel pen is square, as Qt draws it.
            if (run_.width == 1) out_ += "\" stroke-linecap=\"butt\" stroke-linejoin=\"miter";
        }
        out_ += "\" d=\"";
        out_ += d_;
        out_ += "\"/>";
        d_.clear();
    }

private:
    struct Run {
        bool fill = false;
        Colour colour = 0;
        int width = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    void begin(const Run& run) {
        if (run == run_) return;
        flush();
        run_ = run;
    }
    void beginStroke() { begin({false, pen_, width_}); }

    void point(Point p) {
        appendNumber(d_, p.x - originX_);
        d_ += ' ';
        appendNumber(d_, p.y - originY_);
    }
    void moveTo(Point p) {
        d_ += 'M';
        point(p);
        last_ = p;
    }

    void stroke(Point from, Point to) {
        beginStroke();
        // A line that goes on from the last one's end continues its path.
        if (d_.empty() || !(last_ == from)) moveTo(from);
        if (from.y == to.y) {
            d_ += 'H';
            appendNumber(d_, to.x - originX_);
        } else if (from.x == to.x) {
            d_ += 'V';
            appendNumber(d_, to.y - originY_);
        } else {
            d_ += 'L';
            point(to);
        }
        last_ = to;
    }

    void fillPixels(int left, int top, int width, int height, Colour colour) {
        begin({true, colour, 0});
        moveTo(Point{double(left), double(top)});
        d_ += 'h' + std::to_string(width) + 'v' + std::to_string(height) + 'h' + std::to_string(-width) + 'z';
        last_ = {double(left), double(top)};
    }

    std::string& out_;
    const int originX_, originY_;
    Colour pen_ = 0;
    int width_ = 1;
    Colour brush_ = kWhite;
    int x_ = 0, y_ = 0;
    Run run_;
    std::string d_;
    Point last_;
};

// "a" to "z", then "ba", "bb", ...: the shortest names for the tiles.
std::string tileId(std::size_t k) {
    std::string id;
    do {
        id.insert(id.begin(), char('a' + k % 26));
        k /= 26;
    } while (k);
    return id;
}

}  // namespace

std::string svgPicture(const PictureInput& input) {
    const PixelRect& area = input.area;
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(area.width) + "\" height=\"" + std::to_string(area.height) + "\" viewBox=\"" +
                      std::to_string(area.x) + ' ' + std::to_string(area.y) + ' ' + std::to_string(area.width) + ' ' +
                      std::to_string(area.height) +
                      "\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"><title>Knot cypher</title>\n";
    std::string backdrop, defs, uses;
    {
        SvgCanvas canvas(backdrop);
        WindowCanvas cut(canvas, area);
        paintBackdrop(cut, input);
    }
    // Each tile as its cell's drawing, named by what it draws: a crossing's
    // under-strand colour is part of it.
    std::map<std::string, std::string, std::less<>> tiles;
    std::string drawing;
    const auto reaches = [](int cell, int from, int size) {
        // A tile's strokes reach a few pixels past its cell.
        return kCellSize * (cell + 1) + 8 > from && kCellSize * cell - 8 < from + size;
    };
    for (int cord = 0; cord < kCords; ++cord)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const int code = input.cells.at(column, row, cord);
                if (code <= 0 || !reaches(column, area.x, area.width) || !reaches(row, area.y, area.height)) continue;
                drawing.clear();
                {
                    SvgCanvas tile(drawing, kCellSize * column, kCellSize * row);
                    tile.setPenWidth(2);
                    drawTile(tile, input.cells, column, row, code, cord);
                }
                if (drawing.empty()) continue;
                auto it = tiles.find(drawing);
                if (it == tiles.end()) {
                    it = tiles.emplace(drawing, tileId(tiles.size())).first;
                    defs += "<g id=\"" + it->second + "\">" + drawing + "</g>\n";
                }
                uses += "<use href=\"#" + it->second + "\" x=\"" + std::to_string(kCellSize * column) +
                        "\" y=\"" + std::to_string(kCellSize * row) + "\"/>\n";
            }
    if (!defs.empty()) out += "<defs>\n" + defs + "</defs>\n";
    out += backdrop;
    out += '\n';
    out += uses;
    out += "</svg>\n";
    return out;
}

}  // namespace zindle
