/*
 * Plays the game without a window, driven by script lines. run reads a line, execute parses it and
 * calls the matching method, and input methods queue their input and run a frame at once to
 * deliver it. After each line writeNewEvents copies the events logged since the last call to
 * eventsOut_, with eventsWritten_ marking how far it got. Failures travel as ScriptError or in
 * eventsError_ to run, which turns them into a message and an exit status.
 */
#include "platform/desktop/headless_driver.h"

#include <cerrno>
#include <cmath>

#include "app/application.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_assets.h"
#include "platform/desktop/dump_json.h"
#include "platform/desktop/folder_storage.h"
#include "platform/desktop/io_error.h"
#include "platform/desktop/script_line.h"
#include "platform/window/event_json.h"

HeadlessDriver::HeadlessDriver(const Config& config) : eventsOut_(config.eventsOut), eventsName_(config.eventsName) {
    auto assets = std::make_unique<eng::SdlAssets>(config.assetDir);
    // The engine takes ownership of the assets in the next line; this plain pointer is kept for
    // shot() and is valid only while engine_ lives.
    assets_ = assets.get();
    engine_ = std::make_unique<eng::Engine>(std::move(assets), config.device);
    engine_->setLogToStderr(config.logToStderr);
    // Seed, storage and calendar are set before launch, so that the first scene already runs with
    // them.
    engine_->random().seed(config.seed);
    if (!config.dataDir.empty()) engine_->setStorage(std::make_shared<FolderStorage>(config.dataDir));
    if (!config.today.empty()) engine_->setCalendar([today = config.today] { return today; });
    app_ = gameMain();
    engine_->launch(*app_);
}

// The drawing goes first, then the scenes with the engine, before the application object they
// were launched by.
HeadlessDriver::~HeadlessDriver() {
    // offscreen_ was built on the assets that engine_ owns, so it must go before the engine.
    offscreen_.reset();
    engine_.reset();
}

void HeadlessDriver::touch(eng::TouchPhase phase, eng::Vec2 at, int id) {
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
        // With 4 steps from x 0 to x 100 the moves land on 25, 50, 75 and 100. The whole drag
        // takes steps + 2 frames; 0 steps gives just the press and the release.
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        // The last step lands exactly on the end point, whatever the rounding on the way.
        touch(eng::TouchPhase::Moved, i == steps ? to : from + (to - from) * k, 0);
    }
    touch(eng::TouchPhase::Ended, to, 0);
}

void HeadlessDriver::back() { key(eng::Key::Back); }

void HeadlessDriver::key(eng::Key key) {
    engine_->queueKey(key);
    engine_->frame();
}

void HeadlessDriver::text(const std::string& utf8) {
    engine_->queueText(utf8);
    engine_->frame();
}

// Time is counted in frames of 1/60 s and rounded to the nearest: 0.5 s is 30 frames, 0.01 s is 1
// and 0.005 s is none.
void HeadlessDriver::wait(double seconds) { frames(std::llround(seconds * 60)); }

void HeadlessDriver::frames(long long n) {
    // Stops early once the game has ended, however many frames are left.
    for (long long i = 0; i < n && !engine_->ended(); ++i) engine_->frame();
}

void HeadlessDriver::background() { engine_->enterBackground(); }

void HeadlessDriver::foreground() { engine_->enterForeground(); }

nlohmann::json HeadlessDriver::dump() const { return dumpToJson(*engine_); }

std::vector<eng::Event> HeadlessDriver::takeEvents() {
    // Written out before they are taken, or eventsOut_ would miss them; the index then restarts
    // with the emptied log.
    writeNewEvents();
    eventsWritten_ = 0;
    return engine_->events().take();
}

void HeadlessDriver::writeNewEvents() {
    const std::vector<eng::Event>& all = engine_->events().all();
    // After the first failure nothing more is written, so eventsError_ keeps the original reason.
    if (!eventsOut_ || !eventsError_.empty()) return;
    // Cleared so that a failure is not explained by an errno left over from an earlier call.
    errno = 0;
    for (; eventsWritten_ < all.size(); ++eventsWritten_)
        *eventsOut_ << jsonLine(eventToJson(all[eventsWritten_])) << '\n';
    eventsOut_->flush();
    if (!*eventsOut_)
        eventsError_ = "cannot write the events" + (eventsName_.empty() ? "" : " to " + eventsName_) + ": " +
                       ioReason(errno);
}

