// What the addition and subtraction exercises share: an equation row on the title board and four
// numbered balloons that rise from below the screen for every question and fly away when
// touched, a new question every nine seconds. Each exercise states its own numbers, digits and
// judgement. With the grown-ups' "Calm balloons" the balloons rise at half speed, come in again
// from below when they leave the top, and a question stays until its sum has been touched.
#pragma once

#include <span>

#include "app/button.h"
#include "engine/sprite.h"
#include "numbers/NumberExercise.h"

class BalloonExercise : public NumberExercise {
public:
    // [1..5]: first number, operator, second number, equals sign, answer place
    eng::Sprite* equationSprites[6] = {};
    eng::Sprite* balloonSprites[5] = {};    // [1..4]; their boxes are the touch areas
    eng::Sprite* unitDigitSprites[5] = {};  // [1..4], the units (or only) digit, a child of balloon i
    eng::Vec2 flyAwayPath[4];               // [1..3], scaled
    int firstNumber = 0, secondNumber = 0;  // 0..9, in the order drawn
    int answerNumber = 0;
    int balloonNumbers[5] = {};  // [1..4], the digit on balloon i
    int answerBalloon = 0;       // 1..4: the balloon that receives the right number
    bool sumAnswered = false;    // a balloon showing the answer was touched in this question

    // Deals a new question: the equation, the balloons' numbers and their rise.
    virtual void rand_plus_number_gen() = 0;

protected:
    // The first question at once, then a new one every nine seconds; a calm exercise lets each
    // nine seconds pass without one until the sum has been touched.
    void dealQuestions();
    // The title board, then for k = 1..5 equation sprite k and, for k up to 4, balloon k at its
    // start with its digits (addBalloonDigits); then the fly-away path is stored.
    void addEquationAndBalloons(const char* operatorImage);
    virtual void addBalloonDigits(int i, eng::Sprite* balloon) = 0;

    // Every balloon back at its start point for a new, unanswered question; actions still
    // running on it go on, but for a calm balloon's endless rise, which the new one replaces.
    void resetBalloons();
    // balloonNumbers[1..4], 0..9: each one drawn again once if it repeats an earlier balloon's;
    // the second draw is not compared, so two balloons may still agree.
    void drawBalloonNumbers();
    // Every balloon rises from where it is to its end point above the top edge; a calm one
    // takes twice as long and then starts again from its start point, for as long as it is left.
    void riseBalloons();
    // The balloon flies along the points path[1..], 0.2 s a leg; slot 0 is unused, as in the
    // paths kept here.
    static void flyAway(eng::Sprite* balloon, std::span<const eng::Vec2> path);

    // The back button, then every balloon under the touch in slot order: the click, input off,
    // and the exercise's judgement (balloonTouched), which says whether the balloon was right.
    void touchEnded(eng::Vec2 location) override;
    virtual bool balloonTouched(int i) = 0;

private:
    void nextQuestion();

    Button balloons_[4];  // balloons 1..4, each tested: a touch inside two judges both
};
