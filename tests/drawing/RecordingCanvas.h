#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "drawing/Canvas.h"

namespace zindle::test {

// Writes every call down as a short line of text ("colour 0xFF0000",
// "width 2", "move 0 24", "line 48 24", "arc 18 18 30 30 18 24 18 24",
// "brush 0xFFFFFF", "fill 0 0 10 10") and keeps the pen as it stands.
// Points are written relative to `originx`, `originy`, so one cell's
// drawing can be read in its own coordinates.
class RecordingCanvas : public Canvas {
public:
    void setPenColour(Colour colour) override {
        pencolour = colour;
        add("colour " + hex(colour));
    }
    void setPenWidth(int width) override {
        penwidth = width;
        add("width " + std::to_string(width));
    }
    void setBrushColour(Colour colour) override { add("brush " + hex(colour)); }
    void moveTo(int x, int y) override { add("move " + numbers({x - originx, y - originy})); }
    void lineTo(int x, int y) override { add("line " + numbers({x - originx, y - originy})); }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        int ox = originx, oy = originy;
        add("arc " + numbers({x1 - ox, y1 - oy, x2 - ox, y2 - oy, x3 - ox, y3 - oy, x4 - ox, y4 - oy}));
    }
    void fillRect(int left, int top, int right, int bottom) override {
        add("fill " + numbers({left, top, right, bottom}));
    }

    static std::string hex(Colour colour) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
        return text;
    }

    int originx = 0;
    int originy = 0;
    std::vector<std::string> calls;
    Colour pencolour = 0x123456;  // nothing draws in this
    int penwidth = 2;

private:
    void add(std::string call) { calls.push_back(std::move(call)); }
    static std::string numbers(std::initializer_list<int> values) {
        std::string text;
        for (int v : values) {
            if (!text.empty()) text += ' ';
            text += std::to_string(v);
        }
        return text;
    }
};

}  // namespace zindle::test
