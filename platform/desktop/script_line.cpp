/*
 * Reads one script line into a ScriptCommand and runs nothing. parseScriptLine takes the first
 * word as the command's name; text keeps the rest of the line as it stands, and other commands are
 * looked up in kCommands, which gives the argument count and the kind. Their arguments are split
 * at blanks, and numbers go through the parse helpers, which throw ScriptError, so a command is
 * returned only once its whole line has been read.
 */
#include "platform/desktop/script_line.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// One row per command word. Several words can share a kind: down, move, up and cancel are all
// Touch and differ in phase.
struct CommandSyntax {
    const char* name;
    const char* usage;  // the arguments, as the error message shows them
    std::size_t minArgs, maxArgs;
    ScriptCommand::Kind kind;
    eng::TouchPhase phase = eng::TouchPhase::Began;  // what a touch command does
};

using Kind = ScriptCommand::Kind;

// Commands that take the rest of the line as one string are not here: text.
constexpr CommandSyntax kCommands[] = {
    {"tap", "X Y", 2, 2, Kind::Tap},
    {"down", "X Y [ID]", 2, 3, Kind::Touch, eng::TouchPhase::Began},
    {"move", "X Y [ID]", 2, 3, Kind::Touch, eng::TouchPhase::Moved},
    {"up", "X Y [ID]", 2, 3, Kind::Touch, eng::TouchPhase::Ended},
    {"cancel", "X Y [ID]", 2, 3, Kind::Touch, eng::TouchPhase::Cancelled},
    {"drag", "X1 Y1 X2 Y2 [STEPS]", 4, 5, Kind::Drag},
    {"back", "", 0, 0, Kind::Back},
    {"key", "NAME", 1, 1, Kind::Key},
    {"wait", "SECONDS", 1, 1, Kind::Wait},
    {"background", "", 0, 0, Kind::Background},
    {"foreground", "", 0, 0, Kind::Foreground},
    {"dump", "", 0, 0, Kind::Dump},
    {"events", "", 0, 0, Kind::Events},
    {"shot", "FILE", 1, 1, Kind::Shot},
    {"quit", "", 0, 0, Kind::Quit},
};

// A limit as messages show it: a whole number.
std::string whole(double limit) { return std::to_string(std::llround(limit)); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        // Blanks at the end of the line leave an empty run here, which is not a word.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// A finite number that T holds.
template <class T>
T parseNumber(const std::string& word) {
    T value = 0;
    const char* end = word.data() + word.size();
    // from_chars stops at the first character that does not fit, so "12px" leaves ptr short of end
    // and is refused. It also reads "inf" and "nan", which the isfinite test turns away.
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec == std::errc::result_out_of_range) throw ScriptError("\"" + word + "\" is out of range");
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) throw ScriptError("\"" + word + "\" is not a number");
    return value;
}

int parseInteger(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec == std::errc::result_out_of_range) throw ScriptError("\"" + word + "\" is out of range");
    // "1.5" is read as 1 and stops at the point, so it is refused rather than cut.
    if (ec != std::errc{} || ptr != end) throw ScriptError("\"" + word + "\" is not a whole number");
    return value;
}

// A point of the command `name`, whose coordinates are called `xName` and `yName` in messages.
eng::Vec2 parsePoint(const std::string& name, const char* xName, const char* yName, const std::string& x,
                     const std::string& y) {
    const eng::Vec2 p{parseNumber<float>(x), parseNumber<float>(y)};
    // The limits themselves are allowed: 1000000 passes, 1000001 does not. X is tested before Y,
    // so of two values too large X is the one reported.
    for (const auto& [value, axis] : {std::pair{p.x, xName}, std::pair{p.y, yName}})
        if (std::abs(value) > kLargestCoordinate)
            throw ScriptError(name + ": " + axis + " must be from -" + whole(kLargestCoordinate) + " to " +
                              whole(kLargestCoordinate));
    return p;
}

}  // namespace

ScriptCommand parseScriptLine(const std::string& line) {
    ScriptCommand c;
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    // A # starts a comment only as the first character after the blanks; later in a command it
    // counts as part of the arguments.
    if (start == line.size() || line[start] == '#') return c;
    std::size_t wordEnd = start;
    while (wordEnd < line.size() && !isBlank(line[wordEnd])) ++wordEnd;
    const std::string name = line.substr(start, wordEnd - start);

    if (name == "text") {
        // Everything after the one blank that ends the word is typed, blanks included.
        if (wordEnd + 1 >= line.size()) throw ScriptError("usage: text STRING");
        c.kind = Kind::Text;
        // With two blanks after the word, the second is kept and typed.
        c.text = line.substr(wordEnd + 1);
        return c;
    }

    const CommandSyntax* syntax = nullptr;
    for (const CommandSyntax& s : kCommands)
        if (name == s.name) syntax = &s;
    if (!syntax) throw ScriptError("unknown command \"" + name + "\"");
    const std::vector<std::string> args = splitWords(line.substr(wordEnd));
    // The count is settled here, so the indexes into args below exist.
    if (args.size() < syntax->minArgs || args.size() > syntax->maxArgs)
        throw ScriptError(std::string("usage: ") + syntax->name + (*syntax->usage ? " " : "") + syntax->usage);

    c.kind = syntax->kind;
    switch (c.kind) {
    case Kind::Tap: c.at = parsePoint(name, "X", "Y", args[0], args[1]); break;
    case Kind::Touch:
        c.phase = syntax->phase;
        c.at = parsePoint(name, "X", "Y", args[0], args[1]);
        c.id = args.size() == 3 ? parseInteger(args[2]) : 0;
        break;
    case Kind::Drag:
        c.steps = args.size() == 5 ? parseInteger(args[4]) : 10;
        if (c.steps < 1 || c.steps > kMostDragSteps)
            throw ScriptError("drag: STEPS must be from 1 to " + whole(kMostDragSteps));
        // The end point is read first: of two bad points, the end's is the one reported.
        c.to = parsePoint(name, "X2", "Y2", args[2], args[3]);
        c.at = parsePoint(name, "X1", "Y1", args[0], args[1]);
        break;
    // Any name but backspace becomes Other, with no error for an unknown name.
    case Kind::Key: c.key = args[0] == "backspace" ? eng::Key::Backspace : eng::Key::Other; break;
    case Kind::Wait:
        c.seconds = parseNumber<double>(args[0]);
        // The longest wait, 86400 s, makes 5184000 frames at 60 a second.
        if (c.seconds < 0 || c.seconds > kLongestWait)
            throw ScriptError("wait: SECONDS must be from 0 to " + whole(kLongestWait));
        break;
    // The file name is one word: "shot a b.png" has two arguments and fails the count above.
    case Kind::Shot: c.text = args[0]; break;
    // The kinds left take no arguments.
    default: break;
    }
    return c;
}
