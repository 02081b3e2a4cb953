// The headless game: the engine at a fixed 1/60 s step with no window and no audio device, a
// virtual clock that moves only when told, and the script commands that drive it. Tests, QA
// scripts and benchmarks all run the game through this one class.
// [x] every script command  [x] virtual clock  [x] shots  [x] seeded random numbers
// [ ] audio device  [ ] real-time pacing
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/input.h"

class GameApplication;
namespace eng {
class Offscreen;
class SdlAssets;
}  // namespace eng

class HeadlessDriver {
public:
    struct Config {
        std::string assetDir;
        std::uint32_t seed = 1;
        eng::Size device{1024, 768};  // window size in pixels
        bool logToStderr = true;
        // Where every event is also written as a JSON line as it happens (after each command);
        // none when null. The caller keeps the stream open for the driver's life.
        std::ostream* eventsOut = nullptr;
        std::string eventsName;  // the events file, as messages name it
        std::string dataDir;     // the folder of the files kept across runs; "": none kept
        std::string today;       // "YYYY-MM-DD" taken for today; "": the engine's fixed day
    };

    // Makes the engine and the application and launches into the first scene; no frame has run
    // when the constructor returns.
    explicit HeadlessDriver(const Config& config);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // The commands, in design units (origin bottom-left); each runs the frames the script
    // command runs.
    void tap(eng::Vec2 at);
    void touch(eng::TouchPhase phase, eng::Vec2 at, int id);
    void drag(eng::Vec2 from, eng::Vec2 to, int steps);
    void back();
    void key(eng::Key key);
    void text(const std::string& utf8);
    // round(seconds * 60) frames; in the background they run nothing.
    void wait(double seconds);
    void frames(long long n);
    void background();
    void foreground();
    nlohmann::json dump() const;
    // The events since the last take, then forgotten.
    std::vector<eng::Event> takeEvents();
    // Draws the current frame at the window size and saves it as a PNG.
    [[nodiscard]] bool shot(const std::string& pngPath, std::string& error);

    // Reads commands one line at a time and runs them, JSON Lines to `out`, errors to `err` as
    // "error: line N: WHAT". Returns the exit status: 0 at quit, at the end of the input or when
    // the game ends its run (after printing the pending events); 2 for a malformed or unknown
    // command or a script that cannot be read; 1 when a shot, standard output or the events
    // stream cannot be written.
    int run(std::istream& in, std::ostream& out, std::ostream& err);
    // errno as the read that ended the script left it; 0 when none failed.
    int readErrno() const { return readErrno_; }

    eng::Engine& engine() const { return *engine_; }
    // The engine's files on disk, which drawing needs.
    eng::SdlAssets& assets() const { return *assets_; }

private:
    // Runs one script line; false at quit. Throws ScriptError for a line that cannot run.
    bool execute(const std::string& line, std::ostream& out);
    // Writes the events recorded since the last write to the events stream, if there is one;
    // after a failed write, `eventsError_` says why and nothing more is written.
    void writeNewEvents();
    static void print(std::ostream& out, const nlohmann::json& j);

    std::unique_ptr<eng::Engine> engine_;
    eng::SdlAssets* assets_ = nullptr;  // the engine's
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<eng::Offscreen> offscreen_;
    std::ostream* eventsOut_ = nullptr;
    std::string eventsName_, eventsError_;
    std::size_t eventsWritten_ = 0;  // how many of the events not yet taken are written
    int readErrno_ = 0;
};
