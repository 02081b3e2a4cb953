// The subtraction exercise: the larger of two numbers 0..9 minus the smaller, and four balloons
// with one digit each rising from below the screen. The balloon showing the difference is right;
// every touched balloon flies away. A new question comes every nine seconds.
#pragma once

#include "app/screen.h"
#include "engine/sprite.h"

class Substraction_view : public Screen {
public:
    std::string className() const override { return "Substraction_view"; }

    eng::Sprite* background = nullptr;
    eng::Sprite* titleBoard = nullptr;
    // [1..5]: larger number, minus sign, smaller number, equals sign, answer place
    eng::Sprite* equationSprites[6] = {};
    eng::Sprite* balloonSprites[5] = {};    // [1..4]; their boxes are the touch areas
    eng::Sprite* unitDigitSprites[5] = {};  // [1..4], the digit on balloon i, a child of it
    eng::Sprite* backButton = nullptr;
    eng::Vec2 flyAwayPath[4];               // [1..3], scaled: the flight of every touched balloon
    int firstNumber = 0, secondNumber = 0;  // 0..9, in the order drawn
    int answerNumber = 0;                   // the larger minus the smaller, 0..9
    int balloonNumbers[5] = {};             // [1..4], the digit on balloon i
    int answerBalloon = 0;                  // 1..4: the balloon that receives the right number

    void rand_plus_number_gen();
    void baloon_rand_number_get();
    void touch_enable() { setInputSwitch(true); }
    void touch_disable() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;
};
