// The real `orvikit --headless` binary on scripts: the shapes of its JSON lines, the exit status
// and message of a bad line, the PNG of a shot, the end of the run from the title screen, game
// time standing still in the background, and each exit status as the README's table gives it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "harness/readme.h"
#include "harness/temp_folder.h"
#include "platform/desktop/options.h"

// Starts the game as a child process and judges it by what a caller could see: exit status,
// standard output, standard error and the files it leaves behind. Each run goes through orvikit(),
// which turns the script and options into an Outcome; the tests check the status first and then
// look into the parsed lines. Runs within one test share that test's temporary folder, so a later
// run can find what an earlier one saved, while the stream files are overwritten and live on as
// copies in the Outcome. The InstalledCopy tests take the same path after pointing the fixture at
// a copy of the binary.
extern char** environ;

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// What is left of a finished run. `status` stays -1 if the process could not be started, and `out`
// and `lines` stay empty if the caller sent standard output elsewhere, so an empty `lines` proves
// nothing about such a run.
struct Outcome {
    int status = -1;
    std::vector<json> lines;
    std::string out, err;
};

class DriverE2E : public ::testing::Test {
protected:
    // Runs the binary with the script as its standard input; output and errors go through
    // files, so no pipe can fill up and stall either side.
    // `stdoutTo` replaces the file of standard output, such as a full device; `stdinFrom` the
    // script's file of standard input.
    Outcome orvikit(const std::vector<std::string>& args, const std::string& script, const fs::path& stdoutTo = {},
                    const fs::path& stdinFrom = {}) {
        // With `stdinFrom` given, the script text is not used at all; the child reads that path
        // instead.
        const fs::path in = stdinFrom.empty() ? dir / "stdin.txt" : stdinFrom, err = dir / "stderr.txt";
        const fs::path out = stdoutTo.empty() ? dir / "stdout.txt" : stdoutTo;
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before the child opens it. A named stream still open at the spawn
        // could leave the child an empty or short script.
        if (stdinFrom.empty()) std::ofstream(in, std::ios::binary) << script;

        // All strings must be in `argv` before their pointers are gathered: a later insertion
        // could move them and leave `cargv` dangling. The first entry is the program's own path,
        // and the null at the end of `cargv` is how posix_spawn finds the end of the list.
        std::vector<std::string> argv{binary};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);

        // These opens happen in the child, as descriptors 0, 1 and 2, so the test's own streams
        // stay as they are. O_TRUNC wipes what the previous run of the same test wrote; without it
        // a shorter output would keep the old tail.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so the message is made from `spawned` and
        // not from errno. Passing `environ` hands on the test's environment as it is at this
        // moment, which the exit status test uses to choose a video driver.
        const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Outcome r;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << binary << ": " << std::strerror(spawned);
            return r;
        }
        // The output files are read after this wait, when the child can no longer write to them.
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Follows the shell's convention, which keeps a crash apart from the game's own statuses:
        // an exit with 2 gives 2, a death by signal 11 gives 128 + 11 = 139.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // A replaced standard output is not read back: reading /dev/full yields zero bytes without
        // end. A caller that names a regular file reads it itself.
        if (stdoutTo.empty()) r.out = readBytes(out);
        r.err = readBytes(err);
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            // With exceptions off, a bad line comes back as a discarded value instead of throwing.
            // The test is marked as failed, but the value is still pushed, so the positions and
            // count of `lines` match the output.
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded()) ADD_FAILURE() << "not a JSON line on standard output: " << line;
            r.lines.push_back(std::move(j));
        }
        return r;
    }

    Outcome headless(const std::string& script) { return orvikit({"--headless"}, script); }

    TempFolder folder;
    // Initialised from `folder`, so it has to be declared after it. GoogleTest builds a new
    // fixture for each test, which gives each one a folder of its own.
    const fs::path dir = folder.path();
    // Not const, because InstalledCopy replaces the path in its SetUp and orvikit() reads it at
    // each start.
    std::string binary = ORVIKIT_BINARY_DIR "/orvikit";  // the game that orvikit() runs
};

