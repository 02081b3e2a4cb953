// The counting exercise: up to nine pictures of one object on a board and four number buttons
// below it. The button showing the count is right; a right answer deals the next question a
// second later, a wrong one pulses the button with a buzzer.
#pragma once

#include "app/button.h"
#include "engine/sprite.h"
#include "numbers/NumberExercise.h"

class Count_view : public NumberExercise {
public:
    std::string className() const override { return "Count_view"; }

    eng::Sprite* levelTitle = nullptr;
    eng::Sprite* countBoard = nullptr;
    eng::Sprite* numberButtons[5] = {};  // [1..4]; their boxes are the touch areas
    eng::Sprite* numberLabels[5] = {};   // [1..4], the number on button i, a child of it
    eng::Sprite* countItems[10] = {};    // [1..9]; items above itemCount stay at scale 0
    eng::Vec2 itemPositions[10];         // [1..9], scaled
    int itemCount = 0;                   // objects shown, 1..9: the right answer
    int itemKind = 0;                    // picture of the objects, 1..35
    int choiceNumbers[10] = {};          // [1..9], distinct 1..9; [1..4] stand on the buttons
    bool choiceTaken[10] = {};           // [1..9]: the slot of choiceNumbers holds a kept number
    int duplicateCount = 0;              // slots cleared in the last pass of Rendome_number
    int answerButton = 0;                // 1..4: the button that receives itemCount

    void fruits_items_show();
    void fruits_items_Reset();
    void number_items_show();
    void main_number_Hide();
    void Rendome_number(int count, int);

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;

private:
    // Button i judges choiceNumbers[i]: a right one slides to the middle and deals the next
    // question, a wrong one pulses with the buzzer.
    void judge(int i);
    // The number buttons 1..4 in order, each tested: a touch inside two judges both.
    Button answers_[4];
};
