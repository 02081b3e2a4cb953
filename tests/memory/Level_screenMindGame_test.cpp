// The memory menu: the settings panel made first and on top, the four choices and the boards
// they open, the end point of a touch, two choices under one point, the pulses, the touch log
// line, the squeezed layer and the back key.
#include "memory/Level_screenMindGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "memory/playAreaMindGame.h"
#include "menus/SettingPanel.h"

using eng::Event;
using eng::Rect;
using eng::Vec2;

namespace {

class MemoryMenu : public GameTest {
protected:
    void SetUp() override {
        game.takeEvents();  // the title screen's
        menu = game.open<Level_screenMindGame>();
        ASSERT_NE(menu, nullptr);
        opening = game.takeEvents();
    }
    Vec2 centre(int i) const { return menu->playTargets[i]->worldBox().center(); }
    // A point on the menu that lies on no choice and no button of the settings panel.
    Vec2 emptyPoint() const { return {900, 40}; }

    Level_screenMindGame* menu = nullptr;
    std::vector<Event> opening;
};

TEST_F(MemoryMenu, OpensWithThePanelOnTopAndTheChoicesInTheirPlaces) {
    // The panel is made before anything else: its host call comes first, and it is the first child.
    EXPECT_EQ(kinds(opening, "host"), strings({"cacheInterstitial", "showInterstitial"}));
    ASSERT_FALSE(menu->children().empty());
    const auto* panel = dynamic_cast<const SettingPanel*>(menu->children().front().get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->localZOrder(), 1000);
    for (const auto& child : menu->children())
        if (child.get() != panel) {
            EXPECT_LT(child->localZOrder(), 1000);
        }
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_TRUE(kinds(opening, "sound").empty());

    EXPECT_EQ(menu->background->file(), "lvl_BGMindGame.png");
    EXPECT_EQ(menu->background->position(), (Vec2{512, 384}));
    EXPECT_EQ(menu->background->localZOrder(), 0);

    const float ys[5] = {0, 533, 417, 301, 183};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("choice " + std::to_string(i));
        const eng::Sprite* choice = menu->playTargets[i];
        EXPECT_EQ(choice->file(), "play_target_" + std::to_string(i) + ".png");
        EXPECT_EQ(choice->position(), (Vec2{500 * menu->scalefactorx, ys[i] * menu->scalefactory}));
        EXPECT_EQ(choice->scaleX(), menu->scalefactorx);
        EXPECT_EQ(choice->scaleY(), menu->scalefactory);
        EXPECT_EQ(choice->localZOrder(), 0);
        EXPECT_EQ(choice->numberOfRunningActions(), 1) << "the pulse";
        // With the bundled pictures the four touch areas are apart.
        for (int j = i + 1; j <= 4; ++j)
            EXPECT_FALSE(choice->boundingBox().intersects(menu->playTargets[j]->boundingBox())) << j;
    }
}

// The whole screen is drawn nine tenths as wide about the window centre; the background's fixed
// 1.32 still covers the window. Touches and boxes are both in the layer's coordinates, so what
// counts is where a choice is drawn.
TEST_F(MemoryMenu, TheSqueezeMovesTheTouchAreasWithTheDrawing) {
    EXPECT_EQ(menu->scaleX(), 0.9f);
    EXPECT_EQ(menu->scaleY(), 1.0f);
    EXPECT_EQ(menu->background->scaleX(), 1.32f);
    EXPECT_EQ(menu->background->scaleY(), menu->scalefactory);
    EXPECT_LE(menu->background->worldBox().minX, 0);
    EXPECT_GE(menu->background->worldBox().maxX, 1024);

    const Rect layerBox = menu->playTargets[4]->boundingBox(), drawn = menu->playTargets[4]->worldBox();
    EXPECT_NEAR(drawn.minX, 512 + 0.9f * (layerBox.minX - 512), 0.01f);
    EXPECT_NEAR(drawn.maxX, 512 + 0.9f * (layerBox.maxX - 512), 0.01f);
    const float y = drawn.center().y;
    const float left = (layerBox.minX + drawn.minX) / 2, right = (layerBox.maxX + drawn.maxX) / 2;
    // The choice spans the centre, so its drawing lies inside its unsqueezed numbers: a point
    // in between on either side is inside those numbers and outside the drawing.
    ASSERT_LT(layerBox.minX, left);
    ASSERT_GT(layerBox.maxX, right);
    game.tap(left, y);
    game.tap(right, y);
    EXPECT_TRUE(kinds(game.takeEvents(), "sound").empty());
    EXPECT_EQ(game_mode, 0);
    game.tap(drawn.minX + 2, y);
    EXPECT_EQ(game_mode, 4);
}

