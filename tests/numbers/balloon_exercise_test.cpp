// Cases that the addition and the subtraction exercises share word for word, run on both: a
// touch inside two balloons, the back button over a balloon, and the calm balloons' speed, return
// from below and waiting question, read from the driver's dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/globals.h"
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

// The same questions with the grown-ups' "Calm balloons" on; everything is read from the dump,
// as a recorded session shows it.
template <class View>
class CalmBalloons : public BalloonCase<View> {
protected:
    void SetUp() override { settings.calmBalloons = true; }

    // Node n as the dump shows it.
    static nlohmann::json node(const nlohmann::json& dump, const eng::Node* n) {
        for (const nlohmann::json& entry : dump.at("nodes"))
            if (entry.at("id") == n->id()) return entry;
        ADD_FAILURE() << "node " << n->id() << " not in the dump";
        return {{"x", 0}, {"y", 0}, {"image", ""}, {"box", {0, 0, 0, 0}}};
    }
    float balloonY(int i) {
        return node(this->game.dump(), this->view->balloonSprites[i]).at("y").template get<float>();
    }
    std::string equation(int k) {
        return node(this->game.dump(), this->view->equationSprites[k]).at("image").template get<std::string>();
    }
    // The centre of balloon i's box in the dump: where a tap touches it.
    eng::Vec2 balloonCentre(int i) {
        const nlohmann::json box = node(this->game.dump(), this->view->balloonSprites[i]).at("box");
        return {(box[0].template get<float>() + box[2].template get<float>()) / 2,
                (box[1].template get<float>() + box[3].template get<float>()) / 2};
    }
};
TYPED_TEST_SUITE(CalmBalloons, Exercises);

// Balloon i's height on its way up, `seconds` into a rise of `duration` seconds.
float along(int i, float seconds, float duration) {
    return kStarts[i].y + (kEnds[i].y - kStarts[i].y) * seconds / duration;
}

TYPED_TEST(CalmBalloons, RiseAtHalfSpeedAndComeInAgainFromBelow) {
    this->openThreeSecondsIn();
    constexpr float kRise[5] = {0, 6, 8, 8, 6};  // the rises' own durations, doubled when calm
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(this->balloonY(i), along(i, 3, 2 * kRise[i]), 0.05f) << "balloon " << i;

    this->until(12 * ScreenTest::kSecond - 1);
    EXPECT_NEAR(this->balloonY(1), along(1, 12 - 1.0f / 60, 12), 0.05f) << "balloon 1 still rising, above the top";
    EXPECT_GT(this->balloonY(1) - 85, 768.0f) << "balloon 1 has left the screen at the top";
    this->until(12 * ScreenTest::kSecond + 1);
    EXPECT_NEAR(this->balloonY(1), along(1, 1.0f / 60, 12), 0.05f) << "balloon 1 comes in again from below";

    this->until(16 * ScreenTest::kSecond + 30);
    for (int i : {2, 3}) EXPECT_NEAR(this->balloonY(i), along(i, 0.5f, 16), 0.05f) << "balloon " << i;
    EXPECT_NEAR(this->balloonY(4), along(4, 4.5f, 12), 0.05f);
}

TYPED_TEST(CalmBalloons, QuestionWaitsForItsAnswerAndTheNextComesOnTheNineSecondBeat) {
    this->openThreeSecondsIn();
    const std::string first = this->equation(1), second = this->equation(3);
    const int answer = this->view->answerNumber;

    // A wrong balloon is not an answer: the question stays on the beats at 9 and 18 s.
    this->tap(this->balloonCentre(2));
    EXPECT_EQ(countSound(this->game.takeEvents(), "wrong_buzzer.mp3"), 1);
    this->until(18 * ScreenTest::kSecond + 1);
    EXPECT_EQ(this->equation(1), first);
    EXPECT_EQ(this->equation(3), second);
    EXPECT_EQ(this->view->answerNumber, answer);
    EXPECT_FALSE(this->view->sumAnswered);
    EXPECT_TRUE(this->input()) << "a beat that brings nothing leaves input as it is";

    this->until(20 * ScreenTest::kSecond);
    queueQuestion(this->game, 9, 0, {0, 1, 2, 3}, 4);
    this->tap(this->balloonCentre(1));
    EXPECT_EQ(countSound(this->game.takeEvents(), "correct.mp3"), 1);
    EXPECT_TRUE(this->view->sumAnswered);
    this->until(27 * ScreenTest::kSecond - 1);
    EXPECT_EQ(this->equation(1), first) << "the next question comes on the beat, not at the answer";
    this->until(27 * ScreenTest::kSecond);
    EXPECT_EQ(this->equation(1), digit(9));
    EXPECT_EQ(this->equation(3), digit(0));
    EXPECT_FALSE(this->view->sumAnswered);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(this->balloonY(i), kStarts[i].y) << "balloon " << i << " starts again";
    this->frames(1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(this->view->balloonSprites[i]->numberOfRunningActions(), 1) << "one rise, the old loop gone";
}

}  // namespace