// The keys of the grown-up's gate in design units, as the title screen lays them out.
std::string gateKeyTap(int digit) {
    // The keys lie in two rows of five, 1 to 9 and then 0. Digit 7 gives slot 6, column 1 of the
    // second row: "tap 416 226". Digit 0 gives slot 9: "tap 704 226".
    const int slot = digit == 0 ? 9 : digit - 1;
    return "tap " + std::to_string(320 + 96 * (slot % 5)) + " " + (slot < 5 ? "318" : "226") + "\n";
}

// The "Settings" log lines among a run's events.
std::vector<std::string> settingsLines(const Outcome& run) {
    // Goes through the whole run in order, passing over lines without "events", such as dumps. The
    // tag is looked up after the kind has matched, since at() throws on a missing key and other
    // kinds need not have a tag.
    std::vector<std::string> texts;
    for (const json& line : run.lines)
        if (line.contains("events"))
            for (const json& e : line["events"])
                if (e.at("kind") == "log" && e.at("tag") == "Settings") texts.push_back(e.at("text"));
    return texts;
}

// The game copied alone into PREFIX/games, as the package installs it, away from the checkout's
// pack.
class InstalledCopy : public DriverE2E {
protected:
    // `binary` is still the built game when the copy is made and is changed last; from then on
    // orvikit() and headless() start the copy. No pack is placed here, so a test that needs one
    // has to provide it.
    void SetUp() override {
        fs::create_directories(dir / "usr" / "games");
        fs::copy_file(binary, dir / "usr" / "games" / "orvikit");
        binary = (dir / "usr" / "games" / "orvikit").string();
    }
};

// Tests compare the whole set, so an undocumented extra key fails them just as a missing one does.
std::set<std::string> keysOf(const json& j) {
    std::set<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.insert(key);
    return keys;
}

// Returns all lines in order, and callers take the back. A newline at the end adds no empty entry,
// and empty text gives an empty vector, which is why callers assert that it is not empty before
// they call back().
std::vector<std::string> lastLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

