// The comparison exercise: two numbers 0..9 on a board and three signs (equal, greater, less) to
// drag onto the plate between them. The right sign stays on the plate and the next pair follows.
#pragma once

#include "engine/sprite.h"
#include "numbers/NumberExercise.h"

class Compair_view : public NumberExercise {
public:
    std::string className() const override { return "Compair_view"; }

    eng::Sprite* compareBoard = nullptr;
    eng::Sprite* signPlate = nullptr;
    eng::Sprite* dropTarget = nullptr;  // never drawn: zero height, so its box is a line
    // [1] equal, [2] greater than, [3] less than; opacity kOpaque free, kPlaced placed as the answer.
    eng::Sprite* signButtons[4] = {};
    eng::Sprite* numberSprites[3] = {};  // [1] left, [2] right
    eng::Vec2 signHomes[4];              // [1..3], scaled
    int leftNumber = 0;
    int rightNumber = 0;
    int answerSign = 0;   // 1 equal, 2 left greater, 3 left smaller
    int draggedSign = 0;  // 0 none, else 1..3

    void rand_comp_number_gen();

protected:
    bool init() override;
    void touchBegan(eng::Vec2 location) override;
    void touchMoved(eng::Vec2 location) override;
    void touchEnded(eng::Vec2 location) override;
};
