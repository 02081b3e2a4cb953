// What the desktop game says when a read or write fails, and the events file that both of its
// modes write (--events FILE).
#pragma once

#include <fstream>
#include <string>

// Why the last read or write failed, from errno as the failed call left it (`code`); a failed
// stream write can leave none.
std::string ioReason(int code);

// Opens the events file, emptied. False, with the message on standard error, when it cannot be.
bool openEventsFile(std::ofstream& file, const std::string& path);
// Closes it; false, with the message on standard error, when what was still buffered could not
// be written.
bool closeEventsFile(std::ofstream& file, const std::string& path);
