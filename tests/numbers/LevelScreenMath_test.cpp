// The number menu: two pages of exercise tiles, arrows that turn the page only when fully shown
// and idle, and a tile that cuts off every sound and opens its exercise at once.
#include "numbers/LevelScreenMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "menus/SettingPanel.h"

using eng::Event;
using eng::Vec2;

namespace {

// Fixture that opens the menu before each test and reads its state straight from the tiles and
// arrows. levelTiles is used from index 1: tiles 1 to 4 make up page 1 and tiles 5 to 8 page 2.
// The events of the opening are dropped, so a test sees only what it causes itself.
class NumberMenu : public GameTest {
protected:
    // Builds the menu afresh; a test may call it again for another round.
    void SetUp() override {
        Current_level = 4;
        menu = game.open<LevelScreenMath>();
        ASSERT_NE(menu, nullptr);
        game.takeEvents();
    }
    // The page shown: the arrows' opacities and the other page's tiles at scale 0 (the shown
    // page's tiles may still be growing).
    bool onPage1() const {
        // Both axes are compared with exactly 0, so a tile of the other page that has any size
        // left makes this false.
        for (int i = 5; i <= 8; ++i)
            if (menu->levelTiles[i]->scaleX() != 0 || menu->levelTiles[i]->scaleY() != 0) return false;
        return menu->nextButton->opacity() == 255 && menu->prevButton->opacity() == 0;
    }
    bool onPage2() const {
        for (int i = 1; i <= 4; ++i)
            if (menu->levelTiles[i]->scaleX() != 0 || menu->levelTiles[i]->scaleY() != 0) return false;
        return menu->nextButton->opacity() == 0 && menu->prevButton->opacity() == 255;
    }
    // Leaves the menu at rest on page 2: 0.4 s outlasts both the 0.2 s growth of the tiles and the
    // arrow's press animation, and the click is dropped from the events. A failed ASSERT in here
    // ends only this helper, not the test that called it.
    void turnToPage2() {
        game.tapNode(menu->nextButton);
        game.wait(0.4);
        ASSERT_TRUE(onPage2());
        game.takeEvents();
    }
    LevelScreenMath* menu = nullptr;
};

TEST_F(NumberMenu, BuildsThePanelFirstAndSpeaksItsTitle) {
    game.takeEvents();
    game.open<LevelScreenMath>();
    std::vector<std::string> calls;
    // Host calls and sounds go into one list so that their order relative to each other is checked
    // too; other kinds of events are passed over. Comparing whole lists also fails on an extra
    // call.
    for (const Event& e : game.takeEvents()) {
        if (e.kind == "host") calls.push_back("host " + e.method);
        if (e.kind == "sound") calls.push_back("sound " + e.name);
    }
    const std::vector<std::string> expected = {"host cacheInterstitial", "sound Select a level.mp3",
                                               "host showInterstitial"};
    EXPECT_EQ(calls, expected);
}

TEST_F(NumberMenu, ShowsPage1WithThePanelOnTop) {
    EXPECT_TRUE(onPage1());
    for (int i = 1; i <= 4; ++i) {
        // A freshly built page uses separate x and y factors, while tiles grown by an arrow end at
        // scalefactoravg on both axes, as TurningThePage checks.
        EXPECT_EQ(menu->levelTiles[i]->scaleX(), menu->scalefactorx);
        EXPECT_EQ(menu->levelTiles[i]->scaleY(), menu->scalefactory);
    }
    for (int i = 5; i <= 8; ++i) EXPECT_EQ(menu->levelTiles[i]->scaleY(), 0);
    const SettingPanel* panel = nullptr;
    for (const auto& child : menu->children()) {
        if (auto* p = dynamic_cast<const SettingPanel*>(child.get())) {
            panel = p;
        } else {
            EXPECT_LT(child->localZOrder(), 100);
        }
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->localZOrder(), 100);
    EXPECT_EQ(menu->background->position(), (Vec2{512, 384}));
    EXPECT_TRUE(game.engine().inputFlag());
}

struct TileCase {
    int tile;
    const char* opens;
};

class NumberTile : public NumberMenu, public ::testing::WithParamInterface<TileCase> {};

TEST_P(NumberTile, CutsOffTheSoundsAndOpensItsExerciseWithoutAFade) {
    const TileCase c = GetParam();
    if (c.tile > 4) turnToPage2();
    game.tapNode(menu->levelTiles[c.tile]);
    EXPECT_EQ(menu->levelTiles[c.tile]->numberOfRunningActions(), 1) << "the press animation";
    const std::vector<Event> events = game.takeEvents();
    // The click has to come directly after the stop: played before it, it would be cut off with
    // the other sounds.
    const auto stop = std::find_if(events.begin(), events.end(),
                                   [](const Event& e) { return e.kind == "sound_stop_all"; });
    ASSERT_NE(stop, events.end());
    ASSERT_NE(stop + 1, events.end());
    EXPECT_EQ((stop + 1)->kind, "sound");
    EXPECT_EQ((stop + 1)->name, "click.mp3");
    EXPECT_EQ(countSound(events, "click.mp3"), 1);

    // The tap's own events were taken above, so finding the one scene change here shows that it
    // happens in the frame after the tap, not during it.
    game.frames(1);
    const auto changes = scenes(game.takeEvents());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, c.opens);
    EXPECT_FALSE(changes[0].fade);
    EXPECT_EQ(game.sceneName(), c.opens);
    EXPECT_FALSE(game.engine().isFading());
}

