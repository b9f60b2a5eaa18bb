#pragma once

#include "cli/RenderCommand.h"

// zindle-cli mandrel: the cylinder chart of a Turk's head (--leads,
// --bights, --pattern) or of a cypher laid out as a closed braid, printed
// at the spar's real size as a PDF or an SVG; --json prints the chart's
// figures. It starts its own offscreen GUI application, as render does.
int mandrelCommand(int argc, char** argv, const CypherReader& read);

// mandrel's lines of the usage.
extern const char* const kMandrelUsage;
