// The number menu: eight exercise tiles on two pages of four, arrows to turn between them, and
// the settings panel on top. A tile opens its exercise at once, without a fade.
#pragma once

#include "app/screen.h"
#include "engine/sprite.h"

class LevelScreenMath : public Screen {
public:
    std::string className() const override { return "LevelScreenMath"; }

    eng::Sprite* background = nullptr;
    // [1..8]; 1-4 are page 1, 5-8 page 2. The page not shown has scale 0, so it is never hit.
    eng::Sprite* levelTiles[9] = {};
    eng::Sprite* nextButton = nullptr;  // kOpaque on page 1, 0 on page 2
    eng::Sprite* prevButton = nullptr;  // 0 on page 1, kOpaque on page 2

    void touch_enable() { setInputSwitch(true); }
    void touch_disable() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // The eight tiles, page 1 shown and page 2 at scale 0.
    void addTiles();
    // Scale 0 at once: the tile is neither drawn nor hit.
    static void hideTile(eng::Sprite* tile);
    // Shows page 2 or page 1: the arrows swap, the other page's tiles hide, its own grow in.
    void turnPage(bool toSecond);
    // The page the child left the menu on, when it is remembered and is not the first.
    void openRememberedPage();

    Button arrows_[2];  // next, then previous; a touch presses at most one
    Button tiles_[8];   // tiles 1..8 in order
};