// The scene name doubles as the name of the gtest case, so it must be unique in this list.
INSTANTIATE_TEST_SUITE_P(Tiles, NumberTile,
                         ::testing::Values(TileCase{1, "Learn_view"}, TileCase{2, "Count_view"},
                                           TileCase{3, "Addition_view"}, TileCase{4, "Substraction_view"},
                                           TileCase{5, "Compair_view"}, TileCase{6, "Pattern_view"},
                                           TileCase{7, "Arrangement_view"}, TileCase{8, "Traccing_view"}),
                         [](const auto& info) { return std::string(info.param.opens); });

TEST_F(NumberMenu, SameSpotOpensTheTileOfThePageShown) {
    for (const bool page2 : {false, true}) {
        SCOPED_TRACE(page2);
        // The round before left the menu for an exercise, so each round builds a new one, which
        // starts on page 1.
        SetUp();
        if (page2) turnToPage2();
        game.tap(293 * menu->scalefactorx, 520 * menu->scalefactory);
        game.frames(1);
        EXPECT_EQ(game.sceneName(), page2 ? "Compair_view" : "Learn_view");
    }
}

TEST_F(NumberMenu, TurningThePage) {
    game.tapNode(menu->nextButton);
    EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), 1);
    // The arrows' opacities and the scales of the page left behind change at once with the lift;
    // only the growth of the new page takes time.
    EXPECT_TRUE(onPage2());
    EXPECT_EQ(menu->levelTiles[5]->scaleX(), 0) << "page 2 grows from nothing";
    game.frames(12);  // 0.2 s from the frame of the press
    // Computed in double and then narrowed, to allow an exact comparison with the float scale.
    // This is the enlarged size halfway through the 0.4 s press animation; 12 frames later the
    // arrow is back at its resting size.
    const float pressed = static_cast<float>(1.1 * menu->scalefactoravg);
    EXPECT_EQ(menu->nextButton->scaleX(), pressed);
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(menu->levelTiles[i]->scaleX(), menu->scalefactoravg);
        EXPECT_EQ(menu->levelTiles[i]->scaleY(), menu->scalefactoravg);
    }
    game.frames(12);
    EXPECT_EQ(menu->nextButton->scaleX(), menu->scalefactoravg);
    EXPECT_EQ(menu->nextButton->numberOfRunningActions(), 0);

    game.tapNode(menu->prevButton);
    EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), 1);
    EXPECT_TRUE(onPage1());
    game.wait(0.4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(menu->levelTiles[i]->scaleX(), menu->scalefactoravg);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

TEST_F(NumberMenu, GrowingTileAlreadyOpens) {
    game.tapNode(menu->nextButton);
    const Vec2 p = menu->levelTiles[6]->position();
    // The finger goes down before the 12 frames of growth are over, while the tile is between
    // nothing and its full size.
    game.down(p.x, p.y);
    EXPECT_GT(menu->levelTiles[6]->scaleX(), 0);
    EXPECT_LT(menu->levelTiles[6]->scaleX(), menu->scalefactoravg);
    game.up(p.x, p.y);
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "Pattern_view");
}

