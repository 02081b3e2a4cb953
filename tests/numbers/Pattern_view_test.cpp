// The pattern exercise: the row of each kind, the redraws of equal pictures, judging by the
// picture shown, the flight into the gap, the second without input after every option tap, and
// the ways back to the number menu.
#include "numbers/Pattern_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"

using eng::Event;
using eng::Vec2;

namespace {

std::string picture(int n) { return "level1_obj_" + std::to_string(n) + ".png"; }

void queueAll(Game& game, const std::vector<std::int64_t>& values) {
    for (std::int64_t v : values) game.queueRandom({v});
}

// The first question is drawn while the view opens, so the draws must be queued beforehand. They
// are taken in this order: A, then B with up to two redraws while it equals A, the kind, option 1,
// and option 2 with one redraw if it equals option 1. Options 3 and 4 take no draw; they show A
// and B.
Pattern_view* openWith(Game& game, const std::vector<std::int64_t>& draws) {
    queueAll(game, draws);
    auto* view = game.open<Pattern_view>();
    game.takeEvents();
    return view;
}

bool inputOn(Game& game) { return game.engine().inputEnabled(); }

// One kind of row with its gap. gap is the 1-based place of the ? in row, so the two must agree.
struct KindCase {
    int kind;
    const char* row;  // A, B or ? per place
    int gap;
};

class PatternKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(PatternKind, RowShowsTheKindAndTheRightAnswerFliesIntoItsGap) {
    const KindCase c = GetParam();
    Game game;
    auto* view = openWith(game, {3, 8, c.kind, 11, 12});
    ASSERT_NE(view, nullptr);
    for (int j = 1; j <= 5; ++j) {
        const char place = c.row[j - 1];
        // Picture 60 is the question picture that marks the gap; A and B were queued as 3 and 8.
        const int shown = place == 'A' ? 3 : place == 'B' ? 8 : 60;
        EXPECT_EQ(view->patternObjects[j]->file(), picture(shown)) << "place " << j;
    }
    const int values[5] = {0, 11, 12, 3, 8};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(view->optionObjects[k]->file(), picture(values[k])) << "option " << k;

    game.tapNode(view->optionObjects[3]);  // began in the first of its two frames
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "correct.mp3"}));
    EXPECT_FALSE(inputOn(game));
    EXPECT_EQ(view->optionObjects[3]->scaleX(), 0.5f);
    EXPECT_EQ(view->optionObjects[3]->scaleY(), 0.5f);
    const Vec2 gap = view->patternObjects[c.gap]->position();
    // One frame has passed since the press when the tap returns, so 28 more make 29 and the next
    // one makes 30: the flight takes half a second, counted from the press.
    game.frames(28);
    EXPECT_NE(view->optionObjects[3]->position(), gap) << "still flying";
    game.frames(1);
    EXPECT_EQ(view->optionObjects[3]->position(), gap);
    EXPECT_LT(view->optionObjects[3]->localZOrder(), view->patternObjects[c.gap]->localZOrder())
        << "the answer passes beneath the question picture";

    // One second after the tap: input back and a new question with everything reset.
    queueAll(game, {5, 6, 1, 7, 9});
    game.frames(29);
    EXPECT_FALSE(inputOn(game));
    EXPECT_EQ(view->patternA, 3);
    game.frames(1);
    EXPECT_TRUE(inputOn(game));
    // The new draws 5, 6, 1, 7, 9 had to be queued before this 60th frame after the press, because
    // the question is drawn in it. Option 3 shows A again, now 5, and is back at its own place and
    // size.
    EXPECT_EQ(view->patternA, 5);
    EXPECT_EQ(view->optionObjects[3]->position(), (Vec2{614, 96}));
    EXPECT_EQ(view->optionObjects[3]->scaleX(), 0.3f);
    EXPECT_EQ(view->optionObjects[3]->file(), picture(5));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PatternKind,
                         ::testing::Values(KindCase{1, "ABAB?", 5}, KindCase{2, "A?BBA", 2}, KindCase{3, "ABB?B", 4}));