struct ChoiceCase {
    int choice;
    int cards;
};

class MemoryChoice : public MemoryMenu, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MemoryChoice, WritesGameModeAndFadesToItsBoard) {
    const ChoiceCase c = GetParam();
    game.tapNode(menu->playTargets[c.choice]);
    EXPECT_EQ(game_mode, c.choice);
    EXPECT_EQ(menu->playTargets[c.choice]->numberOfRunningActions(), 2) << "the press runs beside the pulse";
    std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(kinds(events, "sound"), strings({"button_click.mp3"}));
    game.wait(0.6);
    events = game.takeEvents();
    const std::vector<std::string> scenes = kinds(events, "scene");
    ASSERT_EQ(scenes, strings({"playAreaMindGame"}));
    for (const Event& e : events)
        if (e.kind == "scene") {
            EXPECT_TRUE(e.fade);
        }
    auto* board = game.screen<playAreaMindGame>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->cardCount(), c.cards);
    EXPECT_TRUE(game.engine().inputEnabled());
}

INSTANTIATE_TEST_SUITE_P(Choices, MemoryChoice,
                         ::testing::Values(ChoiceCase{1, 6}, ChoiceCase{2, 8}, ChoiceCase{3, 12}, ChoiceCase{4, 12}),
                         [](const auto& info) { return "choice_" + std::to_string(info.param.choice); });

TEST_F(MemoryMenu, OnlyTheEndPointOfATouchCounts) {
    const Vec2 a = emptyPoint(), b = centre(2);
    game.down(a.x, a.y);
    game.move(b.x, b.y);
    game.up(b.x, b.y);
    EXPECT_EQ(game_mode, 2);

    game.wait(0.6);
    menu = game.open<Level_screenMindGame>();
    game.takeEvents();
    game_mode = 0;
    game.down(b.x, b.y);
    game.move(a.x, a.y);
    game.up(a.x, a.y);
    EXPECT_EQ(game_mode, 0);
    EXPECT_TRUE(kinds(game.takeEvents(), "sound").empty());
}

TEST_F(MemoryMenu, ACancelledTouchChoosesNothing) {
    const Vec2 p = centre(1);
    game.down(p.x, p.y);
    game.cancel(p.x, p.y);
    game.wait(0.6);
    EXPECT_EQ(game_mode, 0);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_TRUE(kinds(events, "sound").empty());
    EXPECT_TRUE(kinds(events, "log").empty()) << "a cancelled touch is not handled at all";
    EXPECT_EQ(game.sceneName(), "Level_screenMindGame");
}

// Two choices under one point are both handled in order; the higher one stays in game_mode and
// its board is the one that opens.
TEST_F(MemoryMenu, APointInsideTwoChoicesHandlesBoth) {
    menu->playTargets[1]->setPosition(menu->playTargets[2]->position());
    game.tapNode(menu->playTargets[2]);
    EXPECT_EQ(game_mode, 2);
    std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(kinds(events, "sound"), strings({"button_click.mp3", "button_click.mp3"}));
    game.wait(0.6);
    events = game.takeEvents();
    EXPECT_EQ(kinds(events, "scene"), strings({"playAreaMindGame"}));
    ASSERT_NE(game.screen<playAreaMindGame>(), nullptr);
    EXPECT_EQ(game.screen<playAreaMindGame>()->cardCount(), 8);
}

