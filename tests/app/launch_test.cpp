// Launch: the context asked for, the size log lines before the title screen, the shared
// variables' start values, and the pause and resume around the background.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "harness/game.h"
#include "menus/MainScreenView.h"

namespace {

// Copies the matching events in the order they were recorded. With no match the result is empty,
// and a loop of expectations over it passes without checking anything.
std::vector<eng::Event> ofKind(const std::vector<eng::Event>& events, const std::string& kind) {
    std::vector<eng::Event> out;
    for (const auto& e : events)
        if (e.kind == kind) out.push_back(e);
    return out;
}

TEST(Launch, LogsDeviceSizeBeforeDesignResolutionThenShowsTitleScreen) {
    struct Case {
        eng::Size device;
        const char* width;
        const char* height;
    };
    // One device has exactly the design size and one is wider, 1280 by 720. The log shows the
    // device's own size with six decimals, while the checks on the screen below expect the same
    // values for both.
    for (const Case& c : {Case{{1024, 768}, "ScreenSizeW:1024.000000", "ScreenSizeH:768.000000"},
                          Case{{1280, 720}, "ScreenSizeW:1280.000000", "ScreenSizeH:720.000000"}}) {
        Game game({.device = c.device});
        const auto events = game.takeEvents();
        std::vector<std::string> sequence;
        for (const auto& e : events) {
            if (e.kind == "log" && e.tag == "main") sequence.push_back(e.text);
            if (e.kind == "scene") sequence.push_back("scene " + e.name);
        }
        // Four entries: a first "main" line whose text is left open, the width, the height and one
        // scene. The assert stops the test here, because the indexes below would otherwise run
        // past the end.
        ASSERT_EQ(sequence.size(), 4u);
        EXPECT_EQ(sequence[1], c.width);
        EXPECT_EQ(sequence[2], c.height);
        EXPECT_EQ(sequence[3], "scene MainScreenView");
        for (const auto& e : ofKind(events, "scene")) EXPECT_FALSE(e.fade);

        // Exact fit: every screen sees the design size, so its factors are 1.
        auto* title = game.screen<MainScreenView>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->scalefactorx, 1.0f);
        EXPECT_EQ(title->scalefactory, 1.0f);
        EXPECT_EQ(game.engine().winSize(), (eng::Size{1024, 768}));
    }
}

TEST(Launch, FixesContextViewAndFrameInterval) {
    Game game;
    const eng::Engine& e = game.engine();
    const eng::ContextAttributes& c = e.requestedContext();
    // Compared as whole lists, so a failure prints all six values in this order.
    EXPECT_EQ(std::vector<int>({c.red, c.green, c.blue, c.alpha, c.depth, c.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(e.viewName(), "Wrenhollow");
    EXPECT_FALSE(e.displayStats());
    // One sixtieth of a second as the nearest float, which is why an exact comparison holds.
    EXPECT_EQ(e.frameInterval(), 0.016666668f);
}

TEST(Launch, SharedVariablesStartAtTheirValues) {
    Game game;
    EXPECT_TRUE(isIphone5);  // set by launch, never cleared
    EXPECT_EQ(whichABC_Choose, 0);
    EXPECT_EQ(whichCategory, 0);
    EXPECT_EQ(whichWord, 0);
    EXPECT_EQ(i5_Width, 0);
    EXPECT_EQ(game_mode, 0);
    EXPECT_EQ(Current_level, 0);
}

TEST(Launch, BackgroundPausesSoundAndTimeAndForegroundResumes) {
    Game game;
    auto* title = game.screen<MainScreenView>();
    game.wait(1.0);
    // Drops the events from launch and the first second, so that the list compared below starts at
    // the move to the background.
    game.takeEvents();
    const double before = game.engine().time();
    // Kept by value, since the node itself goes on changing if its actions run on during the three
    // seconds in the background.
    const eng::Vec2 playScale{title->playButton->scaleX(), title->playButton->scaleY()};

    game.background();
    game.wait(3.0);
    EXPECT_EQ(game.engine().time(), before);
    EXPECT_EQ(title->playButton->scaleX(), playScale.x);
    game.foreground();

    std::vector<std::string> kinds;
    for (const auto& e : game.takeEvents()) kinds.push_back(e.kind);
    // The whole list is compared, so an extra, missing or reordered event fails too.
    EXPECT_EQ(kinds, (std::vector<std::string>{"music_pause", "sound_pause_all", "music_resume", "sound_resume_all"}));
    EXPECT_EQ(game.screen<MainScreenView>(), title);  // nothing rebuilt
    game.wait(0.5);
    EXPECT_GT(game.engine().time(), before);
}

}  // namespace
