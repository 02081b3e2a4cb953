// Whole numbers given on a command line, for the desktop's option parser and the browser's
// page, which passes the seed alone.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// A whole decimal number in [lo, hi]; no sign, blanks or trailing characters.
template <class T>
std::optional<T> parseUnsigned(const std::string& text, T lo, T hi) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// The value of --seed, or nullopt with the message for the person running the game in `error`.
inline std::optional<std::uint32_t> parseSeed(const std::string& text, std::string& error) {
    const auto seed = parseUnsigned<std::uint32_t>(text, 0, std::numeric_limits<std::uint32_t>::max());
    if (!seed) error = "--seed " + text + ": not a whole number from 0 to 4294967295";
    return seed;
}