TEST_F(DriverE2E, DumpShowsTheTitleScreenWithEveryDocumentedKey) {
    const Outcome r = headless("dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    const json& d = r.lines[0];
    EXPECT_EQ(keysOf(d), (std::set<std::string>{"t", "input", "background", "fading", "scene", "nodes"}));
    EXPECT_EQ(d.at("scene"), "MainScreenView");
    EXPECT_EQ(d.at("t"), 0.0);
    EXPECT_EQ(d.at("background"), false);
    EXPECT_EQ(d.at("fading"), false);
    EXPECT_TRUE(d.at("input").is_boolean());

    // The keys that a node of any kind carries. A new key in the dump has to be added here, or
    // under its kind in `extra`, because the sets are compared for equality.
    const std::set<std::string> common{"id",       "parent",  "screen",  "kind", "x", "y",       "sx", "sy",
                                       "rotation", "opacity", "visible", "tag",  "z", "actions", "box"};
    const std::map<std::string, std::set<std::string>> extra{
        {"sprite", {"image"}}, {"label", {"text"}}, {"layer", {}},
        {"particles", {}},     {"dots", {"dots"}},  {"textfield", {"text", "placeholder", "attached"}}};
    ASSERT_FALSE(d.at("nodes").empty());
    // Seeded with 0, the scene's id, so that a parent of 0 is accepted and a node claiming id 0
    // fails as a duplicate. The ids are gathered in a pass of their own, so a child may be listed
    // before its parent.
    std::set<int> ids{0};
    for (const json& n : d.at("nodes")) EXPECT_TRUE(ids.insert(n.at("id").get<int>()).second) << n.dump();
    bool sawSprite = false;
    for (const json& n : d.at("nodes")) {
        const std::string kind = n.at("kind");
        // Has to be an ASSERT: for an unknown kind, extra.at() below would throw.
        ASSERT_TRUE(extra.contains(kind)) << kind;
        std::set<std::string> expected = common;
        expected.insert(extra.at(kind).begin(), extra.at(kind).end());
        EXPECT_EQ(keysOf(n), expected) << n.dump();
        EXPECT_EQ(n.at("screen"), "MainScreenView");
        ASSERT_EQ(n.at("box").size(), 4u);
        for (const json& v : n.at("box")) EXPECT_TRUE(v.is_number());
        // Every parent is the scene (0) or a listed node.
        EXPECT_TRUE(ids.contains(n.at("parent").get<int>())) << n.dump();
        sawSprite = sawSprite || kind == "sprite";
    }
    EXPECT_TRUE(sawSprite);
}

// A box is in window design units whatever the window size: a tap at its centre hits the node.
TEST_F(DriverE2E, TapAtTheCentreOfABoxHitsItsNode) {
    // One size has the shape 4:3 and the other 16:9. The box is read in one process and tapped in
    // a second one of the same size, so the title screen has to lay itself out alike in both.
    for (const char* size : {"1024x768", "1280x720"}) {
        const Outcome first = orvikit({"--headless", "--size", size}, "dump\n");
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_EQ(first.lines.size(), 1u);
        // Points into `first.lines`, which outlives its use here. Reading the image with value()
        // lets kinds without that key pass as "" instead of throwing.
        const json* play = nullptr;
        for (const json& n : first.lines[0].at("nodes"))
            if (n.value("image", "") == "Main_ms_Play.png") play = &n;
        ASSERT_NE(play, nullptr) << "no play button on the title screen";
        const json& box = play->at("box");
        const double x = (box[0].get<double>() + box[2].get<double>()) / 2;
        const double y = (box[1].get<double>() + box[3].get<double>()) / 2;

        std::ostringstream script;
        // The dump comes a second after the tap, to leave time for the change of scene.
        script << "tap " << x << ' ' << y << "\nwait 1\ndump\n";
        const Outcome second = orvikit({"--headless", "--size", size}, script.str());
        ASSERT_EQ(second.status, 0) << second.err;
        ASSERT_EQ(second.lines.size(), 1u);
        EXPECT_EQ(second.lines[0].at("scene"), "All_LevelScreen") << size;
    }
}

TEST_F(DriverE2E, EventsShowTheLaunchAndThenOnlyWhatIsNew) {
    const Outcome r = headless("events\nwait 0.5\nevents\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    const json& first = r.lines[0];
    EXPECT_EQ(keysOf(first), (std::set<std::string>{"t", "events"}));
    bool sawScene = false;
    for (const json& e : first.at("events")) {
        EXPECT_TRUE(e.contains("t") && e.at("t").is_number()) << e.dump();
        EXPECT_TRUE(e.at("kind").is_string()) << e.dump();
        if (e.at("kind") == "scene") {
            EXPECT_EQ(keysOf(e), (std::set<std::string>{"t", "kind", "name", "fade"}));
            EXPECT_EQ(e.at("name"), "MainScreenView");
            EXPECT_EQ(e.at("fade"), false);
            sawScene = true;
        }
    }
    EXPECT_TRUE(sawScene);
    // Half a second is 30 frames of the float 1/60, so the clock shows slightly more than 0.5. A
    // float has 24 significant bits, so 30 times it fits a double exactly; the exact comparison
    // holds whether the clock adds up steps or multiplies them.
    EXPECT_EQ(r.lines[1].at("t").get<double>(), 30 * static_cast<double>(1.0f / 60.0f));
    // The first "events" line has already handed over the launch, so the scene must not turn up
    // again.
    for (const json& e : r.lines[1].at("events")) EXPECT_NE(e.at("kind"), "scene") << e.dump();
}

TEST_F(DriverE2E, BadLinesExitWithStatusTwoAndTheirMessage) {
    struct Case {
        const char* script;
        const char* error;
        std::size_t lines;
    };
    const Case cases[] = {
        {"dump\ntap 100\ndump\n", "error: line 2: usage: tap X Y", 1},
        {"# start\n\nwait x\n", "error: line 3: \"x\" is not a number", 0},
        {"dump\nfly 1 2\n", "error: line 2: unknown command \"fly\"", 1},
    };
    for (const Case& c : cases) {
        const Outcome r = headless(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        // Log lines of the game may come first; the message is the last line.
        const auto errLines = lastLines(r.err);
        ASSERT_FALSE(errLines.empty()) << c.script;
        EXPECT_EQ(errLines.back(), c.error) << c.script;
        EXPECT_EQ(r.lines.size(), c.lines) << c.script;
    }
}

TEST_F(DriverE2E, BadOptionsExitWithStatusTwoAndNothingOnStandardOutput) {
    // A folder, and a path under a regular file, cannot be read as a script either; an events
    // file that cannot be made is a bad option too.
    const std::string folder = dir.string(), underAFile = (dir / "stdin.txt" / "script").string();
    // The bad word is last in each list, so args.back() is what the message has to contain.
    // orvikit() writes stdin.txt before each start, so `underAFile` really does lie under a
    // regular file when the game tries it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--size", "big"}, std::vector<std::string>{"--headless", "--nope"},
          std::vector<std::string>{"--headless", "--script", "no/such/file"},
          std::vector<std::string>{"--headless", "--script", folder},
          std::vector<std::string>{"--headless", "--script", underAFile},
          std::vector<std::string>{"--headless", "--events", "no/such/folder/events.jsonl"}}) {
        // The script is valid and would print a dump; empty output therefore shows that the run
        // stopped before its first line.
        const Outcome r = orvikit(args, "dump\n");
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
        EXPECT_NE(r.err.find(args.back()), std::string::npos) << r.err;
    }
}

// Writing the events in between must not hide why standard input could not be read.
TEST_F(DriverE2E, UnreadableStandardInputExitsWithStatusTwoAndItsCause) {
    const std::string events = (dir / "events.jsonl").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--headless", "--events", events}}) {
        // Opening a folder for reading succeeds, so the child starts normally; it is the first
        // read that fails, with EISDIR. That way the error arises inside the game and not in the
        // spawn.
        const Outcome r = orvikit(args, "", {}, dir);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
        const auto errLines = lastLines(r.err);
        ASSERT_FALSE(errLines.empty()) << args.back();
        EXPECT_EQ(errLines.back(), std::string("orvikit: cannot read standard input: ") + std::strerror(EISDIR))
            << args.back();
    }
}

