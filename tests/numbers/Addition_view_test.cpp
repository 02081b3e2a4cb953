// The addition exercise: how the balloon numbers are drawn, one and two-digit sums, answers
// judged by the number shown, the flights, the moment input returns under the one-pending-call
// rule, the nine-second rhythm, and the ways back to the number menu.
#include "numbers/Addition_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "numbers/balloon_test.h"

using eng::Event;
using eng::Vec2;

namespace {

class Addition : public BalloonTest<Addition_view> {};

TEST_F(Addition, OpensWithTitleSoundAndInputOffForTheFirstSecond) {
    openWith(3, 4, {1, 2, 5, 8}, 2);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(exerciseSounds(events), strings({"title_level_3.mp3"}));

    EXPECT_EQ(view->equationSprites[1]->file(), digit(3));
    EXPECT_EQ(view->equationSprites[2]->file(), "addition_main_2.png");
    EXPECT_EQ(view->equationSprites[3]->file(), digit(4));
    EXPECT_EQ(view->equationSprites[4]->file(), "addition_main_4.png");
    EXPECT_EQ(view->equationSprites[5]->file(), "addition_main_5.png");
    EXPECT_EQ(view->answerNumber, 7);
    EXPECT_EQ(view->titleBoard->scaleX(), view->scalefactoravg);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(view->balloonSprites[i]->file(), "balloon-" + std::to_string(i) + ".png");
        EXPECT_EQ(view->balloonSprites[i]->localZOrder(), 5);
    }
    EXPECT_EQ(view->children().back().get(), view->backButton);

    EXPECT_FALSE(input());
    until(kSecond - 1);
    EXPECT_FALSE(input());
    back();  // ignored while input is off
    EXPECT_TRUE(input());
    frames(1);
    EXPECT_FALSE(game.engine().isFading());
    EXPECT_EQ(game.sceneName(), "Addition_view");
}

struct DrawCase {
    const char* name;
    std::vector<std::int64_t> draws;
    int answerBalloon;
    int expected[5];
};

// A number that repeats an earlier balloon's is drawn once more and not compared again. The slot
// is the draw after the last balloon draw, so a wrong count of draws shows as a wrong slot.
TEST(AdditionQuestion, BalloonNumbersRedrawARepeatOnlyOnce) {
    const DrawCase cases[] = {
        {"no repeat", {1, 2, 5, 8}, 2, {0, 1, 7, 5, 8}},
        {"second draws are not compared", {2, 2, 5, 5, 2, 9}, 4, {0, 2, 5, 2, 7}},
        {"the last repeats the third", {1, 3, 6, 6, 0}, 1, {0, 7, 3, 6, 0}},
        {"the last repeats the first", {4, 0, 1, 4, 4}, 3, {0, 4, 0, 7, 4}},
        {"the right number also on another balloon", {7, 1, 2, 3}, 4, {0, 7, 1, 2, 7}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.queueRandom({3, 4});
        for (std::int64_t d : c.draws) game.engine().random().queue(d);
        game.queueRandom({c.answerBalloon});
        auto* v = game.open<Addition_view>();
        EXPECT_EQ(game.engine().random().queued(), 0u);
        EXPECT_EQ(v->answerBalloon, c.answerBalloon);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(v->balloonNumbers[i], c.expected[i]) << "balloon " << i;
            EXPECT_EQ(v->unitDigitSprites[i]->file(), digit(c.expected[i])) << "balloon " << i;
        }
    }
}

struct SumCase {
    int first, second;
    int shown;  // the digit the right balloon carries
    bool twoDigits;
};

