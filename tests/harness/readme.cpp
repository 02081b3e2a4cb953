/*
 * Reads the README afresh on each call and cuts tables out of it by plain text matching; an
 * unreadable file gives no lines and so no rows.
 */
#include "harness/readme.h"

#include <fstream>

std::vector<std::string> readmeLines() {
    std::ifstream in(ORVIKIT_SOURCE_DIR "/README.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::vector<std::string>> readmeTable(const std::string& header) {
    const std::vector<std::string> lines = readmeLines();
    std::vector<std::vector<std::string>> rows;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != header) ++i;
    // Skips the header and the separator row; without a match, i is already past the end.
    for (i += 2; i < lines.size() && lines[i].starts_with("| "); ++i) {
        std::vector<std::string> cells;
        const std::string& row = lines[i];
        // In "| a | bc |" the bars are found at 3 and 8, giving a and bc; start then passes the
        // end and find returns npos.
        for (std::size_t start = 2, bar; (bar = row.find(" |", start)) != std::string::npos; start = bar + 3)
            cells.push_back(row.substr(start, bar - start));
        rows.push_back(cells);
    }
    return rows;
}
