// The memory-pairs menu: four pulsing board choices under the settings panel. A choice is
// written to game_mode and opens the memory board.
#pragma once

#include "app/screen.h"
#include "engine/sprite.h"

class Level_screenMindGame : public Screen {
public:
    std::string className() const override { return "Level_screenMindGame"; }

    eng::Sprite* background = nullptr;
    eng::Sprite* playTargets[5] = {};       // [1..4]
    eng::Sprite* rememberedStar = nullptr;  // beside the board chosen last time, when remembered

    void touch_on() { setInputSwitch(true); }
    void touch_off() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // A star beside the board chosen last time, when it is remembered.
    void markRememberedBoard();

    Button targets_[4];  // choices 1..4 in order
};
