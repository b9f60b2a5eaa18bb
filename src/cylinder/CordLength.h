#pragma once

#include <string>

namespace zindle {

// The real sizes a cylinder knot is tied to, in millimetres.
struct SparSizes {
    double sparMm = 30;        // the spar's diameter D
    double cordMm = 0;         // the cord's diameter d
    int plies = 1;             // 1 for a single pass, 2 or 3 when the lead is followed again
    double allowance = 0.10;   // for the ends: 0.1 is 10 %
    double heightMm = 0;       // the chart's height H from rim to rim; 0 for squareHeightMm
};

inline constexpr double kMaxSparMm = 1000;
inline constexpr int kMaxPlies = 9;

// The cord a knot of `leads` and `bights` takes round a spar, or the
// reason the sizes cannot be (then only `error` is set).
struct CordLength {
    std::string error;
    double circumferenceMm = 0;  // pi D: the rims' length on the mandrel
    double heightMm = 0;         // H as given, or the square crossings' height
    double pathMm = 0;           // every cord's path on the spar, all plies
    double lengthMm = 0;         // the path and the allowance
    bool ok() const { return error.empty(); }
};

// Each of the 2B traverses runs from rim to rim over H while going round
// L pi (D + d) / (2B), along the cord's centre, so
//   path = plies x 2B x sqrt((L pi (D + d) / (2B))^2 + H^2),
//   length = path x (1 + allowance).
// Refused with the limits in the message: leads and bights outside the
// templates' (the grid's) limits, a spar of 0, below 0 or above 1 m, a
// cord thicker than the spar or below 0, plies outside 1 to 9, a
// negative allowance (or above 1000 %) or height.
CordLength cordLength(int leads, int bights, const SparSizes& sizes);

// The height that makes the crossings square on the cord's centre: a
// falling and a rising traverse cross at right angles when each goes as
// far round as it goes down, H = L pi (D + d) / (2B).
double squareHeightMm(int leads, int bights, double sparMm, double cordMm);

// Why these leads, bights and sizes cannot be tied, or empty.
std::string sizesProblem(int leads, int bights, const SparSizes& sizes);

}  // namespace zindle
