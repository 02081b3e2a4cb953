// The title screen: the play button's one accepted press, the grown-ups' corner with the
// more-games link behind the grown-up's gate on every press, the numbered touch log, and the
// back key that ends the run.
#include "menus/MainScreenView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "menus/All_LevelScreen.h"
#include "menus/GrownUpGate.h"

using eng::Event;
using eng::TouchPhase;
using eng::Vec2;

namespace {

class TitleScreen : public GameTest {
protected:
    void SetUp() override {
        screen = game.screen<MainScreenView>();
        ASSERT_NE(screen, nullptr) << "the game launches into the title screen";
        game.takeEvents();
    }
    MainScreenView* screen = nullptr;
};

// Two ways of pressing twice: two taps one after the other, and two fingers lifted in the same
// frame, before the replacement can take effect and the fade can silence input.
enum class Twice { OneAfterTheOther, SameFrame };

class PlayPressedTwice : public TitleScreen, public ::testing::WithParamInterface<Twice> {};

TEST_P(PlayPressedTwice, StartsOneFadeAndPlaysTheSoundOnce) {
    const Vec2 p = centre(screen->playButton);
    if (GetParam() == Twice::OneAfterTheOther) {
        game.tap(p.x, p.y);
        game.tap(p.x, p.y);
    } else {
        game.down(p.x, p.y, 0);
        game.down(p.x, p.y, 1);
        game.engine().queueTouch(TouchPhase::Ended, 0, p);
        game.engine().queueTouch(TouchPhase::Ended, 1, p);
        game.frames(1);
    }
    game.wait(0.6);

    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(countSound(events, "play_btn_click.mp3"), 1);
    ASSERT_EQ(countKind(events, "scene"), 1);
    const auto scene = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.kind == "scene"; });
    EXPECT_EQ(scene->name, "All_LevelScreen");
    EXPECT_TRUE(scene->fade);
    // Only one activity menu was ever built: it asks the host for one interstitial.
    EXPECT_EQ(countKind(events, "host"), 1);
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
    EXPECT_TRUE(game.engine().inputEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, PlayPressedTwice, ::testing::Values(Twice::OneAfterTheOther, Twice::SameFrame));

TEST_F(TitleScreen, PlayButtonPressAnimatesOnTopOfTheIdleBounce) {
    const Vec2 p = centre(screen->playButton);
    game.down(p.x, p.y);
    game.up(p.x, p.y);
    EXPECT_EQ(screen->playButton->tag(), 10);
    EXPECT_EQ(screen->playButton->numberOfRunningActions(), 2);
}

// The gate's digits come from the game's random numbers: a repeated draw is drawn again, so
// `draws` 7, 7, 2, 5 ask for 7, 2, 5.
class StoreGate : public TitleScreen {
protected:
    GrownUpGate* openGate(std::initializer_list<std::int64_t> draws = {7, 7, 2, 5}) {
        game.queueRandom(draws);
        game.tapNode(screen->moreGamesButton);
        return screen->grownUpGate;
    }
    void tapKey(GrownUpGate* gate, int digit) { game.tapNode(gate->keys[digit]); }
    // The events since the last take, with the gate's closing checked: gone from the screen,
    // the title screen still running with its idle animations, no scene change.
    std::vector<Event> closed(const char* how) {
        std::vector<Event> events = game.takeEvents();
        EXPECT_EQ(screen->grownUpGate, nullptr);
        EXPECT_EQ(logTexts(events, "GrownUpGate").back(), how);
        EXPECT_EQ(countKind(events, "scene"), 0);
        EXPECT_EQ(game.screen<MainScreenView>(), screen);
        EXPECT_EQ(screen->moreGamesButton->numberOfRunningActions(), 1) << "the idle pulse keeps running";
        EXPECT_EQ(screen->playButton->numberOfRunningActions(), 1) << "the idle bounce keeps running";
        game.frames(1);
        for (const auto& child : screen->children())
            EXPECT_EQ(dynamic_cast<const GrownUpGate*>(child.get()), nullptr) << "the panel has left the screen";
        return events;
    }
};

