// The README's tables, read from the checkout, so that tests can hold what it says against what
// the build does.
#pragma once

#include <string>
#include <vector>

// The lines of the checkout's README.md.
std::vector<std::string> readmeLines();

// The cells of each row of the README's table under the header row `header` (such as
// "| option | meaning |"), trimmed, backticks kept; empty when there is no such table.
std::vector<std::vector<std::string>> readmeTable(const std::string& header);