TEST_F(DriverE2E, ScriptFileRunsLikeStandardInput) {
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "wait 1\ndump\n";
    // "bogus" would end the run with status 2 if standard input were read, so status 0 also shows
    // that --script takes its place.
    const Outcome fromFile = orvikit({"--headless", "--script", script.string()}, "bogus\n");
    const Outcome fromStdin = headless("wait 1\ndump\n");
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
    // Compares the raw bytes, so two separate processes given no seed must print the same dump.
    EXPECT_EQ(fromFile.out, fromStdin.out);
}

// The IHDR chunk follows the 8-byte signature: length, type, then width and height big-endian.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& bytes) {
    // The bytes 00 00 02 80 give 2 << 8 | 0x80 = 640. Without the cast, a signed char of 0x80
    // would widen to a negative number and its ones would overwrite the higher bytes. The width
    // starts at 8 + 4 + 4 = 16, so the caller must make sure of at least 24 bytes.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(DriverE2E, ShotWritesAPngOfTheWindowSize) {
    const fs::path png = dir / "title.png";
    const Outcome r = orvikit({"--headless", "--size", "640x480"}, "wait 0.1\nshot " + png.string() + "\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 1u);
    const std::string bytes = readBytes(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(pngSize(bytes), (std::pair<std::uint32_t, std::uint32_t>{640, 480}));

    // The title screen is drawn, not a blank frame: more than one colour.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Four bytes per pixel whatever the file's own format, so that each pixel can be read as one
    // 32-bit value below.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    std::set<std::uint32_t> colours;
    // Each fourth pixel both ways is enough: 160 x 120 samples of the 640x480 picture. The pitch
    // is the row's length in bytes, hence the division by 4 to get pixels; rows may be padded, so
    // the width would not do.
    for (int y = 0; y < image->h; y += 4)
        for (int x = 0; x < image->w; x += 4)
            colours.insert(static_cast<const std::uint32_t*>(image->pixels)[y * image->pitch / 4 + x]);
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 1u);
}

