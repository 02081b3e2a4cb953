// The addition exercise: an equation row of two numbers 0..9 and four numbered balloons rising
// from below the screen. The balloon showing the sum is right; a touched balloon flies away. A
// new question comes every nine seconds, whatever the child did (calm balloons wait for the sum).
#pragma once

#include "engine/sprite.h"
#include "numbers/BalloonExercise.h"

class Addition_view : public BalloonExercise {
public:
    std::string className() const override { return "Addition_view"; }

    eng::Sprite* tensDigitSprites[5] = {};  // [1..4], the tens digit, shown only for sums of 10 or more
    // flyAwayPath serves every right answer and wrong ones below 10; this one a wrong answer to
    // a two-digit sum. [1..4], scaled.
    eng::Vec2 wrongFlyAwayPath[5];
    int answerUnits = 0;     // answerNumber - 10; set only for sums of 10 or more
    int twoDigitAnswer = 0;  // 1 for sums of 10 or more: the tens digit on every balloon

    void rand_plus_number_gen() override;
    void baloon_rand_number_get();

protected:
    bool init() override;
    void addBalloonDigits(int i, eng::Sprite* balloon) override;
    bool balloonTouched(int i) override;
};
