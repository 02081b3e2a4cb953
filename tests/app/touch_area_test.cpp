// Touch areas: with "Bigger touch areas" off every control takes a touch in its bounding box as
// drawn; switched on, at least 80 x 80 design units about its picture, measured on the window,
// the pattern's options in their whole drawn button, and two grown areas that would overlap split
// in the gap between their pictures. Small probe scenes show the rule, a table of the game's
// smaller controls shows each one tapped at its new edge and just outside it.
#include "app/touch_area.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/screens.h"
#include "engine/sprite.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/probe_screen.h"
#include "memory/playAreaMindGame.h"
#include "menus/All_LevelScreen.h"
#include "menus/SettingPanel.h"
#include "numbers/Pattern_view.h"
#include "spelling/PlayAreaSpelling.h"
#include "tracing/playArea.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId ActivityMenu;
extern const ScreenId NumberMenu;
extern const ScreenId MemoryMenu;
extern const ScreenId Pattern;
extern const ScreenId SpellingPlay;
extern const ScreenId MemoryBoard;
extern const ScreenId LetterTracing;
}  // namespace screens

using eng::Rect;
using eng::Size;
using eng::Vec2;

namespace {

// A bare screen whose controls are pictures of a given size in design units.
class Probe : public ProbeScreen {
public:
    eng::Sprite* add(Vec2 at, Size size, eng::Node* parent = nullptr) {
        eng::Node* into = parent ? parent : this;
        eng::Sprite* sprite = into->addChild(eng::Sprite::create("Btn_back.png"));
        sprite->setPosition(at);
        sprite->setScale(size.width / sprite->contentSize().width, size.height / sprite->contentSize().height);
        return sprite;
    }
    eng::Sprite* control(Vec2 at, Size size) {
        eng::Sprite* sprite = add(at, size);
        addControl(sprite);
        return sprite;
    }
};

// Every case switches the setting itself; the next game starts with it off again.
class TouchArea : public ::testing::Test {
protected:
    void TearDown() override { settings = Settings{}; }
    static void expectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.minX, want.minX, 1e-3f);
        EXPECT_NEAR(got.minY, want.minY, 1e-3f);
        EXPECT_NEAR(got.maxX, want.maxX, 1e-3f);
        EXPECT_NEAR(got.maxY, want.maxY, 1e-3f);
    }
};

struct GrowRow {
    const char* name;
    Size picture;
    Rect area;  // about (200, 200)
};

const GrowRow kGrowRows[] = {
    {"a narrow letter grows sideways", {40, 84}, {160, 158, 240, 242}},
    {"a flat arrow grows both ways", {70, 50}, {160, 160, 240, 240}},
    {"a picture of 80 x 80 stays", {80, 80}, {160, 160, 240, 240}},
    {"a wide tile stays", {120, 90}, {140, 155, 260, 245}},
};

TEST_F(TouchArea, GrowsToEightyAboutThePictureOnlyWhenSwitchedOn) {
    Game game;
    for (const GrowRow& row : kGrowRows) {
        SCOPED_TRACE(row.name);
        Probe probe;
        const eng::Sprite* control = probe.control({200, 200}, row.picture);
        const Rect picture = control->worldBox();
        const Vec2 edges[4][2] = {{{row.area.minX + 0.25f, 200}, {row.area.minX - 0.5f, 200}},
                                  {{row.area.maxX - 0.25f, 200}, {row.area.maxX + 0.5f, 200}},
                                  {{200, row.area.minY + 0.25f}, {200, row.area.minY - 0.5f}},
                                  {{200, row.area.maxY - 0.25f}, {200, row.area.maxY + 0.5f}}};

        expectRect(touch_area::of(*control), picture);
        for (const auto& [inside, outside] : edges) {
            EXPECT_EQ(touch_area::hits(*control, inside), picture.contains(inside)) << "off: the picture only";
            EXPECT_FALSE(touch_area::hits(*control, outside));
        }
        settings.biggerTouchAreas = true;
        expectRect(touch_area::of(*control), row.area);
        for (const auto& [inside, outside] : edges) {
            EXPECT_TRUE(touch_area::hits(*control, inside)) << inside.x << ", " << inside.y;
            EXPECT_FALSE(touch_area::hits(*control, outside)) << outside.x << ", " << outside.y;
        }
        settings.biggerTouchAreas = false;
    }
}

struct Tap {
    Vec2 at;
    bool a, b;  // which of the two takes it
};

struct PairRow {
    const char* name;
    Vec2 aAt;
    Size aSize;
    Vec2 bAt;
    Size bSize;
    bool bShown;
    std::vector<Tap> taps;
};