TEST(PatternQuestion, EqualPicturesAreDrawnAgainAsOftenAsAllowed) {
    struct Case {
        std::vector<std::int64_t> draws;
        int a, b, kind;
        int options[5];
    };
    // In the second case, 5, 5, 9, 1, 6, 7, B equals A and is drawn again as 9, the kind is 1 and
    // the free options become 6 and 7. The leading 0 in options only fills the unused index 0.
    const Case cases[] = {
        {{4, 9, 2, 1, 2}, 4, 9, 2, {0, 1, 2, 4, 9}},
        {{5, 5, 9, 1, 6, 7}, 5, 9, 1, {0, 6, 7, 5, 9}},     // one redraw of B
        {{5, 5, 5, 7, 3, 6, 7}, 5, 7, 3, {0, 6, 7, 5, 7}},  // two redraws of B
        {{5, 5, 5, 5, 2, 6, 7}, 5, 5, 2, {0, 6, 7, 5, 5}},  // still equal after two
        {{4, 9, 1, 3, 3, 8}, 4, 9, 1, {0, 3, 8, 4, 9}},     // option 2 drawn again
        {{4, 9, 1, 3, 3, 3}, 4, 9, 1, {0, 3, 3, 4, 9}},     // only once
    };
    for (const Case& c : cases) {
        Game game;
        auto* view = openWith(game, c.draws);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->patternA, c.a);
        EXPECT_EQ(view->patternB, c.b);
        EXPECT_EQ(view->patternKind, c.kind);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(view->optionValues[k], c.options[k]) << "option " << k;
        // A leftover value would mean that an expected redraw did not take place.
        EXPECT_EQ(game.engine().random().queued(), 0u) << "every draw was taken";
    }
}

TEST(PatternAnswer, JudgedByThePictureOnTheOption) {
    struct Case {
        std::vector<std::int64_t> draws;
        int option;
        bool right;
    };
    const Case cases[] = {
        {{3, 8, 1, 3, 12}, 1, true},  // a random option showing A
        {{3, 8, 2, 11, 3}, 2, true},        {{3, 8, 3, 11, 12}, 1, false},
        {{3, 8, 3, 11, 12}, 2, false},      {{3, 8, 3, 11, 12}, 4, false},  // B is never right...
        {{3, 3, 3, 3, 1, 11, 12}, 4, true},                                 // ...unless it equals A
    };
    for (const Case& c : cases) {
        Game game;
        auto* view = openWith(game, c.draws);
        ASSERT_NE(view, nullptr);
        // The gap's place follows from the kind, as in the rows ABAB? (5), A?BBA (2) and ABB?B
        // (4).
        const int gapPlace = view->patternKind == 1 ? 5 : view->patternKind == 2 ? 2 : 4;
        game.tapNode(view->optionObjects[c.option]);
        const std::vector<std::string> expected = c.right ? strings({"click.mp3", "correct.mp3"})
                                                          : strings({"click.mp3", "wrong_buzzer.mp3"});
        EXPECT_EQ(sounds(game.takeEvents()), expected) << "option " << c.option;
        // Half a second brings a right option into the gap but stays short of the 60th frame after
        // the press, when the next question would put it back.
        game.wait(0.5);
        if (c.right) EXPECT_EQ(view->optionObjects[c.option]->position(), view->patternObjects[gapPlace]->position());
        else EXPECT_EQ(view->optionObjects[c.option]->position(), view->optionButtons[c.option]->position());
    }
}

TEST(PatternAnswer, WrongOptionBlocksInputForASecondAndLeavesTheQuestion) {
    Game game;
    auto* view = openWith(game, {3, 8, 2, 11, 12});
    ASSERT_NE(view, nullptr);
    game.tapNode(view->optionObjects[2]);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "wrong_buzzer.mp3"}));
    EXPECT_FALSE(inputOn(game));

    // Nothing reaches the screen during the second: not the right option, not the back key.
    game.tapNode(view->optionObjects[3]);
    game.back();
    game.tapNode(view->backButton);
    // The blocked touches above took frames too, and these count towards the second without input.
    game.frames(24);  // the pulse has ended
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_EQ(game.sceneName(), "Pattern_view");
    const float pulseEnd = static_cast<float>(0.3 * view->scalefactoravg);
    EXPECT_EQ(view->optionObjects[2]->scaleX(), pulseEnd);
    EXPECT_EQ(view->optionObjects[2]->scaleY(), pulseEnd);

    // The tap began 30 frames ago; input returns 60 frames after it.
    game.frames(29);
    EXPECT_FALSE(inputOn(game));
    game.frames(1);
    EXPECT_TRUE(inputOn(game));
    EXPECT_EQ(view->patternA, 3);
    EXPECT_EQ(view->patternKind, 2);
    EXPECT_EQ(view->optionValues[2], 12);
    game.tapNode(view->optionObjects[3]);
    // Exactly these two sounds also show that the touches made while input was off were dropped
    // and not kept for later.
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "correct.mp3"}));
}

TEST(PatternWayBack, BackButtonActsOnLift) {
    Game game;
    auto* view = openWith(game, {3, 8, 1, 11, 12});
    ASSERT_NE(view, nullptr);
    const Vec2 back = view->backButton->worldBox().center();
    game.down(back.x, back.y);
    EXPECT_TRUE(sounds(game.takeEvents()).empty()) << "the back button waits for the lift";
    game.up(back.x, back.y);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "Select a level.mp3"}));
    EXPECT_EQ(view->backButton->numberOfRunningActions(), 1);
    // The click and the menu's title sound already come with the lift, while the fade is checked
    // one frame later and the menu is the current scene only after it.
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

}  // namespace
