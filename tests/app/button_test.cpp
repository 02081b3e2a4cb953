// The button widget: when it takes a press, what a press does and in which order, and the two
// ways a touch is routed to a screen's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/button.h"
#include "app/screen.h"
#include "engine/sprite.h"
#include "harness/game.h"
#include "harness/probe_screen.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId ActivityMenu;
extern const ScreenId NumberMenu;
}  // namespace screens

namespace {

// A bare screen that owns the test's buttons' nodes.
class Probe : public ProbeScreen {
public:
    // A sprite whose box is 10 x 10 design units about `at`.
    eng::Sprite* add(eng::Vec2 at) {
        // The factors come from the picture's own size, so the box is 10 units a side whatever the
        // picture measures: centred on 50, it runs from 45 to 55, the range the touches below rely
        // on. The screen keeps the node; the pointer returned is good for as long as the screen
        // is.
        eng::Sprite* sprite = addChild(eng::Sprite::create("Btn_back.png"));
        sprite->setPosition(at);
        sprite->setScale(10.0f / sprite->contentSize().width, 10.0f / sprite->contentSize().height);
        return sprite;
    }
};

// A fresh probe in the running scene, so that the game's frames run its actions.
Probe* probeIn(Game& game) { return game.engine().runningScene()->addChild(std::make_unique<Probe>(), 50); }

// The kinds and names of events, one line each: "sound click.mp3", "log note", "sound_stop_all".
std::vector<std::string> lines(const std::vector<eng::Event>& events) {
    std::vector<std::string> out;
    for (const eng::Event& e : events) {
        std::string line = e.kind;
        if (!e.name.empty()) line += " " + e.name;
        if (!e.text.empty()) line += " " + e.text;
        out.push_back(line);
    }
    return out;
}

// The change of scene among `events`, or nothing.
const eng::Event* sceneChange(const std::vector<eng::Event>& events) {
    // The result points into `events`, so the caller's vector must stay alive and unchanged while
    // it is used. Of several changes the first is given.
    for (const eng::Event& e : events)
        if (e.kind == "scene") return &e;
    return nullptr;
}

// One state of a button and whether it should take a press. `setUp` gets the button, its own node
// and a second node, which the rows about a shared latch use in place of the button's own.
struct UsableRow {
    const char* name;
    std::function<void(Button&, eng::Node& node, eng::Node& other)> setUp;
    bool usable;
};

const UsableRow kUsableRows[] = {
    {"a plain button always", [](Button&, eng::Node&, eng::Node&) {}, true},
    {"once, before its press", [](Button& b, eng::Node&, eng::Node&) { b.once(); }, true},
    {"once, with kTagPressed in its own tag",
     [](Button& b, eng::Node& n, eng::Node&) {
         b.once();
         n.setTag(Screen::kTagPressed);
     },
     false},
    {"once on a shared latch that holds kTagPressed",
     [](Button& b, eng::Node&, eng::Node& o) {
         // With a latch named, the rule reads that node's tag: the button's own tag is untouched
         // here and the press is still refused.
         b.once(&o);
         o.setTag(Screen::kTagPressed);
     },
     false},
    {"once on a shared latch, its own tag pressed but not the latch's",
     [](Button& b, eng::Node& n, eng::Node& o) {
         b.once(&o);
         n.setTag(Screen::kTagPressed);
     },
     true},
    {"opaque at its threshold",
     [](Button& b, eng::Node& n, eng::Node&) {
         b.whenOpaque(Screen::kPressableOpacity);
         n.setOpacity(Screen::kPressableOpacity);
     },
     true},
    {"dimmed below its threshold",
     [](Button& b, eng::Node& n, eng::Node&) {
         b.whenOpaque(Screen::kPressableOpacity);
         n.setOpacity(Screen::kPressableOpacity - 1);
     },
     false},
    {"opaque but still in its press steps",
     [](Button& b, eng::Node& n, eng::Node&) {
         // The opacity is left as the sprite was made, so what refuses the press is the running
         // action, and no frame runs to end it.
         b.whenOpaque(Screen::kPressableOpacity);
         n.runAction(eng::ScaleTo(0.2f, 1.0f));
     },
     false},
    {"shown at a scale other than 0, however small",
     [](Button& b, eng::Node& n, eng::Node&) {
         b.whenShown();
         // Y scale 0 beside x scale 0.01 shows that the rule looks at x alone; the next row turns
         // the two round. The box then has no height, but a touch at its centre still hits, since
         // edges are included.
         n.setScale(0.01f, 0.0f);
     },
     true},
    {"hidden at x scale 0",
     [](Button& b, eng::Node& n, eng::Node&) {
         b.whenShown();
         n.setScale(0.0f, 1.0f);
     },
     false},
    {"tagged with its code",
     [](Button& b, eng::Node& n, eng::Node&) {
         b.whenTagged(100);
         n.setTag(100);
     },
     true},
    {"tagged with another code",
     [](Button& b, eng::Node& n, eng::Node&) {
         b.whenTagged(100);
         n.setTag(10);
     },
     false},
    {"its rule met but the screen's own condition not",
     [](Button& b, eng::Node&, eng::Node&) { b.once().when([] { return false; }); }, false},
};

TEST(Button, TakesAPressOnlyWhenItsRuleHolds) {
    Game game;
    Probe probe;
    for (const UsableRow& row : kUsableRows) {
        SCOPED_TRACE(row.name);
        // New nodes for each row, because a row may leave a tag, a scale, an opacity or an action
        // behind. The second node stands far from the touch.
        eng::Sprite* node = probe.add({50, 50});
        eng::Sprite* other = probe.add({500, 500});
        Button button(node, probe);
        row.setUp(button, *node, *other);
        EXPECT_EQ(button.usable(), row.usable);
        // Drops what was recorded so far, so that the count after the press holds just what the
        // press caused.
        game.takeEvents();
        EXPECT_EQ(button.press({50, 50}), row.usable);
        EXPECT_EQ(game.takeEvents().size(), row.usable ? 1u : 0u) << "the click, and only when pressed";
    }
}

TEST(Button, HitsItsBoundingBoxEdgesIncludedAndNothingOutside) {
    Game game;
    Probe probe;
    Button button(probe.add({50, 50}), probe);
    for (eng::Vec2 inside : {eng::Vec2{45, 45}, eng::Vec2{55, 55}, eng::Vec2{50, 50}}) EXPECT_TRUE(button.hits(inside));
    for (eng::Vec2 outside : {eng::Vec2{44.9f, 50}, eng::Vec2{50, 55.1f}}) EXPECT_FALSE(button.hits(outside));
    EXPECT_FALSE(button.press({60, 60}));
}

TEST(Button, PressDoesItsPartsInOrder) {
    Game game;
    Probe& probe = *probeIn(game);
    eng::Sprite* latch = probe.add({500, 500});
    eng::Sprite* node = probe.add({50, 50});
    Button button(node, probe);
    button.once(latch).silencesFirst().sound("play_btn_click.mp3").moves(PressStyle::Dip);
    button.calls([&] {
        // These checks run inside the press, the one moment at which the order of latch, call and
        // steps can be seen from outside.
        EXPECT_EQ(latch->tag(), Screen::kTagPressed) << "the latch is set before the call";
        EXPECT_EQ(node->numberOfRunningActions(), 0) << "the steps start after the call";
        eng::log("probe", "call");
    });
    game.takeEvents();
    ASSERT_TRUE(button.press({50, 50}));
    const std::vector<eng::Event> events = game.takeEvents();
    // Stops the test when there are fewer than three events, since the slice below would otherwise
    // run past the vector's end.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(lines({events.begin(), events.begin() + 3}),
              (std::vector<std::string>{"sound_stop_all", "sound play_btn_click.mp3", "log call"}));
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_FALSE(button.press({50, 50})) << "the latch now holds kTagPressed";
    Probe bare;
    Button silent(bare.add({200, 200}));
    silent.sound("");
    game.takeEvents();
    EXPECT_TRUE(silent.press({200, 200}));
    EXPECT_TRUE(game.takeEvents().empty());
    EXPECT_EQ(silent.node()->numberOfRunningActions(), 0) << "no press style: no steps";
}