TEST_F(DriverE2E, ShotThatCannotBeSavedFailsTheRun) {
    const Outcome r = headless("shot " + (dir / "no" / "such" / "folder" / "x.png").string() + "\ndump\n");
    // Status 1 and not 2: the line is well formed but its work failed. The run ends there, so the
    // dump after it prints nothing.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.lines.empty());
    const auto errLines = lastLines(r.err);
    ASSERT_FALSE(errLines.empty());
    EXPECT_TRUE(errLines.back().starts_with("error: line 1: shot ")) << errLines.back();
}

// Each output on a full device: the run fails with status 1 and a message naming what was lost.
TEST_F(DriverE2E, OutputOnAFullDiskFailsTheRunWithItsOwnMessage) {
    // On Linux each write to /dev/full fails with ENOSPC, which stands in for a full disk.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device on this system";
    struct Case {
        std::vector<std::string> args;
        std::string script;
        bool stdoutFull;
        const char* message;
    };
    // The line number in each message is the line at which the loss shows. "back" needs no dump
    // before it, since it prints the pending events itself. --help runs no script, so its message
    // starts with the program's name instead.
    const Case cases[] = {
        {{"--headless"}, "shot /dev/full\ndump\n", false, "error: line 1: shot /dev/full: cannot save the picture: "},
        {{"--headless", "--events", "/dev/full"},
         "wait 1\n",
         false,
         "error: line 1: cannot write the events to /dev/full: "},
        {{"--headless"}, "wait 0.1\ndump\n", true, "error: line 2: cannot write standard output: "},
        {{"--headless"}, "back\n", true, "error: line 1: cannot write standard output: "},
        {{"--help"}, "", true, "orvikit: cannot write standard output: "},
    };
    for (const Case& c : cases) {
        const Outcome r = orvikit(c.args, c.script, c.stdoutFull ? fs::path("/dev/full") : fs::path());
        EXPECT_EQ(r.status, 1) << c.message;
        const auto errLines = lastLines(r.err);
        ASSERT_FALSE(errLines.empty()) << c.message;
        EXPECT_EQ(errLines.back(), std::string(c.message) + std::strerror(ENOSPC)) << c.message;
        // Says something for the cases whose standard output is a file: the dump after the failed
        // shot never ran. For those on the full device, `lines` is empty in any case.
        EXPECT_TRUE(r.lines.empty()) << c.message;
    }
}

TEST_F(DriverE2E, BackOnTheTitleScreenPrintsThePendingEventsAndEnds) {
    const Outcome r = headless("events\nwait 0.5\nback\ndump\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The dump after the end never runs: the last line is the pending events.
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    const json& events = r.lines[1].at("events");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().at("kind"), "end");
    // The end is stamped with the same time as the line that reports it, so no frame runs between
    // the two.
    EXPECT_EQ(events.back().at("t"), r.lines[1].at("t"));
}

