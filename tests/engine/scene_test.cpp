// Scene replacement, plain and through the 0.5 s fade: when it takes effect, which request wins,
// the input flag around it, the new scene running from the start, the old one released once at
// the end, and the traps of screens that ask for a new scene from their own handlers and calls.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "fake_assets.h"

namespace {

// What a screen's life looks like from outside: how often it was released, what it heard.
struct Life {
    int released = 0;
    std::vector<std::string> heard;
};

// A scene holding one named layer whose key listener notes what it hears and then runs
// `onKey`, as a screen's handler would.
struct Probe {
    std::unique_ptr<eng::Scene> scene;
    TestLayer* layer = nullptr;
};

Probe makeScreen(const std::string& name, Life& life, std::function<void()> onKey = {}) {
    Probe s;
    s.scene = sceneWithLayer(s.layer, name, &life.released);
    auto keys = std::make_unique<eng::KeyListener>();
    keys->released = [&life, name, onKey](eng::Key) {
        life.heard.push_back(name);
        if (onKey) onKey();
    };
    s.layer->addListener(std::move(keys));
    return s;
}

std::vector<eng::Event> sceneEvents(eng::Engine& e) {
    std::vector<eng::Event> out;
    for (const eng::Event& ev : e.events().all())
        if (ev.kind == "scene") out.push_back(ev);
    return out;
}

TEST(Scene, FirstSceneRunsAtOnce) {
    TinyEngine t;
    Life a;
    Probe first = makeScreen("First", a);
    eng::Scene* raw = first.scene.get();
    t.engine.runWithScene(std::move(first.scene));
    EXPECT_EQ(t.engine.runningScene(), raw);
    const auto events = sceneEvents(t.engine);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "First");
    EXPECT_FALSE(events[0].fade);
}

TEST(Scene, PlainReplacementSwapsAtTheStartOfTheNextFrame) {
    for (const bool inputOn : {true, false}) {
        TinyEngine t;
        Life a, b;
        t.engine.runWithScene(makeScreen("A", a).scene);
        t.frames(4);
        t.engine.setInputEnabled(inputOn);
        Probe next = makeScreen("B", b);
        eng::Scene* raw = next.scene.get();
        t.engine.replaceScene(std::move(next.scene), false);
        EXPECT_NE(t.engine.runningScene(), raw);
        EXPECT_EQ(a.released, 0);
        t.frames(1);
        EXPECT_EQ(t.engine.runningScene(), raw);
        EXPECT_FALSE(t.engine.isFading());
        EXPECT_EQ(a.released, 1);
        // A plain replacement leaves the flag as it was.
        EXPECT_EQ(t.engine.inputEnabled(), inputOn);
        const auto events = sceneEvents(t.engine);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].name, "B");
        EXPECT_FALSE(events[1].fade);
        EXPECT_DOUBLE_EQ(events[1].t, 5 * static_cast<double>(eng::Engine::kFrameInterval));
    }
}

TEST(Scene, InputOfTheFrameAfterTheRequestGoesToTheNewScene) {
    TinyEngine t;
    Life a, b;
    t.engine.runWithScene(makeScreen("A", a).scene);
    t.engine.replaceScene(makeScreen("B", b).scene, false);
    t.engine.queueKey(eng::Key::Back);
    t.frames(1);
    EXPECT_TRUE(a.heard.empty());
    EXPECT_EQ(b.heard, (std::vector<std::string>{"B"}));
}

