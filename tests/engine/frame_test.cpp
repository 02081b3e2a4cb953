// One frame's order of work: pending replacement, queued input, due calls, actions, the fade,
// then the sweep of removed nodes; and the clock that moves only with frames.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/dots.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "fake_assets.h"

namespace {

// An endless action of our own that writes what it sees each time it is stepped.
class Witness : public eng::Action {
public:
    explicit Witness(std::function<void()> onStep) : onStep_(std::move(onStep)) {}
    void start(eng::Node*) override {}
    // Ignores the time step and returns -1 on every call. The engine keeps stepping it on later
    // frames, which the fade test relies on for its 30 entries.
    float step(float) override {
        onStep_();
        return -1;
    }
    float duration() const override { return -1; }

private:
    // The lambdas given here capture locals of the test by reference, so the action may be stepped
    // only while those locals are alive.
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
    // Two intervals make the call due in the second frame, the same one that gets the key and
    // another step of the action, so one log shows all three in order.
    layer->scheduleOnce("op", 2 * eng::Engine::kFrameInterval, [&] {
        log.push_back("call");
        doomed->removeFromParent();
    });
    layer->runAction(std::make_unique<Witness>(
        [&] { log.push_back("action, " + std::to_string(layer->children().size()) + " children"); }));
    // The first frame only steps the action, and its entry is cleared. What remains in the log
    // comes from the second frame alone.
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
    // Attached before any frame has run, so the first entry is for frame 1. It already reads as
    // fading because the replacement is taken up before the actions are stepped.
    old->runAction(std::make_unique<Witness>([&] { seen.emplace_back(t.engine.frameCount(), t.engine.isFading()); }));
    TestLayer* next = nullptr;
    t.engine.replaceScene(sceneWithLayer(next, "New"), true);
    // Ten frames more than the 30 expected, so an old scene that went on running after the fade
    // would add entries and fail the count.
    t.frames(40);
    ASSERT_EQ(seen.size(), 30u);  // the old scene ran in every frame of the fade
    EXPECT_EQ(seen.front(), (std::pair<std::uint64_t, bool>{1, true}));
    // The action of frame 30 still sees the fade on. Had the fade moved on before the actions,
    // this last entry could read false.
    EXPECT_EQ(seen.back(), (std::pair<std::uint64_t, bool>{30, true}));
}

TEST(Frame, ClockCountsFramesOfTheFixedInterval) {
    TinyEngine t;
    EXPECT_EQ(eng::Engine::kFrameInterval, 0.016666668f);
    EXPECT_EQ(t.engine.time(), 0);
    t.frames(90);
    EXPECT_EQ(t.engine.frameCount(), 90u);
    // The expected value is built in double from the float's exact value: 90 frames come to about
    // 1.50000008, not 1.5. EXPECT_DOUBLE_EQ allows only four units in the last place, so comparing
    // with 1.5 would fail.
    EXPECT_DOUBLE_EQ(t.engine.time(), 90 * static_cast<double>(0.016666668f));
}

TEST(Frame, ClockAndActionsFollowTheOneFrameStep) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    auto* ball = layer->addChild(eng::Sprite::create("ball.png"));
    t.frames(30);
    t.engine.setFrameInterval(0.1f);
    // The new step counts for later frames only. The 30 already run keep their old length, so the
    // time does not jump when the interval is set.
    EXPECT_DOUBLE_EQ(t.engine.time(), 30 * static_cast<double>(eng::Engine::kFrameInterval));
    ball->runAction(eng::MoveTo(1, {100, 0}));
    t.frames(5);
    // Half a second of the new step: the clock and the action both moved by it.
    EXPECT_DOUBLE_EQ(t.engine.time(),
                     30 * static_cast<double>(eng::Engine::kFrameInterval) + 5 * static_cast<double>(0.1f));
    // Five steps of 0.1 are half of the one-second move, so x is half of 100. The tolerance takes
    // up the rounding of 0.1f.
    EXPECT_NEAR(ball->position().x, 50, 1e-3);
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
    // Six frames of 0.016666668 add up to just over 0.1, so the first tick falls in the sixth
    // frame. With an interval rounded down it could slip to the seventh.
    EXPECT_EQ(calls, 1);
    const eng::Vec2 where = ball->position();

    t.engine.enterBackground();
    EXPECT_TRUE(t.engine.inBackground());
    // Ten seconds' worth of frames: if any of it counted, the move would be finished and the tick
    // called many times over.
    t.frames(600);
    EXPECT_EQ(t.engine.frameCount(), 6u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ball->position(), where);

    t.engine.enterForeground();
    EXPECT_FALSE(t.engine.inBackground());
    // With the 6 frames before the pause this makes 30, or 0.5 seconds: exactly the length of the
    // move, and five ticks of 0.1 in all.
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
        // An interval of 0 leaves no wait between calls, so a frame that did run would show up in
        // the count.
        layer->schedule("tick", 0, [&] { ++calls; });
        if (end) t.engine.end();
        else t.engine.stopAnimation();
        t.frames(10);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(t.engine.frameCount(), 0u);
    }
}

