// The soak: a seeded random player over the whole game with its checks (input never off for
// longer than a screen's rules allow, a way out of every screen by the back key, nothing kept
// alive outside the scenes, the title screen the same after every round trip), and the checks
// themselves on small cases where they must fire.
//
// A longer run of one seed: ORVIKIT_SOAK_SEED=N ORVIKIT_SOAK_EVENTS=COUNT soak_tests
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/screens.h"
#include "engine/input.h"
#include "engine/node.h"
#include "harness/game.h"
#include "registry/screen_registry.h"
#include "soak/oracles.h"
#include "soak/player.h"

namespace {

constexpr double kFrame = eng::Engine::kFrameInterval;

// One stretch fed to the input watch: input off for `frames` frames while `screens` run in turn
// (the frames shared out evenly), then on again.
struct Stretch {
    const char* name;
    std::vector<std::string> screens;
    int frames;
    bool fault;
};

const Stretch kStretches[] = {
    {"a fade", {"LevelScreenMath"}, 30, false},
    {"a fade two frames too long", {"LevelScreenMath"}, 33, true},
    {"a right sum held into the question after next", {"Addition_view"}, 598, false},
    {"a sum held longer", {"Addition_view"}, 603, true},
    {"a difference held into the question after next", {"Substraction_view"}, 628, false},
    {"a difference held longer", {"Substraction_view"}, 633, true},
    {"a sum answered on the back button, then the fade", {"Addition_view", "LevelScreenMath"}, 598, false},
    {"a card tap on the largest board", {"playAreaMindGame"}, 48, false},
    {"a card tap held for a second", {"playAreaMindGame"}, 60, true},
    {"the tracing back button and its fade", {"playArea"}, 60, false},
    {"the letter menu's back button held past its fade", {"Level_screenTraceWords"}, 40, true},
};

TEST(SoakInputWatch, AllowsEachScreenItsOwnLongestRule) {
    for (const Stretch& s : kStretches) {
        SCOPED_TRACE(s.name);
        soak::InputWatch watch;
        std::uint64_t frame = 1;
        EXPECT_EQ(watch.observe(frame++, true, s.screens.front()), "");
        std::string fault;
        for (int i = 0; i < s.frames; ++i) {
            const std::string& screen = s.screens[static_cast<std::size_t>(i) * s.screens.size() / s.frames];
            if (const std::string f = watch.observe(frame++, false, screen); !f.empty() && fault.empty()) fault = f;
        }
        EXPECT_EQ(watch.observe(frame++, true, s.screens.back()), "");
        EXPECT_EQ(!fault.empty(), s.fault) << fault;
        if (s.fault) {
            EXPECT_NE(fault.find(soak::inputBound(s.screens.front()).why), std::string::npos) << fault;
        }
        EXPECT_NEAR(watch.longest().at(s.screens.front()), s.frames * kFrame, 1e-9);
    }
}

TEST(SoakInputWatch, CountsNoTimeInTheBackgroundAndStartsAgainWhenInputReturns) {
    soak::InputWatch watch;
    // In the background the frame count stands still, however often the player looks.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(watch.observe(10, false, "LevelScreenMath"), "");
    // Two fades with a frame of input between them are two stretches, not one.
    std::uint64_t frame = 11;
    for (int i = 0; i < 29; ++i) EXPECT_EQ(watch.observe(frame++, false, "LevelScreenMath"), "");
    EXPECT_EQ(watch.observe(frame++, true, "LevelScreenMath"), "");
    for (int i = 0; i < 32; ++i) EXPECT_EQ(watch.observe(frame++, false, "LevelScreenMath"), "");
    EXPECT_NE(watch.observe(frame++, false, "LevelScreenMath"), "") << "0.5 s and two frames of slack are over";
    EXPECT_EQ(watch.observe(frame++, false, "LevelScreenMath"), "") << "one report per stretch";
}

TEST(SoakFootprint, FindsNodesAndListenersKeptOutsideTheScenes) {
    Game game;
    game.frames(1);
    EXPECT_EQ(soak::Footprint::of(game.engine()).strays(), "");

    auto stray = std::make_unique<eng::Node>();
    const std::string oneNode = soak::Footprint::of(game.engine()).strays();
    EXPECT_NE(oneNode.find("nodes alive"), std::string::npos) << oneNode;

    stray->addListener(std::make_unique<eng::KeyListener>());
    const std::string withListener = soak::Footprint::of(game.engine()).strays();
    EXPECT_NE(withListener.find("listeners alive"), std::string::npos) << withListener;

    stray.reset();
    EXPECT_EQ(soak::Footprint::of(game.engine()).strays(), "");
}

TEST(SoakFootprint, FindsANodePilingUpCalls) {
    Game game;
    game.frames(1);
    eng::Node* layer = game.engine().runningScene()->children().front().get();
    for (int i = 0; i < 300; ++i) layer->scheduleOnce("call " + std::to_string(i), 60, [] {});
    const std::string f = soak::Footprint::of(game.engine()).strays();
    EXPECT_NE(f.find("calls and actions"), std::string::npos) << f;
}

TEST(SoakRoundTrips, ComparesEveryArrivalWithTheFirst) {
    const soak::Footprint first{
        .liveNodes = 12, .sceneNodes = 12, .liveListeners = 2, .sceneListeners = 2, .calls = 0, .actions = 2};
    soak::RoundTrips trips;
    EXPECT_EQ(trips.arrive(first), "");
    EXPECT_EQ(trips.arrive(first), "");
    for (std::size_t soak::Footprint::*grows : {&soak::Footprint::liveNodes, &soak::Footprint::liveListeners,
                                                &soak::Footprint::calls, &soak::Footprint::actions}) {
        soak::Footprint grown = first;
        ++(grown.*grows);
        EXPECT_NE(trips.arrive(grown), "");
    }
    EXPECT_EQ(trips.arrive(first), "");
}

std::uint32_t envNumber(const char* name, std::uint32_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}

// The class name of every screen of the registry shown as a scene (the settings panel rides on a
// menu); the random player must reach each one and try its way out.
std::set<std::string> everySceneName() {
    Game game;
    std::set<std::string> names;
    for (const ScreenEntry& screen : everyScreen())
        if (screen.shown == Shown::Scene) names.insert(makeScene(screen.id)->name());
    return names;
}

// The names of `all` that `some` lacks, each after a space: what a forgotten way to a screen leaves out.
std::string missing(const std::set<std::string>& all, const std::set<std::string>& some) {
    std::string names;
    for (const std::string& name : all)
        if (!some.contains(name)) names += " " + name;
    return names;
}

// A bound that names no screen of the table (one renamed or gone) would hold for nothing.
TEST(SoakInputWatch, EveryBoundNamesAScreen) {
    const std::set<std::string> screens = everySceneName();
    for (const soak::InputBound& b : soak::inputBounds().subspan(1))
        EXPECT_TRUE(screens.contains(b.screen)) << b.screen << " is no screen of the table: " << b.why;
}

// A few seeds of ten thousand events each; one seed of any length from the environment.
TEST(Soak, RandomPlayKeepsEveryRuleOnEveryScreen) {
    std::vector<std::uint32_t> seeds = {1, 2, 3};
    if (std::getenv("ORVIKIT_SOAK_SEED")) seeds = {envNumber("ORVIKIT_SOAK_SEED", 1)};
    const long long events = envNumber("ORVIKIT_SOAK_EVENTS", 10000);
    std::set<std::string> visited, tried;
    for (std::uint32_t seed : seeds) {
        const soak::Report r = soak::play({.seed = seed, .events = events});
        std::cout << r.summary() << std::endl;
        ASSERT_TRUE(r.failure.empty()) << r.failure << "\n" << r.summary();
        visited.insert(r.visited.begin(), r.visited.end());
        tried.insert(r.probed.begin(), r.probed.end());
        tried.insert(r.leftByButton.begin(), r.leftByButton.end());
    }
    const std::set<std::string> screens = everySceneName();
    EXPECT_EQ(visited, screens) << "screens the player reached; never reached:" << missing(screens, visited);
    EXPECT_EQ(tried, screens) << "screens whose way out was tried; never tried:" << missing(screens, tried);
}

// The same rules with the grown-ups' calm balloons and bigger touch areas: questions that wait for
// their answer and touches taken beside the pictures keep input, nodes and calls within bounds.
TEST(Soak, RandomPlayKeepsEveryRuleWithCalmBalloonsAndBiggerTouchAreas) {
    Settings chosen;
    chosen.calmBalloons = true;
    chosen.biggerTouchAreas = true;
    const soak::Report r = soak::play(
        {.seed = 4, .events = envNumber("ORVIKIT_SOAK_EVENTS", 10000), .settings = chosen});
    std::cout << r.summary() << std::endl;
    settings = Settings{};
    ASSERT_TRUE(r.failure.empty()) << r.failure << "\n" << r.summary();
    EXPECT_TRUE(r.visited.contains("Addition_view") || r.visited.contains("Substraction_view")) << r.summary();
}

// The same rules with two children who choose on the title and "Remember where we were" on:
// their places opened and kept, their counts taken, keep input, nodes and calls within bounds.
TEST(Soak, RandomPlayKeepsEveryRuleWithChildrenAndTheirPlaces) {
    Settings chosen;
    chosen.rememberPlace = true;
    const soak::Report r = soak::play(
        {.seed = 5,
         .events = envNumber("ORVIKIT_SOAK_EVENTS", 10000),
         .settings = chosen,
         .children = {progress::Child{"Ada", 4, {}, {}}, progress::Child{"Ben", 2, {}, {}}}});
    std::cout << r.summary() << std::endl;
    settings = Settings{};
    family = progress::Family{};
    ASSERT_TRUE(r.failure.empty()) << r.failure << "\n" << r.summary();
    EXPECT_TRUE(r.visited.contains("All_LevelScreen")) << "the children's choice leads on: " << r.summary();
}

}  // namespace
