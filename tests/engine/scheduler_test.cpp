// Scheduled calls of a layer: the frame a one-shot or a repeating call fires in, the rule that a
// second one-shot request for a pending call is ignored, calls that cancel or schedule from
// inside their own callback, and cancellation when the layer leaves the running scene.
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/sprite.h"
#include "fake_assets.h"

namespace {

// Puts one running scene with one layer behind each test and keeps the log of frames in which
// calls fired. The callback from record() holds a pointer to this Stage, so the Stage must stay
// where it is, uncopied, for as long as frames run.
struct Stage {
    TinyEngine t;
    TestLayer* layer = nullptr;
    std::vector<std::uint64_t> fired;  // frame of each call
    Stage() { t.engine.runWithScene(sceneWithLayer(layer)); }
    std::function<void()> record() {
        return [this] { fired.push_back(t.engine.frameCount()); };
    }
};

// One row of the shared table: a delay in seconds and the number of frames expected to pass
// between the request and the call.
struct DelayCase {
    float delay;
    int frames;  // after the request
};

// A second is 60 frames here, so 0.25 s gives 15. A delay shorter than a frame still costs a whole
// one: 0 and 0.01 both fire one frame after the request, not in the frame of the request.
const DelayCase kDelays[] = {
    {0, 1},     {eng::Engine::kFrameInterval, 1},
    {0.01f, 1}, {0.1f, 6},
    {0.2f, 12}, {0.25f, 15},
    {0.5f, 30}, {1, 60},
    {1.5f, 90}, {9, 540},
};

TEST(Scheduler, OneShotFiresOnceInTheFrameItsDelayEnds) {
    for (const DelayCase& c : kDelays) {
        // Asking in frame 7 as well as in frame 0 shows that the delay is counted from the request
        // and not from the start of the run: 0.25 s asked for in frame 7 must fire in frame 22.
        for (const int requestFrame : {0, 7}) {
            Stage s;
            s.t.frames(requestFrame);
            s.layer->scheduleOnce("op", c.delay, s.record());
            // The extra 120 frames would catch a one-shot that fires again; the comparison of the
            // whole log fails on any second entry.
            s.t.frames(c.frames + 120);
            EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{static_cast<std::uint64_t>(requestFrame + c.frames)}))
                << "delay " << c.delay << " requested in frame " << requestFrame;
        }
    }
}

// The handler runs inside frame 5, and that frame must not count towards the delay. A delay of 0
// therefore fires in frame 6 and one of 0.1 s in frame 11.
TEST(Scheduler, RequestFromAnInputHandlerCountsFromTheNextFrame) {
    for (const DelayCase& c : kDelays) {
        Stage s;
        auto keys = std::make_unique<eng::KeyListener>();
        keys->released = [&](eng::Key) { s.layer->scheduleOnce("op", c.delay, s.record()); };
        s.layer->addListener(std::move(keys));
        s.t.frames(4);
        s.t.engine.queueKey(eng::Key::Back);  // handled in frame 5
        s.t.frames(c.frames + 60);
        EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{static_cast<std::uint64_t>(5 + c.frames)})) << c.delay;
    }
}

TEST(Scheduler, RepeatingCallFiresFirstOneIntervalAfterTheRequest) {
    for (const DelayCase& c : kDelays) {
        // Drops 0 and 0.01, which are shorter than a frame, and 1.5 and 9, which are over a
        // second. The rows that remain are whole numbers of frames, which the multiples of f below
        // rely on.
        if (c.delay < eng::Engine::kFrameInterval || c.delay > 1) continue;
        Stage s;
        s.t.frames(3);
        s.layer->schedule("tick", c.delay, s.record());
        // Runs exactly four intervals, so the fourth call must come in the very last frame. With
        // 0.1 s the log is 9, 15, 21 and 27, and 3 + 24 frames were run.
        s.t.frames(4 * c.frames);
        const auto f = static_cast<std::uint64_t>(c.frames);
        EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{3 + f, 3 + 2 * f, 3 + 3 * f, 3 + 4 * f}))
            << "interval " << c.delay;
    }
}

