#include "numbers/BalloonExercise.h"

#include <vector>

#include "app/globals.h"
#include "engine/action.h"

using namespace eng;

namespace {
// Balloon i rises from below the bottom edge to above the top edge; design units and seconds.
struct Rise {
    Vec2 start, end;
    float duration;
};
constexpr Rise kRises[5] = {{},
                            {{200, -200}, {200, 900}, 6.0f},
                            {{364, -200}, {364, 800}, 8.0f},
                            {{614, -200}, {614, 830}, 8.0f},
                            {{779, -200}, {779, 900}, 6.0f}};

// A new question every nine seconds, as long as the exercise runs.
constexpr float kQuestionInterval = 9.0f;
// Calm balloons rise at half speed: every rise takes this many times as long.
constexpr float kCalmSlowdown = 2.0f;

// The equation row along the title board, design x of sprites 1..5 at y 611.
constexpr float kEquationX[6] = {0, 379, 438, 508, 576, 641};

// A touched balloon leaves over the top right, off the screen.
constexpr Vec2 kFlyAway[4] = {{}, {514, 438}, {717, 699}, {1500, 1500}};
}  // namespace

void BalloonExercise::addEquationAndBalloons(const char* operatorImage) {
    titleBoard = addUniformSprite("level_title_board.png", 494, 608);

    for (int k = 1; k <= 5; ++k) {
        const std::string file = k == 2 ? std::string(operatorImage) : assetName("addition_main_%d.png", k);
        equationSprites[k] = addChild(Sprite::create(file), 0);
        equationSprites[k]->setPosition(kEquationX[k] * scalefactorx, 611 * scalefactory);
        equationSprites[k]->setScale(scalefactory);
        if (k > 4) continue;

        balloonSprites[k] = addChild(Sprite::create(assetName("balloon-%d.png", k)), 5);
        balloonSprites[k]->setPosition(scaled(kRises[k].start));
        balloonSprites[k]->setScale(scalefactory);
        addBalloonDigits(k, balloonSprites[k]);
        balloons_[k - 1] = Button(balloonSprites[k], *this).calls([this, k] {
            touch_disable();
            // A move sets the balloon's place outright every frame: the rise would pull the
            // balloon back onto its track once the flight ends, so the flight replaces it and the
            // balloon stays away until the next question.
            balloonSprites[k]->stopAllActions();
            if (balloonTouched(k)) sumAnswered = true;
        });
    }

    for (int j = 1; j <= 3; ++j) flyAwayPath[j] = scaled(kFlyAway[j]);
}

void BalloonExercise::dealQuestions() {
    rand_plus_number_gen();
    callEvery(&BalloonExercise::nextQuestion, kQuestionInterval);
}

void BalloonExercise::nextQuestion() {
    if (settings.calmBalloons && !sumAnswered) return;
    rand_plus_number_gen();
}

void BalloonExercise::resetBalloons() {
    sumAnswered = false;
    for (int i = 1; i <= 4; ++i) {
        if (settings.calmBalloons) balloonSprites[i]->stopAllActions();
        balloonSprites[i]->setPosition(scaled(kRises[i].start));
    }
}

void BalloonExercise::drawBalloonNumbers() {
    balloonNumbers[1] = random_int(0, 9);
    balloonNumbers[2] = random_int(0, 9);
    if (balloonNumbers[2] == balloonNumbers[1]) balloonNumbers[2] = random_int(0, 9);
    balloonNumbers[3] = random_int(0, 9);
    if (balloonNumbers[3] == balloonNumbers[1] || balloonNumbers[3] == balloonNumbers[2])
        balloonNumbers[3] = random_int(0, 9);
    balloonNumbers[4] = random_int(0, 9);
    if (balloonNumbers[4] == balloonNumbers[1] || balloonNumbers[4] == balloonNumbers[2] ||
        balloonNumbers[4] == balloonNumbers[3])
        balloonNumbers[4] = random_int(0, 9);
}

void BalloonExercise::riseBalloons() {
    for (int i = 1; i <= 4; ++i) {
        const Rise& rise = kRises[i];
        if (!settings.calmBalloons) {
            balloonSprites[i]->runAction(MoveTo(rise.duration, scaled(rise.end)));
            continue;
        }
        // Out at the top, in again at the bottom: a calm balloon stays to be touched.
        balloonSprites[i]->runAction(RepeatForever(
            Sequence(MoveTo(rise.duration * kCalmSlowdown, scaled(rise.end)), MoveTo(0, scaled(rise.start)))));
    }
}

void BalloonExercise::flyAway(Sprite* balloon, std::span<const Vec2> path) {
    std::vector<ActionPtr> legs;
    for (Vec2 point : path.subspan(1)) legs.push_back(MoveTo(0.2f, point));
    balloon->runAction(SequenceOf(std::move(legs)));
}

void BalloonExercise::touchEnded(Vec2 location) {
    pressBack(location);
    pressEach(balloons_, location);
}