// next and then prev within 0.2 s: page 2 was still growing when it was hidden again. It stays
// hidden, and the spot of tile 1 opens tile 1, not the page-2 tile in the same place.
TEST_F(NumberMenu, QuickTurnBackLeavesOnlyPage1) {
    game.tapNode(menu->nextButton);
    game.tapNode(menu->prevButton);
    // Guards the test itself: if nothing were still animating here, the two turns would not
    // overlap and the checks below would prove nothing about a quick turn.
    ASSERT_GT(menu->levelTiles[5]->numberOfRunningActions() + menu->levelTiles[1]->numberOfRunningActions(), 0);
    game.wait(0.5);
    EXPECT_TRUE(onPage1());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(menu->levelTiles[i]->scaleX(), menu->scalefactoravg);
    game.takeEvents();
    game.tap(293 * menu->scalefactorx, 520 * menu->scalefactory);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(countSound(events, "click.mp3"), 1);
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "Learn_view");
}

TEST_F(NumberMenu, InvisibleArrowCannotBePressed) {
    game.tapNode(menu->prevButton);
    EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), 0);
    EXPECT_TRUE(onPage1());
    turnToPage2();
    // With its press animation long over, the opacity of 0 is what remains to make next ignore the
    // tap.
    game.wait(0.5);
    game.tapNode(menu->nextButton);
    EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), 0);
    EXPECT_TRUE(onPage2());
}

// next, then prev, then next again: the last press finds next fully shown but still in its own
// press animation for 0.4 s after the first press, and is ignored until that has ended.
TEST_F(NumberMenu, ArrowIgnoredWhileItsPressAnimationRuns) {
    struct Case {
        int liftFrame;  // of the third press, counted from the frame of the first lift
        bool turns;
    };
    // 24 and 25 are the two sides of the limit: the animation lasts 24 frames (0.4 s), a lift in
    // the 24th is still ignored and one in the 25th turns the page.
    for (const Case c : {Case{5, false}, Case{24, false}, Case{25, true}}) {
        SCOPED_TRACE(c.liftFrame);
        SetUp();
        game.tapNode(menu->nextButton);
        const std::uint64_t lifted = game.engine().frameCount();
        game.tapNode(menu->prevButton);
        ASSERT_TRUE(onPage1());
        // The tap on prev has used two frames since the first lift and the tap below takes two
        // more, so liftFrame - 4 frames are waited here. For 24 that is 2 + 20 + 2. A liftFrame
        // below 4 would make the count negative.
        game.frames(static_cast<int>(lifted + c.liftFrame - 2 - game.engine().frameCount()));
        game.takeEvents();
        const Vec2 p = menu->nextButton->worldBox().center();
        game.down(p.x, p.y);
        game.up(p.x, p.y);
        ASSERT_EQ(game.engine().frameCount(), lifted + c.liftFrame);
        EXPECT_EQ(onPage2(), c.turns);
        EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), c.turns ? 1 : 0);
    }
}

TEST_F(NumberMenu, BackFromAnExerciseOfPage2ShowsPage1WithItsSound) {
    turnToPage2();
    game.tapNode(menu->levelTiles[5]);
    game.frames(1);
    ASSERT_EQ(game.sceneName(), "Compair_view");
    game.wait(1.0);
    game.takeEvents();
    game.back();
    game.wait(0.6);
    ASSERT_EQ(game.sceneName(), "LevelScreenMath");
    // The old pointer belongs to the menu that was left. The way back builds a new one, which
    // starts on page 1 although the exercise was opened from page 2.
    menu = game.screen<LevelScreenMath>();
    EXPECT_EQ(countSound(game.takeEvents(), "Select a level.mp3"), 1);
    EXPECT_TRUE(onPage1());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(menu->levelTiles[i]->scaleX(), menu->scalefactorx);
}

// Tiles and arrows of each page stand apart, so a touch reaches one of them at most.
TEST_F(NumberMenu, TouchAreasOfEachPageDoNotOverlap) {
    for (const bool page2 : {false, true}) {
        SCOPED_TRACE(page2);
        if (page2) turnToPage2();
        // Both arrows are included on either page, the invisible one too. The numbers in a failure
        // message count in this list: 0 is next, 1 is prev and 2 is tile 1 or tile 5.
        std::vector<const eng::Node*> areas = {menu->nextButton, menu->prevButton};
        for (int i = page2 ? 5 : 1, last = i + 3; i <= last; ++i) areas.push_back(menu->levelTiles[i]);
        for (std::size_t a = 0; a < areas.size(); ++a)
            for (std::size_t b = a + 1; b < areas.size(); ++b)
                EXPECT_FALSE(areas[a]->boundingBox().intersects(areas[b]->boundingBox())) << a << " and " << b;
    }
}

}  // namespace
