// The activity menu: four picture tiles (memory pairs, word tracing, spelling, numbers) and a
// pulsing back button to the title screen. The chosen tile is written to Current_level.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/screen.h"
#include "engine/sprite.h"

class All_LevelScreen : public Screen {
public:
    std::string className() const override { return "All_LevelScreen"; }
    // The menu's table of tiles: row i - 1 is tile i.
    static std::span<const MenuTile> tileTable();

    eng::Sprite* background = nullptr;
    // [1..4], one per row of the menu's table; the tag of tile 1 is kTagPressed once any tile is chosen.
    std::vector<eng::Sprite*> activityTiles;
    std::vector<eng::Vec2> tilePositions;  // [1..4], scaled
    eng::Sprite* backButton = nullptr;     // tag kTagPressed once pressed
    std::int32_t touchLogCounter = 0;

    void TouchOn() { setInputSwitch(true); }
    void TouchOff() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    Button back_;
    std::vector<Button> tiles_;  // tiles 1..4 in order
};
