// The activity menu: one accepted tile per visit, Current_level written before the next menu is
// built, the back button's one accepted press, the touch log and the back key.
#include "menus/All_LevelScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "menus/MainScreenView.h"

using eng::Event;
using eng::TouchPhase;
using eng::Vec2;

namespace {

// Each test starts on a freshly opened menu with the events of its opening thrown away, so what
// takeEvents() returns later comes from the test's own touches. Tests act through taps or through
// two touches ended in one frame, then read Current_level and the nodes at once. Those that expect
// another scene wait 0.6 seconds before they read the scene changes, sounds and host calls.
class ActivityMenu : public GameTest {
protected:
    void SetUp() override {
        menu = game.open<All_LevelScreen>();
        ASSERT_NE(menu, nullptr);
        game.takeEvents();
    }
    // Two fingers lifted in one frame: both touches reach the menu before any replacement.
    void liftTogether(Vec2 a, Vec2 b) {
        // Each finger needs its own id, 0 and 1. Both Ended touches are queued before the single
        // frame runs, and a goes first, so a is the one expected to win.
        game.down(a.x, a.y, 0);
        game.down(b.x, b.y, 1);
        game.engine().queueTouch(TouchPhase::Ended, 0, a);
        game.engine().queueTouch(TouchPhase::Ended, 1, b);
        game.frames(1);
    }
    // Tests that leave this menu read it only before game.wait(0.6), because another scene has
    // taken its place after that.
    All_LevelScreen* menu = nullptr;
};

struct TileCase {
    int tile;
    const char* opens;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const TileCase& c, std::ostream* os) { *os << "tile " << c.tile; }

// The fixture already has ::testing::Test as a base, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test.
class ActivityTile : public ActivityMenu, public ::testing::WithParamInterface<TileCase> {};

TEST_P(ActivityTile, WritesCurrentLevelAndFadesToItsMenu) {
    const TileCase c = GetParam();
    // Tiles are indexed by their own number from 1, so tile 4 needs at least five entries. The
    // check stops the test before the indexing below can run past the end.
    ASSERT_LT(c.tile, static_cast<int>(menu->activityTiles.size())) << "the menu has no tile " << c.tile;
    game.tapNode(menu->activityTiles[c.tile]);
    // Read before the wait, so this shows that the number is written on the tap itself and not
    // when the fade ends.
    EXPECT_EQ(Current_level, c.tile);
    EXPECT_EQ(menu->activityTiles[1]->tag(), 10) << "tile 1 carries the mark whichever tile was taken";
    EXPECT_EQ(menu->activityTiles[c.tile]->numberOfRunningActions(), 0) << "a tile has no press animation";
    game.wait(0.6);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(sounds(events).front(), "click.mp3");
    const auto changes = scenes(events);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, c.opens);
    EXPECT_TRUE(changes[0].fade);
    EXPECT_EQ(game.sceneName(), c.opens);
}

const TileCase kTileCases[] = {
    {1, "Level_screenMindGame"},
    {2, "Level_screenTraceWords"},
    {3, "LevelScreenSpellingLearn"},
    {4, "LevelScreenMath"},
};

INSTANTIATE_TEST_SUITE_P(Tiles, ActivityTile, ::testing::ValuesIn(kTileCases));

// A tile added to the menu's table without its case above would go unchecked.
TEST(ActivityTiles, EveryTileOfTheMenusTableHasOneCase) {
    // The span counts from 0 and tiles from 1, hence tile - 1. The loop catches a missing or
    // doubled case; the size check after it catches a case outside the table, such as tile 5
    // beside a table of four.
    const std::span<const MenuTile> table = All_LevelScreen::tileTable();
    for (int tile = 1; tile <= static_cast<int>(table.size()); ++tile)
        EXPECT_EQ(std::ranges::count(kTileCases, tile, &TileCase::tile), 1)
            << "tile " << tile << " (" << table[static_cast<std::size_t>(tile - 1)].picture
            << ") needs one case in kTileCases of " << __FILE__;
    EXPECT_EQ(std::size(kTileCases), table.size()) << "a case for a tile the menu's table does not hold";
}