// Two controls of 20 x 20 grow to 80 x 80 and would overlap; the pictures' gap is split.
const PairRow kPairRows[] = {
    {"side by side: the gap 110..140 splits at 125",
     {100, 100},
     {20, 20},
     {150, 100},
     {20, 20},
     true,
     {{{124, 100}, true, false},
      {{126, 100}, false, true},
      {{125, 100}, true, true},
      {{60.25f, 100}, true, false},
      {{189.75f, 100}, false, true}}},
    {"one above the other: the split is across",
     {100, 100},
     {20, 20},
     {100, 150},
     {20, 20},
     true,
     {{{100, 124}, true, false}, {{100, 126}, false, true}, {{100, 60.25f}, true, false}}},
    {"beside a wide picture that does not grow sideways: the narrow one keeps up to its edge",
     {100, 100},
     {20, 20},
     {165, 100},
     {100, 20},
     true,
     {{{114.5f, 100}, true, false}, {{115.5f, 100}, false, true}, {{112, 100}, true, false}}},
    {"apart on both axes: split on the wider gap (x 30 against y 20)",
     {100, 100},
     {20, 20},
     {150, 140},
     {20, 20},
     true,
     {{{124, 135}, true, false}, {{126, 135}, false, true}, {{126, 105}, false, true}, {{124, 139}, true, false}}},
    {"overlapping pictures share: each keeps its whole grown area",
     {100, 100},
     {20, 20},
     {110, 100},
     {20, 20},
     true,
     {{{61, 100}, true, false}, {{149, 100}, false, true}, {{135, 100}, true, true}}},
    {"a hidden neighbour takes nothing and gives nothing up",
     {100, 100},
     {20, 20},
     {150, 100},
     {20, 20},
     false,
     {{{139.5f, 100}, true, false}, {{141, 100}, false, true}, {{126, 100}, true, false}}},
};

TEST_F(TouchArea, OverlappingGrownAreasSplitInTheGapBetweenThePictures) {
    Game game;
    settings.biggerTouchAreas = true;
    for (const PairRow& row : kPairRows) {
        SCOPED_TRACE(row.name);
        Probe probe;
        const eng::Sprite* a = probe.control(row.aAt, row.aSize);
        eng::Sprite* b = probe.control(row.bAt, row.bSize);
        b->setVisible(row.bShown);
        for (const Tap& tap : row.taps) {
            EXPECT_EQ(touch_area::hits(*a, tap.at), tap.a) << "a at " << tap.at.x << ", " << tap.at.y;
            EXPECT_EQ(touch_area::hits(*b, tap.at), tap.b) << "b at " << tap.at.x << ", " << tap.at.y;
        }
    }
}

TEST_F(TouchArea, PictureDrawnOnAButtonTakesTheWholeButtonWhileItSitsOnIt) {
    Game game;
    settings.biggerTouchAreas = true;
    Probe probe;
    eng::Sprite* frame = probe.add({300, 100}, {150, 120});
    eng::Sprite* picture = probe.add({300, 100}, {60, 60});
    Button button(picture, probe);
    button.drawnIn(frame);
    EXPECT_TRUE(button.hits({374.75f, 100}));
    EXPECT_TRUE(button.hits({300, 40.25f}));
    EXPECT_FALSE(button.hits({375.5f, 100}));
    EXPECT_FALSE(button.hits({300, 39.5f}));

    picture->setPosition(600, 500);  // flown off its button
    EXPECT_FALSE(button.hits({374.75f, 100}));
    EXPECT_TRUE(button.hits({639.75f, 500}));
    EXPECT_FALSE(button.hits({640.5f, 500}));
}

TEST_F(TouchArea, MeasuredOnTheWindowThroughAScaledLayer) {
    Game game;
    settings.biggerTouchAreas = true;
    Probe probe;
    // Scaled to 0.5 in x about the origin: a picture 40 wide in the layer is 20 on the window,
    // and its 80 on the window are 160 in the layer.
    eng::Node* layer = probe.addChild(std::make_unique<eng::Node>());
    layer->setScale(0.5f, 1);
    eng::Sprite* control = probe.add({400, 200}, {40, 40}, layer);
    probe.addControl(control);
    expectRect(touch_area::of(*control), {160, 160, 240, 240});
    EXPECT_TRUE(touch_area::hits(*control, {320.5f, 200}));
    EXPECT_FALSE(touch_area::hits(*control, {319, 200}));
    EXPECT_TRUE(touch_area::hits(*control, {479.5f, 239.75f}));
}

// The game's controls smaller than 80 design units, each tapped beside its picture: at its new
// edge on one side, and just past it.
enum class Side { Left, Right, Down, Up };

template <class S>
S* find(const eng::Node& root) {
    S* found = nullptr;
    root.visitTree([&found](const eng::Node& n) {
        if (auto* s = dynamic_cast<S*>(const_cast<eng::Node*>(&n)); s && !found) found = s;
    });
    return found;
}

struct ControlRow {
    const char* name;
    ScreenId screen;
    int currentLevel;  // the menu that carries the settings panel
    const eng::Node* (*control)(const eng::Node& scene);
    const eng::Node* (*frame)(const eng::Node& scene);  // the button it is drawn on, if any
    Side side;
};