struct ChangeRow {
    bool fade;
    ScreenId to;
    const char* scene;
};

const ChangeRow kChangeRows[] = {{true, screens::ActivityMenu, "All_LevelScreen"},
                                 {false, screens::NumberMenu, "LevelScreenMath"}};

TEST(Button, GoesToItsScreenWithOrWithoutTheFade) {
    for (const ChangeRow& row : kChangeRows) {
        SCOPED_TRACE(row.scene);
        Game game;
        Probe& probe = *probeIn(game);
        Button button(probe.add({100, 100}), probe);
        if (row.fade) button.goesTo(row.to);
        else button.goesToWithoutFade(row.to);
        game.frames(1);
        game.takeEvents();
        ASSERT_TRUE(button.press({100, 100}));
        game.frames(1);
        const std::vector<eng::Event> events = game.takeEvents();
        const eng::Event* change = sceneChange(events);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->name, row.scene);
        EXPECT_EQ(change->fade, row.fade);
    }
}

// What a press style does to the two scales, measured halfway and at the end. With times 0.8, a
// dip takes x to 2 * 0.8 = 1.6 and back to 2; a settle goes to 2 first and stays at 1.6; a pulse
// uses the average for both axes, 1.25 * 0.8 = 1, and ends at 1.25.
struct StyleRow {
    const char* name;
    PressStyle style;
    float firstX, firstY;  // after 0.2 s
    float lastX, lastY;    // after 0.4 s
};

