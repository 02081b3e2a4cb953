// How long frames would change nothing but the clock, which a window's loop sleeps through: never
// while something moves, up to the frame of the next scheduled call, forever when none is due.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "fake_assets.h"

namespace {

constexpr double kFrame = eng::Engine::kFrameInterval;

struct Still : ::testing::Test {
    TinyEngine t;
    TestLayer* layer = nullptr;
    void SetUp() override { t.engine.runWithScene(sceneWithLayer(layer)); }
};

TEST_F(Still, NothingScheduledIsStillForever) {
    layer->addChild(eng::Sprite::create("ball.png"));
    t.frames(1);
    EXPECT_TRUE(std::isinf(t.engine.stillFor()));
}

// Each of these keeps the frames needed, one at a time.
struct Moving {
    const char* what;
    std::function<void(TinyEngine&, TestLayer&)> make;
};

class StillMoving : public ::testing::TestWithParam<Moving> {};

TEST_P(StillMoving, IsNeverStill) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    t.frames(1);
    GetParam().make(t, *layer);
    EXPECT_EQ(t.engine.stillFor(), 0) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, StillMoving,
    ::testing::Values(Moving{"an action", [](TinyEngine&, TestLayer& l) { l.runAction(eng::DelayTime(5)); }},
                      Moving{"a replacement asked for",
                             [](TinyEngine& t, TestLayer&) {
                                 TestLayer* next = nullptr;
                                 t.engine.replaceScene(sceneWithLayer(next), false);
                             }},
                      Moving{"a fade",
                             [](TinyEngine& t, TestLayer&) {
                                 TestLayer* next = nullptr;
                                 t.engine.replaceScene(sceneWithLayer(next), true);
                                 t.frames(1);
                             }},
                      Moving{"a key waiting", [](TinyEngine& t, TestLayer&) { t.engine.queueKey(eng::Key::Back); }},
                      Moving{"a call every frame", [](TinyEngine&, TestLayer& l) { l.schedule("tick", 0, [] {}); }},
                      Moving{"particles coming", [](TinyEngine&, TestLayer& l) {
                                 l.addChild(eng::ParticleSystem::create("stars.plist"));
                             }}));

TEST_F(Still, ParticlesAreStillOnceTheLastHasGone) {
    eng::ParticleSystem* stars = layer->addChild(eng::ParticleSystem::create("stars.plist"));
    t.frames(10);
    stars->stop();
    t.frames(1);
    EXPECT_EQ(t.engine.stillFor(), 0) << "the particles out still move";
    t.frames(60);
    EXPECT_TRUE(std::isinf(t.engine.stillFor()));
}

// The frames a still time covers (all but the one it ends in) fire no call; the next call comes
// at the frame it comes at anyway, where the still time ends.
TEST_F(Still, UntilTheFrameOfTheNextCall) {
    std::vector<double> calls;
    layer->scheduleOnce("later", 2.0f, [&] { calls.push_back(t.engine.time()); });
    layer->schedule("every", 0.75f, [&] { calls.push_back(t.engine.time()); });
    t.frames(1);
    EXPECT_NEAR(t.engine.stillFor(), 0.75 - kFrame, 1e-4) << "one frame of the wait has run";
    while (calls.size() < 3) {
        const double still = t.engine.stillFor();
        const int quiet = std::max(0, static_cast<int>(std::ceil(still / kFrame)) - 1);
        const std::size_t before = calls.size();
        t.frames(quiet);
        EXPECT_EQ(calls.size(), before) << "a call within " << still << " s of still time";
        t.frames(1);
    }
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 0.75, 1e-4);
    EXPECT_NEAR(calls[1], 1.5, 1e-4);
    EXPECT_NEAR(calls[2], 2.0, 1e-4);
    EXPECT_NEAR(t.engine.stillFor(), 0.25, 1e-4) << "the repeating call's next turn, at 2.25 s";
}

// An attached field's caret blinks with nothing else moving: each change of it ends the still time,
// so a sleeping window wakes to show it.
TEST_F(Still, UntilTheCaretOfAnAttachedFieldChanges) {
    eng::TextField* field = layer->addChild(eng::TextField::create("type", "arial.ttf", 20));
    t.frames(1);
    EXPECT_TRUE(std::isinf(t.engine.stillFor())) << "not attached: no caret";
    field->attach();
    int changes = 0;
    bool shown = field->caretShown(t.engine.time());
    while (t.engine.time() < 3) {
        const double still = t.engine.stillFor();
        ASSERT_FALSE(std::isinf(still));
        const int quiet = std::max(0, static_cast<int>(std::ceil(still / kFrame)) - 1);
        for (int i = 0; i < quiet; ++i) {
            t.frames(1);
            ASSERT_EQ(field->caretShown(t.engine.time()), shown)
                << "a change within the still time at " << t.engine.time();
        }
        t.frames(1);
        if (field->caretShown(t.engine.time()) != shown) ++changes, shown = !shown;
    }
    EXPECT_EQ(changes, 3) << "shown for 1.5 s, then a change every half second";
    field->detach();
    EXPECT_TRUE(std::isinf(t.engine.stillFor()));
}

TEST_F(Still, StoppedAnimationIsStillForever) {
    layer->runAction(eng::DelayTime(5));
    t.engine.stopAnimation();
    EXPECT_TRUE(std::isinf(t.engine.stillFor()));
}

}  // namespace