TEST_F(DriverE2E, WaitInTheBackgroundMovesNoTime) {
    const Outcome r = headless("wait 1\ndump\nbackground\nwait 2\ndump\nforeground\nwait 0.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    const double before = r.lines[0].at("t"), during = r.lines[1].at("t"), after = r.lines[2].at("t");
    EXPECT_GT(before, 0);
    // Exact equality: not even one frame may pass during the two seconds of waiting in the
    // background.
    EXPECT_EQ(during, before);
    EXPECT_EQ(r.lines[1].at("background"), true);
    EXPECT_EQ(r.lines[2].at("background"), false);
    // The 30 frames add up to about 2.6e-8 more than 0.5, well within the tolerance.
    EXPECT_NEAR(after - before, 0.5, 1e-6);
}

// A run with --data that changes two settings in the corner keeps them in the folder; the next
// run starts with them and says so. The sounds of a run at the defaults carry no volume.
TEST_F(DriverE2E, DataFolderKeepsTheSettingsChangedForTheNextRun) {
    // The fixed seed makes the grown-up's gate ask for the same digits in each run. The first run
    // just learns them; the second repeats its opening lines exactly, so the same draws come up,
    // and then types the answer.
    const std::vector<std::string> args{"--headless", "--seed", "3", "--data", (dir / "data").string()};
    const Outcome ask = orvikit(args, "wait 1\ntap 68 702\nevents\n");
    ASSERT_EQ(ask.status, 0) << ask.err;
    std::string asks;
    for (const json& e : ask.lines.back().at("events")) {
        if (e.at("kind") == "log" && e.at("tag") == "GrownUpGate") asks = e.at("text");
        if (e.at("kind") != "sound") continue;
        EXPECT_FALSE(e.contains("volume")) << e.dump();
    }
    // The digits sit at 5, 7 and 9 of the ten characters. The length is asserted because the
    // script below reads those positions directly.
    ASSERT_EQ(asks.size(), 10u) << asks;  // "asks D D D"
    EXPECT_FALSE(fs::exists(dir / "data")) << "a run that changes nothing writes nothing";

    std::string script = "wait 1\ntap 68 702\n";
    for (const char digit : {asks[5], asks[7], asks[9]}) script += gateKeyTap(digit - '0');
    // The title "Calm balloons" (third row), then the second step of the effects' volume.
    script += "wait 1\ntap 150 417\ntap 768 585\nevents\nquit\n";
    const Outcome change = orvikit(args, script);
    ASSERT_EQ(change.status, 0) << change.err;
    EXPECT_EQ(settingsLines(change), (std::vector<std::string>{"Calm balloons on", "Sound effects on, volume 2 of 4"}));
    // Ends up as the click of the last tap, the one that set the volume, so the new volume already
    // applies to it: 2 of 4 is 0.5. If the key were missing, the default of 1.0 would fail the
    // check.
    json lastSound;
    for (const json& e : change.lines.back().at("events"))
        if (e.at("kind") == "sound") lastSound = e;
    EXPECT_EQ(lastSound.value("name", ""), "click.mp3");
    EXPECT_EQ(lastSound.value("volume", 1.0), 0.5) << lastSound.dump();
    ASSERT_TRUE(fs::exists(dir / "data" / "settings.json"));

    // Taps nothing, so its one "Settings" line comes from reading the file at the start: the two
    // changes, with the other settings at their defaults.
    const Outcome next = orvikit(args, "wait 1\nevents\n");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(settingsLines(next), std::vector<std::string>{"read " + (dir / "data" / "settings.json").string() +
                                                            ": Sound effects on, volume 2 of 4; Voice on, volume 4 "
                                                            "of 4; Calm balloons on; Bigger touch areas off; Read "
                                                            "aloud off; Remember where we were off"});
}

// With "Remember where we were" on, a run that spells its way to the third word of a list and
// quits starts the next at that word; the same run without the setting starts at the first.
TEST_F(DriverE2E, DataFolderResumesAtTheWordLeft) {
    const fs::path data = dir / "data";
    const std::vector<std::string> args{"--headless", "--data", data.string(), "--today", "2027-01-05"};
    // The play button, the spelling tile, the second list, then a dump of the word shown.
    const std::string toList = "wait 1\ntap 546 256\nwait 1\ntap 311 241\nwait 1\ntap 523 387\nwait 1\n";
    // The picture of the word on the play area: one of the list's first three.
    const auto wordShown = [](const Outcome& r) {
        // Stays empty if none of the three words is shown, which then fails the comparison. The
        // screen is checked as well, so that the same picture on another screen does not count.
        std::string picture;
        for (const json& n : r.lines.at(0).at("nodes"))
            for (const char* word : {"Apple.png", "Banana.png", "Bread.png"})
                if (n.value("screen", "") == "PlayAreaSpelling" && n.value("image", "") == word) picture = word;
        return picture;
    };
    for (const bool remember : {false, true}) {
        SCOPED_TRACE(remember);
        // Each pass starts from a folder holding nothing but the settings file, so no progress can
        // carry over from one pass to the other.
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "settings.json")
            << R"({"version": 1, "rememberPlace": )" << (remember ? "true" : "false") << "}\n";
        // Two taps lead from the first word to the third: Apple, Banana, Bread. The next run makes
        // the same way to the list without them, so the word it shows is the one the list opens
        // at.
        const Outcome first = orvikit(args, toList + "tap 948 450\nwait 1\ntap 948 450\nwait 1\ndump\nquit\n");
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(wordShown(first), "Bread.png");
        EXPECT_EQ(fs::exists(data / "progress.jsonl"), remember) << "nothing is kept with the setting off";
        const Outcome next = orvikit(args, toList + "dump\nquit\n");
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(wordShown(next), remember ? "Bread.png" : "Apple.png");
    }
    // The text has the right pattern but February has no 30th day, so the calendar has to be
    // checked as well as the form.
    const Outcome badDay = orvikit({"--headless", "--today", "2027-02-30"}, "quit\n");
    EXPECT_EQ(badDay.status, 2) << badDay.err;
    EXPECT_NE(badDay.err.find("--today 2027-02-30: not a day as YYYY-MM-DD"), std::string::npos) << badDay.err;
}

}  // namespace

