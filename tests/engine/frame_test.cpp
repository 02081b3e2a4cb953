// One frame's order of work: pending replacement, queued input, due calls, actions, the fade,
// then the sweep of removed nodes; and the clock that moves only with frames.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "fake_assets.h"

namespace {

// An endless action of our own that writes what it sees each time it is stepped.
class Witness : public eng::Action {
public:
    explicit Witness(std::function<void()> onStep) : onStep_(std::move(onStep)) {}
    void start(eng::Node*) override {}
    float step(float) override {
        onStep_();
        return -1;
    }
    float duration() const override { return -1; }

private:
    std::function<void()> onStep_;
};

TEST(Frame, InputThenDueCallsThenActionsThenSweep) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    std::vector<std::string> log;
    auto* doomed = layer->addChild(eng::Sprite::create("ball.png"));
    auto keys = std::make_unique<eng::KeyListener>();
    keys->released = [&](eng::Key) { log.push_back("input"); };
    layer->addListener(std::move(keys));
    layer->scheduleOnce("op", 2 * eng::Engine::kFrameInterval, [&] {
        log.push_back("call");
        doomed->removeFromParent();
    });
    layer->runAction(std::make_unique<Witness>([&] {
        log.push_back("action, " + std::to_string(layer->children().size()) + " children");
    }));
    t.frames(1);
    log.clear();
    t.engine.queueKey(eng::Key::Back);
    t.frames(1);
    // The node removed by the call is still held while the actions run, and gone afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "call", "action, 1 children"}));
    EXPECT_TRUE(layer->children().empty());
}

TEST(Frame, FadeAdvancesAfterTheActionsOfItsLastFrame) {
    TinyEngine t;
    TestLayer* old = nullptr;
    t.engine.runWithScene(sceneWithLayer(old, "Old"));
    std::vector<std::pair<std::uint64_t, bool>> seen;  // frame, fading
    old->runAction(std::make_unique<Witness>([&] { seen.emplace_back(t.engine.frameCount(), t.engine.isFading()); }));
    TestLayer* next = nullptr;
    t.engine.replaceScene(sceneWithLayer(next, "New"), true);
    t.frames(40);
    ASSERT_EQ(seen.size(), 30u);  // the old scene ran in every frame of the fade
    EXPECT_EQ(seen.front(), (std::pair<std::uint64_t, bool>{1, true}));
    EXPECT_EQ(seen.back(), (std::pair<std::uint64_t, bool>{30, true}));
}

TEST(Frame, ClockCountsFramesOfTheFixedInterval) {
    TinyEngine t;
    EXPECT_EQ(eng::Engine::kFrameInterval, 0.016666668f);
    EXPECT_EQ(t.engine.time(), 0);
    t.frames(90);
    EXPECT_EQ(t.engine.frameCount(), 90u);
    EXPECT_DOUBLE_EQ(t.engine.time(), 90 * static_cast<double>(0.016666668f));
}

TEST(Frame, NothingRunsInTheBackgroundAndNoTimePasses) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    auto* ball = layer->addChild(eng::Sprite::create("ball.png"));
    ball->runAction(eng::MoveTo(0.5f, {300, 0}));
    int calls = 0;
    layer->schedule("tick", 0.1f, [&] { ++calls; });
    t.frames(6);
    EXPECT_EQ(calls, 1);
    const eng::Vec2 where = ball->position();

    t.engine.enterBackground();
    EXPECT_TRUE(t.engine.inBackground());
    t.frames(600);
    EXPECT_EQ(t.engine.frameCount(), 6u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ball->position(), where);

    t.engine.enterForeground();
    EXPECT_FALSE(t.engine.inBackground());
    t.frames(24);  // the rest of the move and four more ticks, as if no pause had been
    EXPECT_EQ(ball->position(), (eng::Vec2{300, 0}));
    EXPECT_EQ(calls, 5);
}

TEST(Frame, StoppedAnimationOrEndedRunAdvancesNothing) {
    for (const bool end : {false, true}) {
        TinyEngine t;
        TestLayer* layer = nullptr;
        t.engine.runWithScene(sceneWithLayer(layer));
        int calls = 0;
        layer->schedule("tick", 0, [&] { ++calls; });
        if (end)
            t.engine.end();
        else
            t.engine.stopAnimation();
        t.frames(10);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(t.engine.frameCount(), 0u);
    }
}

}  // namespace
