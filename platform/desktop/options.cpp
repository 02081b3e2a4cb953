/*
 * Turns the desktop game's argument list into a DesktopOptions, or into one message saying why it
 * cannot. parseOptions walks the arguments once from left to right, checking each value as it is
 * met and stopping at the first bad one. Rules that tie two options together wait until the walk
 * is over, so the order on the command line does not matter to them. Nothing is opened, created or
 * printed here; the file system is only asked whether a path is a folder.
 */
#include "platform/desktop/options.h"

#include <chrono>
#include <filesystem>

#include "platform/window/whole_number.h"

namespace {

// "WxH" with both sides whole numbers of pixels from 1 to 16384.
std::optional<eng::Size> parseSize(const std::string& text) {
    // For "1024x768" the x is at index 4, so the sides are read from "1024" and "768".
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = parseUnsigned<int>(text.substr(0, x), 1, 16384);
    const auto h = parseUnsigned<int>(text.substr(x + 1), 1, 16384);
    if (!w || !h) return std::nullopt;
    // Whole numbers up to 16384 fit a float exactly, so the casts lose nothing.
    return eng::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

// "YYYY-MM-DD", a day that exists on the calendar.
bool isDay(const std::string& text) {
    // The length is checked first, so the indexing and the substr calls below stay inside the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const auto y = parseUnsigned<int>(text.substr(0, 4), 1, 9999);
    const auto m = parseUnsigned<unsigned>(text.substr(5, 2), 1, 12);
    // The range alone lets 2023-02-30 through; ok() below refuses it, since it knows the length of
    // each month and the leap years.
    const auto d = parseUnsigned<unsigned>(text.substr(8, 2), 1, 31);
    return y && m && d &&
           std::chrono::year_month_day(std::chrono::year(*y), std::chrono::month(*m), std::chrono::day(*d)).ok();
}

}  // namespace

// The defaults and the seed's range are written out by hand here, so a change to those in
// DesktopOptions or to the engine's fixed day must be repeated in this text.
const char* usageText() {
    return "usage: orvikit [--headless] [--script FILE] [--assets DIR] [--seed N] [--size WxH] [--events FILE] "
           "[--data DIR] [--today YYYY-MM-DD] [--help]\n"
           "  --headless     no window and no sound; script commands from standard input or --script\n"
           "  --script FILE  read the headless commands from FILE\n"
           "  --assets DIR   the asset pack to read (default: the one beside the program)\n"
           "  --seed N       seed of the game's random numbers, 0 to 4294967295\n"
           "  --size WxH     window size in pixels (default 1024x768)\n"
           "  --events FILE  write the game's events to FILE as JSON Lines\n"
           "  --data DIR     keep the game's files, such as its settings, in DIR\n"
           "  --today YYYY-MM-DD  with --headless, the day taken for today (default 2024-01-01)\n"
           "  --help         print these lines on standard output\n";
}

// A repeated option overwrites the earlier value, so the last one counts. --help does not end the
// walk: a bad argument after it still gives an error.
std::optional<DesktopOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    DesktopOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg != "--script" && arg != "--assets" && arg != "--seed" && arg != "--size" && arg != "--events" &&
            arg != "--data" && arg != "--today") {
            error = arg.starts_with("-") ? "unknown option " + arg : "unexpected argument " + arg;
            return std::nullopt;
        }
        // Only options that take a value get this far.
        if (i + 1 == args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, even with a leading dash, and the
        // step past it keeps it from being read as an option. `arg` still refers to the option's
        // name.
        const std::string& value = args[++i];
        if (arg == "--script") {
            // An empty name is refused because an empty `script` means standard input.
            if (value.empty()) {
                error = "--script needs a file name";
                return std::nullopt;
            }
            o.script = value;
        } else if (arg == "--events") {
            if (value.empty()) {
                error = "--events needs a file name";
                return std::nullopt;
            }
            o.events = value;
        } else if (arg == "--assets") {
            std::error_code ec;
            // With the error code, a path that cannot be looked up counts as no folder instead of
            // throwing.
            if (!std::filesystem::is_directory(value, ec)) {
                error = "--assets " + value + ": not a folder";
                return std::nullopt;
            }
            o.assets = value;
        } else if (arg == "--data") {
            // A folder not made yet is made at the first write; anything else by that name is refused.
            std::error_code ec;
            if (value.empty()) {
                error = "--data needs a folder name";
                return std::nullopt;
            }
            if (std::filesystem::exists(value, ec) && !std::filesystem::is_directory(value, ec)) {
                error = "--data " + value + ": not a folder";
                return std::nullopt;
            }
            o.data = value;
        } else if (arg == "--today") {
            if (!isDay(value)) {
                error = "--today " + value + ": not a day as YYYY-MM-DD";
                return std::nullopt;
            }
            o.today = value;
        } else if (arg == "--seed") {
            const auto seed = parseSeed(value, error);
            // The message is left to parseSeed, which is handed `error`.
            if (!seed) return std::nullopt;
            o.seed = *seed;
        } else {
            // Only --size is left here; an option added to the list above without its own branch
            // would be read as a size.
            const auto size = parseSize(value);
            if (!size) {
                error = "--size " + value + ": not WIDTHxHEIGHT in pixels (such as 1024x768)";
                return std::nullopt;
            }
            o.size = *size;
        }
    }
    if (!o.today.empty() && !o.headless) {
        error = "--today needs --headless";
        return std::nullopt;
    }
    if (!o.script.empty() && !o.headless) {
        error = "--script needs --headless";
        return std::nullopt;
    }
    return o;
}
