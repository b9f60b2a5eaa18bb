#pragma once

#include <array>
#include <cstdint>

namespace zindle {

// Sides and directions share one numbering; 0 is none, or stop.
enum Side : int { kNone = 0, kLeft = 1, kTop = 2, kRight = 3, kBottom = 4 };

enum Tile : int {
    kLeftEnd = 1,
    kTopEnd = 2,
    kRightEnd = 3,
    kBottomEnd = 4,
    kHorizontal = 5,
    kVertical = 6,
    kHorizontalOver = 7,
    kVerticalOver = 8,
    kRightBottomBend = 9,
    kLeftBottomBend = 10,
    kTopRightBend = 11,
    kLeftTopBend = 12,
    kLeftArrow = 13,
    kUpArrow = 14,
    kDownArrow = 15,
    kRightArrow = 16,
    kHorizontalDashes = 17,
    kVerticalDashes = 18,
};

inline constexpr int kTileCount = 18;

inline constexpr bool isTile(int code) { return code >= 1 && code <= kTileCount; }
inline constexpr bool isEnd(int code) { return code >= kLeftEnd && code <= kBottomEnd; }

struct TileInfo {
    char letter;        // notation letter, byte 96 + code
    const char* name;
    std::array<int, 5> exits;  // exitDirection by entry side 0..4
};

// Indexed by code; entry 0 is the empty cell.
inline constexpr std::array<TileInfo, kTileCount + 1> kTiles{{
    {'`', "empty", {0, 0, 0, 0, 0}},
    {'a', "left end", {0, 0, 0, 0, 0}},
    {'b', "top end", {0, 0, 0, 0, 0}},
    {'c', "right end", {0, 0, 0, 0, 0}},
    {'d', "bottom end", {0, 0, 0, 0, 0}},
    {'e', "horizontal straight", {0, 3, 0, 1, 0}},
    {'f', "vertical straight", {0, 0, 4, 0, 2}},
    {'g', "horizontal-over crossing", {0, 3, 4, 1, 2}},
    {'h', "vertical-over crossing", {0, 3, 4, 1, 2}},
    {'i', "right-bottom bend", {0, 0, 0, 4, 3}},
    {'j', "left-bottom bend", {0, 4, 0, 0, 1}},
    {'k', "top-right bend", {0, 0, 3, 2, 0}},
    {'l', "left-top bend", {0, 2, 1, 0, 0}},
    {'m', "left arrow", {0, 3, 0, 1, 0}},
    {'n', "up arrow", {0, 0, 4, 0, 2}},
    {'o', "down arrow", {0, 0, 4, 0, 2}},
    {'p', "right arrow", {0, 3, 0, 1, 0}},
    {'q', "horizontal dashes", {0, 3, 0, 1, 0}},
    {'r', "vertical dashes", {0, 0, 4, 0, 2}},
}};

// Column and row change of a step in direction 0..4.
inline constexpr std::array<int, 5> kStepColumn{0, -1, 0, 1, 0};
inline constexpr std::array<int, 5> kStepRow{0, 0, -1, 0, 1};

// The side of the next cell that a move in this direction enters by.
inline constexpr int entrySide(int direction) {
    return direction == 0 ? 0 : ((direction + 1) % 4) + 1;
}

// Where a cord entering tile `code` through `side` leaves; 0 stops it.
inline constexpr int exitDirection(int code, int side) {
    if (!isTile(code) || side < 0 || side > 4) return 0;
    return kTiles[code].exits[side];
}

// Tile code selected by palette image 1..18: the ends come in the order
// left, top, bottom, right.
inline constexpr int paletteTile(int image) {
    if (image == 3) return kBottomEnd;
    if (image == 4) return kRightEnd;
    return image;
}

// The palette image that selects tile `code`. Only images 3 and 4 trade
// places, so the mapping is its own inverse.
inline constexpr int paletteImageFor(int code) { return paletteTile(code); }

// Colours in 0x00BBGGRR.
using Colour = std::uint32_t;

inline constexpr std::array<Colour, 3> kCordColours{0xFF0000, 0x0000FF, 0x000000};
inline constexpr std::array<Colour, 12> kSparShades{0x808080, 0xA0A0A0, 0xC0C0C0, 0xF0F0F0,
                                                 0xFFFFFF, 0xFFFFFF, 0xF0F0F0, 0xC0C0C0,
                                                 0x909090, 0x808080, 0x606060, 0x505050};
inline constexpr Colour kGridColour = 0xC0C0C0;
inline constexpr Colour kWhite = 0xFFFFFF;

}  // namespace zindle
