#pragma once

// Every template as the dialog makes it, keyed by a label for tables of
// cases: each family open and closed, and the shipped knots by file name.

#include <string>
#include <vector>

#include "templates/Templates.h"

namespace templatetest {

using namespace zindle;

// Every family as drawn, open and closed, by a label that later tables
// (the knots' names) can key on as well.
struct Drawn {
    std::string label;
    GeneratedKnot knot;
};
inline std::vector<Drawn> everyTemplate() {
    std::vector<Drawn> all;
    for (bool closed : {false, true}) {
        const std::string how = closed ? " closed" : "";
        for (int n : {2, 3, 4, 5, 7, 9}) all.push_back({"T(2," + std::to_string(n) + ")" + how, torusKnot(n, closed)});
        for (int n : {1, 2, 3, 4, 5, 6}) all.push_back({"twist " + std::to_string(n) + how, twistKnot(n, closed)});
        for (int b : {2, 3, 4, 5, 6})
            all.push_back({"turks 3x" + std::to_string(b) + how, turksHead(3, b, TurksHeadPattern::Over1Under1, closed)});
        for (int b : {3, 5}) all.push_back({"turks 2x" + std::to_string(b) + how, turksHead(2, b, TurksHeadPattern::Over1Under1, closed)});
    }
    for (const ShippedKnot& shipped : shippedKnots()) all.push_back({shipped.fileName, drawShippedKnot(shipped)});
    return all;
}

}  // namespace templatetest