const ControlRow kControlRows[] = {
    {"the activity menu's back button", screens::ActivityMenu, 0,
     [](const eng::Node& s) -> const eng::Node* { return find<All_LevelScreen>(s)->backButton; }, nullptr, Side::Down},
    {"the number menu's settings button", screens::NumberMenu, 4,
     [](const eng::Node& s) -> const eng::Node* { return find<SettingPanel>(s)->settingsButton; }, nullptr,
     Side::Right},
    {"the memory menu's settings button, in a layer of 0.9", screens::MemoryMenu, 1,
     [](const eng::Node& s) -> const eng::Node* { return find<SettingPanel>(s)->settingsButton; }, nullptr, Side::Left},
    {"a pattern option, drawn on its button", screens::Pattern, 0,
     [](const eng::Node& s) -> const eng::Node* { return find<Pattern_view>(s)->optionObjects[2]; },
     [](const eng::Node& s) -> const eng::Node* { return find<Pattern_view>(s)->optionButtons[2]; }, Side::Up},
    {"a spelling letter, dragged", screens::SpellingPlay, 0,
     [](const eng::Node& s) -> const eng::Node* { return find<PlayAreaSpelling>(s)->letterLabels[1]; }, nullptr,
     Side::Right},
    {"the spelling's next arrow", screens::SpellingPlay, 0,
     [](const eng::Node& s) -> const eng::Node* { return find<PlayAreaSpelling>(s)->nextButton; }, nullptr, Side::Up},
    {"the spelling's previous arrow", screens::SpellingPlay, 0,
     [](const eng::Node& s) -> const eng::Node* { return find<PlayAreaSpelling>(s)->prevButton; }, nullptr, Side::Down},
    {"the memory board's back button, in a layer of 0.9", screens::MemoryBoard, 0,
     [](const eng::Node& s) -> const eng::Node* { return find<playAreaMindGame>(s)->backButton; }, nullptr,
     Side::Right},
    {"the letter page's back button", screens::LetterTracing, 0,
     [](const eng::Node& s) -> const eng::Node* { return find<playArea>(s)->backButton; }, nullptr, Side::Down},
};

void PrintTo(const ControlRow& row, std::ostream* os) { *os << row.name; }

class TouchAreaOfControl : public TouchArea, public ::testing::WithParamInterface<ControlRow> {
protected:
    // The sounds of a tap `beyond` design units outside the control's new edge on its row's side
    // (negative: inside), with the setting as given, on a fresh game.
    std::vector<std::string> tapBeside(bool bigger, float beyond) {
        const ControlRow& row = GetParam();
        Game game;
        whichCategory = 1;
        whichWord = 2;  // both spelling arrows usable
        game_mode = 2;
        whichABC_Choose = 3;
        Current_level = row.currentLevel;
        settings.biggerTouchAreas = bigger;
        game.engine().replaceScene(makeScene(row.screen), false);
        game.wait(3.5);  // the letters have flown to their places, input is on
        const eng::Node& scene = *game.engine().runningScene();
        const eng::Node* control = row.control(scene);
        Rect picture = control->worldBox();
        if (row.frame) {
            const Rect frame = row.frame(scene)->worldBox();
            picture = {std::min(picture.minX, frame.minX), std::min(picture.minY, frame.minY),
                       std::max(picture.maxX, frame.maxX), std::max(picture.maxY, frame.maxY)};
        }
        // Where the area ends: 40 from the middle on a short side, the picture's edge on a long one.
        const Vec2 middle = picture.center();
        const bool across = row.side == Side::Left || row.side == Side::Right;
        const float half = (across ? picture.width() : picture.height()) / 2;
        const float reach = std::max(half, 40.0f) + beyond;
        Vec2 at = middle;
        switch (row.side) {
        case Side::Left: at.x -= reach; break;
        case Side::Right: at.x += reach; break;
        case Side::Down: at.y -= reach; break;
        case Side::Up: at.y += reach; break;
        }
        EXPECT_FALSE(control->worldBox().contains(at)) << "the tap is beside the picture";
        game.takeEvents();
        game.tap(at.x, at.y);
        return sounds(game.takeEvents());
    }
};

TEST_P(TouchAreaOfControl, TakesATapAtItsNewEdgeAndNoneJustPastIt) {
    EXPECT_TRUE(tapBeside(false, -0.25f).empty()) << "off: beside the picture is outside";
    EXPECT_FALSE(tapBeside(true, -0.25f).empty()) << "on: inside the new edge";
    EXPECT_TRUE(tapBeside(true, 0.5f).empty()) << "on: just past it";
}

INSTANTIATE_TEST_SUITE_P(Controls, TouchAreaOfControl, ::testing::ValuesIn(kControlRows));

}  // namespace
