#include "soak/player.h"

#include <unistd.h>

#include <csignal>
#include <deque>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "app/globals.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "harness/game.h"
#include "platform/desktop/headless_driver.h"
#include "platform/window/event_json.h"
#include "soak/oracles.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif
#ifdef SOAK_SANITIZED
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace soak {

namespace {

using eng::Key;
using eng::TouchPhase;
using eng::Vec2;

// What a crash names, so that it can be replayed: set before every event, -1 outside a run.
volatile std::uint32_t crashSeed = 0;
volatile long long crashEvent = -1;

// Runs in a dying process: formats by hand and writes with write(2) only.
void writeCrashNote() {
    if (crashEvent < 0) return;
    char buf[96];
    int n = 0;
    auto put = [&](const char* s) {
        while (*s && n < 80) buf[n++] = *s++;
    };
    auto number = [&](unsigned long long v) {
        char digits[24];
        int d = 0;
        do digits[d++] = static_cast<char>('0' + v % 10);
        while ((v /= 10) != 0);
        while (d > 0) buf[n++] = digits[--d];
    };
    put("\nsoak: died at seed ");
    number(crashSeed);
    put(", event ");
    number(static_cast<unsigned long long>(crashEvent));
    buf[n++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(2, buf, static_cast<std::size_t>(n));
}

#ifdef SOAK_SANITIZED
// The sanitizers handle the signals themselves and call this before they end the process. With
// GCC the undefined-behaviour checker is a runtime library of its own, with its own callback.
void installCrashNote() {
    __sanitizer_set_death_callback(writeCrashNote);
    if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
        using Setter = void (*)(void (*)());
        if (auto set = reinterpret_cast<Setter>(dlsym(ubsan, "__sanitizer_set_death_callback"))) set(writeCrashNote);
        dlclose(ubsan);
    }
}
#else
void onFatalSignal(int sig) {
    writeCrashNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
void installCrashNote() {
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onFatalSignal);
}
#endif

// Pieces of typed text: words, other scripts, what a printf-style log must not interpret, and
// bytes that are not UTF-8 at all (lone, truncated, overlong, surrogate, beyond U+10FFFF).
const std::string kTextPieces[] = {
    "a",
    "cat",
    "Zebra 42",
    " ",
    "é",
    "ß",
    "日本語",
    "😀",
    "e\xcc\x81",
    "\xe2\x80\x8b",
    "%s",
    "%d%x%p",
    "%n%n%n",
    "%999999999d",
    "%%",
    "%s%s%s%s%s%s%s%s",
    "\xff",
    "\x80",
    "\xc3",
    "\xe2\x82",
    "\xf0\x9f\x98",
    "\xc0\xaf",
    "\xed\xa0\x80",
    "\xf4\x90\x80\x80",
    "\xfe\xfe\xff\xff",
    "\t",
    "\r",
    "\x7f",
    "\x1b[2J",
    std::string("a\0b", 3),
    std::string(300, 'W'),
};

// A script line for the replay notes: unprintable bytes as \xNN.
std::string escaped(const std::string& s) {
    std::ostringstream out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f && c != '\\') out << c;
        else out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(c) << std::dec;
    }
    return out.str();
}

class Player {
public:
    explicit Player(const Config& config) : config_(config), rng_(config.seed) { report_.seed = config.seed; }

    Report run() {
        installCrashNote();
        crashSeed = config_.seed;
        start();
        for (long long i = 0; i < config_.events && report_.failure.empty(); ++i) {
            crashEvent = event_ = i;
            report_.events = i + 1;
            if (game_->engine().ended()) restart();
            if (!report_.failure.empty()) break;
            try {
                randomEvent();
                if (report_.failure.empty() && --untilProbe_ <= 0 && !game_->engine().ended()) probe();
            } catch (const std::exception& e) {
                fail(std::string("exception: ") + e.what());
            }
            if (report_.failure.empty()) checkEvent();
        }
        crashEvent = -1;
        std::filesystem::remove(shotPath_);
        finish();
        return report_;
    }

private:
    std::uint64_t draw() { return rng_(); }
    int uniform(int lo, int hi) { return lo + static_cast<int>(draw() % static_cast<std::uint64_t>(hi - lo + 1)); }
    float coordinate(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(draw() % 10001) / 10000.0f; }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    void start() {
        game_ = std::make_unique<Game>(
            Game::Options{.seed = config_.seed + static_cast<std::uint32_t>(report_.restarts)});
        settings = config_.settings;
        family.children = config_.children;
        fingers_.clear();
        wasFading_ = false;
        afterFrame();
    }

