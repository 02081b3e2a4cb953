// The subtraction exercise: the larger number first, one digit per balloon, answers judged by
// the digit shown, the one flight of every touched balloon, input left as it is at the start of
// a question and turned on 1.5 s into it, and the ways back to the number menu.
#include "numbers/Substraction_view.h"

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

class Subtraction : public BalloonTest<Substraction_view> {};

TEST_F(Subtraction, OpensWithTitleSoundMinusSignAndOneDigitPerBalloon) {
    openWith(2, 8, {1, 2, 5, 9}, 2);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(exerciseSounds(events), strings({"title_level_4.mp3"}));

    EXPECT_EQ(view->equationSprites[2]->file(), "minus.png");
    EXPECT_EQ(view->equationSprites[4]->file(), "addition_main_4.png");
    EXPECT_EQ(view->equationSprites[5]->file(), "addition_main_5.png");
    EXPECT_EQ(view->titleBoard->scaleX(), view->scalefactoravg);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const auto* balloon = view->balloonSprites[i];
        EXPECT_EQ(balloon->file(), "balloon-" + std::to_string(i) + ".png");
        EXPECT_EQ(balloon->localZOrder(), 5);
        ASSERT_EQ(balloon->children().size(), 1u) << "one digit, no tens";
        EXPECT_EQ(balloon->children()[0].get(), view->unitDigitSprites[i]);
        const eng::Size w = balloon->contentSize();
        EXPECT_EQ(view->unitDigitSprites[i]->position(), (Vec2{w.width / 2, w.height / 2}));
    }
    const int shown[5] = {0, 1, 6, 5, 9};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(view->unitDigitSprites[i]->file(), digit(shown[i])) << i;
    EXPECT_EQ(view->children().back().get(), view->backButton);
    EXPECT_TRUE(input()) << "a question leaves input as it is";
}

// The larger number stands first whichever was drawn first, so the difference is never negative.
TEST(SubtractionQuestion, LargerNumberFirstAndTheDifferenceOnTheDealtBalloon) {
    struct Case {
        int first, second, larger, smaller;
    };
    for (const Case c :
         {Case{3, 7, 7, 3}, Case{7, 3, 7, 3}, Case{4, 4, 4, 4}, Case{0, 9, 9, 0}, Case{9, 0, 9, 0}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.second));
        Game game;
        queueQuestion(game, c.first, c.second, {1, 1, 2, 2, 1, 1, 3}, 4);
        auto* v = game.open<Substraction_view>();
        EXPECT_EQ(game.engine().random().queued(), 0u) << "a repeat is drawn again once";
        EXPECT_EQ(v->firstNumber, c.first);
        EXPECT_EQ(v->secondNumber, c.second);
        EXPECT_EQ(v->equationSprites[1]->file(), digit(c.larger));
        EXPECT_EQ(v->equationSprites[3]->file(), digit(c.smaller));
        EXPECT_EQ(v->answerNumber, c.larger - c.smaller);
        // 1; 1 again, then 2; 2 again, then 1, kept unchecked; 1 again, then 3, which gives way
        // to the difference.
        const int expected[5] = {0, 1, 2, 1, c.larger - c.smaller};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(v->balloonNumbers[i], expected[i]) << i;
            EXPECT_EQ(v->unitDigitSprites[i]->file(), digit(expected[i])) << i;
        }
    }
}

