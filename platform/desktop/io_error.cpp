/*
 * Turns errno codes into text and opens and closes the events file, clearing errno before each
 * attempt so that an older code is not reported.
 */
#include "platform/desktop/io_error.h"

#include <cerrno>
#include <cstring>
#include <iostream>

std::string ioReason(int code) { return code != 0 ? std::strerror(code) : "input/output error"; }

bool openEventsFile(std::ofstream& file, const std::string& path) {
    errno = 0;
    file.open(path, std::ios::trunc);
    if (file) return true;
    std::cerr << "orvikit: cannot write --events " << path << ": " << ioReason(errno) << '\n';
    return false;
}

bool closeEventsFile(std::ofstream& file, const std::string& path) {
    errno = 0;
    // Closing writes out what is still buffered, so a full disk may show only here.
    file.close();
    if (!file.fail()) return true;
    std::cerr << "orvikit: cannot write --events " << path << ": " << ioReason(errno) << '\n';
    return false;
}