// Every balloon of a question carries the same number of digits: one, centred, below 10; a one
// and its own digit from 10 on, so the wrong balloons read 10 to 19.
TEST(AdditionQuestion, SumDecidesTheDigitsOfEveryBalloon) {
    for (const SumCase c : {SumCase{0, 0, 0, false}, SumCase{4, 5, 9, false}, SumCase{9, 1, 0, true},
                            SumCase{6, 7, 3, true}, SumCase{9, 9, 8, true}}) {
        SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second));
        Game game;
        queueQuestion(game, c.first, c.second, {1, 2, 5, 8}, 3);
        auto* v = game.open<Addition_view>();
        EXPECT_EQ(v->answerNumber, c.first + c.second);
        EXPECT_EQ(v->twoDigitAnswer, c.twoDigits ? 1 : 0);
        if (c.twoDigits) {
            EXPECT_EQ(v->answerUnits, c.first + c.second - 10);
        }
        EXPECT_EQ(v->balloonNumbers[3], c.shown);
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            const eng::Size w = v->balloonSprites[i]->contentSize();
            const auto* units = v->unitDigitSprites[i];
            const auto* tens = v->tensDigitSprites[i];
            EXPECT_EQ(units->file(), digit(v->balloonNumbers[i]));
            EXPECT_EQ(tens->isVisible(), c.twoDigits);
            if (c.twoDigits) {
                EXPECT_EQ(tens->file(), digit(1));
                EXPECT_EQ(units->position(), (Vec2{w.width / 2 + 25, w.height / 2}));
                EXPECT_EQ(tens->position(), (Vec2{w.width / 2 - 25, w.height / 2}));
                // Both digits stand on the balloon, the one on the left.
                const eng::Rect balloon = v->balloonSprites[i]->worldBox();
                EXPECT_LT(tens->worldBox().center().x, units->worldBox().center().x);
                EXPECT_TRUE(balloon.contains(tens->worldBox().center()) &&
                            balloon.contains(units->worldBox().center()));
            } else {
                EXPECT_EQ(units->position(), (Vec2{w.width / 2, w.height / 2}));
            }
        }
    }
}

TEST_F(Addition, BalloonsRiseToTheirEndsInSixOrEightSeconds) {
    openWith(1, 1, {1, 2, 5, 8}, 2);
    for (int i = 1; i <= 4; ++i) EXPECT_GT(view->balloonSprites[i]->y(), kStarts[i].y) << "rising from the start";
    until(6 * kSecond);
    EXPECT_EQ(view->balloonSprites[1]->position(), kEnds[1]);
    EXPECT_EQ(view->balloonSprites[4]->position(), kEnds[4]);
    EXPECT_LT(view->balloonSprites[2]->y(), kEnds[2].y);
    until(8 * kSecond);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(view->balloonSprites[i]->position(), kEnds[i]) << "balloon " << i;
    // Only balloons 2 and 3 still show a strip at the top; 1 and 4 have left the screen.
    EXPECT_LT(view->balloonSprites[2]->boundingBox().minY, 768.0f);
    EXPECT_LT(view->balloonSprites[3]->boundingBox().minY, 768.0f);
    EXPECT_GT(view->balloonSprites[1]->boundingBox().minY, 768.0f);
}