    // The title screen's back key ended the game: everything must have gone with it.
    void restart() {
        finishGame();
        if (const std::size_t left = eng::Node::liveCount(); left != 0)
            return fail(std::to_string(left) + " nodes outlive the game that made them");
        ++report_.restarts;
        note("# the game ended; a new one starts");
        start();
    }

    void finishGame() {
        report_.frames += static_cast<long long>(game_->engine().frameCount());
        framesBefore_ += game_->engine().frameCount();
        game_.reset();
    }

    void finish() {
        finishGame();
        report_.gameTime = static_cast<double>(report_.frames) * eng::Engine::kFrameInterval;
        report_.roundTrips = trips_.count() > 0 ? trips_.count() - 1 : 0;
        report_.longestInputOff = input_.longest();
    }

    void note(std::string line) {
        recent_.push_back(std::move(line));
        if (recent_.size() > 24) recent_.pop_front();
        waitNoted_ = 0;
    }
    // Waits in a row are one line.
    void noteWait(int frames) {
        const int total = waitNoted_ + frames;
        if (waitNoted_ > 0) recent_.pop_back();
        std::ostringstream line;
        line << std::fixed << std::setprecision(4) << "wait " << total / 60.0;
        note(line.str());
        waitNoted_ = total;
    }

    void fail(const std::string& what) {
        if (!report_.failure.empty()) return;
        std::ostringstream out;
        out << what << "\n  at seed " << config_.seed << ", event " << event_ << " (game time "
            << (game_ ? game_->engine().time() : 0) << " s, screen " << scene_ << ")"
            << "\n  replay: ORVIKIT_SOAK_SEED=" << config_.seed << " ORVIKIT_SOAK_EVENTS=" << event_ + 1
            << " soak_tests --gtest_filter='Soak.*'"
            << "\n  the last events, as script lines (typed bytes outside printable ASCII as \\xNN):";
        for (const std::string& line : recent_) out << "\n    " << line;
        report_.failure = out.str();
    }

    // After every frame (or attempt at one): the input watch, round trips, screen changes.
    void afterFrame() {
        eng::Engine& e = game_->engine();
        const std::string name = game_->sceneName();
        if (const std::string f = input_.observe(framesBefore_ + e.frameCount(), e.inputEnabled(), name); !f.empty())
            fail(f);
        const bool fading = e.isFading();
        if (wasFading_ && !fading && name == "MainScreenView" && !e.pendingScene())
            if (const std::string f = trips_.arrive(Footprint::of(e)); !f.empty()) fail(f);
        wasFading_ = fading;
        if (name != scene_) {
            scene_ = name;
            note("# now on " + name);
            report_.visited.insert(name);
            // A screen not tried yet is tried soon; after that, now and then.
            untilProbe_ = report_.probed.contains(name) || report_.leftByButton.contains(name) ? uniform(30, 400)
                                                                                               : uniform(1, 10);
        }
    }

    // After every event: nothing alive outside the scenes, and no screen naming a file the pack
    // does not have. Taking the events also keeps the record from growing over a long run.
    void checkEvent() {
        if (const std::string f = Footprint::of(game_->engine()).strays(); !f.empty()) fail("stray objects: " + f);
        for (const eng::Event& e : game_->takeEvents())
            if (e.kind == "asset_error") fail("asset error on " + scene_ + ": " + e.file + ": " + e.what);
    }

    // The primitives: one event and one frame each, as the driver runs them.
    void touch(TouchPhase phase, Vec2 at, int id) {
        static const char* const kNames[] = {"down", "move", "up", "cancel"};
        std::ostringstream line;
        line << kNames[static_cast<int>(phase)] << ' ' << at.x << ' ' << at.y << ' ' << id;
        note(line.str());
        game_->driver().touch(phase, at, id);
        afterFrame();
    }
    void key(Key k) {
        note(k == Key::Back ? "back" : k == Key::Backspace ? "key backspace" : "key other");
        game_->key(k);
        afterFrame();
    }
    void text(const std::string& s) {
        note("text " + escaped(s));
        if (!game_->engine().inBackground() && game_->engine().attachedField()) ++report_.typedIntoField;
        game_->text(s);
        afterFrame();
    }
    void frames(int n) {
        noteWait(n);
        for (int i = 0; i < n && report_.failure.empty() && !game_->engine().ended(); ++i) {
            game_->frames(1);
            afterFrame();
        }
    }
    void background() {
        note("background");
        game_->background();
    }
    void foreground() {
        note("foreground");
        game_->foreground();
    }

