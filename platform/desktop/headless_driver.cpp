#include "platform/desktop/headless_driver.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "app/application.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_assets.h"
#include "platform/desktop/event_json.h"

namespace {

// A line that cannot run: the message after "error: line N: " and the exit status.
struct ScriptError : std::runtime_error {
    ScriptError(const std::string& what, int status = 2) : std::runtime_error(what), status(status) {}
    int status;
};

// A wait longer than a day of virtual time is a mistake in the script, and keeps the frame count
// far inside what the counter holds.
constexpr double kLongestWait = 86400;

struct CommandSyntax {
    const char* name;
    const char* usage;  // the arguments, as the error message shows them
    std::size_t minArgs, maxArgs;
};

// Commands that take the rest of the line as one string are not here: text.
constexpr CommandSyntax kCommands[] = {
    {"tap", "X Y", 2, 2},           {"down", "X Y [ID]", 2, 3},
    {"move", "X Y [ID]", 2, 3},     {"up", "X Y [ID]", 2, 3},
    {"cancel", "X Y [ID]", 2, 3},   {"drag", "X1 Y1 X2 Y2 [STEPS]", 4, 5},
    {"back", "", 0, 0},             {"key", "NAME", 1, 1},
    {"wait", "SECONDS", 1, 1},      {"background", "", 0, 0},
    {"foreground", "", 0, 0},       {"dump", "", 0, 0},
    {"events", "", 0, 0},           {"shot", "FILE", 1, 1},
    {"quit", "", 0, 0},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// A finite number that T holds.
template <class T>
T parseNumber(const std::string& word) {
    T value = 0;
    const char* end = word.data() + word.size();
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
    if (ec != std::errc{} || ptr != end) throw ScriptError("\"" + word + "\" is not a whole number");
    return value;
}

eng::Vec2 parsePoint(const std::string& x, const std::string& y) {
    return {parseNumber<float>(x), parseNumber<float>(y)};
}

}  // namespace

HeadlessDriver::HeadlessDriver(const Config& config) : eventsOut_(config.eventsOut) {
    auto assets = std::make_unique<eng::SdlAssets>(config.assetDir);
    assets_ = assets.get();
    engine_ = std::make_unique<eng::Engine>(std::move(assets), config.device);
    engine_->setLogToStderr(config.logToStderr);
    engine_->random().seed(config.seed);
    app_ = gameMain();
    engine_->launch(*app_);
}

// The drawing goes first, then the scenes with the engine, before the application object they
// were launched by.
HeadlessDriver::~HeadlessDriver() {
    offscreen_.reset();
    engine_.reset();
}

// A hidden game gets no input, as on a device: what would be queued now is dropped, not
// delivered at the first frame after the return.
void HeadlessDriver::touch(eng::TouchPhase phase, eng::Vec2 at, int id) {
    if (engine_->inBackground()) return;
    engine_->queueTouch(phase, id, at);
    engine_->frame();
}

void HeadlessDriver::tap(eng::Vec2 at) {
    touch(eng::TouchPhase::Began, at, 0);
    touch(eng::TouchPhase::Ended, at, 0);
}

void HeadlessDriver::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touch(eng::TouchPhase::Began, from, 0);
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        // The last step lands exactly on the end point, whatever the rounding on the way.
        touch(eng::TouchPhase::Moved, i == steps ? to : from + (to - from) * k, 0);
    }
    touch(eng::TouchPhase::Ended, to, 0);
}

void HeadlessDriver::back() { key(eng::Key::Back); }

void HeadlessDriver::key(eng::Key key) {
    if (engine_->inBackground()) return;
    engine_->queueKey(key);
    engine_->frame();
}

void HeadlessDriver::text(const std::string& utf8) {
    if (engine_->inBackground()) return;
    engine_->queueText(utf8);
    engine_->frame();
}

void HeadlessDriver::wait(double seconds) { frames(std::llround(seconds * 60)); }

void HeadlessDriver::frames(long long n) {
    for (long long i = 0; i < n && !engine_->ended(); ++i) engine_->frame();
}

void HeadlessDriver::background() { engine_->enterBackground(); }

void HeadlessDriver::foreground() { engine_->enterForeground(); }

nlohmann::json HeadlessDriver::dump() const { return dumpToJson(*engine_); }

