// Input delivery: the two kinds of touch listener, the key listener, every live listener in
// topmost-first order, the engine-wide input flag, and listeners whose nodes come and go.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/sprite.h"
#include "fake_assets.h"

namespace {

using eng::TouchPhase;

// Runs a scene with one layer and gathers in log what the listeners hear. The handlers made by
// listen() keep a pointer to this object, so a Stage has to stay where it was built for as long as
// frames run.
struct Stage {
    TinyEngine t;
    TestLayer* layer = nullptr;
    std::vector<std::string> log;
    // layer is filled in through the argument while the scene is built. The scene then goes to the
    // engine, so layer is a borrowed pointer that is good for as long as that scene lives.
    Stage() { t.engine.runWithScene(sceneWithLayer(layer)); }

    // A listener on `node` that writes "name:phase" for each touch and "name:key" for each key.
    void listen(eng::Node* node, const std::string& name) {
        auto l = std::make_unique<eng::AllAtOnceTouchListener>();
        // name is copied into each handler because the handlers outlive this call, and callers
        // mostly pass a string literal, whose temporary string is gone once listen() returns.
        l->began = [this, name](const auto&) { log.push_back(name + ":began"); };
        l->moved = [this, name](const auto&) { log.push_back(name + ":moved"); };
        l->ended = [this, name](const auto&) { log.push_back(name + ":ended"); };
        node->addListener(std::move(l));
        auto k = std::make_unique<eng::KeyListener>();
        k->released = [this, name](eng::Key key) {
            // A key that is neither Back nor Other is written as backspace, so a Backspace that
            // reached a listener untranslated would show in the log as such.
            log.push_back(name + (key == eng::Key::Back ? ":back" : key == eng::Key::Other ? ":other" : ":backspace"));
        };
        node->addListener(std::move(k));
    }
    void touch(TouchPhase phase, eng::Vec2 at = {10, 10}, int id = 0) {
        // Queueing alone calls no handler; the frame after it does. On return the log already
        // holds what this touch caused, and each call gives its event a frame of its own. Tests
        // that need several events in one frame queue them on the engine directly.
        t.engine.queueTouch(phase, id, at);
        t.frames(1);
    }
    void key(eng::Key k) {
        t.engine.queueKey(k);
        t.frames(1);
    }
    // Hands the log over and leaves it empty, so each check sees just what was heard since the one
    // before.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

// The nodes get their listeners in an order that matches the expected one neither forwards nor
// backwards, so the result has to come from the tree and not from the order of registration.
TEST(Input, EveryLiveListenerGetsEveryEventTopmostFirst) {
    Stage s;
    s.listen(s.layer, "layer");
    auto* low = s.layer->addChild(eng::Sprite::create("ball.png"), 0);
    auto* high = s.layer->addChild(eng::Sprite::create("ball.png"), 3);
    auto* below = s.layer->addChild(eng::Sprite::create("ball.png"), -1);   // drawn under the layer
    auto* lowTwin = s.layer->addChild(eng::Sprite::create("ball.png"), 0);  // same z, added later: above low
    auto* panel = s.layer->addChild(std::make_unique<TestLayer>("Panel"), 1);
    auto* knob = panel->addChild(eng::Sprite::create("ball.png"));
    for (auto [node, name] : {std::pair<eng::Node*, const char*>{low, "low"},
                              {high, "high"},
                              {below, "below"},
                              {lowTwin, "lowTwin"},
                              {panel, "panel"},
                              {knob, "knob"}})
        s.listen(node, name);
    // Where a touch lands plays no part: every listener hears it.
    high->setVisible(false);

    s.touch(TouchPhase::Began, {1000, 700});
    // This is the drawing order reversed: high at z 3, then the subtree at z 1 with knob drawn
    // over its parent panel, then the two at z 0 with the later one first, then the layer itself,
    // and last the child at z -1. high is hidden and still heads the list.
    EXPECT_EQ(s.take(), (std::vector<std::string>{"high:began", "knob:began", "panel:began", "lowTwin:began",
                                                  "low:began", "layer:began", "below:began"}));
    // Keys take the same walk through the tree as touches.
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"high:back", "knob:back", "panel:back", "lowTwin:back", "low:back",
                                                  "layer:back", "below:back"}));
}

