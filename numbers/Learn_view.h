// Learning the numbers 1 to 9: a big numeral, as many pictures of one object on a board, and the
// spoken number. Two arrows step up and down without wrapping; the arrow that would leave 1..9 is
// dimmed and does not react.
#pragma once

#include <cstdint>

#include "app/button.h"
#include "engine/sprite.h"
#include "numbers/NumberExercise.h"

class Learn_view : public NumberExercise {
public:
    std::string className() const override { return "Learn_view"; }

    eng::Sprite* learnBoard = nullptr;
    eng::Sprite* levelTitle = nullptr;
    eng::Sprite* numberSprite = nullptr;
    eng::Sprite* nextButton = nullptr;    // kDimmed (not pressable) at number 9, else kOpaque
    eng::Sprite* prevButton = nullptr;    // kDimmed (not pressable) at number 1, else kOpaque
    eng::Sprite* objectSprites[10] = {};  // [1..9]; the first currentNumber are shown, the rest scale 0
    eng::Vec2 objectLayouts[10][10];      // [n][k]: object k of number n, scaled
    std::int32_t currentNumber = 0;       // 1..9
    std::int32_t objectPicture = 0;       // 1..20, drawn anew at each change of number

    void Next_prev_maint();

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;

private:
    // Next, then previous; a press first cuts off the voice of the number shown.
    Button arrows_[2];
};