    // Where a node answers touches: a text field's own touch area, any other node's box.
    static eng::Rect boxOf(const eng::Node* n) {
        if (n->kind() == eng::NodeKind::TextField) return static_cast<const eng::TextField*>(n)->touchArea();
        return n->worldBox();
    }

    // The running screen's nodes that can be seen and touched, for taps on buttons.
    std::vector<const eng::Node*> targets() const {
        std::vector<const eng::Node*> out;
        std::vector<const eng::Node*> stack;
        if (const eng::Scene* s = game_->engine().runningScene()) stack.push_back(s);
        while (!stack.empty()) {
            const eng::Node* n = stack.back();
            stack.pop_back();
            if (n->removalPending()) continue;
            const auto k = n->kind();
            if (k == eng::NodeKind::Sprite || k == eng::NodeKind::Label || k == eng::NodeKind::TextField) {
                const eng::Rect box = boxOf(n);
                if (box.width() > 0 && box.height() > 0) out.push_back(n);
            }
            for (const auto& c : n->children()) stack.push_back(c.get());
        }
        return out;
    }

    // Anywhere on the window and a little beyond; now and then far off it, as a script may say.
    Vec2 anywhere() {
        if (chance(2)) return {coordinate(-1e9f, 1e9f), coordinate(-1e9f, 1e9f)};
        return {coordinate(-20, 1044), coordinate(-20, 788)};
    }

    // Mostly the centre of a node's box, sometimes anywhere inside it; anywhere without nodes.
    Vec2 onNode() {
        const std::vector<const eng::Node*> nodes = targets();
        if (nodes.empty()) return anywhere();
        const eng::Rect box = boxOf(nodes[static_cast<std::size_t>(uniform(0, static_cast<int>(nodes.size()) - 1))]);
        if (chance(70)) return box.center();
        return {coordinate(box.minX, box.maxX), coordinate(box.minY, box.maxY)};
    }

    int freeFinger() const {
        for (int id = 0; id < 5; ++id)
            if (!fingers_.contains(id)) return id;
        return -1;
    }
    int someFinger() {
        if (fingers_.empty()) return -1;
        auto it = fingers_.begin();
        std::advance(it, uniform(0, static_cast<int>(fingers_.size()) - 1));
        return it->first;
    }

    void tapAt(Vec2 at) {
        const int id = freeFinger();
        if (id < 0) return lift(someFinger(), TouchPhase::Ended);
        touch(TouchPhase::Began, at, id);
        if (chance(20)) frames(uniform(1, 30));  // a finger that rests a moment
        touch(TouchPhase::Ended, at, id);
    }

    void lift(int id, TouchPhase phase) {
        if (id < 0) return;
        const Vec2 at = fingers_[id];
        fingers_.erase(id);
        touch(phase, at, id);
    }

    void drag() {
        const int id = freeFinger();
        if (id < 0) return lift(someFinger(), TouchPhase::Cancelled);
        Vec2 at = chance(70) ? onNode() : anywhere();
        const Vec2 to = chance(50) ? onNode() : anywhere();
        const int steps = uniform(1, 30);
        touch(TouchPhase::Began, at, id);
        for (int i = 1; i <= steps && report_.failure.empty(); ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            touch(TouchPhase::Moved, at + (to - at) * k, id);
        }
        touch(chance(90) ? TouchPhase::Ended : TouchPhase::Cancelled, to, id);
    }

    std::string typed() {
        std::string s;
        const int pieces = uniform(1, 4);
        for (int i = 0; i < pieces; ++i) s += kTextPieces[uniform(0, std::size(kTextPieces) - 1)];
        return s;
    }

