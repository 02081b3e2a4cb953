// The whole game on a copy of the bundled pack with one file broken: the screens that use it can
// still be worked to the end of what they are for, and the file is reported once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "harness/asset_copy.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/mp3_frames.h"
#include "harness/param_name.h"
#include "spelling/PlayAreaSpelling.h"
#include "tracing/Level_screenTraceWords.h"
#include "tracing/playArea.h"

namespace {

// Keeps every event of a game across takes.
class Journal {
public:
    // Holds the game by reference, so a journal is declared after its game and must not outlive
    // it.
    explicit Journal(Game& game) : game_(game) {}
    void take() {
        // Taking empties the game's own list, so events that a test takes straight from the game
        // never reach the journal.
        for (eng::Event& e : game_.takeEvents()) events_.push_back(std::move(e));
    }
    // Takes first, then looks through the whole history: a file reported a second time, however
    // late, makes two entries and fails the tests' count of one.
    std::vector<AssetError> reports() {
        take();
        return assetErrors(events_);
    }
    std::vector<std::string> scenes() {
        take();
        return kinds(events_, "scene");
    }

private:
    Game& game_;
    std::vector<eng::Event> events_;
};

// Letter A of the letter menu, touched, opens its tracing page.
void traceLetterA(Game& game, Journal& journal) {
    Level_screenTraceWords* menu = game.open<Level_screenTraceWords>();
    ASSERT_NE(menu, nullptr);
    // Measured before the tap, while the menu still stands. A letter whose font failed must still
    // have a box, or there would be nothing to touch.
    const eng::Rect box = menu->letterLabels[1]->worldBox();
    EXPECT_GT(box.width(), 50) << "the letter keeps its size";
    EXPECT_GT(box.height(), 50);
    journal.take();
    game.tapNode(menu->letterLabels[1]);
    game.wait(1);
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller that needs
    // the page has to check for it again.
    ASSERT_NE(game.screen<playArea>(), nullptr) << "the letter opened its page";
    EXPECT_EQ(journal.scenes().back(), "playArea");
}

// Letter "a" of "Bear", dragged onto its box, is placed there.
void spellOneLetter(Game& game, Journal&) {
    // Both globals must be set before the board opens, because its init reads them. The word list
    // is filled from entry 1, so word 2 of category 1 is "Bear".
    whichCategory = 1;
    whichWord = 2;
    // Four different draws for the four letters, queued ahead because the board shuffles only
    // after it has opened.
    game.queueRandom({0, 1, 2, 3});
    PlayAreaSpelling* board = game.open<PlayAreaSpelling>();
    ASSERT_NE(board, nullptr);
    // The scatter starts 0.5 s after opening and a flight lasts 0.8 s, so at 1.3 s the letters are
    // at rest and the box measured next stays true.
    game.wait(1.4);
    const eng::Rect box = board->letterLabels[3]->worldBox();
    EXPECT_GT(box.width(), 10) << "the letter keeps its size";
    EXPECT_GT(box.height(), 10);
    const eng::Vec2 from = box.center(), to = board->letterBoxes[3]->position();
    game.down(from.x, from.y);
    // The board draws a dragged letter above the finger, so the finger stops 80 below the box for
    // the two to overlap. The move sets the place: the board ignores the position given on
    // release.
    game.move(to.x, to.y - 80);
    game.up(to.x, to.y - 80);
    EXPECT_EQ(board->placedCount, 1);
}

struct Breakage {
    const char* what;
    // A null function stands for a file that is not there at all, as opposed to one that returns
    // no bytes.
    std::function<std::string(const std::string& whole)> broken;  // the file's new bytes
};

const Breakage kFontBreakages[] = {
    {"missing", nullptr},
    {"empty", [](const std::string&) { return std::string(); }},
    {"garbage", [](const std::string& whole) { return std::string(whole.size(), '\x21'); }},
    {"cut in half", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
};

struct FontCase {
    const char* font;
    std::function<void(Game&, Journal&)> use;
    Breakage breakage;
};

// Pairs each font with a use of a screen that needs it: two fonts by four breakages give eight
// cases.
std::vector<FontCase> fontCases() {
    std::vector<FontCase> out;
    for (const Breakage& b : kFontBreakages) {
        out.push_back({"MarkerFelt.ttf", traceLetterA, b});
        out.push_back({"BradBunR.ttf", spellOneLetter, b});
    }
    return out;
}

// googletest finds this by its name and argument type and prints a failing case with it, instead
// of the raw bytes of the struct.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.font << " " << c.breakage.what; }

class BrokenFontInThePack : public testing::TestWithParam<FontCase> {};

TEST_P(BrokenFontInThePack, ItsScreenStillWorksAndTheFileIsReportedOnce) {
    const FontCase& c = GetParam();
    AssetCopy pack;
    // The copy is changed before the game starts on it. An empty function tests false, which leads
    // to the removal.
    if (c.breakage.broken) pack.write(c.font, c.breakage.broken(readBytes(bundledAssets() / c.font)));
    else pack.remove(c.font);
    Game game(Game::Options{.assets = pack.folder()});
    Journal journal(game);
    c.use(game, journal);
    const std::vector<AssetError> reports = journal.reports();
    // Stops here on a wrong count, so that the next line cannot read an entry that does not exist.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].file, c.font);
}

INSTANTIATE_TEST_SUITE_P(Pack, BrokenFontInThePack, testing::ValuesIn(fontCases()),
                         [](const testing::TestParamInfo<FontCase>& info) {
                             return paramName(std::string(info.param.font) + "_" + info.param.breakage.what);
                         });

// The button's click spoiled in each way a pack's sound can be, its cuts made at its frames on
// purpose (inside one, or exactly between two, however early): reported in the README's words.
TEST(BrokenPack, ABrokenSoundIsReportedHeadlessAndTheGameGoesOn) {
    const std::string whole = readBytes(bundledAssets() / "play_btn_click.mp3");
    const std::vector<std::size_t> frames = mp3FrameStarts(whole);
    ASSERT_GT(frames.size(), 3u);
    const std::size_t half = frames[frames.size() / 2];
    const std::string inside = "cannot decode: the MP3 data ends inside a frame";
    const std::string between = "cannot decode: the MP3 data ends before its last frame";
    const struct {
        std::string bytes;
        std::string what;  // "": the decoder's own words after "cannot decode: "
    } cases[] = {
        {std::string(), ""},
        {whole.substr(0, half + 1), inside},
        {whole.substr(0, half), between},
        {whole.substr(0, frames[1]), between},  // the Info frame alone
        {whole.substr(0, frames[2]), between},  // and one frame of sound
        {std::string(900, 'x'), ""},
    };
    for (const auto& c : cases) {
        AssetCopy pack;
        pack.write("play_btn_click.mp3", c.bytes);
        Game game(Game::Options{.assets = pack.folder()});
        Journal journal(game);
        game.wait(1);
        game.tap(546, 256);  // the title's play button
        game.wait(1);
        const std::vector<AssetError> reports = journal.reports();
        ASSERT_EQ(reports.size(), 1u) << c.bytes.size() << " bytes";
        EXPECT_EQ(reports[0].file, "play_btn_click.mp3");
        if (c.what.empty()) EXPECT_TRUE(reports[0].what.starts_with("cannot decode: ")) << reports[0].what;
        else EXPECT_EQ(reports[0].what, c.what) << c.bytes.size() << " bytes";
        EXPECT_NE(game.sceneName(), "MainScreenView") << "the button still works";
    }
}

TEST(BrokenPack, ALetterPageCutShortIsShownAndReported) {
    AssetCopy pack;
    const std::string whole = readBytes(bundledAssets() / "PA_abc_1.jpg");
    pack.write("PA_abc_1.jpg", whole.substr(0, whole.size() / 2));
    Game game(Game::Options{.assets = pack.folder()});
    Journal journal(game);
    traceLetterA(game, journal);
    const playArea* area = game.screen<playArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->letterPicture->isPlaceholder()) << "drawn as far as it decodes";
    const std::vector<AssetError> reports = journal.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].file, "PA_abc_1.jpg");
    EXPECT_TRUE(reports[0].what.starts_with("cannot decode")) << reports[0].what;
}

// The counterpart of the tests above: the same two uses on the unbroken pack stay silent, so a
// report there comes from the breakage and not from the use itself.
TEST(BrokenPack, TheWholePackReportsNothing) {
    Game game;
    Journal journal(game);
    traceLetterA(game, journal);
    spellOneLetter(game, journal);
    EXPECT_TRUE(journal.reports().empty());
}

}  // namespace
