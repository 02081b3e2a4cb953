// The pattern exercise: a row of five pictures repeating two pictures A and B with one gap, and
// four answer pictures below; touching the one that completes the row (A) flies it into the gap.
#pragma once

#include "app/button.h"
#include "engine/sprite.h"
#include "numbers/NumberExercise.h"

class Pattern_view : public NumberExercise {
public:
    std::string className() const override { return "Pattern_view"; }

    eng::Sprite* playBoard = nullptr;
    eng::Sprite* levelTitle = nullptr;
    eng::Sprite* optionButtons[5] = {};   // [1..4]
    eng::Sprite* optionObjects[5] = {};   // [1..4], the touch areas
    eng::Sprite* patternObjects[6] = {};  // [1..5], the row, above everything else
    int patternA = 0;
    int patternB = 0;
    int patternKind = 0;       // 1: A B A B ?, 2: A ? B B A, 3: A B B ? B
    int optionValues[5] = {};  // [1..4]; [3] is always patternA, [4] patternB

    void rand_for_new();
    void rand_for_main_num();

protected:
    bool init() override;
    void touchBegan(eng::Vec2 location) override;
    void touchEnded(eng::Vec2 location) override;

private:
    // The place of the question picture in the row of the current kind.
    int gapPlace() const;
    // Option k judges optionValues[k]: a right one flies into the gap and a new pattern
    // follows, a wrong one pulses with the buzzer.
    void judge(int k);
    // The option pictures 1..4 in order, each tested on touch-began.
    Button options_[4];
};
