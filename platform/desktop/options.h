// The command line of the desktop game:
//   orvikit [--headless] [--script FILE] [--assets DIR] [--seed N] [--size WxH] [--events FILE]
//           [--data DIR] [--today YYYY-MM-DD] [--help]
// Parsing only; whoever runs the game decides what a missing seed means.
// [x] the options above and --help  [ ] configuration files  [ ] environment variables
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

struct DesktopOptions {
    bool headless = false;
    bool help = false;
    std::string script;  // "": standard input
    std::string assets;  // "": the pack found beside the executable
    std::optional<std::uint32_t> seed;
    eng::Size size{1024, 768};
    std::string events;  // "": no events file
    std::string data;    // "": the user's configuration folder in a window, nothing kept headless
    std::string today;   // headless: the day taken for today; "": the engine's fixed day
};

// The options, or nullopt with a message for the person running the game in `error`.
std::optional<DesktopOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

// The lines printed for --help and after a bad option.
const char* usageText();