TEST(Input, AllAtOnceListenerGetsItsTouchesAndACancelAsAnEnd) {
    Stage s;
    std::vector<std::string> got;
    auto l = std::make_unique<eng::AllAtOnceTouchListener>();
    // Builds a handler that writes phase, id and whole-number coordinates. The inner lambda copies
    // what, since that parameter ends with the call to note, but refers to got, which lives as
    // long as the test.
    auto note = [&](const char* what) {
        return [&got, what](const std::vector<eng::Touch>& touches) {
            // A failed ASSERT returns from the handler at once, so touches[0] is not read from an
            // empty list. The list holds one touch because each call to touch() runs its own
            // frame.
            ASSERT_EQ(touches.size(), 1u);
            got.push_back(std::string(what) + " " + std::to_string(touches[0].id) + " " +
                          std::to_string(static_cast<int>(touches[0].location.x)) + "," +
                          std::to_string(static_cast<int>(touches[0].location.y)));
        };
    };
    l->began = note("began");
    l->moved = note("moved");
    l->ended = note("ended");
    s.layer->addListener(std::move(l));
    s.touch(TouchPhase::Began, {10, 20});
    s.touch(TouchPhase::Moved, {30, 40});
    s.touch(TouchPhase::Ended, {50, 60});
    s.touch(TouchPhase::Began, {1, 2}, 1);
    // No cancelled handler is set here: the cancel comes through ended, with its own id and place,
    // as "ended 1 3,4".
    s.touch(TouchPhase::Cancelled, {3, 4}, 1);
    EXPECT_EQ(got, (std::vector<std::string>{"began 0 10,20", "moved 0 30,40", "ended 0 50,60", "began 1 1,2",
                                             "ended 1 3,4"}));
}

TEST(Input, OneByOneListenerFollowsOnlyTheTouchesItClaimed) {
    Stage s;
    std::vector<std::string> got;
    auto l = std::make_unique<eng::OneByOneTouchListener>();
    // Claims touches that begin in the left half.
    l->began = [&](const eng::Touch& t) {
        // Written before the answer is given, so a refused touch leaves its "began" in the list as
        // well.
        got.push_back("began " + std::to_string(t.id));
        // The answer decides whether the rest of this touch is delivered here: x = 100 is claimed,
        // x = 900 is not. From then on the id counts and not the place.
        return t.location.x < 512;
    };
    l->moved = [&](const eng::Touch& t) { got.push_back("moved " + std::to_string(t.id)); };
    l->ended = [&](const eng::Touch& t) { got.push_back("ended " + std::to_string(t.id)); };
    l->cancelled = [&](const eng::Touch& t) { got.push_back("cancelled " + std::to_string(t.id)); };
    s.layer->addListener(std::move(l));
    // Another listener below sees every touch too: claiming swallows nothing.
    int seenBelow = 0;
    auto below = std::make_unique<eng::AllAtOnceTouchListener>();
    // The three handlers are copies of one lambda that share the counter by reference. A cancel is
    // counted too, as it arrives through ended.
    below->began = below->moved = below->ended = [&](const auto&) { ++seenBelow; };
    s.layer->addChild(eng::Sprite::create("ball.png"), -1)->addListener(std::move(below));

    s.touch(TouchPhase::Began, {100, 100}, 0);  // claimed
    s.touch(TouchPhase::Began, {900, 100}, 1);  // not claimed
    s.touch(TouchPhase::Moved, {120, 100}, 0);
    s.touch(TouchPhase::Moved, {920, 100}, 1);
    s.touch(TouchPhase::Ended, {920, 100}, 1);
    s.touch(TouchPhase::Ended, {120, 100}, 0);
    // Touch 0 ended one step earlier, and that gave up the claim; a further move with the same id
    // must not reach the listener.
    s.touch(TouchPhase::Moved, {120, 100}, 0);  // over: no longer claimed
    s.touch(TouchPhase::Began, {100, 100}, 2);
    s.touch(TouchPhase::Cancelled, {100, 100}, 2);
    // Touch 1 leaves just its "began", and the cancel of touch 2 goes to the cancelled handler
    // instead of ended.
    EXPECT_EQ(got, (std::vector<std::string>{"began 0", "began 1", "moved 0", "ended 0", "began 2", "cancelled 2"}));
    // Nine touches were sent, and the lower listener heard all nine, claimed or not.
    EXPECT_EQ(seenBelow, 9);
}

TEST(Input, KeyListenerGetsReleasesAndBackspaceCountsAsBackWithoutATextField) {
    Stage s;
    s.listen(s.layer, "layer");
    s.key(eng::Key::Back);
    s.key(eng::Key::Other);
    // Nothing is editing text here, so the listener gets Back, and the log reads "layer:back"
    // instead of "layer:backspace".
    s.key(eng::Key::Backspace);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"layer:back", "layer:other", "layer:back"}));
}

TEST(Input, InputArrivesAtTheStartOfTheNextFrameInTheOrderQueued) {
    Stage s;
    s.listen(s.layer, "layer");
    s.t.engine.queueTouch(TouchPhase::Began, 0, {1, 1});
    // The key is queued between two touches on purpose: were touches and keys delivered in
    // separate batches, began and ended would come out side by side.
    s.t.engine.queueKey(eng::Key::Back);
    s.t.engine.queueTouch(TouchPhase::Ended, 0, {1, 1});
    // No frame has run yet, so no handler may have been called.
    EXPECT_TRUE(s.log.empty());
    s.t.frames(1);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"layer:began", "layer:back", "layer:ended"}));
}

