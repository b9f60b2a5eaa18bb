/*
 * Works out the cord a cylinder knot takes by unrolling each traverse into the long side of a
 * right triangle, the way round by the height. The sizes go through sizesProblem first, and
 * cordLength calculates only when that returns an empty text.
 */
#include "cylinder/CordLength.h"

#include <cmath>
#include <numbers>

#include "templates/Templates.h"

namespace zindle {
namespace {

std::string number(int n) { return std::to_string(n); }

}  // namespace

double squareHeightMm(int leads, int bights, double sparMm, double cordMm) {
    return leads * std::numbers::pi * (sparMm + cordMm) / (2.0 * bights);
}

std::string sizesProblem(int leads, int bights, const SparSizes& sizes) {
    const int topLeads = maxLeads();
    if (leads < kMinLeads || leads > topLeads) return "leads must be " + number(kMinLeads) + " to " + number(topLeads);
    // The bights' limit depends on the leads, so the leads must have passed their own test before
    // this is asked.
    const int topBights = maxBights(leads);
    if (bights < kMinBights || bights > topBights)
        return "bights must be " + number(kMinBights) + " to " + number(topBights) + " for " + number(leads) +
               " leads";
    // NaN fails every comparison, so each test asks for the good case.
    if (!(sizes.sparMm > 0 && sizes.sparMm <= kMaxSparMm))
        return "the spar's diameter must be above 0 and at most 1000 mm";
    if (!(sizes.cordMm >= 0)) return "the cord's diameter must not be below 0";
    if (!(sizes.cordMm <= sizes.sparMm)) return "the cord must not be thicker than the spar";
    if (sizes.plies < 1 || sizes.plies > kMaxPlies) return "plies must be 1 to " + number(kMaxPlies);
    if (!(sizes.allowance >= 0 && sizes.allowance <= 10)) return "the allowance must be 0 to 1000 %";
    // Infinity would pass the first comparison, hence the second.
    if (!(sizes.heightMm >= 0 && std::isfinite(sizes.heightMm)))
        return "the height must not be below 0 (0 for square crossings)";
    return {};
}

CordLength cordLength(int leads, int bights, const SparSizes& sizes) {
    CordLength result;
    result.error = sizesProblem(leads, bights, sizes);
    if (!result.ok()) return result;
    result.circumferenceMm = std::numbers::pi * sizes.sparMm;
    result.heightMm = sizes.heightMm > 0 ? sizes.heightMm : squareHeightMm(leads, bights, sizes.sparMm, sizes.cordMm);
    const double round = leads * std::numbers::pi * (sizes.sparMm + sizes.cordMm) / (2.0 * bights);
    // For 4 leads, 5 bights, a 30 mm spar, cord 0 and one ply, round and square height are both
    // 37.7, a traverse 53.3, ten of them 533, and with 10 % allowance 586 mm.
    result.pathMm = sizes.plies * 2.0 * bights * std::hypot(round, result.heightMm);
    result.lengthMm = result.pathMm * (1.0 + sizes.allowance);
    return result;
}

}  // namespace zindle
