#pragma once

#include <string>
#include <vector>

#include "cli/RenderCommand.h"

// zindle-cli identify [--json] FILE.cyp: what knot each cord ties, how to
// tie it, and the link of the whole diagram. A cord that breaks off is a
// result, not an error.
int identifyCommand(const std::vector<std::string>& args, const CypherReader& read);
