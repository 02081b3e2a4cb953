// Every line of the input through the script driver's line reader: a line is a command within
// its bounds (points, steps, seconds) or a ScriptError, never anything else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/script_line.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool within(eng::Vec2 p) { return std::abs(p.x) <= kLargestCoordinate && std::abs(p.y) <= kLargestCoordinate; }

void readLine(const std::string& line) {
    using Kind = ScriptCommand::Kind;
    try {
        const ScriptCommand c = parseScriptLine(line);
        check(within(c.at) && within(c.to));
        if (c.kind == Kind::Drag) check(c.steps >= 1 && c.steps <= kMostDragSteps);
        if (c.kind == Kind::Wait) check(c.seconds >= 0 && c.seconds <= kLongestWait);
        if (c.kind == Kind::Text || c.kind == Kind::Shot) check(!c.text.empty());
    } catch (const ScriptError& e) {
        check(e.status == 2 && *e.what() != '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        readLine(input.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
