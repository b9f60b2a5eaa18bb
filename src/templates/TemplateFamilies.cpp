/*
 * Holds the table of template families and answers questions about it: lookup by id, default
 * values, and the text of the limits. Values travel as a plain list in the order of a family's
 * parameters, so the order of a row's parameters fixes the indices that its draw function and
 * boundBy use. Both limit texts are built from the same parameter ranges and then put into the
 * family's note.
 */
#include "templates/TemplateFamilies.h"

#include <cctype>

namespace zindle {

// A row names only the fields it sets; GCC warns of those left to their
// defaults even so (GCC bug 96868).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// A new family is one row here; the command line and the dialog read it.
const std::vector<TemplateFamily>& templateFamilies() {
    // Built once and never changed, so the pointers that findTemplateFamily returns stay good for
    // the rest of the run.
    static const std::vector<TemplateFamily> families{
        {
            .id = "turks-head",
            .title = "Turk's head",
            .parameters = {{.option = "--leads", .placeholder = "L", .label = "Leads:", .minimum = kMinLeads,
                            .maximum = [](int) { return maxLeads(); }, .defaultValue = 3},
                           {.option = "--bights", .placeholder = "B", .label = "Bights:", .minimum = kMinBights,
                            .maximum = maxBights, .boundBy = 0, .defaultValue = 4},
                           {.option = "--pattern", .label = "Pattern:",
                            .choices = {{"o1u1", "O1U1"}, {"o2u2", "O2U2"}, {"o3u3", "O3U3"}}}},
            .listedNote = "{ranges}, at most 3 cords (gcd of leads and bights); o2u2 for odd leads, or 2 leads and "
                          "a multiple of 4 bights; o3u3 for some of one more than a multiple of 3 leads, or 2 leads and a multiple "
                          "of 3 bights",
            .shownNote = "{ranges}; at most 3 cords; O2U2 for odd leads, or 2 leads and a multiple of 4 bights; "
                         "O3U3 for some of one more than a multiple of 3 leads, or 2 leads and a multiple of 3 bights",
            .draw = [](const TemplateValues& v, bool closed) {
                // v[2] is the index of the word in the choices above: 0 is o1u1, 1 is o2u2, 2 is
                // o3u3. Reordering the words means changing this too.
                const auto pattern = v[2] == 2   ? TurksHeadPattern::Over3Under3
                                     : v[2] == 1 ? TurksHeadPattern::Over2Under2
                                                 : TurksHeadPattern::Over1Under1;
                return turksHead(v[0], v[1], pattern, closed);
            },
        },
        {
            .id = "torus",
            .title = "Torus knot or link T(2, n)",
            .parameters = {{.option = "--crossings", .placeholder = "N", .label = "Crossings n:",
                            .minimum = kMinTorusCrossings, .maximum = [](int) { return maxTorusCrossings(); },
                            .defaultValue = 3}},
            .listedNote = "T(2, n), {ranges}",
            .draw = [](const TemplateValues& v, bool closed) { return torusKnot(v[0], closed); },
        },
        {
            .id = "twist",
            .title = "Twist knot",
            .parameters = {{.option = "--half-twists", .placeholder = "N", .label = "Half-twists n:",
                            .minimum = kMinHalfTwists, .maximum = [](int) { return maxHalfTwists(); },
                            .defaultValue = 2}},
            .draw = [](const TemplateValues& v, bool closed) { return twistKnot(v[0], closed); },
        },
    };
    return families;
}
#pragma GCC diagnostic pop

int TemplateParameter::maximumFor(const TemplateValues& values) const {
    // Must come first, as a choice's row sets no maximum function and calling it would go through
    // a null pointer. Three words give 2, the last index.
    if (isChoice()) return static_cast<int>(choices.size()) - 1;
    // Bights have boundBy 0, so they pass values[0], the leads, to maxBights. An unbound parameter
    // passes 0, which its function ignores.
    return maximum(boundBy >= 0 ? values[boundBy] : 0);
}

// One value for each parameter, in order: {3, 4, 0} for the Turk's head, where 0 picks the first
// word, o1u1.
TemplateValues TemplateFamily::defaults() const {
    TemplateValues values;
    for (const TemplateParameter& p : parameters) values.push_back(p.defaultValue);
    return values;
}

const TemplateFamily* findTemplateFamily(const std::string& id) {
    for (const TemplateFamily& family : templateFamilies())
        if (family.id == id) return &family;
    return nullptr;
}

namespace {

// Drops the two dashes, so "--half-twists" gives "half-twists"; every option must therefore begin
// with them.
std::string nameOf(const TemplateParameter& p) { return p.option.substr(2); }

std::string number(int n) { return std::to_string(n); }

std::string withRanges(const std::string& note, const std::string& ranges) {
    static const std::string mark = "{ranges}";
    const auto at = note.find(mark);
    // A note without the mark is left out altogether, which is how an empty note comes to mean the
    // ranges alone.
    if (at == std::string::npos) return ranges;
    return note.substr(0, at) + ranges + note.substr(at + mark.size());
}

}  // namespace

std::string listedLimits(const TemplateFamily& family) {
    const TemplateValues defaults = family.defaults();
    std::string ranges;
    for (const TemplateParameter& p : family.parameters) {
        if (p.isChoice()) continue;
        if (!ranges.empty()) ranges += ", ";
        ranges += nameOf(p) + " " + number(p.minimum) + " to ";
        if (p.boundBy < 0) {
            ranges += number(p.maximumFor(defaults));
            continue;
        }
        // There are no chosen values here, so a bound parameter is described by its maximum at
        // both ends of the parameter it depends on: for the bights, at the fewest and at the most
        // leads.
        const TemplateParameter& bound = family.parameters[p.boundBy];
        const int least = bound.minimum, most = bound.maximumFor(defaults);
        ranges += "the largest that fits (" + number(p.maximum(least)) + " for " + number(least) + " " +
                  nameOf(bound) + ", " + number(p.maximum(most)) + " for " + number(most) + ")";
    }
    return withRanges(family.listedNote, ranges);
}

// Unlike listedLimits, this works from actual values, so a bound parameter gets one maximum, the
// one for the current value of its bound. The values need an entry for every parameter that
// boundBy names.
std::string shownLimits(const TemplateFamily& family, const TemplateValues& values) {
    std::string ranges;
    for (const TemplateParameter& p : family.parameters) {
        if (p.isChoice()) continue;
        if (!ranges.empty()) ranges += "; ";
        ranges += nameOf(p) + " " + number(p.minimum) + " to " + number(p.maximumFor(values));
        if (p.boundBy >= 0)
            ranges += " for " + number(values[p.boundBy]) + " " + nameOf(family.parameters[p.boundBy]) +
                      " (the largest that fits the grid)";
    }
    // Only the first letter of the whole text is raised, so "leads" becomes "Leads" and "bights"
    // stays as it is. The cast to unsigned char is needed because toupper is undefined for
    // negative values.
    if (!ranges.empty()) ranges[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ranges[0])));
    return withRanges(family.shownNote, ranges);
}

}  // namespace zindle
