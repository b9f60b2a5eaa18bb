/*
 * Turns a cylinder knot's traverses into tying instructions, one result per traverse and at the
 * same index. For a traverse, the crossings are walked in order of travel, collecting in step the
 * structured record, the over/under flags and the words for the text. The flags then go to
 * overUnderRuns for the short form, while the words become the sentence. A knot without traverses
 * gives an empty result.
 */
#include "cylinder/CylinderTying.h"

#include "identify/Tying.h"

namespace zindle {
namespace {

std::string pinText(CylinderPin pin) {
    return "pin " + std::to_string(pin.number) + (pin.rim == Rim::Top ? " at the top" : " at the bottom");
}

// "6", "6 and 1", "6, 1 and 4".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

}  // namespace

std::vector<CylinderPassTying> cylinderTying(const CylinderKnot& knot) {
    std::vector<CylinderPassTying> result;
    // Settled once for the whole knot, so its passes share one wording: pass numbers repeat from
    // cord to cord and need the cord named beside them.
    const bool severalCords = knot.cords.size() > 1;
    for (std::size_t t = 0; t < knot.traverses.size(); ++t) {
        const CylinderTraverse& traverse = knot.traverses[t];
        CylinderPassTying tying;
        tying.cord = traverse.cord;
        tying.pass = traverse.pass;
        tying.traverse = int(t);
        tying.from = traverse.from;
        tying.to = traverse.to;
        std::vector<bool> overs;
        std::vector<std::string> words, others;
        for (int c : traverse.crossings) {
            const CylinderCrossing& crossing = knot.crossings[c];
            // A crossing stores both its traverses; whichever is not this one is the one met. If
            // crossing.over is 5 and t is 2, this pass goes under and meets traverse 5.
            const bool over = crossing.over == int(t);
            const CylinderTraverse& other = knot.traverses[over ? crossing.under : crossing.over];
            tying.crossings.push_back({c, over, other.cord, other.pass});
            overs.push_back(over);
            words.push_back(over ? "over" : "under");
            others.push_back(severalCords ? "cord " + std::to_string(other.cord + 1) + " pass " + std::to_string(other.pass)
                                          : std::to_string(other.pass));
        }
        tying.runs = overUnderRuns(overs);
        std::string text = severalCords ? "Cord " + std::to_string(traverse.cord + 1) + ", pass " : "Pass ";
        text += std::to_string(traverse.pass) + ": from " + pinText(traverse.from) + " to " + pinText(traverse.to);
        if (!words.empty()) {
            std::string said;
            for (std::size_t i = 0; i < words.size(); ++i) said += (i ? ", " : "") + words[i];
            // With several cords the listed items already contain "pass", so the noun is left out
            // here.
            text += ": " + said + " (crossing " + (severalCords ? "" : others.size() == 1 ? "pass " : "passes ") +
                    listed(others) + ")";
        }
        tying.text = std::move(text);
        result.push_back(std::move(tying));
    }
    return result;
}

}  // namespace zindle