bool HeadlessDriver::shot(const std::string& pngPath, std::string& error) {
    // Made at the first shot and kept, so later shots reuse its textures.
    if (!offscreen_) offscreen_ = std::make_unique<eng::Offscreen>(engine_->deviceSize(), *assets_);
    if (!offscreen_->ok()) {
        error = offscreen_->error();
        return false;
    }
    offscreen_->draw(*engine_);
    return offscreen_->savePng(pngPath, error);
}

// Prints one JSON line; a line that cannot be written ends the run.
void HeadlessDriver::print(std::ostream& out, const nlohmann::json& j) {
    errno = 0;
    out << jsonLine(j) << '\n' << std::flush;
    if (!out) throw ScriptError("cannot write standard output: " + ioReason(errno), 1);
}

bool HeadlessDriver::execute(const std::string& line, std::ostream& out) {
    using Kind = ScriptCommand::Kind;
    const ScriptCommand c = parseScriptLine(line);
    switch (c.kind) {
    case Kind::Nothing: break;
    case Kind::Tap: tap(c.at); break;
    case Kind::Touch: touch(c.phase, c.at, c.id); break;
    case Kind::Drag: drag(c.at, c.to, c.steps); break;
    case Kind::Back: back(); break;
    case Kind::Key: key(c.key); break;
    case Kind::Text: text(c.text); break;
    case Kind::Wait: wait(c.seconds); break;
    case Kind::Background: background(); break;
    case Kind::Foreground: foreground(); break;
    case Kind::Dump: print(out, dump()); break;
    case Kind::Events: {
        const double now = engine_->time();
        print(out, eventsToJson(now, takeEvents()));
        break;
    }
    case Kind::Shot:
        // A picture that cannot be made ends the run with status 1, like output that cannot be
        // written.
        if (std::string error; !shot(c.text, error)) throw ScriptError("shot " + c.text + ": " + error, 1);
        break;
    case Kind::Quit: return false;
    }
    return true;
}

int HeadlessDriver::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    // The script line being handled, counted from 1, for the messages of fail.
    int number = 1;
    // A failed line's message; the events it caused are written first, and a failure to write
    // them has a message of its own.
    const auto fail = [&](const std::string& what, int status) {
        writeNewEvents();
        err << "error: line " << number << ": " << what << '\n';
        // When the events failure is itself what is being reported, it is not printed twice.
        if (!eventsError_.empty() && eventsError_ != what)
            err << "error: line " << number << ": " << eventsError_ << '\n';
        err << std::flush;
        return status;
    };
    try {
        for (; !engine_->ended(); ++number) {
            errno = 0;
            if (!std::getline(in, line)) {
                // Kept now: writing the events afterwards sets errno again.
                readErrno_ = errno;
                break;
            }
            // Scripts with CRLF line ends leave a carriage return after getline.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const bool goOn = execute(line, out);
            // Comes before the test for quit, so the events of the last line are written too.
            writeNewEvents();
            if (!eventsError_.empty()) return fail(eventsError_, 1);
            if (!goOn) return 0;
        }
        // Only a real read error sets bad(); the plain end of the script passes on to a normal
        // finish.
        if (in.bad()) return fail("cannot read the script: " + ioReason(readErrno_), 2);
        if (engine_->ended()) {
            --number;  // the line that ended the run
            const double now = engine_->time();
            // A game that ends by itself prints its remaining events without an `events` line
            // asking for them.
            print(out, eventsToJson(now, takeEvents()));
        }
    } catch (const ScriptError& e) {
        return fail(e.what(), e.status);
    }
    // Matters for an empty script, where no line has yet written the events of the launch.
    writeNewEvents();
    return eventsError_.empty() ? 0 : fail(eventsError_, 1);
}
