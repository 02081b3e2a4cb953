// Number tracing: the outline of a numeral 1..9 to trace with a finger, leaving white dots inside
// an invisible area, and arrows to step to the next or previous numeral (no wrap-around).
#pragma once

#include <cstdint>

#include "app/button.h"
#include "engine/dots.h"
#include "engine/sprite.h"
#include "numbers/NumberExercise.h"

class Traccing_view : public NumberExercise {
public:
    std::string className() const override { return "Traccing_view"; }

    eng::Sprite* tracingImage = nullptr;
    eng::Sprite* traceArea = nullptr;   // invisible; dots are drawn only inside its box
    eng::Sprite* nextButton = nullptr;  // kDimmed (not pressable) at 9, else kOpaque
    eng::Sprite* prevButton = nullptr;  // kDimmed (not pressable) at 1, else kOpaque
    eng::DotNode* dotNode = nullptr;    // the dots of the current numeral, above everything
    std::int32_t currentNumber = 0;     // 1..9

    void Next_prev_maint();

protected:
    bool init() override;
    void touchMoved(eng::Vec2 location) override;
    void touchEnded(eng::Vec2 location) override;

private:
    Button arrows_[2];  // next, then previous
};
