#include "numbers/Substraction_view.h"

#include <algorithm>

#include "app/progress.h"

using namespace eng;

bool Substraction_view::init() {
    if (!Screen::init()) return false;
    openExercise("title_level_4.mp3");
    addBackground();
    addEquationAndBalloons("minus.png");

    dealQuestions();

    addBackButton();
    return true;
}

void Substraction_view::addBalloonDigits(int i, Sprite* balloon) {
    const Size size = balloon->contentSize();
    unitDigitSprites[i] = balloon->addChild(Sprite::create("level3_6.png"), 5);
    unitDigitSprites[i]->setPosition(size.width / 2, size.height / 2);
}

void Substraction_view::rand_plus_number_gen() {
    // Input is left as it is; it comes on 1.5 s into the question at the latest.
    callOnce(&Substraction_view::touch_enable, 1.5f);
    resetBalloons();

    firstNumber = random_int(0, 9);
    secondNumber = random_int(0, 9);
    // The larger number comes first, so the difference is never negative.
    const int larger = std::max(firstNumber, secondNumber);
    const int smaller = std::min(firstNumber, secondNumber);
    equationSprites[1]->setTexture(assetName("level3_%d.png", larger));
    equationSprites[3]->setTexture(assetName("level3_%d.png", smaller));
    answerNumber = larger - smaller;
    narrator.say({assetName("voice/take_%d", larger) + assetName("_%d.mp3", smaller)});
    baloon_rand_number_get();
}

void Substraction_view::baloon_rand_number_get() {
    drawBalloonNumbers();
    answerBalloon = random_int(1, 4);
    balloonNumbers[answerBalloon] = answerNumber;
    for (int i = 1; i <= 4; ++i) unitDigitSprites[i]->setTexture(assetName("level3_%d.png", balloonNumbers[i]));
    riseBalloons();
}

bool Substraction_view::balloonTouched(int i) {
    Sprite* balloon = balloonSprites[i];
    // Judged by the number shown, whichever balloon was dealt the answer.
    const bool right = balloonNumbers[i] == answerNumber;
    playEffect(right ? "correct.mp3" : "wrong_buzzer.mp3");
    progress::count(progress::Activity::Subtraction, right);
    if (right) narrator.praise("correct.mp3");
    flyAway(balloon, flyAwayPath);
    // After a right answer input stays off until the next pending call to turn it on falls due.
    if (!right) callOnce(&Substraction_view::touch_enable, 0.5f);
    return right;
}