// What shows on screen moves the look generation, and nothing else does: a window that sees no
// change has nothing new to draw, and one that misses a change shows a stale picture.
TEST(Frame, LookGenerationMovesWithEverythingThatShowsAndOnlyWithThat) {
    TinyEngine t;
    // With equal sizes the content size cannot give the swap away; the change of picture itself
    // has to move the generation.
    t.assets->images["alike.png"] = {200, 100};  // as wide.png
    // An effect still emitting that has nothing out yet: a still scene all the same.
    t.assets->particles["slow.plist"] = R"(<plist><dict>
        <key>emissionRate</key><real>0.01</real>
        <key>lifespan</key><real>1</real>
        </dict></plist>)";
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    eng::Sprite* ball = layer->addChild(eng::Sprite::create("ball.png"));
    eng::Label* label = layer->addChild(eng::Label::create("hi", "arial.ttf", 20));
    eng::DotNode* dots = layer->addChild(eng::DotNode::create());
    eng::ParticleSystem* stars = layer->addChild(eng::ParticleSystem::create("stars.plist"));
    // Stopped before the first frame so that its particles do not disturb the cases that expect a
    // still scene. The case with particles out starts it again by reset.
    stars->stop();
    const eng::ParticleSystem* slow = layer->addChild(eng::ParticleSystem::create("slow.plist"));
    t.frames(1);
    // Guards the still cases: they say something about an emitting effect only while this one is
    // emitting. At 0.01 a second it gives one particle in 100 seconds, and the test runs just a
    // few frames.
    ASSERT_TRUE(slow->isEmitting());

    struct Case {
        const char* what;
        std::function<void()> change;
        bool shows;
    };
    // The order matters, as all cases share one scene and keep each other's changes. The unchanged
    // values come first, while the ball is as created; the picture of the same size needs wide.png
    // set just before it; the ball is removed after its last use; the replaced scene comes last
    // because it takes the nodes with it.
    const Case cases[] = {
        {"a frame of a still scene", [&] { t.frames(1); }, false},
        {"the same position again", [&] { ball->setPosition(ball->position()); }, false},
        {"the same scale, opacity, visibility and z-order",
         [&] {
             ball->setScale(1);
             ball->setOpacity(255);
             ball->setVisible(true);
             ball->setLocalZOrder(0);
         },
         false},
        {"a tag", [&] { ball->setTag(7); }, false},
        {"the same picture and text again",
         [&] {
             ball->setTexture("ball.png");
             label->setText("hi");
         },
         false},
        {"a waiting action",
         [&] {
             ball->runAction(eng::DelayTime(1));
             // The delay lasts a second, about 60 frames, so it is still waiting after these two:
             // being stepped is not a change by itself.
             t.frames(2);
         },
         false},
        {"a position", [&] { ball->setPosition(10, 20); }, true},
        {"a scale", [&] { ball->setScaleX(2); }, true},
        {"a rotation", [&] { ball->setRotation(30); }, true},
        {"an opacity", [&] { ball->setOpacity(100); }, true},
        {"a visibility", [&] { ball->setVisible(false); }, true},
        {"a z-order", [&] { ball->setLocalZOrder(3); }, true},
        {"an anchor",
         [&] {
             // The ball has been hidden since the visibility case, so this case and the picture
             // cases also show that changing a hidden node moves the generation.
             ball->setAnchor({0, 0});
         },
         true},
        {"a picture", [&] { ball->setTexture("wide.png"); }, true},
        {"another picture of the same size", [&] { ball->setTexture("alike.png"); }, true},
        {"a text", [&] { label->setText("ho"); }, true},
        {"a colour",
         [&] {
             label->setColor({1, 2, 3, 255});
         },
         true},
        {"a dot",
         [&] {
             dots->drawDot({1, 1}, 2, {});
         },
         true},
        {"cleared dots", [&] { dots->clear(); }, true},
        {"a new child", [&] { layer->addChild(eng::Sprite::create("ball.png")); }, true},
        {"a removed child", [&] { ball->removeFromParent(); }, true},
        {"an action moving a node",
         [&] {
             label->runAction(eng::MoveTo(1, {300, 300}));
             t.frames(1);
             // Read after the move has begun, so that adding and starting the action cannot
             // account for the change. The next frame has to move the generation by the node's
             // motion alone.
             const std::uint64_t before = eng::Node::lookGeneration();
             t.frames(1);
             EXPECT_NE(eng::Node::lookGeneration(), before) << "a frame of the move";
         },
         true},
        {"particles out",
         [&] {
             stars->reset();
             t.frames(1);
         },
         true},
        {"a scene replaced",
         [&] {
             TestLayer* next = nullptr;
             t.engine.replaceScene(sceneWithLayer(next), false);
             // replaceScene only leaves the new scene pending; it is taken up at the start of this
             // frame.
             t.frames(1);
         },
         true},
    };
    for (const Case& c : cases) {
        // Read anew for each case, so an earlier change cannot make a later one pass.
        const std::uint64_t before = eng::Node::lookGeneration();
        c.change();
        EXPECT_EQ(eng::Node::lookGeneration() != before, c.shows) << c.what;
    }
}

// Every frame of a fade shows something new, and so does its end.
TEST(Frame, EveryFrameOfAFadeShowsSomethingNew) {
    TinyEngine t;
    TestLayer* first = nullptr;
    TestLayer* second = nullptr;
    t.engine.runWithScene(sceneWithLayer(first));
    t.frames(1);
    t.engine.replaceScene(sceneWithLayer(second), true);
    int framesFading = 0;
    // The bound keeps a fade that never ends from hanging the test; normally the break below
    // leaves the loop after some 30 frames.
    while (framesFading < 100) {
        const std::uint64_t before = eng::Node::lookGeneration();
        t.frames(1);
        ASSERT_NE(eng::Node::lookGeneration(), before) << "frame " << framesFading << " of the fade";
        ++framesFading;
        // Asked only after the frame has been checked, so the frame in which the fade ends must
        // have moved the generation as well.
        if (!t.engine.isFading()) break;
    }
    const std::uint64_t after = eng::Node::lookGeneration();
    t.frames(1);
    EXPECT_EQ(eng::Node::lookGeneration(), after) << "once the fade is over, a still scene again";
}

}  // namespace