std::vector<eng::Event> HeadlessDriver::takeEvents() {
    writeNewEvents();
    eventsWritten_ = 0;
    return engine_->events().take();
}

void HeadlessDriver::writeNewEvents() {
    const std::vector<eng::Event>& all = engine_->events().all();
    if (!eventsOut_) return;
    for (; eventsWritten_ < all.size(); ++eventsWritten_) *eventsOut_ << jsonLine(eventToJson(all[eventsWritten_])) << '\n';
    eventsOut_->flush();
}

bool HeadlessDriver::shot(const std::string& pngPath, std::string& error) {
    // Made at the first shot and kept, so later shots reuse its textures.
    if (!offscreen_) offscreen_ = std::make_unique<eng::Offscreen>(engine_->deviceSize(), assets_);
    if (!offscreen_->ok()) {
        error = offscreen_->error();
        return false;
    }
    offscreen_->draw(*engine_);
    return offscreen_->savePng(pngPath, error);
}

bool HeadlessDriver::execute(const std::string& line, std::ostream& out) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    if (start == line.size() || line[start] == '#') return true;
    std::size_t wordEnd = start;
    while (wordEnd < line.size() && !isBlank(line[wordEnd])) ++wordEnd;
    const std::string name = line.substr(start, wordEnd - start);

    if (name == "text") {
        // Everything after the one blank that ends the word is typed, blanks included.
        if (wordEnd + 1 >= line.size()) throw ScriptError("usage: text STRING");
        text(line.substr(wordEnd + 1));
        return true;
    }

    const CommandSyntax* syntax = nullptr;
    for (const CommandSyntax& c : kCommands)
        if (name == c.name) syntax = &c;
    if (!syntax) throw ScriptError("unknown command \"" + name + "\"");
    const std::vector<std::string> args = splitWords(line.substr(wordEnd));
    if (args.size() < syntax->minArgs || args.size() > syntax->maxArgs)
        throw ScriptError(std::string("usage: ") + syntax->name + (*syntax->usage ? " " : "") + syntax->usage);

    if (name == "tap") {
        tap(parsePoint(args[0], args[1]));
    } else if (name == "down" || name == "move" || name == "up" || name == "cancel") {
        const eng::TouchPhase phase = name == "down" ? eng::TouchPhase::Began
                                      : name == "move" ? eng::TouchPhase::Moved
                                      : name == "up"   ? eng::TouchPhase::Ended
                                                       : eng::TouchPhase::Cancelled;
        touch(phase, parsePoint(args[0], args[1]), args.size() == 3 ? parseInteger(args[2]) : 0);
    } else if (name == "drag") {
        const int steps = args.size() == 5 ? parseInteger(args[4]) : 10;
        if (steps < 1) throw ScriptError("drag: STEPS must be at least 1");
        drag(parsePoint(args[0], args[1]), parsePoint(args[2], args[3]), steps);
    } else if (name == "back") {
        back();
    } else if (name == "key") {
        key(args[0] == "backspace" ? eng::Key::Backspace : eng::Key::Other);
    } else if (name == "wait") {
        const double seconds = parseNumber<double>(args[0]);
        if (seconds < 0 || seconds > kLongestWait) throw ScriptError("wait: SECONDS must be from 0 to 86400");
        wait(seconds);
    } else if (name == "background") {
        background();
    } else if (name == "foreground") {
        foreground();
    } else if (name == "dump") {
        out << jsonLine(dump()) << '\n' << std::flush;
    } else if (name == "events") {
        const double now = engine_->time();
        out << jsonLine(eventsToJson(now, takeEvents())) << '\n' << std::flush;
    } else if (name == "shot") {
        if (std::string error; !shot(args[0], error)) throw ScriptError("shot " + args[0] + ": " + error, 1);
    } else {
        return false;  // quit
    }
    return true;
}

int HeadlessDriver::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    for (int number = 1; !engine_->ended() && std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            const bool goOn = execute(line, out);
            writeNewEvents();
            if (!goOn) return 0;
        } catch (const ScriptError& e) {
            writeNewEvents();
            err << "error: line " << number << ": " << e.what() << '\n' << std::flush;
            return e.status;
        }
    }
    if (engine_->ended()) {
        const double now = engine_->time();
        out << jsonLine(eventsToJson(now, takeEvents())) << '\n' << std::flush;
    }
    writeNewEvents();
    return 0;
}
