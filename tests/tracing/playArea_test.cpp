// The tracing play area: the chosen letter's picture, dots only inside the three areas (the large
// one winning where they overlap), the click at the start of a touch, the back button reached
// only by a touch whose last move drew nothing, the back key, and the text field whose typing
// changes nothing else and is never logged.
#include "tracing/playArea.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "engine/utf8.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "tracing/Level_screenTraceWords.h"

using eng::Event;
using eng::Rect;
using eng::Vec2;

namespace {

// The tag of the first log line among `events`: the screen that wrote it.
std::string logTag(const std::vector<Event>& events) {
    for (const Event& e : events)
        if (e.kind == "log") return e.tag;
    return "";
}

// Places a touch can be, named so that a table of cases reads as a gesture.
enum class At { Main, Small1, Small2, Outside, Back, Field };

enum class Phase { Down, Move, Up, Cancel };

struct Step {
    Phase phase;
    At at;
};

class TracingArea : public GameTest {
protected:
    void SetUp() override { openOn(3); }
    void openOn(int letter) {
        whichABC_Choose = letter;
        game.takeEvents();
        area = game.open<playArea>();
        ASSERT_NE(area, nullptr);
        opening = game.takeEvents();
    }
    Vec2 point(At at) const {
        switch (at) {
        case At::Main: return area->mainTraceArea->worldBox().center();
        case At::Small1: return area->smallTraceAreas[1]->worldBox().center();
        case At::Small2: return area->smallTraceAreas[2]->worldBox().center();
        // Between the large area and the two small ones.
        case At::Outside: {
            const Rect m = area->mainTraceArea->worldBox(), s = area->smallTraceAreas[2]->worldBox();
            return {(m.maxX + s.minX) / 2, m.center().y};
        }
        case At::Back: return area->backButton->worldBox().center();
        case At::Field: return area->typingField->touchArea().center();
        }
        return {};
    }
    bool inAnyArea(Vec2 p) const {
        return area->mainTraceArea->boundingBox().contains(p) || area->smallTraceAreas[1]->boundingBox().contains(p) ||
               area->smallTraceAreas[2]->boundingBox().contains(p);
    }
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            const Vec2 p = point(s.at);
            switch (s.phase) {
            case Phase::Down: game.down(p.x, p.y); break;
            case Phase::Move: game.move(p.x, p.y); break;
            case Phase::Up: game.up(p.x, p.y); break;
            case Phase::Cancel: game.cancel(p.x, p.y); break;
            }
        }
    }
    // A stroke of `n` moves from one corner of an area's box towards the other, all inside it.
    void strokeInside(const eng::Node* node, int n) {
        const Rect b = node->worldBox();
        for (int i = 0; i < n; ++i) {
            const float f = (i + 1.0f) / (n + 1.0f);
            game.move(b.minX + f * (b.maxX - b.minX), b.minY + f * (b.maxY - b.minY));
        }
    }
    std::size_t dots() const { return area->traceDots->dots().size(); }

    playArea* area = nullptr;
    std::vector<Event> opening;
};

