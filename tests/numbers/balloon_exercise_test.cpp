// Cases that the addition and the subtraction exercises share word for word, run on both: a
// touch inside two balloons, and the back button over a balloon.
#include <gtest/gtest.h>

#include "harness/checks.h"
#include "numbers/Addition_view.h"
#include "numbers/Substraction_view.h"
#include "numbers/balloon_test.h"

namespace {

// A question of each exercise whose answer lands on balloon 1; balloon 2 shows a wrong 3.
template <class View>
struct Question;
template <>
struct Question<Addition_view> {
    static constexpr int first = 1, second = 1;  // 2
};
template <>
struct Question<Substraction_view> {
    static constexpr int first = 6, second = 2;  // 4
};

template <class View>
class BalloonCase : public BalloonTest<View> {
protected:
    // Three seconds into that question, with input on.
    void openThreeSecondsIn() {
        this->openWith(Question<View>::first, Question<View>::second, {2, 3, 4, 5}, 1);
        this->until(3 * ScreenTest::kSecond);
    }
};

using Exercises = ::testing::Types<Addition_view, Substraction_view>;
TYPED_TEST_SUITE(BalloonCase, Exercises);

TYPED_TEST(BalloonCase, PointInsideTwoBalloonsJudgesBothLowerSlotFirst) {
    this->openThreeSecondsIn();
    this->place(1, {400, 400});
    this->place(2, {420, 410});
    this->game.takeEvents();
    this->tap({410, 405});
    EXPECT_EQ(exerciseSounds(this->game.takeEvents()),
              strings({"click.mp3", "correct.mp3", "click.mp3", "wrong_buzzer.mp3"}));
    this->frames(36);
    EXPECT_EQ(this->view->balloonSprites[1]->position(), kAway);
    EXPECT_EQ(this->view->balloonSprites[2]->position(), kAway);
    EXPECT_TRUE(this->input()) << "the wrong answer's call brought input back";
}

TYPED_TEST(BalloonCase, BackButtonPointInsideABalloonDoesBoth) {
    this->openThreeSecondsIn();
    this->place(1, this->view->backButton->position());
    this->game.takeEvents();
    this->tapNode(this->view->backButton);
    EXPECT_EQ(exerciseSounds(this->game.takeEvents()), strings({"click.mp3", "click.mp3", "correct.mp3"}));
    this->frames(1);
    EXPECT_TRUE(this->game.engine().isFading());
    this->game.wait(0.5);
    EXPECT_EQ(this->game.sceneName(), "LevelScreenMath");
    EXPECT_TRUE(this->input()) << "the fade ends with input on although the answer turned it off";
}

}  // namespace