// More plays its click and opens the gate on the title screen's own scene: the digits asked for
// in words, the keypad, the shade over the whole window; no link yet.
TEST_F(StoreGate, MoreOpensTheGateOverTheTitleScreen) {
    GrownUpGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(countSound(events, "click.mp3"), 1);
    EXPECT_EQ(countKind(events, "url"), 0);
    EXPECT_EQ(countKind(events, "scene"), 0);
    EXPECT_EQ(logTexts(events, "GrownUpGate"), std::vector<std::string>{"asks 7 2 5"});
    EXPECT_EQ(gate->parent(), screen);
    EXPECT_GT(gate->localZOrder(), screen->moreGamesButton->localZOrder());
    EXPECT_EQ(gate->question->text(), "Tap seven, two, five");
    EXPECT_EQ(gate->progress->text(), "_  _  _");
    const eng::Rect shade = gate->shade->worldBox();
    EXPECT_EQ((std::vector<float>{shade.minX, shade.minY, shade.maxX, shade.maxY}),
              (std::vector<float>{0, 0, 1024, 768}));
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(gate->keys[d]->file(), "gate_key_" + std::to_string(d) + ".png");
        EXPECT_FALSE(gate->keys[d]->isPlaceholder());
        EXPECT_TRUE(gate->panel->boundingBox().contains(centre(gate->keys[d]))) << d;
        for (int e = 0; e < d; ++e) EXPECT_FALSE(gate->keys[d]->boundingBox().intersects(gate->keys[e]->boundingBox()));
    }
    EXPECT_FALSE(gate->panel->boundingBox().intersects(screen->moreGamesButton->boundingBox()));
}

// The three digits in order open the grown-ups' corner, not yet the store link, and leave the
// child on the title screen; its More games opens the store link, once, and closes it. More
// opens a new gate every time, with new digits.
TEST_F(StoreGate, PassedGateOpensTheCornerWhoseMoreGamesOpensTheStoreLink) {
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        GrownUpGate* gate = openGate({press, press + 1, press + 2});
        ASSERT_NE(gate, nullptr);
        tapKey(gate, press);
        tapKey(gate, press + 1);
        EXPECT_EQ(gate->progress->text(), std::to_string(press) + "  " + std::to_string(press + 1) + "  _");
        EXPECT_EQ(countKind(game.takeEvents(), "url"), 0) << "two digits open nothing";
        tapKey(gate, press + 2);
        const std::vector<Event> passed = closed("passed");
        EXPECT_EQ(countSound(passed, "click.mp3"), 1);
        EXPECT_EQ(countSound(passed, "right.mp3"), 1);
        EXPECT_EQ(countKind(passed, "url"), 0) << "the gate opens the corner, not the link";
        ASSERT_NE(screen->grownUpsCorner, nullptr);
        EXPECT_EQ(screen->grownUpsCorner->parent(), screen);

        game.tapNode(screen->grownUpsCorner->moreGamesButton);
        const std::vector<Event> events = game.takeEvents();
        EXPECT_EQ(screen->grownUpsCorner, nullptr);
        EXPECT_EQ(countSound(events, "click.mp3"), 1);
        ASSERT_EQ(countKind(events, "url"), 1);
        const std::string url = std::find_if(events.begin(), events.end(), [](const Event& e) {
                                    return e.kind == "url";
                                })->url;
        // A secure address on the store's web host, with the maker's developer page.
        const std::string scheme = "https://", rest = "/store/apps/developer?id=Pebblyn&hl=en";
        ASSERT_GT(url.size(), scheme.size() + rest.size()) << url;
        EXPECT_EQ(url.substr(0, scheme.size()), scheme) << url;
        EXPECT_EQ(url.substr(url.size() - rest.size()), rest) << url;
        const std::string host = url.substr(scheme.size(), url.size() - scheme.size() - rest.size());
        EXPECT_EQ(host.find_first_of("/?#@: "), std::string::npos) << url;
        EXPECT_EQ(game.screen<MainScreenView>(), screen);
    }
    EXPECT_NE(screen->playButton->tag(), 10);
}

// A wrong digit, first or last, closes the gate with the wrong sound and opens nothing; the
// keys are gone with it.
TEST_F(StoreGate, WrongDigitFailsTheGate) {
    for (int right : {0, 2}) {
        SCOPED_TRACE(right);
        GrownUpGate* gate = openGate();
        const int asked[] = {7, 2, 5};
        for (int i = 0; i < right; ++i) tapKey(gate, asked[i]);
        const Vec2 last = centre(gate->keys[5]);
        tapKey(gate, 9);
        const std::vector<Event> events = closed("failed");
        EXPECT_EQ(countSound(events, "wrong.mp3"), 1);
        EXPECT_EQ(countKind(events, "url"), 0);
        game.tap(last.x, last.y);
        const std::vector<Event> after = game.takeEvents();
        EXPECT_EQ(countKind(after, "url"), 0);
        EXPECT_EQ(countKind(after, "sound"), 0);
    }
}