TEST_F(TracingArea, OpensSilentlyWithTheLayoutOfTheScreen) {
    EXPECT_TRUE(kinds(opening, "sound").empty());
    EXPECT_TRUE(kinds(opening, "host").empty());
    EXPECT_TRUE(kinds(opening, "asset_error").empty()) << "the bundled pack has every file";
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_FALSE(area->tracing) << "a first tap on the back button must go back";

    struct Node {
        const eng::Sprite* sprite;
        const char* file;
        Vec2 at;
        double scale;
        bool visible;
    } const nodes[] = {
        {area->letterPicture, "PA_abc_3.jpg", {512, 384}, 1, true},
        {area->mainTraceArea, "main_play_dummy.png", {223, 341}, 1, false},
        {area->smallTraceAreas[1], "small_Dummy_1.png", {557, 565}, 1, false},
        {area->smallTraceAreas[2], "small_Dummy_1.png", {557, 337}, 1, false},
        {area->typingAnchor, "Dummy_line.png", {304, 738}, 1.2, false},
        {area->wordCover, "hideBottomWord.png", {522, 111}, 1.2, true},
        {area->backButton, "plarea_Back.png", {53, 734}, 1, true},
    };
    // Drawn in the order of the list, under the field and the dots.
    std::vector<const eng::Node*> expectedOrder;
    for (const Node& n : nodes) {
        SCOPED_TRACE(n.file);
        expectedOrder.push_back(n.sprite);
        EXPECT_EQ(n.sprite->file(), n.file);
        EXPECT_EQ(n.sprite->position(), (Vec2{n.at.x * area->scalefactorx, n.at.y * area->scalefactory}));
        EXPECT_EQ(n.sprite->scaleX(), static_cast<float>(n.scale * area->scalefactorx));
        EXPECT_EQ(n.sprite->scaleY(), static_cast<float>(n.scale * area->scalefactory));
        EXPECT_EQ(n.sprite->isVisible(), n.visible);
        EXPECT_EQ(n.sprite->localZOrder(), 0);
    }
    expectedOrder.push_back(area->typingField);
    expectedOrder.push_back(area->traceDots);
    std::vector<const eng::Node*> order;
    for (const eng::Node* n : area->sortedChildren()) order.push_back(n);
    EXPECT_EQ(order, expectedOrder);

    const eng::TextField* field = area->typingField;
    EXPECT_EQ(field->placeholder(), "Click here to type ");
    EXPECT_EQ(field->font(), "arial.ttf");
    EXPECT_EQ(field->fontSize(), 25);
    EXPECT_EQ(field->hAlign(), eng::TextField::HAlign::Right);
    EXPECT_EQ(field->vAlign(), eng::TextField::VAlign::Center);
    EXPECT_EQ(field->color(), (eng::Color{0, 0, 0, 255}));
    EXPECT_EQ(field->touchSize(), (eng::Size{100, 60}));
    EXPECT_EQ(field->maxLength(), 15);
    EXPECT_EQ(field->position(), area->typingAnchor->position());
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_EQ(field->localZOrder(), 100);
    EXPECT_TRUE(field->text().empty());
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(area->traceDots->localZOrder(), 100);
    EXPECT_EQ(area->traceDots->position(), (Vec2{0, 0}));
    EXPECT_EQ(dots(), 0u);
}