// Guards against rounding errors that add up from one interval to the next. 10800 frames hold
// exactly 20 intervals of 540, so the last call is due in the last frame run, and even one frame
// of lateness there would leave only 19 entries.
TEST(Scheduler, RepeatingCallKeepsItsRhythmOverMinutes) {
    Stage s;
    s.layer->schedule("question", 9, s.record());
    s.t.frames(60 * 60 * 3);  // three minutes
    ASSERT_EQ(s.fired.size(), 20u);
    for (std::size_t i = 0; i < s.fired.size(); ++i) EXPECT_EQ(s.fired[i], 540 * (i + 1));
}

TEST(Scheduler, SecondOneShotRequestKeepsPendingTime) {
    struct Case {
        int secondAt;
        float secondDelay;
    };
    // Each second request would move the call if it replaced the first: to frame 40 for {10, 0.5},
    // 11 for {10, 0} and 149 for {29, 2}. All must still give 30. Frame 29 is the last one in
    // which the first request is pending.
    for (const Case c : {Case{0, 0.5f}, Case{10, 0.5f}, Case{10, 0}, Case{29, 2}}) {
        Stage s;
        s.layer->scheduleOnce("touch_enable", 0.5f, s.record());
        s.t.frames(c.secondAt);
        s.layer->scheduleOnce("touch_enable", c.secondDelay, s.record());
        EXPECT_TRUE(s.layer->isScheduled("touch_enable"));
        s.t.frames(300);
        EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{30})) << "second request in frame " << c.secondAt;
    }
}

TEST(Scheduler, OneShotCanBeRequestedAgainOnceItHasFired) {
    Stage s;
    s.layer->scheduleOnce("op", 0.1f, s.record());
    s.t.frames(6);
    // The name must be free as soon as the call has fired, or the next request would be ignored as
    // a duplicate. Asked for in frame 6, the second call comes in frame 12.
    EXPECT_FALSE(s.layer->isScheduled("op"));
    s.layer->scheduleOnce("op", 0.1f, s.record());
    s.t.frames(60);
    EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{6, 12}));
}

TEST(Scheduler, OneShotRequestedFromItsOwnCallbackIsANewCall) {
    Stage s;
    // The lambda refers to itself by reference, so this variable has to outlive the frames run
    // below. The name "op" must already be free while the callback runs, otherwise the request
    // made inside it would be dropped; the size check ends the chain after three calls.
    std::function<void()> again = [&] {
        s.fired.push_back(s.t.engine.frameCount());
        if (s.fired.size() < 3) s.layer->scheduleOnce("op", 0.1f, again);
    };
    s.layer->scheduleOnce("op", 0.1f, again);
    s.t.frames(60);
    EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{6, 12, 18}));
}

TEST(Scheduler, DistinctOperationsAndDistinctLayersAreIndependent) {
    Stage s;
    auto* other = s.layer->addChild(std::make_unique<TestLayer>("Panel"));
    std::vector<std::string> order;
    s.layer->scheduleOnce("a", 0.1f, [&] { order.push_back("layer a"); });
    s.layer->scheduleOnce("b", 0.2f, [&] { order.push_back("layer b"); });
    // Uses the name "a" again on another layer while the first "a" is pending. If names were
    // shared between layers this request would be ignored and "panel a" would be absent from the
    // order.
    other->scheduleOnce("a", 0.05f, [&] { order.push_back("panel a"); });
    s.t.frames(20);
    EXPECT_EQ(order, (std::vector<std::string>{"panel a", "layer a", "layer b"}));
}