// A tap outside the panel (on the play button beneath the shade, or on More) and the back key
// close the gate; none of them presses a button of the title screen or ends the game.
TEST_F(StoreGate, TapOutsideOrBackKeyDismissesTheGate) {
    enum class Way { PlayButton, MoreButton, Corner, BackKey };
    for (Way way : {Way::PlayButton, Way::MoreButton, Way::Corner, Way::BackKey}) {
        SCOPED_TRACE(static_cast<int>(way));
        GrownUpGate* gate = openGate();
        tapKey(gate, 7);
        game.takeEvents();
        switch (way) {
        case Way::PlayButton: game.tap(546, 120); break;  // the play button's foot, below the panel
        case Way::MoreButton: game.tapNode(screen->moreGamesButton); break;
        case Way::Corner: game.tap(1000, 20); break;
        case Way::BackKey: game.back(); break;
        }
        const std::vector<Event> events = closed("dismissed");
        EXPECT_EQ(countKind(events, "url"), 0);
        EXPECT_EQ(countKind(events, "sound"), 0);
        EXPECT_EQ(countKind(events, "end"), 0);
        EXPECT_FALSE(game.engine().ended());
        EXPECT_NE(screen->playButton->tag(), 10);
    }
    game.back();
    EXPECT_TRUE(game.engine().ended()) << "with the gate closed the back key ends the game again";
}

// A tap on the panel between the keys answers nothing; the gate stays until 10 s after it
// opened, then closes unpassed. A gate opened later has its own 10 s.
TEST_F(StoreGate, UnpassedGateTimesOutTenSecondsAfterOpening) {
    GrownUpGate* gate = openGate();
    game.tap(512, 530);  // the heading
    tapKey(gate, 7);
    game.takeEvents();
    game.wait(9.9);
    ASSERT_EQ(screen->grownUpGate, gate);
    game.wait(0.1);
    const std::vector<Event> events = closed("timed out");
    EXPECT_EQ(countKind(events, "url"), 0);

    game.wait(3);
    gate = openGate();
    game.wait(9.9);
    EXPECT_EQ(screen->grownUpGate, gate);
    game.wait(0.1);
    closed("timed out");
}

TEST_F(TitleScreen, EveryLiftedTouchWritesOneNumberedLogLine) {
    const Vec2 more = screen->moreGamesButton->position();
    game.tap(5, 7);
    game.down(1000.4f, 20.6f);
    game.move(990, 30);
    std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(logTexts(events, "MainScreenView").size(), 1u) << "a touch still down writes nothing";
    game.up(1000.4f, 20.6f);
    game.tap(more.x, more.y);
    game.down(512, 700);
    game.cancel(512.49f, 699.5f);  // a cancelled touch ends like a lifted finger
    for (Event& e : game.takeEvents()) events.push_back(std::move(e));

    const std::vector<std::string> expected = {
        "form_posi[1]=Vec2(POSX* 5,POSY* 7);",
        "form_posi[2]=Vec2(POSX*1000,POSY*21);",
        "form_posi[3]=Vec2(POSX*68,POSY*702);",
        "form_posi[4]=Vec2(POSX*512,POSY*700);",
    };
    EXPECT_EQ(logTexts(events, "MainScreenView"), expected);
    EXPECT_EQ(screen->touchLogCounter, 5);
}

TEST_F(TitleScreen, BackKeyStopsEffectsAndEndsTheRunAtOnce) {
    game.tapNode(screen->moreGamesButton);
    game.tap(1000, 20);  // closes the gate that More opened
    game.takeEvents();
    game.back();
    const std::vector<Event> events = game.takeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "sound_stop_all");
    EXPECT_EQ(events[1].kind, "end");
    EXPECT_TRUE(game.engine().ended());
    EXPECT_EQ(game.sceneName(), "MainScreenView");
}

TEST_F(TitleScreen, OtherKeysDoNothing) {
    game.key(eng::Key::Other);
    EXPECT_TRUE(game.takeEvents().empty());
    EXPECT_FALSE(game.engine().ended());
}

TEST_F(TitleScreen, BackKeyInTheFrameOfThePlayPressStillQuits) {
    const Vec2 p = centre(screen->playButton);
    game.down(p.x, p.y);
    game.engine().queueTouch(TouchPhase::Ended, 0, p);
    game.engine().queueKey(eng::Key::Back);
    game.frames(1);
    EXPECT_TRUE(game.engine().ended());
    game.frames(40);
    EXPECT_EQ(game.sceneName(), "MainScreenView") << "an ended run changes no scene";
}