TEST_F(TracingArea, ShowsTheChosenLetterAndReadsNoneAsA) {
    struct Case {
        int chosen;
        const char* picture;
        int after;
    } const cases[] = {
        {0, "PA_abc_1.jpg", 1}, {1, "PA_abc_1.jpg", 1}, {14, "PA_abc_14.jpg", 14}, {26, "PA_abc_26.jpg", 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        openOn(c.chosen);
        EXPECT_EQ(area->letterPicture->file(), c.picture);
        EXPECT_EQ(whichABC_Choose, c.after);
        EXPECT_TRUE(kinds(opening, "asset_error").empty());
    }
}

// With the bundled pictures the three areas, the back button and the field's touch area are apart.
TEST_F(TracingArea, TouchAreasOfTheBundledPackAreApart) {
    const Rect boxes[] = {area->mainTraceArea->boundingBox(), area->smallTraceAreas[1]->boundingBox(),
                          area->smallTraceAreas[2]->boundingBox(), area->backButton->boundingBox(),
                          area->typingField->touchArea()};
    for (std::size_t a = 0; a < std::size(boxes); ++a)
        for (std::size_t b = a + 1; b < std::size(boxes); ++b)
            EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " and " << b;
    for (At at : {At::Outside, At::Back, At::Field}) EXPECT_FALSE(inAnyArea(point(at)));
}

// One dot per move inside an area, none outside, and the trace comes back as soon as the finger
// does, within the same touch.
TEST_F(TracingArea, ATraceThatWandersOutResumesWithoutANewTouch) {
    struct Move {
        At at;
        bool draws;
        float radius;
    } const moves[] = {
        {At::Main, true, 15},    {At::Outside, false, 0}, {At::Back, false, 0},  {At::Small2, true, 10},
        {At::Outside, false, 0}, {At::Small1, true, 10},  {At::Field, false, 0}, {At::Main, true, 15},
    };
    const Vec2 start = point(At::Main);
    game.down(start.x, start.y);
    EXPECT_EQ(dots(), 0u) << "a touch-began draws nothing";
    std::size_t drawn = 0;
    for (const Move& m : moves) {
        const Vec2 p = point(m.at);
        game.move(p.x, p.y);
        if (m.draws) ++drawn;
        ASSERT_EQ(dots(), drawn);
        EXPECT_EQ(area->tracing, m.draws);
        if (!m.draws) continue;
        const eng::DotNode::Dot& dot = area->traceDots->dots().back();
        EXPECT_EQ(dot.center, p);
        EXPECT_EQ(dot.radius, m.radius);
        EXPECT_EQ(dot.color, (eng::Color{0, 0, 0, 255}));
    }
    game.up(start.x, start.y);
    for (const eng::DotNode::Dot& dot : area->traceDots->dots()) EXPECT_TRUE(inAnyArea(dot.center));

    // Dots are not joined: two moves far apart leave two dots; they stay after the touch.
    const Rect m = area->mainTraceArea->worldBox();
    game.down(m.minX + 1, m.minY + 1);
    game.move(m.minX + 1, m.minY + 1);
    game.move(m.maxX - 1, m.maxY - 1);
    game.up(m.maxX - 1, m.maxY - 1);
    EXPECT_EQ(dots(), drawn + 2);
    game.wait(5);
    EXPECT_EQ(dots(), drawn + 2);
}

// The boxes of the bundled pack do not meet, so the areas are moved over one another here.
TEST_F(TracingArea, WhereTheLargeAreaOverlapsASmallOneTheDotIsLarge) {
    const Rect main = area->mainTraceArea->boundingBox();
    area->smallTraceAreas[1]->setPosition(main.maxX, main.center().y);
    area->smallTraceAreas[2]->setPosition(main.center().x, main.minY);
    const Rect s1 = area->smallTraceAreas[1]->boundingBox(), s2 = area->smallTraceAreas[2]->boundingBox();
    struct Case {
        Vec2 p;
        float radius;
    } const cases[] = {
        {{main.maxX - 5, main.center().y}, 15},  // large and small 1
        {{main.center().x, main.minY}, 15},      // large and small 2, on the large one's edge
        {{main.maxX + 5, main.center().y}, 10},  // small 1 only
        {{s2.center().x, s2.minY + 1}, 10},      // small 2 only
        {{s1.maxX, s1.maxY}, 10},                // the corner of small 1 counts
    };
    game.down(main.center().x, main.center().y);
    for (const Case& c : cases) {
        game.move(c.p.x, c.p.y);
        ASSERT_FALSE(area->traceDots->dots().empty());
        EXPECT_EQ(area->traceDots->dots().back().center, c.p);
        EXPECT_EQ(area->traceDots->dots().back().radius, c.radius) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(dots(), std::size(cases));
}

struct ClickCase {
    const char* name;
    At start;
    int clicks;
};

class TraceClick : public TracingArea, public ::testing::WithParamInterface<ClickCase> {};

// "click.mp3" plays once at the start of a touch that begins inside an area, however long the
// trace; a touch that begins outside stays silent even when it draws.
TEST_P(TraceClick, PlaysOnlyAtTheStartOfATouchThatBeginsInside) {
    const ClickCase c = GetParam();
    const Vec2 s = point(c.start);
    game.down(s.x, s.y);
    strokeInside(area->mainTraceArea, 20);
    strokeInside(area->smallTraceAreas[1], 10);
    game.move(point(At::Outside).x, point(At::Outside).y);
    strokeInside(area->smallTraceAreas[2], 10);
    game.up(point(At::Main).x, point(At::Main).y);
    EXPECT_EQ(dots(), 40u);
    const std::vector<std::string> sounds = kinds(game.takeEvents(), "sound");
    EXPECT_EQ(sounds, std::vector<std::string>(c.clicks, "click.mp3"));
}

INSTANTIATE_TEST_SUITE_P(Starts, TraceClick,
                         ::testing::Values(ClickCase{"large", At::Main, 1}, ClickCase{"small1", At::Small1, 1},
                                           ClickCase{"small2", At::Small2, 1}, ClickCase{"outside", At::Outside, 0},
                                           ClickCase{"field", At::Field, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackCase {
    const char* name;
    std::vector<Step> steps;
    bool leaves;
};

class TraceBack : public TracingArea, public ::testing::WithParamInterface<BackCase> {};

// The back button answers only a touch whose last move drew nothing; the screen opens with no
// trace under way, so its very first tap on the button already goes back.
TEST_P(TraceBack, TheBackButtonWaitsForATouchWhoseLastMoveDrewNothing) {
    const BackCase& c = GetParam();
    run(c.steps);
    const std::vector<std::string> sounds = kinds(game.takeEvents(), "sound");
    game.wait(1.1);
    EXPECT_EQ(game.sceneName(), c.leaves ? "Level_screenTraceWords" : "playArea");
    if (!c.leaves) {
        EXPECT_FALSE(area->tracing) << "every handled end leaves the flag clear";
        EXPECT_EQ(area->backButton->numberOfRunningActions(), 0);
        for (const std::string& s : sounds) EXPECT_EQ(s, "click.mp3");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, TraceBack,
    ::testing::Values(
        BackCase{"first_tap_of_the_screen", {{Phase::Down, At::Back}, {Phase::Up, At::Back}}, true},
        BackCase{"second_tap",
                 {{Phase::Down, At::Back}, {Phase::Up, At::Back}, {Phase::Down, At::Back}, {Phase::Up, At::Back}},
                 true},
        BackCase{"tap_after_a_touch_elsewhere",
                 {{Phase::Down, At::Outside}, {Phase::Up, At::Outside}, {Phase::Down, At::Back}, {Phase::Up, At::Back}},
                 true},
        BackCase{"first_touch_moving_on_the_button",
                 {{Phase::Down, At::Back}, {Phase::Move, At::Back}, {Phase::Up, At::Back}},
                 true},
        BackCase{"last_move_drew",
                 {{Phase::Down, At::Outside},
                  {Phase::Up, At::Outside},
                  {Phase::Down, At::Main},
                  {Phase::Move, At::Main},
                  {Phase::Up, At::Back}},
                 false},
        BackCase{"trace_then_out_onto_the_button",
                 {{Phase::Down, At::Main},
                  {Phase::Move, At::Main},
                  {Phase::Move, At::Small1},
                  {Phase::Move, At::Back},
                  {Phase::Up, At::Back}},
                 true},
        BackCase{
            "trace_out_and_back_in",
            {{Phase::Down, At::Back}, {Phase::Move, At::Outside}, {Phase::Move, At::Small2}, {Phase::Up, At::Back}},
            false},
        BackCase{"tap_after_a_drawing_touch",
                 {{Phase::Down, At::Main},
                  {Phase::Move, At::Main},
                  {Phase::Up, At::Main},
                  {Phase::Down, At::Back},
                  {Phase::Up, At::Back}},
                 true},
        BackCase{"cancelled", {{Phase::Down, At::Back}, {Phase::Move, At::Back}, {Phase::Cancel, At::Back}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Input goes off at once; the press runs; the letter menu is asked for 0.5 s (30 frames) after
// the touch and fades in from the next frame on.
TEST_F(TracingArea, TheBackButtonLeavesAfterHalfASecondWithInputOff) {
    game.tapNode(area->backButton);
    const std::uint64_t tapped = game.engine().frameCount();
    EXPECT_FALSE(game.engine().inputEnabled());
    EXPECT_EQ(kinds(game.takeEvents(), "sound"), strings({"click.mp3"}));

    // Nothing reaches the screen meanwhile: neither a trace, nor the back key, nor the button.
    game.down(point(At::Main).x, point(At::Main).y);
    game.move(point(At::Main).x, point(At::Main).y);
    game.back();
    game.up(point(At::Main).x, point(At::Main).y);
    EXPECT_EQ(dots(), 0u);
    EXPECT_TRUE(game.takeEvents().empty());

    game.frames(static_cast<int>(tapped + 12 - game.engine().frameCount()));
    EXPECT_FLOAT_EQ(area->backButton->scaleX(), area->scalefactorx);
    game.frames(12);
    EXPECT_EQ(area->backButton->scaleX(), static_cast<float>(0.9 * area->scalefactorx));
    EXPECT_EQ(area->backButton->scaleY(), static_cast<float>(0.9 * area->scalefactory));
    game.frames(static_cast<int>(tapped + 29 - game.engine().frameCount()));
    EXPECT_FALSE(game.engine().inputEnabled());
    game.frames(1);  // the call falls due and builds the letter menu
    EXPECT_EQ(game.sceneName(), "playArea");
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "Level_screenTraceWords");
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_FALSE(game.engine().isFading());
    EXPECT_TRUE(game.engine().inputEnabled());
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(kinds(events, "scene"), strings({"Level_screenTraceWords"}));
    for (const Event& e : events) EXPECT_TRUE(e.kind != "scene" || e.fade);
    EXPECT_EQ(kinds(events, "host"), strings({"showInterstitial"})) << "the new letter menu's";
    EXPECT_EQ(whichABC_Choose, 3);
}

TEST_F(TracingArea, TheBackKeyLeavesAtOnce) {
    game.key(eng::Key::Other);
    EXPECT_TRUE(game.takeEvents().empty());
    game.back();
    const std::vector<Event> events = game.takeEvents();
    EXPECT_TRUE(kinds(events, "sound").empty());
    EXPECT_EQ(kinds(events, "host"), strings({"showInterstitial"})) << "the letter menu is built in the handler";
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "Level_screenTraceWords");
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_EQ(kinds(game.takeEvents(), "scene"), strings({"Level_screenTraceWords"}));
}

// Attach and detach write one fixed line each; inserting and deleting write nothing; the typed
// text appears in no event and is not used as a format.
TEST_F(TracingArea, TheFieldLogsOnlyAttachAndDetach) {
    game.tap(point(At::Field).x, point(At::Field).y);
    EXPECT_TRUE(area->typingField->isAttached());
    const std::vector<Event> onAttach = game.takeEvents();
    const std::vector<std::string> attached = kinds(onAttach, "log");
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(logTag(onAttach), "playArea");

    const std::string typed = "%s%n%x %d ok";
    game.text(typed);
    game.key(eng::Key::Backspace);
    game.key(eng::Key::Backspace);
    EXPECT_EQ(area->typingField->text(), "%s%n%x %d ");
    EXPECT_TRUE(game.takeEvents().empty()) << "typing and deleting leave no event";

    game.tap(point(At::Outside).x, point(At::Outside).y);
    EXPECT_FALSE(area->typingField->isAttached());
    const std::vector<Event> onDetach = game.takeEvents();
    const std::vector<std::string> detached = kinds(onDetach, "log");
    ASSERT_EQ(detached.size(), 1u);
    EXPECT_EQ(logTag(onDetach), "playArea");
    EXPECT_NE(detached[0], attached[0]);

    // Again with other text: the lines do not change.
    game.tap(point(At::Field).x, point(At::Field).y);
    game.text("secret");
    game.tap(point(At::Outside).x, point(At::Outside).y);
    const std::vector<std::string> again = kinds(game.takeEvents(), "log");
    EXPECT_EQ(again, (std::vector<std::string>{attached[0], detached[0]}));
    for (const std::string& line : again) {
        EXPECT_EQ(line.find("secret"), std::string::npos);
        EXPECT_EQ(line.find('%'), std::string::npos);
    }
}

// The limit counts characters, not bytes, and never splits one.
TEST_F(TracingArea, TheFieldKeepsFifteenCharacters) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;  // "\b": the backspace key
        std::string kept;
    } const cases[] = {
        {"ascii", {"abcdefghijklmnopqrstuvwxyz"}, "abcdefghijklmno"},
        {"two-byte", {"ééééééééééééééééééééé"}, "ééééééééééééééé"},
        {"three-byte", {"日本語日本語日本語日本語日本語日本語"}, "日本語日本語日本語日本語日本語"},
        {"four-byte", {"🐱🐶🐱🐶🐱🐶🐱🐶🐱🐶🐱🐶🐱🐶🐱🐶🐱"}, "🐱🐶🐱🐶🐱🐶🐱🐶🐱🐶🐱🐶🐱🐶🐱"},
        {"in pieces", {"abcdefghij", "ñöüß€🐱日x", "yz"}, "abcdefghijñöüß€"},
        {"deleting makes room", {"abcdefghijklmn🐱", "\b", "\b", "日本語"}, "abcdefghijklm日本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(5);
        game.tap(point(At::Field).x, point(At::Field).y);
        ASSERT_TRUE(area->typingField->isAttached());
        for (const std::string& piece : c.typed) {
            if (piece == "\b") game.key(eng::Key::Backspace);
            else game.text(piece);
        }
        EXPECT_EQ(area->typingField->text(), c.kept);
        EXPECT_LE(eng::utf8::length(area->typingField->text()), 15u);
        EXPECT_EQ(game.sceneName(), "playArea") << "backspace deletes while the field has the keyboard";
    }
}

// Everything on the screen but the field's own text and size is the same before and after typing.
TEST_F(TracingArea, TypingChangesNothingElse) {
    game.down(point(At::Main).x, point(At::Main).y);
    strokeInside(area->mainTraceArea, 5);
    game.up(point(At::Main).x, point(At::Main).y);
    game.tap(point(At::Field).x, point(At::Field).y);
    game.takeEvents();
    const auto strip = [](nlohmann::json dump) {
        dump.erase("t");
        for (auto& node : dump["nodes"]) {
            if (node["kind"] != "textfield") continue;
            node.erase("text");
            node.erase("box");
        }
        return dump;
    };
    const nlohmann::json before = game.dump();
    const bool tracing = area->tracing;
    game.text("Hello, world! %s");
    game.key(eng::Key::Backspace);
    game.text("Ω🐱");
    const nlohmann::json after = game.dump();
    EXPECT_NE(area->typingField->text(), "");
    EXPECT_EQ(strip(after), strip(before));
    EXPECT_EQ(area->tracing, tracing);
    EXPECT_TRUE(game.takeEvents().empty());
    EXPECT_EQ(game.sceneName(), "playArea");
}

}  // namespace