TEST(Scheduler, ZeroDelayFromInsideACallFiresInTheNextFrame) {
    Stage s;
    s.layer->scheduleOnce("first", 0.1f, [&] {
        s.fired.push_back(s.t.engine.frameCount());
        // A zero delay asked for during a call waits for the next frame; were it run in the same
        // frame, a call that kept asking for itself with 0 could keep the frame from ending.
        s.layer->scheduleOnce("second", 0, s.record());
    });
    s.t.frames(6);
    EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{6}));
    s.t.frames(1);
    EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{6, 7}));
}

TEST(Scheduler, CallbackThatCancelsItself) {
    Stage s;
    int ticks = 0;
    bool otherFired = false;
    s.layer->schedule("tick", 0.1f, [&] {
        // The third tick, in frame 18, cancels everything on the layer, including the repeating
        // call that is being run at that moment and "later", which is due in frame 60. The 120
        // frames run afterwards go well past that.
        if (++ticks == 3) s.layer->unscheduleAll();
    });
    s.layer->scheduleOnce("later", 1, [&] { otherFired = true; });
    s.t.frames(18);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(s.layer->isScheduled("tick"));
    EXPECT_FALSE(s.layer->isScheduled("later"));
    s.t.frames(120);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(otherFired);
}

TEST(Scheduler, CancelledCallsCanBeRequestedAgain) {
    Stage s;
    s.layer->scheduleOnce("op", 0.5f, s.record());
    s.t.frames(10);
    // Cancelling must also free the name. If "op" still counted as pending, the new request would
    // be ignored and the call would come in frame 30 instead of 10 + 6 = 16.
    s.layer->unscheduleAll();
    s.layer->scheduleOnce("op", 0.1f, s.record());
    s.t.frames(60);
    EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{16}));
}

TEST(Scheduler, CallsOfALayerStopWhenItLeavesTheRunningScene) {
    Stage s;
    int released = 0;
    auto* panel = s.layer->addChild(std::make_unique<TestLayer>("Panel", &released));
    int panelCalls = 0;
    panel->schedule("tick", 0.1f, [&] { ++panelCalls; });
    // The ticks of frames 6 and 12 make two calls before the removal. This one-shot would come in
    // frame 30, within the 120 frames run later, so a count that stays at 2 shows that both kinds
    // of call stopped.
    panel->scheduleOnce("once", 0.5f, [&] { ++panelCalls; });
    s.t.frames(12);
    EXPECT_EQ(panelCalls, 2);
    panel->removeFromParent();
    s.t.frames(120);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(panelCalls, 2);
}

TEST(Scheduler, CallDueInTheFrameItsLayerIsRemovedDoesNotFire) {
    Stage s;
    auto* panel = s.layer->addChild(std::make_unique<TestLayer>("Panel"));
    bool fired = false;
    // The layer asks for its panel to go in frame 6, just before the panel's call falls due.
    s.layer->scheduleOnce("close", 0.1f, [&] { panel->removeFromParent(); });
    // The call belongs to a sprite inside the panel, so the removal has to reach descendants too.
    // Both delays end in frame 6, and the layer's "close" has to be enough to keep "blink" from
    // running later in that same frame.
    panel->addChild(eng::Sprite::create("ball.png"))->scheduleOnce("blink", 0.1f, [&] { fired = true; });
    s.t.frames(10);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(s.layer->children().empty());
}

TEST(Scheduler, NodeOutsideTheRunningSceneLosesNoTimeButGainsNone) {
    Stage s;
    auto loose = std::make_unique<TestLayer>("Loose");
    loose->scheduleOnce("op", 0.1f, s.record());
    s.t.frames(30);
    EXPECT_TRUE(s.fired.empty());
    // Waiting outside the scene uses up none of the delay: the full 0.1 s starts when the node
    // joins after frame 30, which gives frame 36.
    s.layer->addChild(std::move(loose));
    s.t.frames(6);
    EXPECT_EQ(s.fired, (std::vector<std::uint64_t>{36}));
}

}  // namespace