    void randomEvent() {
        eng::Engine& e = game_->engine();
        if (e.inBackground() && chance(40)) return foreground();
        const int r = uniform(0, 99);
        if (r < 30) {
            tapAt(onNode());
        } else if (r < 38) {
            tapAt(anywhere());
        } else if (r < 45) {
            drag();
        } else if (r < 51) {
            if (const int id = freeFinger(); id >= 0) {
                fingers_[id] = chance(60) ? onNode() : anywhere();
                touch(TouchPhase::Began, fingers_[id], id);
            }
        } else if (r < 59) {
            if (const int id = someFinger(); id >= 0) {
                fingers_[id] = fingers_[id] + Vec2{coordinate(-80, 80), coordinate(-80, 80)};
                touch(TouchPhase::Moved, fingers_[id], id);
            }
        } else if (r < 64) {
            lift(someFinger(), TouchPhase::Ended);
        } else if (r < 67) {
            lift(someFinger(), TouchPhase::Cancelled);
        } else if (r < 70) {
            key(Key::Back);
        } else if (r < 72) {
            key(chance(70) ? Key::Backspace : Key::Other);
        } else if (r < 77) {
            text(typed());
        } else if (r < 94) {
            const int kind = uniform(1, 100);
            frames(kind <= 50 ? uniform(1, 5) : kind <= 85 ? uniform(6, 60) : uniform(61, 240));
        } else if (r < 97) {
            if (!e.inBackground()) background();
        } else if (r < 98) {
            // The driver's dump and shot must take whatever the screen holds, typed bytes included.
            if (chance(80)) {
                note("dump");
                if (jsonLine(game_->dump()).empty()) fail("an empty dump line");
            } else {
                note("shot soak.png");
                std::string error;
                if (!game_->driver().shot(shotPath_, error)) fail("shot: " + error);
            }
        } else {
            // Two fingers on two nodes at once, lifted in either order.
            const int a = freeFinger();
            if (a < 0) return lift(someFinger(), TouchPhase::Ended);
            fingers_[a] = onNode();
            touch(TouchPhase::Began, fingers_[a], a);
            if (const int b = freeFinger(); b >= 0) {
                fingers_[b] = onNode();
                touch(TouchPhase::Began, fingers_[b], b);
                lift(chance(50) ? a : b, TouchPhase::Ended);
            }
            lift(someFinger(), TouchPhase::Ended);
        }
    }

    // The screen's back button, when it shows one.
    const eng::Node* backButton() const {
        for (const eng::Node* n : targets()) {
            if (n->kind() != eng::NodeKind::Sprite || !n->isVisible()) continue;
            const std::string& file = static_cast<const eng::Sprite*>(n)->file();
            if (file == "Btn_back.png" || file == "plarea_Back.png") return n;
        }
        return nullptr;
    }

    // The way out: the back key, or half the time the screen's back button where it has one,
    // pressed again every 0.25 s, must leave the screen (or end the game on the title screen)
    // within 30 s of game time, the longest input-off rule included.
    void probe() {
        ++report_.probes;
        const bool byButton = backButton() && chance(50);
        (byButton ? report_.leftByButton : report_.probed).insert(scene_);
        note("# the way out of " + scene_ + (byButton ? " by its back button" : " by the back key"));
        if (game_->engine().inBackground()) foreground();
        while (!fingers_.empty() && report_.failure.empty()) lift(fingers_.begin()->first, TouchPhase::Ended);
        const std::string from = scene_;
        const double start = game_->engine().time();
        while (report_.failure.empty()) {
            if (const eng::Node* button = byButton ? backButton() : nullptr) tapAt(button->worldBox().center());
            else key(Key::Back);
            for (int i = 0; i < 15 && report_.failure.empty(); ++i) {
                if (game_->engine().ended() || scene_ != from) return;
                frames(1);
            }
            if (game_->engine().ended() || scene_ != from) return;
            if (game_->engine().time() - start > 30)
                fail("no way out of " + from + (byButton ? ": its back button" : ": the back key") +
                     ", pressed every 0.25 s for 30 s of game time, left it running");
        }
    }

    Config config_;
    const std::string shotPath_ =
        (std::filesystem::temp_directory_path() / ("orvikit-soak-" + std::to_string(::getpid()) + ".png")).string();
    std::mt19937_64 rng_;
    Report report_;
    std::unique_ptr<Game> game_;
    long long event_ = 0;
    std::uint64_t framesBefore_ = 0;  // frames of the games that have ended
    std::map<int, Vec2> fingers_;     // touches down, by id
    std::deque<std::string> recent_;
    int waitNoted_ = 0;  // frames of the last line, when it is a wait
    InputWatch input_;
    RoundTrips trips_;
    std::string scene_;
    long long untilProbe_ = 0;
    bool wasFading_ = false;
};

}  // namespace

std::string Report::summary() const {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << "seed " << seed << ": " << events << " events, " << gameTime
        << " s of game time (" << frames << " frames), " << restarts << " restarts, " << roundTrips
        << " round trips to the title screen, " << probes << " tries of the way out, " << typedIntoField
        << " texts typed into a field\n  " << visited.size() << " screens visited:";
    for (const std::string& s : visited) {
        out << ' ' << s;
        if (probed.contains(s)) out << " (key)";
        if (leftByButton.contains(s)) out << " (button)";
    }
    out << std::setprecision(2) << "\n  longest input off:";
    for (const auto& [screen, seconds] : longestInputOff) out << ' ' << screen << ' ' << seconds << " s;";
    return out.str();
}

Report play(const Config& config) { return Player(config).run(); }

}  // namespace soak
