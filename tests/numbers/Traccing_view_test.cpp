// Number tracing: dots only inside the tracing area (a stroke that leaves it leaves a gap), dots
// cleared when the numeral changes, the dimmed arrows at 1 and 9, and the arrows' 0.4 s press
// animation.
#include "numbers/Traccing_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"

using eng::Event;
using eng::Vec2;

namespace {

class Tracing : public GameTest {
protected:
    void SetUp() override {
        view = game.open<Traccing_view>();
        ASSERT_NE(view, nullptr);
        game.takeEvents();
    }
    // Taps an arrow and lets its press animation finish.
    void press(const eng::Sprite* arrow) {
        game.tapNode(arrow);
        game.wait(0.4);
    }
    Traccing_view* view = nullptr;
};

TEST(TracingScreen, StartsAtOneWithItsSoundAndNoDots) {
    Game game;
    game.takeEvents();  // the title screen's
    auto* view = game.open<Traccing_view>();
    ASSERT_NE(view, nullptr);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(sounds(events), strings({"Sound_1_1.mp3"}));
    EXPECT_EQ(view->currentNumber, 1);
    EXPECT_EQ(view->tracingImage->file(), "traccing_1.png");
    EXPECT_EQ(view->nextButton->opacity(), 255);
    EXPECT_EQ(view->prevButton->opacity(), 155);
    EXPECT_FALSE(view->traceArea->isVisible());
    EXPECT_TRUE(view->dotNode->dots().empty());
    // Drawn above everything else.
    EXPECT_EQ(view->sortedChildren().back(), view->dotNode);
}

TEST_F(Tracing, StrokeLeavingTheAreaLeavesAGap) {
    const eng::Rect area = view->traceArea->boundingBox();
    const float y = area.center().y;
    // Left to right across the area's right edge and back; points on the edge still count.
    const std::vector<Vec2> stroke = {{area.maxX - 30, y}, {area.maxX - 10, y}, {area.maxX, y},
                                      {area.maxX + 1, y},  {area.maxX + 40, y}, {area.maxX + 1, y},
                                      {area.maxX - 5, y},  {area.maxX - 20, y}};
    game.down(stroke[0].x, stroke[0].y);
    EXPECT_TRUE(view->dotNode->dots().empty()) << "a touch that does not move draws nothing";
    for (const Vec2 p : stroke) game.move(p.x, p.y);
    game.up(stroke.back().x, stroke.back().y);

    std::vector<Vec2> expected;
    for (const Vec2 p : stroke)
        if (area.contains(p)) expected.push_back(p);
    ASSERT_EQ(view->dotNode->dots().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& dot = view->dotNode->dots()[i];
        EXPECT_EQ(dot.center, expected[i]);
        EXPECT_EQ(dot.radius, 10.0f);
        EXPECT_EQ(dot.color, (eng::Color{255, 255, 255, 255}));
    }
    EXPECT_TRUE(sounds(game.takeEvents()).empty());

    // A second stroke adds to the first.
    game.drag(area.minX + area.width() / 10, area.minY + 1, area.center().x, area.minY + 1, 5);
    EXPECT_EQ(view->dotNode->dots().size(), expected.size() + 5);
}

TEST_F(Tracing, SteppingTheNumeralClearsItsDotsForGood) {
    const eng::Rect area = view->traceArea->boundingBox();
    game.drag(area.minX + 20, area.center().y, area.maxX - 20, area.center().y, 8);
    ASSERT_EQ(view->dotNode->dots().size(), 8u);

    game.tapNode(view->nextButton);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "Sound_1_2.mp3"}));
    EXPECT_EQ(view->currentNumber, 2);
    EXPECT_EQ(view->tracingImage->file(), "traccing_2.png");
    EXPECT_TRUE(view->dotNode->dots().empty());

    game.drag(area.minX + 20, area.center().y, area.maxX - 20, area.center().y, 3);
    game.wait(0.4);
    game.tapNode(view->prevButton);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "Sound_1_1.mp3"}));
    EXPECT_EQ(view->currentNumber, 1);
    EXPECT_EQ(view->tracingImage->file(), "traccing_1.png");
    EXPECT_TRUE(view->dotNode->dots().empty()) << "the dots of numeral 1 do not come back";
}

TEST_F(Tracing, ArrowsStepThroughOneToNineAndDimAtTheEnds) {
    for (int n = 2; n <= 9; ++n) {
        press(view->nextButton);
        EXPECT_EQ(view->currentNumber, n);
        EXPECT_EQ(sounds(game.takeEvents()),
                  (std::vector<std::string>{"click.mp3", "Sound_1_" + std::to_string(n) + ".mp3"}));
        EXPECT_EQ(view->nextButton->opacity(), n == 9 ? 155 : 255) << n;
        EXPECT_EQ(view->prevButton->opacity(), 255) << n;
    }
    // The dimmed right arrow at 9 does nothing.
    press(view->nextButton);
    EXPECT_EQ(view->currentNumber, 9);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_EQ(view->nextButton->numberOfRunningActions(), 0);

    for (int n = 8; n >= 1; --n) {
        press(view->prevButton);
        EXPECT_EQ(view->currentNumber, n);
        EXPECT_EQ(view->prevButton->opacity(), n == 1 ? 155 : 255) << n;
        EXPECT_EQ(view->nextButton->opacity(), 255) << n;
    }
    game.takeEvents();
    // The dimmed left arrow at 1 does nothing.
    press(view->prevButton);
    EXPECT_EQ(view->currentNumber, 1);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
}

TEST_F(Tracing, ArrowDoesNothingWhileItsPressAnimationRuns) {
    const float avg = view->scalefactoravg;
    game.tapNode(view->nextButton);  // the press starts in the frame of the lift
    ASSERT_EQ(view->currentNumber, 2);
    game.takeEvents();
    game.tapNode(view->nextButton);
    EXPECT_EQ(view->currentNumber, 2);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    // The animation ends 24 frames after the first lift; the second tap took 2 of them.
    game.frames(21);
    EXPECT_EQ(view->nextButton->numberOfRunningActions(), 1);
    game.frames(1);
    EXPECT_EQ(view->nextButton->numberOfRunningActions(), 0);
    EXPECT_EQ(view->nextButton->scaleX(), avg);
    game.tapNode(view->nextButton);
    EXPECT_EQ(view->currentNumber, 3);

    // The right arrow's animation does not hold up the left one.
    game.tapNode(view->prevButton);
    EXPECT_EQ(view->currentNumber, 2);
    EXPECT_EQ(view->prevButton->numberOfRunningActions(), 1);
}

}  // namespace
