// One line of a headless script, read into a command without running it, so that the syntax
// and the bounds of every argument live in one place.
// [x] every script command with bounded arguments  [ ] several commands on a line
#pragma once

#include <stdexcept>
#include <string>

#include "engine/geometry.h"
#include "engine/input.h"

// A line that cannot run: the message after "error: line N: " and the exit status.
struct ScriptError : std::runtime_error {
    explicit ScriptError(const std::string& what, int status = 2) : std::runtime_error(what), status(status) {}
    int status;
};

struct ScriptCommand {
    enum class Kind {
        Nothing,
        Tap,
        Touch,
        Drag,
        Back,
        Key,
        Text,
        Wait,
        Background,
        Foreground,
        Dump,
        Events,
        Shot,
        Quit
    };
    Kind kind = Kind::Nothing;                       // Nothing: a blank line or a comment
    eng::TouchPhase phase = eng::TouchPhase::Began;  // Touch
    eng::Vec2 at, to;                                // Tap, Touch, Drag (the start in `at`)
    int id = 0;                                      // Touch
    int steps = 10;                                  // Drag
    eng::Key key = eng::Key::Other;                  // Key
    double seconds = 0;                              // Wait
    std::string text;                                // Text: what is typed; Shot: the file
};

// The bounds of the script's numbers, beyond which a line is refused.
inline constexpr double kLongestWait = 86400;  // seconds: a day of virtual time
inline constexpr int kMostDragSteps = 100000;  // moves of one drag, a frame each
// Design units either way: far beyond any window, near enough that distances stay finite.
inline constexpr float kLargestCoordinate = 1e6f;

// Reads one line (without its line end). Throws ScriptError for a malformed or unknown command
// or a number out of its bounds.
ScriptCommand parseScriptLine(const std::string& line);
