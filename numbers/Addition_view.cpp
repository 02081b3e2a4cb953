/*
 * Deals sums and judges the balloons on top of the shared balloon exercise. The base class builds
 * the sprites, calls rand_plus_number_gen for each question and balloonTouched for each touched
 * balloon. A question draws its two numbers, deals a digit to every balloon and only then lets
 * them rise; answerNumber and balloonNumbers carry it over to the judging.
 */
#include "numbers/Addition_view.h"

#include "app/progress.h"

using namespace eng;

namespace {
// A wrong balloon of a two-digit sum zigzags down and across before it leaves.
constexpr Vec2 kWrongFlyAway[5] = {{}, {159, 133}, {524, 721}, {944, 66}, {1500, 1500}};
}  // namespace

bool Addition_view::init() {
    if (!Screen::init()) return false;
    openExercise("title_level_3.mp3");
    addBackground();
    addEquationAndBalloons("addition_main_2.png");
    for (int j = 1; j <= 4; ++j) wrongFlyAwayPath[j] = scaled(kWrongFlyAway[j]);

    // Deals the first question at once, so the sprites and the flight paths must exist by now.
    dealQuestions();

    addBackButton();
    return true;
}

// Called by addEquationAndBalloons for each balloon as it is built. The digits are children of the
// balloon, placed in its own coordinates, so they travel with it; each question replaces their
// pictures.
void Addition_view::addBalloonDigits(int i, Sprite* balloon) {
    const Size size = balloon->contentSize();
    unitDigitSprites[i] = balloon->addChild(Sprite::create("level3_6.png"), 5);
    unitDigitSprites[i]->setPosition(size.width / 2 + 25, size.height / 2);
    tensDigitSprites[i] = balloon->addChild(Sprite::create("level3_6.png"), 5);
    tensDigitSprites[i]->setPosition(size.width / 2 - 25, size.height / 2);
}

void Addition_view::rand_plus_number_gen() {
    touch_disable();
    callOnce(&Addition_view::touch_enable, 1.0f);
    // Puts the balloons back at their starts and clears sumAnswered; this has to come before
    // riseBalloons().
    resetBalloons();

    firstNumber = random_int(0, 9);
    secondNumber = random_int(0, 9);
    equationSprites[1]->setTexture(assetName("level3_%d.png", firstNumber));
    equationSprites[3]->setTexture(assetName("level3_%d.png", secondNumber));
    answerNumber = firstNumber + secondNumber;
    // For 3 + 4 the two parts join to voice/add_3_4.mp3.
    narrator.say({assetName("voice/add_%d", firstNumber) + assetName("_%d.mp3", secondNumber)});
    baloon_rand_number_get();
}

void Addition_view::baloon_rand_number_get() {
    drawBalloonNumbers();

    // 14 gives 4. Below 10 the value of an earlier question stays, so answerUnits may be read only
    // for sums of 10 or more.
    if (answerNumber >= 10 && answerNumber <= 18) answerUnits = answerNumber - 10;
    answerBalloon = random_int(1, 4);
    // Overwrites one drawn number, so it must follow the draw. Another balloon may hold the same
    // digit: with 3 drawn for balloon 1 and the answer 13 dealt to balloon 4, both read 13.
    balloonNumbers[answerBalloon] = answerNumber < 10 ? answerNumber : answerUnits;
    twoDigitAnswer = answerNumber > 9 ? 1 : 0;

    for (int i = 1; i <= 4; ++i) {
        unitDigitSprites[i]->setTexture(assetName("level3_%d.png", balloonNumbers[i]));
        tensDigitSprites[i]->setTexture(assetName("level3_%d.png", twoDigitAnswer));
        // Two-digit sums: every balloon reads a one and its own digit, 10 to 19.
        const Size balloon = balloonSprites[i]->contentSize();
        if (twoDigitAnswer == 1) {
            tensDigitSprites[i]->setVisible(true);
            unitDigitSprites[i]->setPosition(balloon.width / 2 + 25, balloon.height / 2);
        } else {
            // A single digit moves to the middle; both branches set the position because the
            // previous question may have used the other layout.
            tensDigitSprites[i]->setVisible(false);
            unitDigitSprites[i]->setPosition(balloon.width / 2, balloon.height / 2);
        }
    }

    riseBalloons();
}

// The caller has already turned input off and stopped the balloon's rise. The result matters to
// calm balloons: only a right answer lets the next question come.
bool Addition_view::balloonTouched(int i) {
    Sprite* balloon = balloonSprites[i];
    // Judged by the number shown, whichever balloon was dealt the answer.
    const bool right = answerNumber < 10 ? balloonNumbers[i] == answerNumber : balloonNumbers[i] == answerUnits;
    if (right) {
        playEffect("correct.mp3");
        progress::count(progress::Activity::Addition);
        narrator.praise("correct.mp3");
        // Input stays off until the next question's own call turns it on.
        flyAway(balloon, flyAwayPath);
    } else {
        playEffect("wrong_buzzer.mp3");
        progress::count(progress::Activity::Addition, false);
        // Input comes back after half a second, so the child can try another balloon of the same
        // question.
        callOnce(&Addition_view::touch_enable, 0.5f);
        if (answerNumber < 10) flyAway(balloon, flyAwayPath);
        else flyAway(balloon, wrongFlyAwayPath);
    }
    return right;
}
