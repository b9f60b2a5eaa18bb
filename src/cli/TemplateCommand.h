#pragma once

#include <string>
#include <vector>

// zindle-cli template FAMILY OPTIONS OUT.cyp: a new cypher file drawn by
// a generator, written as Save writes it; template list: the families with
// their limits and the shipped knots.
int templateCommand(const std::vector<std::string>& args);

// The usage lines of template, each family's from its row, indented for
// the whole program's usage.
const std::string& templateUsage();
