// The change of scene that waits for its screen's package: the running screen shows a turning
// ring on the tapped button and takes no input, and the screen asked for opens by itself, once, when the
// package is in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/files_wait.h"
#include "app/package.h"
#include "app/screens.h"
#include "engine/dots.h"
#include "harness/game.h"
#include "menus/All_LevelScreen.h"
#include "menus/MainScreenView.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId ActivityMenu;
extern const ScreenId MemoryMenu;
extern const ScreenId LetterMenu;
extern const ScreenId NumberMenu;
}  // namespace screens

namespace {

// The title's play button, and the activity menu's memory tile.
constexpr float kPlayX = 546, kPlayY = 256;
constexpr float kMemoryX = 713, kMemoryY = 555;

// `arrived` plays the part of the platform: the check looks into it at each call, so a test brings
// a package in by inserting it while the game runs. At the start the title's package alone is in.
class FilesWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPackageCheck([this](Package p) { return arrived.contains(p); });
    }
    // The check would outlive the fixture if it were not cleared, and its lambda holds `this`.
    void TearDown() override { setPackageCheck({}); }

    // Takes the events out as it reads them, so each call names the scenes opened since events
    // were last taken; a call whose result is ignored just clears the list.
    std::vector<std::string> scenesOpened() {
        std::vector<std::string> names;
        for (const eng::Event& e : game.takeEvents())
            if (e.kind == "scene") names.push_back(e.name);
        return names;
    }

    std::set<Package> arrived{Package::Title};
    Game game;
};

TEST_F(FilesWaitTest, ScreenOpensByItselfOnceItsPackageIsIn) {
    game.wait(3);
    scenesOpened();
    game.tap(kPlayX, kPlayY);
    game.wait(5);
    EXPECT_EQ(game.sceneName(), "MainScreenView") << "the menu's files are not in";
    ASSERT_NE(FilesWait::active(), nullptr);
    EXPECT_EQ(FilesWait::active()->target(), screens::ActivityMenu);
    EXPECT_FALSE(game.engine().inputEnabled());
    const auto* dots = dynamic_cast<const eng::DotNode*>(FilesWait::active()->children().front().get());
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->dots().size(), 13u) << "the ring shows: its disc and twelve dots";
    const eng::Vec2 at = FilesWait::active()->position();
    EXPECT_NEAR(at.x, kPlayX, 20) << "the ring is on the tapped button";
    EXPECT_NEAR(at.y, kPlayY, 20) << "the ring is on the tapped button";
    const std::uint64_t drawn = dots->generation();
    game.wait(0.5);
    EXPECT_GT(dots->generation(), drawn) << "the progress drawing moves";

    // Taps while waiting are dropped, not kept for the screen that opens.
    game.tap(kPlayX, kPlayY);
    // This is where the memory tile stands on the menu about to open; a tap kept until then would
    // land on it and ask for another screen.
    game.tap(kMemoryX, kMemoryY);
    EXPECT_TRUE(scenesOpened().empty());

    // Nothing but the set of packages changes here: the test makes no new request, so the wait has
    // to notice by itself.
    arrived.insert(Package::Menus);
    game.wait(1);
    EXPECT_EQ(scenesOpened(), std::vector<std::string>{"All_LevelScreen"});
    ASSERT_NE(game.screen<All_LevelScreen>(), nullptr);
    EXPECT_EQ(FilesWait::active(), nullptr);
    EXPECT_TRUE(game.engine().inputEnabled()) << "the menu takes input after its fade";
    game.wait(3);
    EXPECT_EQ(game.sceneName(), "All_LevelScreen") << "no tap from the wait replayed";
}

TEST_F(FilesWaitTest, InputStaysHeldThroughAFadeEndingWhileWaiting) {
    // With the menu's package in, the tap opens the menu without a wait, and its fade is running
    // two frames later.
    arrived.insert(Package::Menus);
    game.wait(3);
    game.tap(kPlayX, kPlayY);
    game.frames(2);
    ASSERT_TRUE(game.engine().isFading());
    scenesOpened();
    // A request made while the fade into the menu runs: the fade ends, the hold stays.
    eng::Engine::get().runningScene()->scheduleOnce("go", 0, [] { FilesWait::goTo(screens::MemoryMenu, true); });
    game.wait(2);
    EXPECT_FALSE(game.engine().isFading());
    // The flag and the enabled state differ here: the fade has turned its flag back on, while the
    // wait's hold still makes inputEnabled() false. Input comes back after the awaited screen has
    // opened, as checked below.
    EXPECT_TRUE(game.engine().inputFlag()) << "the fade's end turned the flag on";
    EXPECT_FALSE(game.engine().inputEnabled()) << "the hold keeps input off";
    EXPECT_TRUE(scenesOpened().empty());

    arrived.insert(Package::Memory);
    game.wait(2);
    EXPECT_EQ(scenesOpened(), std::vector<std::string>{"Level_screenMindGame"});
    EXPECT_TRUE(game.engine().inputEnabled());
}

TEST_F(FilesWaitTest, LastRequestWins) {
    struct Row {
        const char* name;
        ScreenId second;
        bool secondWaits;
        const char* opens;  // once every package is in
    };
    const Row rows[] = {
        {"a second waiting request takes the first's place", screens::LetterMenu, true, "Level_screenTraceWords"},
        {"a request that needs no wait ends the wait", screens::ActivityMenu, false, "All_LevelScreen"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row ends with more packages in, so the set is put back; otherwise the next row's first
        // request would not wait.
        arrived = {Package::Title, Package::Menus};
        game.open<MainScreenView>();
        scenesOpened();
        FilesWait::goTo(screens::MemoryMenu, true);
        game.frames(2);
        ASSERT_NE(FilesWait::active(), nullptr);
        const eng::Size win = game.engine().winSize();
        EXPECT_EQ(FilesWait::active()->position().x, win.width / 2) << "no button asked: the window's middle";
        EXPECT_EQ(FilesWait::active()->position().y, win.height / 2) << "no button asked: the window's middle";
        FilesWait::goTo(row.second, false);
        // Checked before another frame runs: the letter menu lacks its package and waits, while
        // the activity menu has its own and ends the wait within the call.
        EXPECT_EQ(FilesWait::active() != nullptr, row.secondWaits);
        game.frames(2);
        // The first request's package comes in too, so a request that was not dropped would show
        // as a memory scene beside or instead of the row's own.
        arrived = {Package::Title, Package::Menus, Package::Memory, Package::Letters};
        game.wait(1);
        EXPECT_EQ(scenesOpened(), std::vector<std::string>{row.opens});
        EXPECT_EQ(FilesWait::active(), nullptr);
        EXPECT_TRUE(game.engine().inputEnabled());
    }
}

TEST_F(FilesWaitTest, EveryPackageIsInWithoutAPlatformCheck) {
    // Takes away the check set in SetUp, which would answer false for everything but the title.
    setPackageCheck({});
    for (Package p :
         {Package::Title, Package::Menus, Package::Numbers, Package::Spelling, Package::Memory, Package::Letters})
        EXPECT_TRUE(packageIn(p)) << packageName(p);
    FilesWait::goTo(screens::NumberMenu, false);
    EXPECT_EQ(FilesWait::active(), nullptr);
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

}  // namespace
