// The activity menu: four picture tiles (memory pairs, word tracing, spelling, numbers) and a
// pulsing back button to the title screen. The chosen tile is written to Current_level.
#pragma once

#include <cstdint>

#include "app/screen.h"
#include "engine/sprite.h"

class All_LevelScreen : public Screen {
public:
    std::string className() const override { return "All_LevelScreen"; }

    eng::Sprite* background = nullptr;
    eng::Sprite* activityTiles[5] = {};  // [1..4]; the tag of tile 1 is kTagPressed once any tile is chosen
    eng::Vec2 tilePositions[5];          // [1..4], scaled
    eng::Sprite* backButton = nullptr;   // tag kTagPressed once pressed
    std::int32_t touchLogCounter = 0;

    void TouchOn() { setInputSwitch(true); }
    void TouchOff() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    Button back_;
    Button tiles_[4];  // tiles 1..4 in order
};
