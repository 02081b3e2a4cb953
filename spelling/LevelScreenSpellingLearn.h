// The spelling menu: six animals with small idle animations and two category pictures, one
// per word list. A category picture starts its list at word 1 in the spelling play area.
#pragma once

#include "app/screen.h"
#include "engine/sprite.h"

class LevelScreenSpellingLearn : public Screen {
public:
    std::string className() const override { return "LevelScreenSpellingLearn"; }

    eng::Sprite* background = nullptr;
    eng::Sprite* animalSprites[7] = {};    // [1..6]
    eng::Sprite* eyeBlinkSprites[7] = {};  // [3..6], children of their animals
    eng::Sprite* cowEarSprite = nullptr;   // child of animal 2
    eng::Sprite* pigLipSprite = nullptr;   // child of animal 3
    eng::Sprite* categoryPanels[3] = {};   // [1..2]
    eng::Sprite* categoryButtons[3] = {};  // [1..2]
    eng::Sprite* backButton = nullptr;
    int earFrameCounter = 0;

    void cow_ear_animation();
    void TouchOn() { setInputSwitch(true); }
    void TouchOff() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchBegan(eng::Vec2 location) override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // The six animals, their blinking eyes, the cow's ear and the pig's lip.
    void addAnimals();

    Button back_;
    Button categories_[2];  // categories 1 and 2 in order
};
