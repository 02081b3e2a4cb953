// The subtraction exercise: the larger of two numbers 0..9 minus the smaller, and four balloons
// with one digit each rising from below the screen. The balloon showing the difference is right;
// every touched balloon flies away along flyAwayPath. A new question comes every nine seconds
// (calm balloons wait for the difference).
#pragma once

#include "engine/sprite.h"
#include "numbers/BalloonExercise.h"

class Substraction_view : public BalloonExercise {
public:
    std::string className() const override { return "Substraction_view"; }

    void rand_plus_number_gen() override;
    void baloon_rand_number_get();

protected:
    bool init() override;
    void addBalloonDigits(int i, eng::Sprite* balloon) override;
    bool balloonTouched(int i) override;
};