TEST(Scene, FadeHoldsInputOffForThirtyFramesThenReleasesTheOldSceneOnce) {
    TinyEngine t;
    Life a, b;
    t.engine.runWithScene(makeScreen("A", a).scene);
    t.frames(2);
    Probe next = makeScreen("B", b);
    eng::Scene* raw = next.scene.get();
    t.engine.replaceScene(std::move(next.scene), true);  // during frame 2
    EXPECT_TRUE(t.engine.inputEnabled());
    EXPECT_FALSE(t.engine.isFading());

    // Frames 3 to 31: the new scene runs, the old one waits to be released, nothing is heard.
    for (int frame = 3; frame <= 31; ++frame) {
        t.engine.queueKey(eng::Key::Back);
        t.frames(1);
        EXPECT_EQ(t.engine.runningScene(), raw) << "frame " << frame;
        EXPECT_TRUE(t.engine.isFading()) << "frame " << frame;
        EXPECT_FALSE(t.engine.inputEnabled()) << "frame " << frame;
        EXPECT_EQ(a.released, 0) << "frame " << frame;
        if (frame == 17) {
            EXPECT_NEAR(t.engine.fadeProgress(), 0.5, 1e-5);
        }
    }
    t.engine.queueKey(eng::Key::Back);
    t.frames(1);  // frame 32: input still off when the queued key is delivered; the fade ends
    EXPECT_FALSE(t.engine.isFading());
    EXPECT_EQ(t.engine.outgoingScene(), nullptr);
    EXPECT_TRUE(t.engine.inputEnabled());
    EXPECT_TRUE(t.engine.inputFlag());
    EXPECT_EQ(a.released, 1);
    // Nothing was heard while the fade ran, by either screen.
    EXPECT_TRUE(a.heard.empty());
    EXPECT_TRUE(b.heard.empty());
    t.engine.queueKey(eng::Key::Back);
    t.frames(60);
    EXPECT_EQ(b.heard, (std::vector<std::string>{"B"}));
    EXPECT_EQ(a.released, 1);

    const auto events = sceneEvents(t.engine);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "B");
    EXPECT_TRUE(events[1].fade);
    EXPECT_DOUBLE_EQ(events[1].t, 3 * static_cast<double>(eng::Engine::kFrameInterval));
}

TEST(Scene, FadeEndsInTheThirtiethFrameAfterTheRequest) {
    for (const int k : {0, 1, 9}) {
        TinyEngine t;
        Life a, b;
        t.engine.runWithScene(makeScreen("A", a).scene);
        t.frames(k);
        t.engine.replaceScene(makeScreen("B", b).scene, true);
        t.frames(29);
        EXPECT_TRUE(t.engine.isFading()) << "requested in frame " << k;
        EXPECT_EQ(a.released, 0);
        t.frames(1);
        EXPECT_FALSE(t.engine.isFading()) << "requested in frame " << k;
        EXPECT_EQ(a.released, 1);
        EXPECT_EQ(t.engine.frameCount(), static_cast<std::uint64_t>(k + 30));
    }
}

TEST(Scene, FadeTurnsInputOnWhateverTheScreensDid) {
    struct Case {
        bool offBefore;  // the old screen turned input off before asking
        int callFrame;   // a call of the new screen sets the flag in this frame of the fade
        bool setTo;
    };
    for (const Case c : {Case{true, 5, true}, Case{false, 5, false}, Case{true, 30, false}}) {
        TinyEngine t;
        Life a, b;
        t.engine.runWithScene(makeScreen("A", a).scene);
        if (c.offBefore) t.engine.setInputEnabled(false);
        Probe next = makeScreen("B", b);
        next.layer->scheduleOnce("switch", static_cast<float>(c.callFrame) * eng::Engine::kFrameInterval,
                                 [&t, c] { t.engine.setInputEnabled(c.setTo); });
        t.engine.replaceScene(std::move(next.scene), true);
        t.frames(29);
        EXPECT_FALSE(t.engine.inputEnabled());
        t.frames(1);
        EXPECT_TRUE(t.engine.inputEnabled()) << c.offBefore << " " << c.callFrame << " " << c.setTo;
    }
}