TEST_F(ActivityMenu, OnlyTheFirstAcceptedTileCounts) {
    // Tile 3 is lifted first. Had the second touch been taken as well, Current_level would end as
    // 2 or a second host call would show.
    liftTogether(centre(menu->activityTiles[3]), centre(menu->activityTiles[2]));
    EXPECT_EQ(Current_level, 3);
    game.wait(0.6);
    const std::vector<Event> events = game.takeEvents();
    const auto changes = scenes(events);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "LevelScreenSpellingLearn");
    // Only the chosen menu was built: one host call, and the one click of the accepted tile.
    EXPECT_EQ(countKind(events, "host"), 1);
    const std::vector<std::string> played = sounds(events);
    EXPECT_EQ(std::count(played.begin(), played.end(), "click.mp3"), 1);
    EXPECT_EQ(game.sceneName(), "LevelScreenSpellingLearn");
    EXPECT_EQ(Current_level, 3);
}

TEST_F(ActivityMenu, SecondTileTapIsLostInTheFade) {
    // Unlike the test above, the first tap is fully handled before the second one starts.
    game.tapNode(menu->activityTiles[3]);
    game.tapNode(menu->activityTiles[2]);
    game.wait(0.6);
    EXPECT_EQ(Current_level, 3);
    EXPECT_EQ(game.sceneName(), "LevelScreenSpellingLearn");
}

TEST_F(ActivityMenu, BackButtonPressedTwiceStartsOneFadeToTheTitle) {
    const Vec2 p = centre(menu->backButton);
    // Both fingers share one point, so both touches land on the button in the same frame.
    liftTogether(p, p);
    EXPECT_EQ(menu->backButton->tag(), 10);
    EXPECT_EQ(menu->backButton->numberOfRunningActions(), 2) << "the press runs on top of the idle pulse";
    game.wait(0.6);
    const std::vector<Event> events = game.takeEvents();
    const std::vector<std::string> played = sounds(events);
    EXPECT_EQ(std::count(played.begin(), played.end(), "click.mp3"), 1);
    const auto changes = scenes(events);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "MainScreenView");
    EXPECT_TRUE(changes[0].fade);
    EXPECT_EQ(countKind(events, "host"), 1) << "one title screen was built";
    EXPECT_EQ(Current_level, 0) << "the back button chooses no tile";
}

TEST_F(ActivityMenu, TouchBetweenTilesOnlyWritesTheLogLine) {
    // The middle of the gap between the four tiles.
    const eng::Rect t1 = menu->activityTiles[1]->boundingBox(), t4 = menu->activityTiles[4]->boundingBox();
    // Halfway between tile 1's right edge and tile 2's left edge, and between tile 1's bottom and
    // tile 3's top, so the point follows the layout if the tiles move.
    const Vec2 gap{(t1.maxX + menu->activityTiles[2]->boundingBox().minX) / 2,
                   (t1.minY + menu->activityTiles[3]->boundingBox().maxY) / 2};
    // The point is proved to be outside the tiles and the button first, so a changed layout fails
    // here and not in the log checks below.
    for (int i = 1; i <= 4; ++i) ASSERT_FALSE(menu->activityTiles[i]->boundingBox().contains(gap)) << "tile " << i;
    ASSERT_FALSE(menu->backButton->boundingBox().contains(gap));
    ASSERT_LT(t1.maxX, t4.minX);

    game.tap(gap.x, gap.y);
    game.tap(5, 7);
    // A cancelled touch is expected to be logged like a lifted one, with rounded coordinates:
    // 1000.4 gives 1000 and 20.6 gives 21.
    game.cancel(1000.4f, 20.6f);
    game.wait(0.6);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_TRUE(sounds(events).empty());
    EXPECT_TRUE(scenes(events).empty());
    std::vector<std::string> lines;
    for (const Event& e : events)
        if (e.kind == "log" && e.tag == "All_LevelScreen") lines.push_back(e.text);
    ASSERT_EQ(lines.size(), 3u);
    char first[64];
    // The gap depends on the layout, so its line is built with the format itself. %2.0f rounds to
    // whole numbers and pads to two characters, which is why 5 appears as " 5" in the next line.
    std::snprintf(first, sizeof first, "form_posi[1]=Vec2(POSX*%2.0f,POSY*%2.0f);", static_cast<double>(gap.x),
                  static_cast<double>(gap.y));
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "form_posi[2]=Vec2(POSX* 5,POSY* 7);");
    EXPECT_EQ(lines[2], "form_posi[3]=Vec2(POSX*1000,POSY*21);");
    EXPECT_EQ(menu->activityTiles[1]->tag(), 0);
    EXPECT_EQ(Current_level, 0);
}