// Every lifted touch writes the point in the layer's coordinates: x is unsqueezed about the centre.
TEST_F(MemoryMenu, EveryTouchEndWritesItsPointToTheLog) {
    struct Case {
        Vec2 window;
        const char* line;
    } const cases[] = {
        {{152, 300}, "scalefactorx* 112  scalefactory* 300"},
        {{512, 40}, "scalefactorx* 512  scalefactory* 40"},
        {{872, 700}, "scalefactorx* 912  scalefactory* 700"},
    };
    for (const Case& c : cases) {
        game.tap(c.window.x, c.window.y);
        EXPECT_EQ(kinds(game.takeEvents(), "log"), strings({c.line})) << c.window.x;
    }
    // Also when the touch opens a board: the line comes after the choice was handled.
    game.tapNode(menu->playTargets[1]);
    const std::vector<Event> events = game.takeEvents();
    const Vec2 p = menu->touchPoint;
    char expected[80];
    std::snprintf(expected, sizeof expected, "scalefactorx* %2.0f  scalefactory* %2.0f", p.x, p.y);
    EXPECT_EQ(kinds(events, "log"), strings({expected}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, "log");
    EXPECT_EQ(events.back().tag, "Level_screenMindGame");
}

class MemoryPulse : public MemoryMenu, public ::testing::WithParamInterface<int> {};

// Choice i shrinks to nine tenths and springs back once every 3·i + 0.4 s, first after 3·i s.
TEST_P(MemoryPulse, EachChoiceKeepsItsOwnRhythm) {
    const int i = GetParam();
    const eng::Sprite* choice = menu->playTargets[i];
    const int period = 180 * i + 24;  // frames
    // Frames (since the screen was built; open ran the first) at which the choice is smallest.
    std::vector<int> smallest;
    float previous = choice->scaleX();
    bool shrinking = false;
    for (int frame = 2; frame <= 2 * period + 30; ++frame) {
        game.frames(1);
        const float now = choice->scaleX();
        if (now < previous) shrinking = true;
        if (shrinking && now > previous) {
            smallest.push_back(frame - 1);
            shrinking = false;
        }
        EXPECT_GE(now, 0.9f * menu->scalefactorx - 0.01f);
        EXPECT_LE(now, menu->scalefactorx);
        previous = now;
    }
    ASSERT_EQ(smallest.size(), 2u);
    EXPECT_NEAR(smallest[0], 180 * i + 12, 1);
    EXPECT_NEAR(smallest[1] - smallest[0], period, 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, MemoryPulse, ::testing::Values(1, 2, 3, 4));

TEST_F(MemoryMenu, BackKeyFadesToTheActivityMenu) {
    game.key(eng::Key::Other);
    game.frames(2);
    EXPECT_TRUE(kinds(game.takeEvents(), "scene").empty());

    menu->touch_off();
    game.back();
    game.wait(0.6);
    EXPECT_TRUE(kinds(game.takeEvents(), "scene").empty()) << "input off: the back key is not heard";
    menu->touch_on();

    game.back();
    game.wait(0.6);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(kinds(events, "scene"), strings({"All_LevelScreen"}));
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_EQ(game_mode, 0);
}

// Coming back from a board builds a new menu, which asks the host again.
TEST_F(MemoryMenu, ReturningFromTheBoardShowsAnInterstitialAgain) {
    game.tapNode(menu->playTargets[1]);
    game.wait(0.6);
    ASSERT_EQ(game.sceneName(), "playAreaMindGame");
    game.takeEvents();
    game.back();
    game.wait(0.6);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(game.sceneName(), "Level_screenMindGame");
    EXPECT_EQ(kinds(events, "host"), strings({"cacheInterstitial", "showInterstitial"}));
    EXPECT_EQ(game_mode, 1) << "nothing is reset on the way back";
}

}  // namespace