struct AnswerCase {
    const char* name;
    int tapped;
    bool right;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class SubtractionAnswer : public Subtraction, public ::testing::WithParamInterface<AnswerCase> {};

// 9 - 4 = 5 dealt to balloon 2; balloon 4 shows 5 by its own draw; 1 and 3 show 0 and 7.
TEST_P(SubtractionAnswer, JudgedByTheDigitShownAndEveryTouchedBalloonTakesTheSamePath) {
    const AnswerCase c = GetParam();
    openWith(4, 9, {0, 1, 7, 5}, 2);
    until(3 * kSecond);
    game.takeEvents();
    tapNode(view->balloonSprites[c.tapped]);
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3", c.right ? "correct.mp3" : "wrong_buzzer.mp3"}));
    EXPECT_FALSE(input());
    const int touched = frame;
    for (int leg = 1; leg <= 3; ++leg) {
        if (leg == 3) {
            until(touched + 29);
            EXPECT_FALSE(input());
            until(touched + 30);
            EXPECT_EQ(input(), !c.right) << "a wrong answer gives input back after half a second";
        }
        until(touched + 12 * leg);
        SCOPED_TRACE("leg " + std::to_string(leg));
        expectNear(view->balloonSprites[c.tapped]->position(), view->flyAwayPath[leg]);
    }
    EXPECT_EQ(view->flyAwayPath[3], kAway);

    // After a right answer input waits for the next question's call, 1.5 s into it.
    until(9 * kSecond - 1);
    EXPECT_EQ(view->balloonSprites[c.tapped]->position(), kAway) << "stays away until the next question";
    EXPECT_EQ(input(), !c.right);
    until(9 * kSecond);
    EXPECT_EQ(view->balloonSprites[c.tapped]->position(), kStarts[c.tapped]);
    EXPECT_EQ(input(), !c.right) << "a question does not touch the switch";
    until(9 * kSecond + 90 - 1);
    EXPECT_EQ(input(), !c.right);
    until(9 * kSecond + 90);
    EXPECT_TRUE(input());
}

INSTANTIATE_TEST_SUITE_P(Balloons, SubtractionAnswer,
                         ::testing::Values(AnswerCase{"Dealt", 2, true}, AnswerCase{"SameDigitOtherSlot", 4, true},
                                           AnswerCase{"Zero", 1, false}, AnswerCase{"Larger", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EarlyCase {
    const char* name;
    int answerBalloon;  // 1: the touched balloon 1 carries the difference; 2: it keeps a wrong 4
    bool right;
};

void PrintTo(const EarlyCase& c, std::ostream* os) { *os << c.name; }

class SubtractionEarlyAnswer : public Subtraction, public ::testing::WithParamInterface<EarlyCase> {};

// The first question can be answered at once. An answer in the first 1.5 s, right or wrong,
// gets input back when the question's own call falls due: a wrong answer's call is ignored while
// that one is pending.
TEST_P(SubtractionEarlyAnswer, InputReturnsWhenTheQuestionsOwnCallFallsDue) {
    const EarlyCase c = GetParam();
    openWith(6, 1, {4, 0, 2, 3}, c.answerBalloon);
    until(48);
    game.takeEvents();
    ASSERT_LT(view->balloonSprites[1]->y(), 0.0f) << "only the top of the balloon shows";
    tap({200, 10});
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3", c.right ? "correct.mp3" : "wrong_buzzer.mp3"}));
    until(frame + 30);
    EXPECT_FALSE(input()) << "half a second after the answer";
    until(89);
    EXPECT_FALSE(input());
    until(90);
    EXPECT_TRUE(input());
}

INSTANTIATE_TEST_SUITE_P(Answers, SubtractionEarlyAnswer,
                         ::testing::Values(EarlyCase{"Right", 1, true}, EarlyCase{"Wrong", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Subtraction, WrongAnswerLateInAQuestionGivesInputBackHalfASecondAfterIt) {
    openWith(1, 2, {5, 6, 7, 8}, 1);
    until(9 * kSecond - 20);
    game.takeEvents();
    // Balloon 2 rests at its end with a strip still on the screen.
    tap({364, 750});
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3", "wrong_buzzer.mp3"}));
    const int answered = frame;
    until(answered + 29);
    EXPECT_FALSE(input());
    until(answered + 30);
    EXPECT_TRUE(input());
    until(9 * kSecond + 91);
    EXPECT_TRUE(input());
}

TEST_F(Subtraction, NewQuestionEveryNineSecondsWithBalloonsBackAtTheirStarts) {
    openWith(1, 2, {5, 6, 7, 8}, 1);
    queueQuestion(game, 8, 2, {0, 1, 2, 3}, 4);
    queueQuestion(game, 5, 5, {9, 8, 7, 1}, 2);
    until(8 * kSecond);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(view->balloonSprites[i]->position(), kEnds[i]) << "balloon " << i;
    until(9 * kSecond - 1);
    EXPECT_EQ(view->answerNumber, 1);
    until(9 * kSecond);
    EXPECT_EQ(view->answerNumber, 6);
    EXPECT_EQ(view->balloonNumbers[4], 6);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(view->balloonSprites[i]->position(), kStarts[i]) << "balloon " << i;
    until(18 * kSecond - 1);
    EXPECT_EQ(view->answerNumber, 6);
    until(18 * kSecond);
    EXPECT_EQ(view->answerNumber, 0);
    EXPECT_EQ(view->equationSprites[1]->file(), digit(5));
    EXPECT_EQ(view->equationSprites[3]->file(), digit(5));
    EXPECT_EQ(view->balloonNumbers[2], 0);
    EXPECT_EQ(game.engine().random().queued(), 0u);
    EXPECT_TRUE(input());
}

TEST_F(Subtraction, BackKeyDoesNothingWhileInputIsOffAndFadesOnceItIsOn) {
    openWith(6, 2, {2, 3, 4, 5}, 1);
    until(3 * kSecond);
    tapNode(view->balloonSprites[4]);  // wrong: input off for half a second
    game.back();
    frames(1);
    EXPECT_FALSE(game.engine().isFading());
    until(frame + 30);
    game.key(eng::Key::Other);
    game.frames(1);
    EXPECT_FALSE(game.engine().isFading());
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

}  // namespace
