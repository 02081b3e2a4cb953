// Actions on the fixed 1/60 s step: when each one ends, the exact value it leaves, time carried
// from one step of a sequence to the next, several actions at once, and the running count.
#include <functional>

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "fake_assets.h"
#include "harness/param_name.h"

namespace {

// A running scene with one 40 x 30 sprite at (100, 100).
struct Stage {
    TinyEngine t;
    // Filled in by sceneWithLayer, which takes it by reference. Like node below, it is a plain
    // pointer into the scene handed to the engine, so it is good while the object stays in that
    // scene.
    TestLayer* layer = nullptr;
    eng::Sprite* node = nullptr;
    Stage() {
        t.engine.runWithScene(sceneWithLayer(layer));
        node = layer->addChild(eng::Sprite::create("ball.png"));
        node->setPosition(100, 100);
    }
};

// The product a screen scales to, rounded back to single precision: not a "nice" float.
const float kScaleFactor = static_cast<float>(1.1 * 0.9173);

struct FiniteCase {
    const char* what;
    // A factory rather than a ready action: runAction takes the action over, and the test runs
    // each case twice, so both runs need a fresh one with no state left from before.
    std::function<eng::ActionPtr()> make;
    // The frame (counted from the one after the start) in which the action ends.
    int endFrame;
    // Compares with ==, not with a tolerance. It must also be false one frame before endFrame, so
    // a case needs a target that differs from where the node stands until then.
    std::function<bool(const eng::Node&)> atTarget;
    // Runs just before the action starts, for cases whose target is the node's default state. The
    // show cases hide the node here; without that atTarget would already hold before the action
    // had done anything.
    std::function<void(eng::Node&)> setup = [](eng::Node&) {};
};

// At 60 frames a second endFrame is the duration times 60: 0.5 s gives 30, 0.2 s gives 12. An
// instant action still needs one frame, and a sequence adds up its parts: two scales of 0.2 s end
// in frame 24.
const FiniteCase kFinite[] = {
    {"move-to 0.5 s",
     [] {
         // Start plus the full difference can miss such a coordinate by a rounding step in single
         // precision, so the == below holds only if the last frame leaves the target itself.
         return eng::MoveTo(0.5f, {300.3f, 40.7f});
     },
     30,
     [](const eng::Node& n) {
         return n.position() == eng::Vec2{300.3f, 40.7f};
     }},
    {"scale-to 0.2 s", [] { return eng::ScaleTo(0.2f, kScaleFactor); }, 12,
     [](const eng::Node& n) { return n.scaleX() == kScaleFactor && n.scaleY() == kScaleFactor; }},
    {"scale-to per axis", [] { return eng::ScaleTo(0.2f, kScaleFactor, 0.3f); }, 12,
     [](const eng::Node& n) { return n.scaleX() == kScaleFactor && n.scaleY() == 0.3f; }},
    {"rotate-to 0.3 s", [] { return eng::RotateTo(0.3f, -37.5f); }, 18,
     [](const eng::Node& n) { return n.rotation() == -37.5f; }},
    {"jump-to 0.4 s",
     [] {
         // The jump ends at the height it started from, so x has to tell the frames apart. Three
         // hops in 24 frames touch the ground at frames 8 and 16 too, but x is then still short of
         // 250.5.
         return eng::JumpTo(0.4f, {250.5f, 100}, 60, 3);
     },
     24,
     [](const eng::Node& n) {
         return n.position() == eng::Vec2{250.5f, 100};
     }},
    {"ease-back-out of a move",
     [] {
         // The easing carries the node past the target and brings it back, so in frame 29 it is
         // still slightly beyond x = 200.1 and the check for "not there yet" holds.
         return eng::EaseBackOut(eng::MoveTo(0.5f, {200.1f, 100}));
     },
     30,
     [](const eng::Node& n) {
         return n.position() == eng::Vec2{200.1f, 100};
     }},
    {"hide", [] { return eng::Hide(); }, 1, [](const eng::Node& n) { return !n.isVisible(); }},
    {"show", [] { return eng::Show(); }, 1, [](const eng::Node& n) { return n.isVisible(); },
     [](eng::Node& n) { n.setVisible(false); }},
    {"sequence of two 0.2 s scales",
     [] { return eng::Sequence(eng::ScaleTo(0.2f, 1.5f), eng::ScaleTo(0.2f, kScaleFactor)); }, 24,
     [](const eng::Node& n) { return n.scaleX() == kScaleFactor; }},
    {"spawn ends with its longest part",
     [] {
         // The scale is done after 12 frames, but the spawn counts as one running action until the
         // move ends in frame 30; in frame 29 it is the position that keeps atTarget false.
         return eng::Spawn(eng::ScaleTo(0.2f, 2), eng::MoveTo(0.5f, {0.1f, 0.2f}));
     },
     30,
     [](const eng::Node& n) {
         return n.scaleX() == 2 && n.position() == eng::Vec2{0.1f, 0.2f};
     }},
    {"sequence of a delay and a show", [] { return eng::Sequence(eng::DelayTime(0.1f), eng::Show()); }, 6,
     [](const eng::Node& n) { return n.isVisible(); }, [](eng::Node& n) { n.setVisible(false); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FiniteCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const FiniteCase& c, std::ostream* os) { *os << c.what; }

class FiniteAction : public testing::TestWithParam<FiniteCase> {};

TEST_P(FiniteAction, EndsInItsFrameOnTheExactTarget) {
    const FiniteCase& c = GetParam();
    // The second run starts after seven frames have passed, so an end worked out from the engine's
    // total time instead of the action's own start would show up as the wrong frame.
    for (const int startFrame : {0, 7}) {
        Stage s;
        s.t.frames(startFrame);
        c.setup(*s.node);
        s.node->runAction(c.make());
        // For the instant actions this is frames(0): the checks below then prove that runAction by
        // itself changes nothing and that the work waits for the next frame.
        s.t.frames(c.endFrame - 1);
        EXPECT_EQ(s.node->numberOfRunningActions(), 1) << "started after frame " << startFrame;
        EXPECT_FALSE(c.atTarget(*s.node)) << "started after frame " << startFrame;
        s.t.frames(1);
        EXPECT_EQ(s.node->numberOfRunningActions(), 0) << "started after frame " << startFrame;
        EXPECT_TRUE(c.atTarget(*s.node)) << "started after frame " << startFrame;
        // Nothing moves once it has ended.
        s.t.frames(10);
        EXPECT_TRUE(c.atTarget(*s.node));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the texts in kFinite must still differ after paramName has converted them.
INSTANTIATE_TEST_SUITE_P(Action, FiniteAction, testing::ValuesIn(kFinite),
                         [](const testing::TestParamInfo<FiniteCase>& info) { return paramName(info.param.what); });

TEST(Action, DelayEndsAfterItsTimeAndTouchesNothing) {
    Stage s;
    s.node->runAction(eng::DelayTime(0.5f));
    s.t.frames(29);
    EXPECT_EQ(s.node->numberOfRunningActions(), 1);
    s.t.frames(1);
    EXPECT_EQ(s.node->numberOfRunningActions(), 0);
    EXPECT_EQ(s.node->position(), (eng::Vec2{100, 100}));
    EXPECT_EQ(s.node->scaleX(), 1);
}

TEST(Action, MovesLinearlyOneFrameAtATime) {
    Stage s;
    s.node->setPosition(0, 0);
    // Six frames in all, so x gains 60 / 6 = 10 and y loses 120 / 6 = 20 in a frame; after three
    // frames x is 30.
    s.node->runAction(eng::MoveTo(0.1f, {60, -120}));
    s.t.frames(1);
    EXPECT_NEAR(s.node->x(), 10, 1e-3);
    EXPECT_NEAR(s.node->y(), -20, 1e-3);
    s.t.frames(2);
    EXPECT_NEAR(s.node->x(), 30, 1e-3);
}

TEST(Action, SequenceCarriesLeftoverTimeIntoTheNextStep) {
    // Each first step takes 0.01 s, ending 0.01 s into the first frame; the move gets the other
    // 0.00667 s of that frame, whatever the first step is made of.
    const std::pair<const char*, std::function<eng::ActionPtr()>> firsts[] = {
        {"delay", [] { return eng::DelayTime(0.01f); }},
        {"spawn", [] { return eng::Spawn(eng::DelayTime(0.005f), eng::DelayTime(0.01f)); }},
        {"nested sequence", [] { return eng::Sequence(eng::DelayTime(0.004f), eng::DelayTime(0.006f)); }},
        {"eased delay", [] { return eng::EaseBackOut(eng::DelayTime(0.01f)); }},
    };
    for (const auto& [what, first] : firsts) {
        Stage s;
        s.node->setPosition(0, 0);
        s.node->runAction(eng::Sequence(first(), eng::MoveTo(0.05f, {60, 0})));
        // The first frame leaves 0.00667 s of the 0.05 s move, which is 60 * 0.1333 = 8; a full
        // frame then adds 20. If the leftover were dropped, the values would be 0, 20, 40, 60, so
        // the last one alone would not reveal it.
        const float want[] = {8, 28, 48, 60};
        for (const float x : want) {
            s.t.frames(1);
            EXPECT_NEAR(s.node->x(), x, 1e-3) << what << ", frame " << s.t.engine.frameCount();
        }
        EXPECT_EQ(s.node->x(), 60) << what;
        EXPECT_EQ(s.node->numberOfRunningActions(), 0) << what;
    }
}

TEST(Action, EachSequenceStepStartsFromTheValueTheLastOneLeft) {
    Stage s;
    s.node->setPosition(0, 0);
    // The second move has to read its start when its turn comes. Had it read (0, 0) when the
    // sequence started, x would be back at 30 half-way through it instead of staying at 60.
    s.node->runAction(eng::Sequence(eng::MoveTo(0.1f, {60, 0}), eng::MoveTo(0.1f, {60, 60})));
    s.t.frames(9);  // half-way through the second move: x stays, y half-way
    EXPECT_EQ(s.node->x(), 60);
    EXPECT_NEAR(s.node->y(), 30, 1e-3);
}

TEST(Action, RepeatForeverCarriesLeftoverTimeIntoTheNextCycle) {
    Stage s;
    s.node->runAction(eng::RepeatForever(eng::Sequence(eng::RotateTo(0.02f, 90), eng::RotateTo(0.02f, 0))));
    // Cycles of 0.04 s on a 0.01667 s step: each frame lands somewhere else in the cycle.
    const float want[] = {75, 30, 45, 60, 15};
    // Frame 2 is at 0.0333 s, two thirds through the turn back: 90 * (1 - 0.667) = 30. Frame 3 is
    // at 0.05 s, which is 0.01 s into the second cycle: 45.
    for (const float r : want) {
        s.t.frames(1);
        EXPECT_NEAR(s.node->rotation(), r, 1e-2) << "frame " << s.t.engine.frameCount();
    }
    // Ten seconds make 250 cycles, and the repeat must still count as a single action.
    s.t.frames(600);
    EXPECT_EQ(s.node->numberOfRunningActions(), 1);
}

TEST(Action, RepeatForeverOfAnInstantStepRunsOnceAFrame) {
    Stage s;
    // A zero-length cycle must not spin: it toggles once per frame, and the frame ends.
    s.node->runAction(eng::RepeatForever(eng::Sequence(eng::Hide(), eng::Show())));
    s.t.frames(3);
    // The show comes last in the cycle, so a frame that finishes its cycle leaves the node
    // visible.
    EXPECT_TRUE(s.node->isVisible());
    EXPECT_EQ(s.node->numberOfRunningActions(), 1);
}

TEST(Action, EaseBackOutOvershootsThenSettles) {
    Stage s;
    s.node->setPosition(0, 0);
    // The curve is 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2. It crosses the target at about t = 0.37,
    // near frame 11, and then stays above it until it comes down to exactly 1 at t = 1.
    s.node->runAction(eng::EaseBackOut(eng::MoveTo(0.5f, {100, 0})));
    s.t.frames(15);  // half-way in time: 1.0877 of the way with the usual overshoot of 1.70158
    EXPECT_NEAR(s.node->x(), 108.77, 0.05);
    float highest = s.node->x();
    for (int i = 0; i < 15; ++i) {
        s.t.frames(1);
        highest = std::max(highest, s.node->x());
    }
    EXPECT_GT(highest, 100);
    EXPECT_EQ(s.node->x(), 100);
}

TEST(Action, JumpToRisesToItsHeightInTheMiddleOfEachHop) {
    Stage s;
    s.node->setPosition(0, 100);
    // Two hops of 0.2 s are 12 frames each, so the tops lie at frames 6 and 18, 50 above the
    // straight line from start to target. Along that line x moves evenly: 300 / 4 = 75 at the
    // first top.
    s.node->runAction(eng::JumpTo(0.4f, {300, 100}, 50, 2));
    s.t.frames(6);  // a quarter of the time: the top of the first hop
    EXPECT_NEAR(s.node->x(), 75, 1e-2);
    EXPECT_NEAR(s.node->y(), 150, 1e-2);
    s.t.frames(6);  // half the time: back on the ground between the hops
    EXPECT_NEAR(s.node->x(), 150, 1e-2);
    EXPECT_NEAR(s.node->y(), 100, 1e-2);
    s.t.frames(6);
    EXPECT_NEAR(s.node->y(), 150, 1e-2);
}

TEST(Action, StartingOneStopsNoneAndTheCountFollowsThem) {
    Stage s;
    s.node->runAction(eng::ScaleTo(0.2f, 2));
    s.node->runAction(eng::MoveTo(0.5f, {0, 0}));
    s.node->runAction(eng::RepeatForever(eng::Sequence(eng::RotateTo(0.1f, 10), eng::RotateTo(0.1f, 0))));
    EXPECT_EQ(s.node->numberOfRunningActions(), 3);
    s.t.frames(12);
    EXPECT_EQ(s.node->scaleX(), 2);
    EXPECT_EQ(s.node->numberOfRunningActions(), 2);
    // This one starts after frame 12 and ends in frame 24, before the move, which ends in frame
    // 30; the 18 frames below reach exactly that far.
    s.node->runAction(eng::ScaleTo(0.2f, 1));
    EXPECT_EQ(s.node->numberOfRunningActions(), 3);
    s.t.frames(18);
    EXPECT_EQ(s.node->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(s.node->scaleX(), 1);
    EXPECT_EQ(s.node->numberOfRunningActions(), 1);  // the endless one
    s.node->stopAllActions();
    EXPECT_EQ(s.node->numberOfRunningActions(), 0);
    // Stopping leaves the rotation where it was. The endless turn is near 10 degrees here and on
    // its way back to 0, so five more frames would change it visibly if it still ran.
    const float r = s.node->rotation();
    s.t.frames(5);
    EXPECT_EQ(s.node->rotation(), r);
}

TEST(Action, TwoActionsOnOneValueBothRunAndTheLaterStartedOneWrites) {
    Stage s;
    s.node->setPosition(0, 0);
    s.node->runAction(eng::MoveTo(0.2f, {100, 0}));
    s.node->runAction(eng::MoveTo(0.1f, {0, 100}));
    // In frame 6 the first move puts the node at (50, 0), then the second, started later,
    // overwrites that with its own target and ends.
    s.t.frames(6);
    EXPECT_EQ(s.node->position(), (eng::Vec2{0, 100}));
    EXPECT_EQ(s.node->numberOfRunningActions(), 1);
    s.t.frames(6);
    // The first move works from its own start and target, not from the current position. Adding
    // steps to (0, 100) would have ended at (50, 100).
    EXPECT_EQ(s.node->position(), (eng::Vec2{100, 0}));
}

TEST(Action, StartedInsideAFrameFirstMovesInTheNextOne) {
    Stage s;
    s.t.frames(3);
    // Started by a call falling due in frame 5: the 0.2 s scale ends in frame 17.
    s.layer->scheduleOnce("grow", 2 * eng::Engine::kFrameInterval, [&] { s.node->runAction(eng::ScaleTo(0.2f, 3)); });
    s.t.frames(2);
    // An assertion that stops the test: if the scheduled call had not run by now, the frame counts
    // below would mean nothing.
    ASSERT_EQ(s.node->numberOfRunningActions(), 1);
    EXPECT_EQ(s.node->scaleX(), 1);
    s.t.frames(11);
    EXPECT_NE(s.node->scaleX(), 3);
    s.t.frames(1);
    EXPECT_EQ(s.t.engine.frameCount(), 17u);
    EXPECT_EQ(s.node->scaleX(), 3);
}

TEST(Action, StartedFromAnInputHandlerFirstMovesInTheNextFrame) {
    Stage s;
    auto keys = std::make_unique<eng::KeyListener>();
    keys->released = [&](eng::Key) { s.node->runAction(eng::ScaleTo(0.2f, 3)); };
    s.layer->addListener(std::move(keys));
    s.t.frames(2);
    // This only queues the key. The handler runs inside the next frame, unlike the direct
    // runAction calls of the other tests, which come between frames.
    s.t.engine.queueKey(eng::Key::Back);
    s.t.frames(1);  // frame 3: started, not yet moved
    ASSERT_EQ(s.node->numberOfRunningActions(), 1);
    EXPECT_EQ(s.node->scaleX(), 1);
    s.t.frames(11);
    EXPECT_NE(s.node->scaleX(), 3);
    s.t.frames(1);  // frame 15
    EXPECT_EQ(s.node->scaleX(), 3);
}

TEST(Action, StopWhenTheirNodeLeavesTheScene) {
    Stage s;
    s.node->runAction(eng::MoveTo(1, {500, 500}));
    auto* other = s.layer->addChild(eng::Sprite::create("ball.png"));
    other->runAction(eng::MoveTo(1, {500, 500}));
    s.t.frames(10);
    // The pointer s.node is not used after this, since the layer has given the node up.
    s.node->removeFromParent();
    s.t.frames(1);
    ASSERT_EQ(s.layer->children().size(), 1u);
    // With the 11 frames before, this exceeds the 60 the other sprite needs, so its arrival shows
    // that removing its neighbour did not disturb it.
    s.t.frames(60);
    EXPECT_EQ(other->position(), (eng::Vec2{500, 500}));
}

// An action of our own that takes its node out of the scene from inside its step.
class RemoveTarget : public eng::Action {
public:
    // Must run before step, which follows this pointer unchecked. The action does not own the
    // node; the node owns the action.
    void start(eng::Node* target) override { target_ = target; }
    float step(float dt) override {
        // The removed node holds the sequence that holds this action, so nothing of the object is
        // touched after the call; the return value is the parameter. Handing back the whole dt
        // matches the duration of 0.
        target_->removeFromParent();
        return dt;
    }
    float duration() const override { return 0; }

private:
    eng::Node* target_ = nullptr;
};

TEST(Action, ActionMayRemoveItsOwnNode) {
    Stage s;
    int released = 0;
    auto* doomed = s.layer->addChild(std::make_unique<TestLayer>("doomed", &released));
    auto* sibling = s.layer->addChild(eng::Sprite::create("ball.png"));
    doomed->runAction(eng::MoveTo(0.5f, {10, 10}));
    // The removal falls in frame 6, with one action of the same node started before it and one
    // after, so the engine is part-way through that node's actions when it goes.
    doomed->runAction(eng::Sequence(eng::DelayTime(0.1f), std::make_unique<RemoveTarget>()));
    doomed->runAction(eng::MoveTo(0.5f, {20, 20}));
    sibling->runAction(eng::ScaleTo(0.1f, 2));
    s.t.frames(6);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(s.layer->children().size(), 2u);
    // The sibling's scale also ends in frame 6, so the exact 2 shows that the removal did not cost
    // it its step in that frame.
    EXPECT_EQ(sibling->scaleX(), 2);
    // Long enough for both half-second moves to have ended, had they survived; the count must stay
    // at 1, so the node is released once.
    s.t.frames(30);
    EXPECT_EQ(released, 1);
}

TEST(Action, NodeOutsideTheRunningSceneDoesNotAdvance) {
    Stage s;
    auto loose = eng::Sprite::create("ball.png");
    loose->runAction(eng::MoveTo(0.1f, {7, 7}));
    s.t.frames(30);
    // Thirty frames are five times the length of the move, yet the sprite has not left the origin
    // and its action still waits.
    EXPECT_EQ(loose->position(), (eng::Vec2{}));
    EXPECT_EQ(loose->numberOfRunningActions(), 1);
    // Added later, it runs its whole time from then on.
    auto* added = s.layer->addChild(std::move(loose));
    // Five of the six frames that 0.1 s takes. Had the time spent outside the scene counted, the
    // sprite would have arrived by now.
    s.t.frames(5);
    EXPECT_NE(added->position(), (eng::Vec2{7, 7}));
    s.t.frames(1);
    EXPECT_EQ(added->position(), (eng::Vec2{7, 7}));
}

}  // namespace
