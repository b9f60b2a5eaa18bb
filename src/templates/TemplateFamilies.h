#pragma once

#include <string>
#include <vector>

#include "templates/Templates.h"

namespace zindle {

// A family's values, one for each of its parameters in order; a choice's
// value is the index of its word.
using TemplateValues = std::vector<int>;

// One word of a choice: as typed on the command line, and as the dialog
// shows it.
struct TemplateWord {
    std::string typed;  // "o2u2"
    std::string shown;  // "O2U2"
};

// One number a family is drawn from, or a choice of words (optional on
// the command line, the first word if not given).
struct TemplateParameter {
    std::string option;       // "--leads"; without its dashes, the name the limits use
    std::string placeholder;  // "L" in the usage
    std::string label;        // "Leads:" in the dialog
    int minimum = 0;
    // The largest value: of `bound`, the value of the earlier parameter
    // that `boundBy` names (the bights a number of leads allows), or with
    // no bound of nothing.
    int (*maximum)(int bound) = nullptr;
    int boundBy = -1;
    int defaultValue = 0;
    std::vector<TemplateWord> choices;  // empty for a number

    bool isChoice() const { return !choices.empty(); }
    // The largest value the others allow, for a choice its last word.
    int maximumFor(const TemplateValues& values) const;
};

// A template family, all the command line and the dialog know of it: its
// names, what it is drawn from, and its generator. Its limit lines are
// made from the parameters' ranges; a note adds what the ranges do not
// say, "{ranges}" standing for them (empty: the ranges alone).
struct TemplateFamily {
    std::string id;     // "turks-head" on the command line
    std::string title;  // "Turk's head" in the dialog
    std::vector<TemplateParameter> parameters;
    std::string listedNote;  // for `template list`
    std::string shownNote;   // for the dialog, at the values shown
    GeneratedKnot (*draw)(const TemplateValues& values, bool closed) = nullptr;

    // Every parameter at its default.
    TemplateValues defaults() const;
};

// The families, in the order the command line and the dialog list them.
const std::vector<TemplateFamily>& templateFamilies();
// The family of that id, or null.
const TemplateFamily* findTemplateFamily(const std::string& id);

// The limits of every value, as `template list` gives them: "leads 2 to
// 33, bights 2 to the largest that fits (23 for 2 leads, 8 for 33), ...".
std::string listedLimits(const TemplateFamily& family);
// The limits at these values, as the dialog shows them: "Leads 2 to 33;
// bights 2 to 23 for 3 leads (the largest that fits the grid); ...".
std::string shownLimits(const TemplateFamily& family, const TemplateValues& values);

}  // namespace zindle