TEST_F(ActivityMenu, TileAndBackButtonTouchesAreLoggedToo) {
    game.tapNode(menu->activityTiles[4]);
    std::vector<std::string> lines;
    for (const Event& e : game.takeEvents())
        if (e.kind == "log" && e.tag == "All_LevelScreen") lines.push_back(e.text);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests only the start of the line; the coordinates depend on where the
    // tile lies.
    EXPECT_EQ(lines[0].rfind("form_posi[1]=", 0), 0u) << lines[0];
    // The counter holds the number for the next line: the first line used 1, so it now stands at
    // 2.
    EXPECT_EQ(menu->touchLogCounter, 2);
}

TEST_F(ActivityMenu, BackButtonPulsesEveryTwoPointFourSeconds) {
    const float one = menu->scalefactorx;
    const float wideX = static_cast<float>(1.1 * menu->scalefactorx);
    const float wideY = static_cast<float>(1.05 * menu->scalefactory);
    const float flatY = static_cast<float>(0.95 * menu->scalefactory);
    // At 60 frames a second the 2.4 second cycle is 144 frames, so the wide pose of frame 132
    // returns at 276 and the flat one of 144 at 288.
    struct Sample {
        int frame;
        float x, y;
    };
    // Frames counted from the one in which the menu was built (open() runs one frame after it).
    // From the second cycle on the frames' rounding carries over, so values agree to a few ulps.
    const Sample samples[] = {
        {120, one, one}, {132, wideX, wideY}, {144, one, flatY}, {276, wideX, wideY}, {288, one, flatY}};
    const std::uint64_t built = game.engine().frameCount() - 1;
    for (const Sample& s : samples) {
        // Runs only the frames still missing: 119 for the first sample, then 12, 12, 132 and 12.
        // Samples must stay in ascending order, since the unsigned subtraction would wrap for an
        // earlier frame.
        game.frames(static_cast<int>(built + s.frame - game.engine().frameCount()));
        EXPECT_FLOAT_EQ(menu->backButton->scaleX(), s.x) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(menu->backButton->scaleY(), s.y) << "frame " << s.frame;
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(menu->activityTiles[i]->numberOfRunningActions(), 0);
}

TEST_F(ActivityMenu, TouchAreasDoNotOverlap) {
    // The back button is index 0 and tile i is index i, so a failure reading "0 and 3" means the
    // button and tile 3. The loops compare each pair once, ten in all.
    std::vector<const eng::Node*> areas = {menu->backButton};
    for (int i = 1; i <= 4; ++i) areas.push_back(menu->activityTiles[i]);
    for (std::size_t a = 0; a < areas.size(); ++a)
        for (std::size_t b = a + 1; b < areas.size(); ++b)
            EXPECT_FALSE(areas[a]->boundingBox().intersects(areas[b]->boundingBox())) << a << " and " << b;
}

}  // namespace