TEST(Input, FlagOffSilencesEveryListenerAndDropsWhatArrives) {
    Stage s;
    s.listen(s.layer, "layer");
    s.listen(s.layer->addChild(std::make_unique<TestLayer>("Panel"), 1), "panel");
    s.t.engine.setInputEnabled(false);
    EXPECT_FALSE(s.t.engine.inputEnabled());
    // Each of these runs a frame while the flag is off, so the events are taken up and dropped,
    // not kept waiting.
    s.touch(TouchPhase::Began);
    s.touch(TouchPhase::Ended);
    s.key(eng::Key::Back);
    EXPECT_TRUE(s.take().empty());
    // Turning it on again does not replay what came while it was off.
    s.t.engine.setInputEnabled(true);
    // Gives anything still queued a frame in which to show up.
    s.t.frames(1);
    EXPECT_TRUE(s.take().empty());
    // A fresh key shows that the listeners themselves outlasted the silence. panel is a child at z
    // 1, so it hears before the layer.
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"panel:back", "layer:back"}));
}

// A hidden game gets nothing: what is queued then is not delivered after the return either.
TEST(Input, InputQueuedInTheBackgroundIsDropped) {
    Stage s;
    s.listen(s.layer, "layer");
    s.t.engine.enterBackground();
    // No frame runs between the queueing and the return, so the first frame in the foreground is
    // where leftover input would surface.
    s.t.engine.queueTouch(TouchPhase::Began, 0, {10, 10});
    s.t.engine.queueKey(eng::Key::Back);
    s.t.engine.queueTouch(TouchPhase::Ended, 0, {10, 10});
    s.t.engine.enterForeground();
    s.t.frames(1);
    EXPECT_TRUE(s.take().empty());
    // Input that comes after the return is delivered as usual.
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"layer:back"}));
}

// The flag is read as an event is delivered: a handler that turns input off leaves the event
// it handles going to every listener (a menu and its panel both see the touch), and silences
// the events after it.
TEST(Input, FlagTurnedOffByAHandlerSilencesTheNextEvents) {
    Stage s;
    auto top = std::make_unique<eng::KeyListener>();
    top->released = [&](eng::Key) {
        s.log.push_back("top");
        s.t.engine.setInputEnabled(false);
    };
    // At z 1 the sprite lies above the layer, so its handler turns input off before the layer's
    // turn for the same key.
    s.layer->addChild(eng::Sprite::create("ball.png"), 1)->addListener(std::move(top));
    s.listen(s.layer, "layer");
    // Both keys wait for the same frame, so reading the flag once per frame would let the second
    // one through.
    s.t.engine.queueKey(eng::Key::Back);
    s.t.engine.queueKey(eng::Key::Back);
    s.t.frames(1);
    // The first key still reaches the layer after the flag went off. The second reaches nobody, or
    // "top" would appear twice.
    EXPECT_EQ(s.take(), (std::vector<std::string>{"top", "layer:back"}));
}

TEST(Input, OnlyListenersInTheRunningSceneHear) {
    Stage s;
    s.listen(s.layer, "running");
    // loose and other are held in variables so that their nodes are alive when the key arrives:
    // they stay silent for being outside the running scene, not for being gone.
    auto loose = eng::Sprite::create("ball.png");
    s.listen(loose.get(), "loose");
    TestLayer* waiting = nullptr;
    auto other = sceneWithLayer(waiting, "Other");
    s.listen(waiting, "other scene");
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"running:back"}));
}

TEST(Input, ListenerAddedDuringAnEventHearsFromTheNextOne) {
    Stage s;
    auto adder = std::make_unique<eng::KeyListener>();
    adder->released = [&](eng::Key) {
        s.log.push_back("adder");
        // The child is added once, on the first key. At z -1 its turn would come after the
        // layer's, so a walk that looked at the tree as it went would still reach it during this
        // very event.
        if (s.layer->children().empty()) s.listen(s.layer->addChild(eng::Sprite::create("ball.png"), -1), "new");
    };
    s.layer->addListener(std::move(adder));
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"adder"}));
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"adder", "new:back"}));
}

TEST(Input, NodeRemovedByAnEarlierHandlerHearsNoMore) {
    Stage s;
    // At z -1 the victim's turn comes after the remover's at z 1, so it is taken out before the
    // key gets to it.
    auto* victim = s.layer->addChild(eng::Sprite::create("ball.png"), -1);
    s.listen(victim, "victim");
    auto remover = std::make_unique<eng::KeyListener>();
    remover->released = [&](eng::Key) {
        s.log.push_back("remover");
        // The second key runs this handler again, when the node is already released; the pointer
        // cleared below keeps it from being used then.
        if (victim) victim->removeFromParent();
        victim = nullptr;  // released at the end of this frame
    };
    s.layer->addChild(eng::Sprite::create("ball.png"), 1)->addListener(std::move(remover));
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"remover"}));
    // The frame that delivered the key has also released the victim, which leaves the remover's
    // sprite.
    EXPECT_EQ(s.layer->children().size(), 1u);
    s.key(eng::Key::Back);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"remover"}));
}

}  // namespace