TEST_F(InstalledCopy, WithoutAPackEitherModeSaysSoInOneLineAndExitsWithOne) {
    // The empty list is the window mode, which must also end with the message instead of staying
    // open.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless"}, std::vector<std::string>{}}) {
        const Outcome r = orvikit(args, "dump\n");
        const std::string mode = args.empty() ? "window" : "headless";
        EXPECT_EQ(r.status, 1) << mode << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << mode << ": " << r.out;
        const auto errLines = lastLines(r.err);
        // Exactly one line, so no log line may come before it. It has to name the folder where a
        // pack would be found and the option that points elsewhere.
        ASSERT_EQ(errLines.size(), 1u) << mode << ": " << r.err;
        EXPECT_TRUE(errLines[0].starts_with("orvikit: no asset pack found")) << errLines[0];
        EXPECT_NE(errLines[0].find((dir / "usr" / "share" / "orvikit").string()), std::string::npos) << errLines[0];
        EXPECT_NE(errLines[0].find("--assets"), std::string::npos) << errLines[0];
    }
}

TEST_F(InstalledCopy, ReadsThePackFromShareBesideItsFolder) {
    // Creates `share` alone, because the link itself has to become the `orvikit` entry in it.
    fs::create_directories(dir / "usr" / "share");
    fs::create_directory_symlink(bundledAssets(), dir / "usr" / "share" / "orvikit");
    // Goes on past the title screen, so that pictures of a second screen are loaded through the
    // link too.
    const Outcome r = headless("wait 1\ntap 546 256\nwait 1\ndump\nevents\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0].at("scene"), "All_LevelScreen");
    for (const json& e : r.lines[1].at("events")) EXPECT_NE(e.at("kind"), "asset_error") << e.dump();
}

TEST_F(InstalledCopy, AssetsOptionWinsOverThePackBesideIt) {
    // A pack beside the game with only the title background: read, it would report missing files.
    fs::create_directories(dir / "usr" / "share" / "orvikit");
    fs::copy_file(bundledAssets() / "Main_ms_bg.png", dir / "usr" / "share" / "orvikit" / "Main_ms_bg.png");
    const Outcome r = orvikit({"--headless", "--assets", bundledAssets().string()}, "dump\nevents\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0].at("scene"), "MainScreenView");
    for (const json& e : r.lines[1].at("events")) EXPECT_NE(e.at("kind"), "asset_error") << e.dump();
}

// Each exit status of the README's table, from a run of the copied game for each case it names.
TEST_F(InstalledCopy, EachExitStatusIsTheReadmesForWhatItNames) {
    std::map<int, std::string> readme;
    for (const std::vector<std::string>& row : readmeTable("| status | when |")) {
        ASSERT_EQ(row.size(), 2u);
        // Drops the cell's first character, and stoi then stops at the first one that is no digit:
        // a status written as `2` in backquotes gives 2.
        readme[std::stoi(row[0].substr(1))] = row[1];
    }
    ASSERT_FALSE(readme.empty()) << "no exit status table in the README";
    const std::string pack = bundledAssets().string();
    const bool full = fs::exists("/dev/full");
    // `words` must appear literally in the README's row for that status, so rewording the table
    // means changing the cases with it.
    struct Case {
        std::vector<std::string> args;
        std::string script;
        int status;
        const char* words;  // what the README's row for the status names
        bool stdoutFull = false;
        const char* videoDriver = nullptr;
    };
    // Nearly all runs name the pack, since the copy has none beside it; the "no asset pack" case
    // leaves the option out for that very reason.
    const Case cases[] = {
        {{"--help"}, "", 0, "after `--help`"},
        {{"--headless", "--assets", pack}, "quit\n", 0, "`quit`"},
        {{"--headless", "--assets", pack}, "wait 0.1\n", 0, "the end of the script"},
        {{"--headless", "--assets", pack}, "wait 1\nback\n", 0, "the back key on the title screen"},
        {{"--headless"}, "", 1, "no asset pack"},
        {{"--assets", pack}, "", 1, "no window to play in", false, "no_such_video_driver"},
        {{"--headless", "--assets", pack, "--events", "/dev/full"}, "wait 1\n", 1, "the events file"},
        {{"--headless", "--assets", pack}, "wait 0.1\ndump\n", 1, "standard output", true},
        {{"--headless", "--assets", pack}, "shot no/such/folder/x.png\n", 1, "a shot"},
        {{"--fly"}, "", 2, "a bad option"},
        {{"--headless", "--assets", pack, "--events", "no/such/folder/e.jsonl"},
         "",
         2,
         "an events file that cannot be opened at the start"},
        {{"--headless", "--assets", pack}, "fly\n", 2, "a bad script line"},
        {{"--headless", "--assets", pack, "--script", "no/such/script"}, "", 2, "a script that cannot be read"},
    };
    std::set<int> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // The help is plain text. Sent to the usual file it would be parsed as JSON and fail line
        // by line, so it goes to a file of its own and is compared as a whole.
        const bool toFile = c.args == std::vector<std::string>{"--help"};
        if ((c.stdoutFull || c.args.back() == "/dev/full") && !full) continue;
        // Set in the test's own environment, which the child inherits, and removed right after the
        // run so that the following cases do not see it. SDL cannot start a driver it does not
        // know, hence no window.
        if (c.videoDriver) setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        const fs::path out = c.stdoutFull ? fs::path("/dev/full") : toFile ? dir / "help.txt" : fs::path();
        const Outcome r = orvikit(c.args, c.script, out);
        if (c.videoDriver) unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(r.status, c.status) << r.err;
        if (toFile) {
            EXPECT_EQ(readBytes(out), usageText());
        }
        // Must stop the test here, since readme[...] below would add an empty row for a missing
        // status.
        ASSERT_TRUE(readme.contains(c.status)) << "the README gives no status " << c.status;
        EXPECT_NE(readme[c.status].find(c.words), std::string::npos) << readme[c.status];
        seen.insert(c.status);
    }
    // The other direction: a status that the README lists but no case produced fails. Skipping the
    // /dev/full cases does no harm, as 0, 1 and 2 each have cases that do not need the device.
    for (const auto& [status, when] : readme) EXPECT_TRUE(seen.contains(status)) << "status " << status << ": " << when;
}