// Times 0.8 on the probe's factors (2, 0.5, average 1.25).
const StyleRow kStyleRows[] = {
    {"dip", PressStyle::Dip, 1.6f, 0.4f, 2.0f, 0.5f},
    {"settle", PressStyle::Settle, 2.0f, 0.5f, 1.6f, 0.4f},
    {"pulse", PressStyle::Pulse, 1.0f, 1.0f, 1.25f, 1.25f},
};

TEST(Button, RunsItsPressStepsOnItsOwnNode) {
    Game game;
    for (const StyleRow& row : kStyleRows) {
        SCOPED_TRACE(row.name);
        Probe& probe = *probeIn(game);
        eng::Sprite* node = probe.add({50, 50});
        // The starting scale of 3 appears in none of the expected values: the steps aim at the
        // probe's factors, not at the scale the node happens to have.
        node->setScale(3.0f);
        Button button(node, probe);
        button.moves(row.style, 0.8);
        ASSERT_TRUE(button.press({50, 50}));
        game.wait(0.2);
        // Halfway values get a tolerance because a frame need not end exactly at 0.2 s; the final
        // ones are compared as equal floats.
        EXPECT_NEAR(node->scaleX(), row.firstX, 0.02f);
        EXPECT_NEAR(node->scaleY(), row.firstY, 0.02f);
        // Makes 0.5 s in all, past the 0.4 s the two steps last, so the action has ended.
        game.wait(0.3);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        EXPECT_FLOAT_EQ(node->scaleX(), row.lastX);
        EXPECT_FLOAT_EQ(node->scaleY(), row.lastY);
    }
}

TEST(Button, PressEachTestsEveryButtonAndLaterOnesSeeEarlierPresses) {
    Game game;
    Probe probe;
    eng::Sprite* latch = probe.add({500, 500});
    std::vector<int> pressed;
    std::vector<Button> buttons;
    // Three overlapping buttons: the first two share a latch, the third always takes a press.
    for (int i = 0; i < 3; ++i) {
        // The reference is used within this turn of the loop alone: the next emplace_back may move
        // the vector's buttons. The boxes are centred on x 50, 51 and 52, so the touch at 51 is
        // within all three.
        Button& b = buttons.emplace_back(probe.add({50.0f + static_cast<float>(i), 50}), probe);
        b.sound("").calls([&pressed, i] { pressed.push_back(i); });
        if (i < 2) b.once(latch);
    }
    buttons.emplace_back(probe.add({300, 300}), probe).sound("").calls([&pressed] { pressed.push_back(3); });

    // Button 0 sets the shared latch, so button 1, tested after it in the same call, refuses;
    // button 2 has no rule and is pressed, which makes 2. The latch stays set, so the second touch
    // presses button 2 alone.
    EXPECT_EQ(pressEach(buttons, {51, 50}), 2);
    EXPECT_EQ(pressed, (std::vector<int>{0, 2}));
    pressed.clear();
    EXPECT_EQ(pressEach(buttons, {51, 50}), 1);
    EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST(Button, PressFirstStopsAtTheFirstThatTakesTheTouch) {
    Game game;
    Probe probe;
    std::vector<int> pressed;
    std::vector<Button> buttons;
    // Three overlapping buttons; the first is dimmed, so the touch falls through to the second.
    for (int i = 0; i < 3; ++i) {
        Button& b = buttons.emplace_back(probe.add({50, 50}), probe);
        b.sound("").whenOpaque(Screen::kPressableOpacity).calls([&pressed, i] { pressed.push_back(i); });
    }
    buttons[0].node()->setOpacity(Screen::kDimmed);

    // The result is the button that was pressed; button 2, just as pressable and under the same
    // touch, is not called.
    EXPECT_EQ(pressFirst(buttons, {50, 50}), &buttons[1]);
    EXPECT_EQ(pressed, std::vector<int>{1});
    EXPECT_EQ(pressFirst(buttons, {400, 400}), nullptr);
}

}  // namespace