struct AnswerCase {
    const char* name;
    int first, second;
    int tapped;
    bool right;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AdditionAnswer : public Addition, public ::testing::WithParamInterface<AnswerCase> {};

// Draws 5, 1, 2, 3 with the right number dealt to balloon 3: balloons 1 and 3 both show it.
TEST_P(AdditionAnswer, JudgedByTheNumberShownAndFliesAway) {
    const AnswerCase c = GetParam();
    openWith(c.first, c.second, {5, 1, 2, 3}, 3);
    until(3 * kSecond);
    game.takeEvents();
    const bool twoDigits = c.first + c.second >= 10;
    tapNode(view->balloonSprites[c.tapped]);
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3", c.right ? "correct.mp3" : "wrong_buzzer.mp3"}));
    EXPECT_FALSE(input());
    const int touched = frame;

    const Vec2* path = view->flyAwayPath;
    int legs = 3;
    if (!c.right && twoDigits) path = view->wrongFlyAwayPath, legs = 4;
    for (int leg = 1; leg <= legs; ++leg) {
        // A wrong answer gives input back after half a second, during the third leg; a right
        // one keeps it off until the next question turns it on, one second into that question.
        if (leg == 3) {
            until(touched + 29);
            EXPECT_FALSE(input());
            until(touched + 30);
            EXPECT_EQ(input(), !c.right);
        }
        until(touched + 12 * leg);
        SCOPED_TRACE("leg " + std::to_string(leg));
        expectNear(view->balloonSprites[c.tapped]->position(), path[leg]);
    }
    EXPECT_EQ(path[legs], kAway);
    until(9 * kSecond - 1);
    EXPECT_EQ(input(), !c.right);
    EXPECT_EQ(view->balloonSprites[c.tapped]->position(), kAway) << "stays away until the next question";
    until(9 * kSecond);
    EXPECT_EQ(view->balloonSprites[c.tapped]->position(), kStarts[c.tapped]);
    until(10 * kSecond - 1);
    EXPECT_FALSE(input());
    until(10 * kSecond);
    EXPECT_TRUE(input());
}

INSTANTIATE_TEST_SUITE_P(Balloons, AdditionAnswer,
                         ::testing::Values(AnswerCase{"OneDigitDealt", 2, 3, 3, true},
                                           AnswerCase{"OneDigitSameNumberOtherSlot", 2, 3, 1, true},
                                           AnswerCase{"OneDigitWrong", 2, 3, 2, false},
                                           AnswerCase{"TwoDigitsDealt", 7, 8, 3, true},
                                           AnswerCase{"TwoDigitsSameNumberOtherSlot", 7, 8, 1, true},
                                           AnswerCase{"TwoDigitsWrong", 7, 8, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Addition, PartlyShownBalloonCanBeTouchedOnItsVisiblePart) {
    openWith(2, 2, {4, 1, 2, 3}, 2);
    until(kSecond);
    game.takeEvents();
    ASSERT_LT(view->balloonSprites[1]->y(), 0.0f) << "the balloon's centre is still below the screen";
    tap({200, 20});
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3", "correct.mp3"}));
}

// A wrong answer in the last half second: its call to turn input on is still pending when the
// next question asks for its own, so input returns half a second after the answer, not one
// second into the question.
TEST_F(Addition, WrongAnswerLateInAQuestionGivesInputBackHalfASecondAfterIt) {
    openWith(1, 2, {5, 6, 7, 8}, 1);
    queueQuestion(game, 5, 5, {1, 2, 3, 4}, 2);
    until(9 * kSecond - 20);
    game.takeEvents();
    // Balloon 2 rests at its end with a strip still on the screen.
    tap({364, 750});
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3", "wrong_buzzer.mp3"}));
    const int answered = frame;
    until(9 * kSecond);
    EXPECT_EQ(view->firstNumber, 5);
    EXPECT_FALSE(input());
    until(answered + 29);
    EXPECT_FALSE(input());
    until(answered + 30);
    EXPECT_TRUE(input());
    until(10 * kSecond + 1);
    EXPECT_TRUE(input());
}

TEST_F(Addition, NewQuestionEveryNineSecondsWhateverTheChildDid) {
    openWith(1, 2, {5, 6, 7, 8}, 1);
    queueQuestion(game, 4, 9, {0, 1, 2, 3}, 4);
    queueQuestion(game, 0, 6, {9, 8, 7, 1}, 2);
    until(9 * kSecond - 1);
    EXPECT_EQ(view->answerNumber, 3);
    until(9 * kSecond);
    EXPECT_EQ(view->answerNumber, 13);
    EXPECT_EQ(view->equationSprites[1]->file(), digit(4));
    EXPECT_EQ(view->equationSprites[3]->file(), digit(9));
    EXPECT_FALSE(input());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(view->balloonSprites[i]->position(), kStarts[i]) << "balloon " << i;
        EXPECT_EQ(view->tensDigitSprites[i]->isVisible(), true);
    }
    until(15 * kSecond);
    EXPECT_EQ(view->balloonSprites[1]->position(), kEnds[1]);
    until(18 * kSecond - 1);
    EXPECT_EQ(view->answerNumber, 13);
    until(18 * kSecond);
    EXPECT_EQ(view->answerNumber, 6);
    EXPECT_EQ(view->balloonNumbers[2], 6);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(view->tensDigitSprites[i]->isVisible());
    EXPECT_EQ(game.engine().random().queued(), 0u);
}

TEST_F(Addition, BackButtonDoesNothingWhileInputIsOffAndFadesOnceItIsOn) {
    openWith(1, 1, {2, 3, 4, 5}, 1);
    game.takeEvents();
    tapNode(view->backButton);
    frames(1);
    EXPECT_TRUE(exerciseSounds(game.takeEvents()).empty());
    EXPECT_FALSE(game.engine().isFading());
    until(kSecond);
    tapNode(view->backButton);
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3"}));
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

}  // namespace