TEST(Scene, NewSceneRunsFromTheStartOfTheFadeAndTheOldOneUntilItsEnd) {
    TinyEngine t;
    Life a, b;
    Probe old = makeScreen("A", a);
    std::vector<std::uint64_t> oldTicks;
    old.layer->schedule("tick", 0.1f, [&] { oldTicks.push_back(t.engine.frameCount()); });
    auto* oldBall = old.layer->addChild(eng::Sprite::create("ball.png"));
    oldBall->runAction(eng::MoveTo(10, {1000, 0}));
    t.engine.runWithScene(std::move(old.scene));
    t.frames(3);

    Probe next = makeScreen("B", b);
    std::vector<std::uint64_t> newCalls;
    next.layer->scheduleOnce("touch_enable", 0.5f, [&] { newCalls.push_back(t.engine.frameCount()); });
    auto* grow = next.layer->addChild(eng::Sprite::create("ball.png"));
    grow->runAction(eng::ScaleTo(0.2f, 1.5f));
    t.engine.replaceScene(std::move(next.scene), true);  // during frame 3

    t.frames(11);  // frame 14
    EXPECT_NE(grow->scaleX(), 1.5f);
    t.frames(1);  // frame 15: 0.2 s after the new scene started
    EXPECT_EQ(grow->scaleX(), 1.5f);
    const float oldX = oldBall->x();
    t.frames(17);                   // frame 32
    EXPECT_GT(oldBall->x(), oldX);  // the outgoing scene's actions still run
    EXPECT_TRUE(newCalls.empty());
    t.frames(1);  // frame 33: the fade ends and the new screen's 0.5 s call falls due
    EXPECT_EQ(newCalls, (std::vector<std::uint64_t>{33}));
    EXPECT_EQ(a.released, 1);
    EXPECT_EQ(oldTicks, (std::vector<std::uint64_t>{6, 12, 18, 24, 30}));
    t.frames(60);
    EXPECT_EQ(oldTicks.size(), 5u);
}

TEST(Scene, TwoReplacementsInOneHandlerTheLastWinsAndTheFirstNeverRuns) {
    for (const bool fade : {false, true}) {
        TinyEngine t;
        Life a, loser, winner;
        bool loserCalled = false;
        t.engine.runWithScene(makeScreen("A", a, [&] {
                                  Probe first = makeScreen("Loser", loser);
                                  first.layer->scheduleOnce("op", 0, [&] { loserCalled = true; });
                                  t.engine.replaceScene(std::move(first.scene), fade);
                                  t.engine.replaceScene(makeScreen("Winner", winner).scene, fade);
                                  // The losing scene is gone at once, the running one still here.
                                  EXPECT_EQ(loser.released, 1);
                                  EXPECT_EQ(a.released, 0);
                              }).scene);
        t.engine.queueKey(eng::Key::Back);
        t.frames(1);
        EXPECT_EQ(t.engine.runningScene()->name(), "A");
        t.frames(1);
        EXPECT_EQ(t.engine.runningScene()->name(), "Winner");
        t.frames(40);
        EXPECT_FALSE(loserCalled);
        EXPECT_EQ(loser.released, 1);
        EXPECT_EQ(a.released, 1);
        const auto events = sceneEvents(t.engine);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].name, "Winner");
    }
}

TEST(Scene, ScreenReplacingItselfFromItsOwnTouchHandler) {
    for (const bool fade : {false, true}) {
        TinyEngine t;
        int released = 0;
        std::vector<std::string> after;
        std::function<std::unique_ptr<eng::Scene>()> build;
        build = [&]() -> std::unique_ptr<eng::Scene> {
            TestLayer* layer = nullptr;
            auto scene = sceneWithLayer(layer, "Self", &released);
            auto touch = std::make_unique<eng::AllAtOnceTouchListener>();
            touch->ended = [&, layer](const auto&) {
                t.engine.replaceScene(build(), fade);
                // The screen's own code goes on after the request: it must still be alive.
                layer->setTag(layer->tag() + 1);
                after.push_back(layer->className() + ":" + std::to_string(layer->tag()));
            };
            layer->addListener(std::move(touch));
            return scene;
        };
        t.engine.runWithScene(build());
        eng::Scene* first = t.engine.runningScene();
        t.engine.queueTouch(eng::TouchPhase::Ended, 0, {5, 5});
        t.frames(1);
        EXPECT_EQ(t.engine.runningScene(), first);
        EXPECT_EQ(after, (std::vector<std::string>{"Self:1"}));
        t.frames(1);
        EXPECT_NE(t.engine.runningScene(), first);
        t.frames(30);
        EXPECT_EQ(released, 1);
        // The fresh copy answers in turn.
        t.engine.queueTouch(eng::TouchPhase::Ended, 0, {5, 5});
        t.frames(32);
        EXPECT_EQ(after.size(), 2u);
        EXPECT_EQ(released, 2);
    }
}