TEST_F(TitleScreen, NothingReachesTheScreenDuringTheFade) {
    const Vec2 play = centre(screen->playButton), more = centre(screen->moreGamesButton);
    game.tap(play.x, play.y);
    game.frames(1);
    ASSERT_TRUE(game.engine().isFading());
    game.takeEvents();

    game.back();
    game.tap(more.x, more.y);
    game.tap(play.x, play.y);
    const std::vector<Event> during = game.takeEvents();
    EXPECT_EQ(countKind(during, "end"), 0);
    EXPECT_EQ(countKind(during, "url"), 0);
    EXPECT_EQ(countKind(during, "sound"), 0);
    EXPECT_EQ(countKind(during, "log"), 0);
    EXPECT_FALSE(game.engine().ended());

    game.wait(0.5);
    EXPECT_FALSE(game.engine().isFading());
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
    EXPECT_TRUE(game.engine().inputEnabled());
}

TEST_F(TitleScreen, FreshTitleScreenAfterTheActivityMenuCanBePlayedAgain) {
    game.tapNode(screen->playButton);
    game.wait(0.6);
    ASSERT_EQ(game.sceneName(), "All_LevelScreen");
    game.back();
    game.wait(0.6);
    auto* again = game.screen<MainScreenView>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->playButton->tag(), 10);
    EXPECT_EQ(again->touchLogCounter, 1);
    game.takeEvents();
    game.tapNode(again->playButton);
    game.wait(0.6);
    EXPECT_EQ(countSound(game.takeEvents(), "play_btn_click.mp3"), 1);
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
}

// Idle animations, sampled at the frames where a step ends: play button 4.8 s per cycle, more
// games 2.4 s per cycle, both started when the screen is built and first moved one frame later.
// From the second cycle on the frames' rounding carries over, so values agree to a few ulps.
TEST_F(TitleScreen, IdleAnimationsKeepTheirCycles) {
    struct Sample {
        int frame;
        float playScale;
        float moreX, moreY;
    };
    const float up = static_cast<float>(1.1 * screen->scalefactorx);
    const float wideX = static_cast<float>(1.1 * screen->scalefactorx);
    const float wideY = static_cast<float>(1.05 * screen->scalefactory);
    const float flatY = static_cast<float>(0.95 * screen->scalefactory);
    const float one = screen->scalefactorx;
    const Sample samples[] = {
        {12, up, one, one},        // first bounce up; more games still waiting
        {24, one, one, one},       // back down
        {132, one, wideX, wideY},  // more games stretched after 2.2 s
        {144, one, one, flatY},    // and rests flattened
        {276, one, wideX, wideY},  // its second stretch
        {288, one, one, flatY},    // both cycles end together after 4.8 s
        {300, up, one, flatY},     // the play button's second cycle begins
    };
    const Vec2 home = screen->playButton->position();
    const std::uint64_t start = game.engine().frameCount();
    for (const Sample& s : samples) {
        game.frames(static_cast<int>(start + s.frame - game.engine().frameCount()));
        EXPECT_FLOAT_EQ(screen->playButton->scaleX(), s.playScale) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(screen->playButton->scaleY(), s.playScale) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(screen->moreGamesButton->scaleX(), s.moreX) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(screen->moreGamesButton->scaleY(), s.moreY) << "frame " << s.frame;
    }
    EXPECT_EQ(screen->playButton->position(), home) << "the hops land on the button's own place";
}

TEST_F(TitleScreen, ButtonsDoNotOverlap) {
    EXPECT_FALSE(screen->playButton->boundingBox().intersects(screen->moreGamesButton->boundingBox()));
}

// The real driver: the back key on the title screen ends the process with status 0.
TEST(TitleScreenDriver, BackKeyEndsTheHeadlessRunWithStatusZero) {
    const std::string binary = std::string(ORVIKIT_BINARY_DIR) + "/orvikit";
    if (!std::ifstream(binary).good()) GTEST_SKIP() << "the game binary is not built";
    const std::string dir = ::testing::TempDir();
    const std::string script = dir + "title_back.txt", out = dir + "title_back.out";
    std::ofstream(script) << "wait 0.5\nback\nwait 1\ndump\n";
    const std::string cmd = "\"" + binary + "\" --headless --script \"" + script + "\" > \"" + out + "\" 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    bool ended = false, dumped = false;
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j.contains("nodes")) dumped = true;
        for (const auto& e : j.value("events", nlohmann::json::array()))
            if (e.at("kind") == "end") ended = true;
    }
    EXPECT_TRUE(ended) << "the pending events are printed, the end among them";
    EXPECT_FALSE(dumped) << "no command runs after the end";
}

}  // namespace
