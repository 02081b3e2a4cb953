// The addition exercise: an equation row of two numbers 0..9 and four numbered balloons rising
// from below the screen. The balloon showing the sum is right; a touched balloon flies away. A
// new question comes every nine seconds, whatever the child did.
#pragma once

#include "app/screen.h"
#include "engine/sprite.h"

class Addition_view : public Screen {
public:
    std::string className() const override { return "Addition_view"; }

    eng::Sprite* background = nullptr;
    eng::Sprite* titleBoard = nullptr;
    // [1..5]: first number, operator, second number, equals sign, answer place
    eng::Sprite* equationSprites[6] = {};
    eng::Sprite* balloonSprites[5] = {};    // [1..4]; their boxes are the touch areas
    eng::Sprite* unitDigitSprites[5] = {};  // [1..4], the units (or only) digit, a child of balloon i
    eng::Sprite* tensDigitSprites[5] = {};  // [1..4], the tens digit, shown only for sums of 10 or more
    eng::Sprite* backButton = nullptr;
    eng::Vec2 flyAwayPath[4];       // [1..3], scaled: every right answer, wrong ones below 10
    eng::Vec2 wrongFlyAwayPath[5];  // [1..4], scaled: a wrong answer to a two-digit sum
    int firstNumber = 0, secondNumber = 0;  // 0..9
    int answerNumber = 0;                   // the sum, 0..18
    int answerUnits = 0;       // answerNumber - 10; set only for sums of 10 or more
    int twoDigitAnswer = 0;    // 1 for sums of 10 or more: the tens digit on every balloon
    int balloonNumbers[5] = {};  // [1..4], the digit on balloon i (units for two-digit sums)
    int answerBalloon = 0;       // 1..4: the balloon that receives the right number

    void rand_plus_number_gen();
    void baloon_rand_number_get();
    void touch_enable() { setInputSwitch(true); }
    void touch_disable() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;
};