TEST(Scene, RequestDuringAFadeWaitsForItsEndAndTheLastOneWins) {
    TinyEngine t;
    Life a, b, c, d;
    t.engine.runWithScene(makeScreen("A", a).scene);
    t.engine.replaceScene(makeScreen("B", b).scene, true);  // fade runs in frames 1..30
    t.frames(10);
    t.engine.replaceScene(makeScreen("C", c).scene, false);
    t.frames(5);
    Probe last = makeScreen("D", d);
    eng::Scene* raw = last.scene.get();
    t.engine.replaceScene(std::move(last.scene), true);
    EXPECT_EQ(c.released, 1);
    t.frames(15);  // frame 30: the first fade ends
    EXPECT_EQ(t.engine.runningScene()->name(), "B");
    EXPECT_FALSE(t.engine.isFading());
    t.frames(1);  // frame 31: the waiting request takes effect, with its own fade
    EXPECT_EQ(t.engine.runningScene(), raw);
    EXPECT_TRUE(t.engine.isFading());
    EXPECT_FALSE(t.engine.inputEnabled());
    t.frames(28);
    EXPECT_TRUE(t.engine.isFading());
    EXPECT_EQ(b.released, 0);
    t.frames(1);  // frame 60
    EXPECT_FALSE(t.engine.isFading());
    EXPECT_EQ(b.released, 1);
    EXPECT_EQ(a.released, 1);
    EXPECT_EQ(c.released, 1);
    EXPECT_EQ(d.released, 0);
    std::vector<std::string> names;
    for (const auto& e : sceneEvents(t.engine)) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "D"}));
}

TEST(Scene, OldScenesCallFallingDueDuringTheFade) {
    TinyEngine t;
    Life a, b, c;
    Probe old = makeScreen("A", a);
    int oldCalls = 0;
    // Falls due in frame 10, while the fade started in frame 1 is still running: it turns input
    // on (which must not open the fade) and asks for another screen (which must wait).
    old.layer->scheduleOnce("late", 10 * eng::Engine::kFrameInterval, [&] {
        ++oldCalls;
        t.engine.setInputEnabled(true);
        t.engine.replaceScene(makeScreen("C", c).scene, false);
    });
    t.engine.runWithScene(std::move(old.scene));
    t.engine.replaceScene(makeScreen("B", b).scene, true);
    t.frames(10);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_FALSE(t.engine.inputEnabled());
    EXPECT_EQ(t.engine.runningScene()->name(), "B");
    t.frames(20);  // frame 30
    EXPECT_EQ(a.released, 1);
    EXPECT_EQ(t.engine.runningScene()->name(), "B");
    t.frames(1);
    EXPECT_EQ(t.engine.runningScene()->name(), "C");
    EXPECT_EQ(b.released, 1);
    EXPECT_TRUE(t.engine.inputEnabled());
    EXPECT_EQ(oldCalls, 1);
}

TEST(Scene, OldScenesCallsStopWithItsRelease) {
    TinyEngine t;
    Life a, b;
    Probe old = makeScreen("A", a);
    int late = 0;
    old.layer->scheduleOnce("after the fade", 0.6f, [&] { ++late; });
    t.engine.runWithScene(std::move(old.scene));
    t.engine.replaceScene(makeScreen("B", b).scene, true);
    t.frames(120);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(a.released, 1);
}

TEST(Scene, ReleasingTheSceneWithTheKeyboardLetsGoOfIt) {
    TinyEngine t;
    Life a, b;
    Probe old = makeScreen("A", a);
    auto* field = old.layer->addChild(eng::TextField::create("name", "arial.ttf", 20));
    t.engine.runWithScene(std::move(old.scene));
    field->attach();
    ASSERT_EQ(t.engine.attachedField(), field);
    t.engine.replaceScene(makeScreen("B", b).scene, true);
    t.frames(30);
    EXPECT_EQ(t.engine.attachedField(), nullptr);
    t.engine.queueText("abc");
    t.engine.queueKey(eng::Key::Backspace);
    t.frames(1);
}

TEST(Scene, EngineGoingAwayMidFadeReleasesEachSceneOnce) {
    Life a, b, c;
    {
        TinyEngine t;
        t.engine.runWithScene(makeScreen("A", a).scene);
        t.engine.replaceScene(makeScreen("B", b).scene, true);
        t.frames(10);
        t.engine.replaceScene(makeScreen("C", c).scene, true);
    }
    EXPECT_EQ(a.released, 1);
    EXPECT_EQ(b.released, 1);
    EXPECT_EQ(c.released, 1);
}

}  // namespace
