// The script commands run in-process: how many frames each one runs, the touches and keys it
// delivers, text typed into the attached field, the lines it prints, where it stops, and the
// message and status of every kind of bad line.
#include <gtest/gtest.h>

#include <ios>
#include <sstream>
#include <streambuf>

#include "app/screen.h"
#include "engine/input.h"
#include "engine/textfield.h"
#include "harness/game.h"
#include "harness/temp_folder.h"
#include "platform/desktop/headless_driver.h"
#include "platform/window/event_json.h"

namespace {

using nlohmann::json;

// The defaulted comparison lets a test compare whole lists of touches, so order, number, id and
// place are all checked at once, and exactly.
struct Seen {
    eng::TouchPhase phase;
    int id;
    eng::Vec2 at;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Records every touch and key it hears.
class Recorder : public eng::Listener {
public:
    // Keeps references to the lists, not copies, so the lists must outlive the recorder.
    explicit Recorder(std::vector<Seen>& touches, std::vector<eng::Key>& keys) : touches_(touches), keys_(keys) {}
    void onTouch(eng::TouchPhase phase, const eng::Touch& t) override { touches_.push_back({phase, t.id, t.location}); }
    void onKeyReleased(eng::Key key) override { keys_.push_back(key); }

private:
    std::vector<Seen>& touches_;
    std::vector<eng::Key>& keys_;
};

// A screen of its own for the driver: a listener that records, and a text field at the centre.
class ProbeScreen : public Screen {
public:
    std::string className() const override { return "ProbeScreen"; }
    // The position and touch size make the field the target of "tap 512 384", which the text tests
    // use to attach it before they type.
    bool init() override {
        addListener(std::make_unique<Recorder>(touches, keys));
        field = addChild(eng::TextField::create("type here", "arial.ttf", 25), 0);
        field->setPosition(512, 384);
        field->setTouchSize({200, 60});
        return true;
    }
    std::vector<Seen> touches;
    std::vector<eng::Key> keys;
    // Owned by the screen as its child; null until init has run.
    eng::TextField* field = nullptr;
};

struct Result {
    int status;
    std::vector<json> lines;
    std::string err;
};

// Runs a whole script in memory and returns what it left behind. Each output line is parsed, so a
// line that is not valid JSON throws and fails the calling test.
Result run(Game& game, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    // The members in the braces are evaluated from left to right, so the run is over before
    // err.str() is read. Parentheses of a function call would not promise that order.
    Result r{game.driver().run(in, out, err), {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) r.lines.push_back(json::parse(line));
    return r;
}

TEST(DriverScript, EachCommandRunsItsFrames) {
    struct Case {
        const char* script;
        std::uint64_t frames;
    };
    // A tap is a touch down and a touch up, one frame each. A drag adds one frame per step: 3
    // steps make 5 frames, and leaving STEPS out means 10, so 12. A wait runs 60 frames a second;
    // 0.01 seconds is only 0.6 of a frame but still runs one, while 0 runs none. The largest step
    // count and the outermost coordinates are included to show that the limits themselves are
    // accepted.
    const Case cases[] = {
        {"tap 1 1", 2},
        {"down 1 1\nmove 2 2\nup 2 2", 3},
        {"cancel 1 1 3", 1},
        {"drag 0 0 10 10", 12},
        {"drag 0 0 10 10 3", 5},
        {"drag 0 0 10 10 100000", 100002},
        {"tap -1000000 1e6", 2},
        {"back", 1},
        {"key x", 1},
        {"text hi", 1},
        {"wait 1", 60},
        {"wait 0.5", 30},
        {"wait 0.01", 1},
        {"wait 0", 0},
        {"dump\nevents", 0},
        {"# tap 1 1\n\n   \n\t# wait 5", 0},
        // In the background no frame runs, so a wait moves no game time.
        {"background\nwait 3\ntap 1 1\nforeground", 0},
        {"background\nwait 3\nforeground\nwait 1", 60},
    };
    // Every case gets a new game, so a field left attached or a game left in the background cannot
    // change the next count.
    for (const Case& c : cases) {
        Game game;
        game.open<ProbeScreen>();
        // Read after the screen is open, so that only the script's own frames are counted.
        const std::uint64_t before = game.engine().frameCount();
        const Result r = run(game, c.script);
        EXPECT_EQ(r.status, 0) << c.script << "\n" << r.err;
        EXPECT_EQ(game.engine().frameCount() - before, c.frames) << c.script;
    }
}

TEST(DriverScript, TouchesAndKeysArriveAsWritten) {
    Game game;
    auto* probe = game.open<ProbeScreen>();
    // The id is the last, optional number of down, move, up and cancel; the cancel here leaves it
    // out and arrives with id 0.
    const Result r = run(game, "down 10 20 3\nmove 11.5 21 3\nup 12 22 3\ncancel 1 2\ntap 5 6\n"
                               "drag 0 0 10 20 2\nback\nkey backspace\nkey escape\n");
    ASSERT_EQ(r.status, 0) << r.err;
    using P = eng::TouchPhase;
    // The drag from 0,0 to 10,20 in 2 steps moves to 5,10 and then 10,20: the last step already
    // reaches the end, and the release repeats that place. A tap has no move between its two
    // touches.
    EXPECT_EQ(probe->touches, (std::vector<Seen>{{P::Began, 3, {10, 20}},
                                                 {P::Moved, 3, {11.5f, 21}},
                                                 {P::Ended, 3, {12, 22}},
                                                 {P::Cancelled, 0, {1, 2}},
                                                 {P::Began, 0, {5, 6}},
                                                 {P::Ended, 0, {5, 6}},
                                                 {P::Began, 0, {0, 0}},
                                                 {P::Moved, 0, {5, 10}},
                                                 {P::Moved, 0, {10, 20}},
                                                 {P::Ended, 0, {10, 20}}}));
    // Backspace without an attached field is the back key.
    EXPECT_EQ(probe->keys, (std::vector<eng::Key>{eng::Key::Back, eng::Key::Back, eng::Key::Other}));
}

TEST(DriverScript, InputInTheBackgroundNeverArrives) {
    Game game;
    auto* probe = game.open<ProbeScreen>();
    // The first tap attaches the field while the game is in front. It stays attached through the
    // background, since "kept" is typed without a second tap.
    const Result r = run(game, "tap 512 384\nbackground\ntap 5 5\nback\ntext lost\nforeground\nwait 0.5\ntext kept\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the Began and Ended of the first tap. Input given in the background is dropped, not
    // saved up: the wait after the return would have let a delayed touch arrive.
    EXPECT_EQ(probe->touches.size(), 2u);
    EXPECT_TRUE(probe->keys.empty());
    // Had "lost" been queued, it would stand before "kept" here.
    EXPECT_EQ(probe->field->text(), "kept");
}

TEST(DriverScript, TextIsTheRestOfTheLineIntoTheAttachedField) {
    Game game;
    auto* probe = game.open<ProbeScreen>();
    // The third line types " two wörds " with a blank at each end. The backspace then deletes the
    // last one, which shows that trailing blanks count too, and "key x" types nothing.
    const Result r = run(game, "text before\ntap 512 384\ntext  two wörds \nkey backspace\nkey x\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(probe->field->isAttached());
    // Nothing was attached for the first line; the blanks after the one separator are typed.
    EXPECT_EQ(probe->field->text(), " two wörds");
    ASSERT_EQ(r.lines.size(), 1u);
    // Without this flag the test would pass when the dump lists no text field at all, as the loop
    // would then check nothing.
    bool found = false;
    for (const json& n : r.lines[0].at("nodes")) {
        if (n.at("kind") != "textfield") continue;
        found = true;
        EXPECT_EQ(n.at("text"), " two wörds");
        EXPECT_EQ(n.at("placeholder"), "type here");
        EXPECT_EQ(n.at("attached"), true);
    }
    EXPECT_TRUE(found);
}

TEST(DriverScript, DumpAndEventsPrintOneLineEach) {
    Game game;
    game.open<ProbeScreen>();
    // Throws away what opening the screen recorded, so that the script starts with no events
    // waiting.
    game.takeEvents();
    // The dump comes before the wait, so it must carry this time, while the events lines come
    // after it and carry the later one.
    const double t0 = game.engine().time();
    const Result r = run(game, "dump\nwait 1\nevents\nevents\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Two commands of this script's four print the same kind of line, one prints a dump, and the
    // wait prints nothing.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].at("scene"), "ProbeScreen");
    EXPECT_EQ(r.lines[0].at("t"), t0);
    EXPECT_GT(game.engine().time(), t0);
    EXPECT_EQ(r.lines[1].at("t"), game.engine().time());
    // The second take finds nothing new.
    EXPECT_EQ(r.lines[2].at("events"), json::array());
}

TEST(DriverScript, QuitStopsReadingAndPrintsNothingMore) {
    Game game;
    // The last line would end the run with status 2 if it were read, so a status of 0 with no
    // message shows that reading stopped at quit.
    const Result r = run(game, "quit\ndump\nbogus\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.err, "");
}

TEST(DriverScript, GameEndingItsRunPrintsThePendingEventsAndStops) {
    Game game;  // the title screen: its back key ends the run
    game.takeEvents();
    // The tap leaves the game running; back ends it. The lines after that are never read: neither
    // a dump nor an error for "bogus" appears.
    const Result r = run(game, "tap 5 5\nback\ndump\nbogus\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(game.engine().ended());
    // The single line is the pending events, printed without an events command, so the reason the
    // run ended is not lost.
    ASSERT_EQ(r.lines.size(), 1u);
    const json& events = r.lines[0].at("events");
    ASSERT_FALSE(events.empty());
    // The end is the last event: nothing is recorded after it.
    EXPECT_EQ(events.back().at("kind"), "end");
    EXPECT_EQ(r.lines[0].at("t"), game.engine().time());
}

TEST(DriverScript, BadLinesStopWithTheirLineAndReason) {
    struct Case {
        const char* script;
        const char* error;
        std::size_t linesBefore;  // output printed by the lines that ran
    };
    const Case cases[] = {
        {"tap 1", "error: line 1: usage: tap X Y", 0},
        {"tap 1 2 3", "error: line 1: usage: tap X Y", 0},
        {"dump\ntap a 2", "error: line 2: \"a\" is not a number", 1},
        {"tap 1 nan", "error: line 1: \"nan\" is not a number", 0},
        {"tap 1 inf", "error: line 1: \"inf\" is not a number", 0},
        {"tap 1e39 0", "error: line 1: \"1e39\" is out of range", 0},
        {"down 1 2 99999999999", "error: line 1: \"99999999999\" is out of range", 0},
        {"down 1 2 x", "error: line 1: \"x\" is not a whole number", 0},
        {"up 1 2 1.5", "error: line 1: \"1.5\" is not a whole number", 0},
        {"move 1", "error: line 1: usage: move X Y [ID]", 0},
        {"cancel 1 2 3 4", "error: line 1: usage: cancel X Y [ID]", 0},
        {"drag 0 0 1", "error: line 1: usage: drag X1 Y1 X2 Y2 [STEPS]", 0},
        {"drag 0 0 1 1 0", "error: line 1: drag: STEPS must be from 1 to 100000", 0},
        {"drag 0 0 1 1 -3", "error: line 1: drag: STEPS must be from 1 to 100000", 0},
        {"drag 0 0 1 1 100001", "error: line 1: drag: STEPS must be from 1 to 100000", 0},
        {"drag 0 0 1 1 1000000000", "error: line 1: drag: STEPS must be from 1 to 100000", 0},
        {"drag 0 0 1 1 99999999999", "error: line 1: \"99999999999\" is out of range", 0},
        {"drag x 0 y 0", "error: line 1: \"y\" is not a number", 0},
        {"down 1 2 2147483648", "error: line 1: \"2147483648\" is out of range", 0},
        {"tap 1000001 0", "error: line 1: tap: X must be from -1000000 to 1000000", 0},
        {"move 0 -1e7", "error: line 1: move: Y must be from -1000000 to 1000000", 0},
        {"drag 0 0 3e38 0", "error: line 1: drag: X2 must be from -1000000 to 1000000", 0},
        {"drag 0 -2e6 0 0 5", "error: line 1: drag: Y1 must be from -1000000 to 1000000", 0},
        {"wait", "error: line 1: usage: wait SECONDS", 0},
        {"wait -1", "error: line 1: wait: SECONDS must be from 0 to 86400", 0},
        {"wait 1e300", "error: line 1: wait: SECONDS must be from 0 to 86400", 0},
        {"wait soon", "error: line 1: \"soon\" is not a number", 0},
        {"key", "error: line 1: usage: key NAME", 0},
        {"key a b", "error: line 1: usage: key NAME", 0},
        {"text", "error: line 1: usage: text STRING", 0},
        {"text ", "error: line 1: usage: text STRING", 0},
        {"back now", "error: line 1: usage: back", 0},
        {"dump all", "error: line 1: usage: dump", 0},
        {"shot", "error: line 1: usage: shot FILE", 0},
        {"# a comment\n\nevents\njump 1 2\ndump", "error: line 4: unknown command \"jump\"", 1},
        {"TAP 1 2", "error: line 1: unknown command \"TAP\"", 0},
    };
    for (const Case& c : cases) {
        Game game;
        game.open<ProbeScreen>();
        const Result r = run(game, c.script);
        // The lines before the bad one have run and their output stays; those after it do not run,
        // so the dump after "jump" adds no line.
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.err, std::string(c.error) + "\n") << c.script;
        EXPECT_EQ(r.lines.size(), c.linesBefore) << c.script;
    }
}

// A stream buffer that fails: writes after `room` bytes, or reads after `text` is used up.
class FailingBuffer : public std::streambuf {
public:
    // The read area points into this object's own string, so it is set only after the string has
    // been moved in. No write area is set, which sends every written character through overflow,
    // where it can be counted.
    explicit FailingBuffer(std::size_t room, std::string text = "") : room_(room), text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Characters are counted and dropped, not stored. Returning the end-of-file value tells the
    // stream that the write failed; not_eof makes sure that a success never looks like one.
    int_type overflow(int_type c) override {
        if (room_ == 0) return traits_type::eof();
        --room_;
        return traits_type::not_eof(c);
    }
    // A read error, as a disk reports one, rather than the end of the input.
    int_type underflow() override { throw std::ios_base::failure("the disk is gone"); }

private:
    std::size_t room_;
    std::string text_;
};

TEST(DriverScript, OutputThatCannotBeWrittenOrInputThatCannotBeReadEndsTheRun) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t stdoutRoom, eventsRoom;
        bool scriptFails;
        int status;
        const char* error;
    };
    // A mebibyte, far more than these short scripts write, so only the buffer a case limits can
    // fail.
    const std::size_t plenty = 1 << 20;
    const Case cases[] = {
        {"standard output full at a dump", "wait 0.1\ndump\ntap 1 1", 0, plenty, false, 1,
         "error: line 2: cannot write standard output: input/output error\n"},
        {"standard output full at events", "events", 10, plenty, false, 1,
         "error: line 1: cannot write standard output: input/output error\n"},
        {"events file full", "wait 0.1\ntap 1 1", plenty, 0, false, 1,
         "error: line 1: cannot write the events to events.jsonl: input/output error\n"},
        {"events file full at a bad line", "fly", plenty, 0, false, 2,
         "error: line 1: unknown command \"fly\"\n"
         "error: line 1: cannot write the events to events.jsonl: input/output error\n"},
        {"script unreadable after two lines", "wait 0.1\ndump\n", plenty, plenty, true, 2,
         "error: line 3: cannot read the script: input/output error\n"},
    };
    for (const Case& c : cases) {
        FailingBuffer stdoutBuffer(c.stdoutRoom), eventsBuffer(c.eventsRoom);
        // Declared before the driver, which gets a pointer to the events stream, so the stream is
        // destroyed after it.
        std::ostream out(&stdoutBuffer), events(&eventsBuffer);
        HeadlessDriver::Config config;
        config.assetDir = bundledAssets().string();
        config.logToStderr = false;
        config.eventsOut = &events;
        config.eventsName = "events.jsonl";
        HeadlessDriver driver(config);
        std::istringstream plain(c.script);
        // Made for every case, but read only when the case asks for a failing script. Nothing is
        // written to it, so its room is 0.
        FailingBuffer scriptBuffer(0, c.script);
        std::istream failing(&scriptBuffer);
        std::ostringstream err;
        EXPECT_EQ(driver.run(c.scriptFails ? failing : plain, out, err), c.status) << c.name;
        EXPECT_EQ(err.str(), c.error) << c.name;
    }
}

TEST(DriverScript, WindowsLineEndsAreAccepted) {
    Game game;
    auto* probe = game.open<ProbeScreen>();
    // A carriage return left on the line would become part of the tap's second number and would be
    // typed after "cat".
    const Result r = run(game, "tap 512 384\r\ntext cat\r\ndump\r\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(probe->field->text(), "cat");
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST(DriverScript, EventsStreamGetsEveryEventAsItHappens) {
    std::ostringstream stream;
    HeadlessDriver::Config config;
    config.assetDir = bundledAssets().string();
    config.logToStderr = false;
    config.eventsOut = &stream;
    HeadlessDriver driver(config);

    // The background and foreground come after the events command, so what they cause can be found
    // only in the stream.
    std::istringstream in("tap 5 5\nwait 1\nevents\nbackground\nforeground\n");
    std::ostringstream out, err;
    ASSERT_EQ(driver.run(in, out, err), 0) << err.str();

    // The events line held all the events up to it; the stream has those and the later ones.
    const json printed = json::parse(out.str());
    // The stream holds one bare event per line, without the object with a time and a list that the
    // events command prints around them.
    std::vector<json> streamed;
    std::istringstream lines(stream.str());
    for (std::string line; std::getline(lines, line);) streamed.push_back(json::parse(line));
    const auto& early = printed.at("events");
    ASSERT_FALSE(early.empty());
    // Also keeps the loop below within the streamed list. Taking the events for the printed line
    // did not remove them from the stream.
    ASSERT_GT(streamed.size(), early.size());
    for (std::size_t i = 0; i < early.size(); ++i) EXPECT_EQ(streamed[i], early[i]) << i;
    std::vector<std::string> later;
    // Only the kinds are compared. Music comes before sounds both when pausing and when resuming,
    // and no frame has to run for these events to be written.
    for (std::size_t i = early.size(); i < streamed.size(); ++i) later.push_back(streamed[i].at("kind"));
    EXPECT_EQ(later, (std::vector<std::string>{"music_pause", "sound_pause_all", "music_resume", "sound_resume_all"}));
}

}  // namespace
